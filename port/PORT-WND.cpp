// Stand-in for the main window procedure: it owns the kernel timers' window timers, through the
// steps the kernel registers.
#include "port/PORT.h"

namespace {
Port_wnd_steps wnd_steps = {nullptr, nullptr};
}  // namespace

void Port_set_wnd_steps(const Port_wnd_steps* steps) {
  wnd_steps = steps ? *steps : Port_wnd_steps{nullptr, nullptr};
}

void Main_wnd_proc(unsigned message, unsigned wparam) {
  switch (message) {
    case PORT_WM_CREATE:
      if (wnd_steps.on_create) wnd_steps.on_create();
      break;
    case PORT_WM_TIMER:
      if (wnd_steps.on_timer) wnd_steps.on_timer(wparam);
      break;
    default:
      break;
  }
}
