// The undo and redo ring of the calculated-point detail screen: slot 0 holds the state when the
// screen was entered, slots 1 to size - 1 the snapshots taken after each change, reused from the
// oldest once the ring is full. The screen's own functions save and restore a slot's state through
// the two callbacks; the put functions Undo, Undo_all and Redo only place a request.
#include "Mmi/MMI-INT.h"

Undo_ring_rec Undo_ring{};

void Calpt_poll() {
  Undo_ring_rec& u = Undo_ring;
  if (!u.save || !u.restore || u.size < 2) return;
  if (u.request == 0) {
    u.current += 1;
    u.newest = u.current;
    if (u.current == 1) {
      u.oldest = 0;
    } else if (u.current >= u.size) {
      u.newest = u.current = 1;
      if (u.oldest == 0) u.oldest = 2;
    }
    if (u.newest == u.oldest) u.oldest = u.oldest + 1 >= u.size ? 1 : u.oldest + 1;
    u.save();
    return;
  }
  int32_t n = u.request;
  u.request = 0;
  if (n < 0) {
    n = -n;
    if (u.current == 0) return;
    if (u.current == u.oldest) {
      u.current = 0;
    } else {
      bool below = u.current < u.oldest;
      u.current -= n;
      if (!below) {
        if (u.current < u.oldest) u.current = 0;
      } else if (u.current < 1) {
        u.current += u.size - 1;
        if (u.current < u.oldest) u.current = 0;
      }
    }
    if (u.current < 0) u.current = 0;
    if (u.current == 0) pending_location = Mmi_screen_hdr.start;
  } else {
    if (u.current == u.newest) return;
    if (u.current == 0 && u.oldest != 0) u.current = u.oldest - 1;
    bool at_or_above = u.current >= u.newest;
    u.current += n;
    if (!at_or_above) {
      if (u.current > u.newest) u.current = u.newest;
    } else if (u.current >= u.size) {
      u.current -= u.size - 1;
      if (u.current > u.newest) u.current = u.newest;
    }
    if (u.current == u.newest) pending_location = Mmi_screen_hdr.start;
  }
  u.restore();
}

namespace {

uint8_t Undoable() { return Undo_ring.current != 0; }
uint8_t Redoable() { return Undo_ring.current != Undo_ring.newest; }

// The requests re-initialise the screen, whose init function steps the ring.
void Undo() {
  Undo_ring.request = -1;
  Raise_refresh(4);
}
void Undo_all() {
  Undo_ring.request = -Undo_ring.size;
  Raise_refresh(4);
}
void Redo() {
  Undo_ring.request = 1;
  Raise_refresh(4);
}

constexpr Mmi_code_row undo_rows[] = {
    MMI_ROW(5495, Undoable), MMI_ROW(5496, Redoable), MMI_ROW(6654, Undo), MMI_ROW(6655, Undo_all), MMI_ROW(6656, Redo),
};

}  // namespace

const Mmi_code_rows Undo_rows = {undo_rows, sizeof undo_rows / sizeof undo_rows[0]};
