// State texts of plant objects for replies and status pages: the running state of a networked
// drive and the status texts of racks, suction groups, circuits and HVAC units, local or served by
// a networked controller with an installed device description.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
// The drive status word's bits in the order they are reported, with their phrases; a clear speed
// bit reads "Speed", no bit at all "Stop".
struct Drive_bit {
  uint32_t mask;
  bool set;
  int phrase;
};
constexpr Drive_bit drive_bits[] = {
    {0x40, true, FPH_Lockout},  {0x08, true, FPH_Trip},   {0x10, true, FPH_Error_1373}, {0x80, true, FPH_Warning},
    {0x400, false, 3384},        {0x2000, true, FPH_Voltage}, {0x4000, true, 3641},       {0x8000, true, 3634},
    {0x800, true, FPH_Running},
};
// Row of the drive status word among a drive's values.
constexpr int Drive_status_row = 287;
}  // namespace

bool Device_state_text(char* out, const Bdpt* bp) {
  out[0] = '\0';
  if (!bp || bp->addr == 0 || bp->bpidx == 0) return false;
  int pos = bp->bpidx - 1;
  int slot = Gn_slot_of(pos);
  if (slot == 0 || !Is_drive_slot(slot) || dev_slots[slot - 1].sp.drive[11] == 0) return false;
  uint32_t word = uint32_t(Gn_value(pos, Drive_status_row));
  int phrase = FPH_Stop;
  for (const Drive_bit& b : drive_bits) {
    if (((word & b.mask) != 0) == b.set) {
      phrase = b.phrase;
      break;
    }
  }
  Xml_phrase_text(phrase, out, Xml_text_max);
  return true;
}
