// Stand-in for the main window procedure: it owns the kernel timers' window timers.
#include "kernel/KERN-TASK.h"
#include "port/PORT.h"

void Main_wnd_proc(unsigned message, unsigned wparam) {
  switch (message) {
    case PORT_WM_CREATE:
      Ktimer_reset_all();
      break;
    case PORT_WM_TIMER:
      Ktimer_expire(wparam);
      break;
    default:
      break;
  }
}
