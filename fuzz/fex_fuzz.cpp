// Fuzz target of the front-end frame handler: any bytes as a frame, from any requester, with a
// proved user whose rights cover every change, so the write paths are reached as well. The reply
// must stay inside its 528-byte buffer and its header must tell its true length.
#include <cstdint>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"

namespace {
int Any_user(const char*, int32_t, int32_t) { return 0x0101; }
bool Every_change(int, int) { return true; }

void Set_up_once() {
  static bool done = false;
  if (done) return;
  done = true;
  Db_clear(1, nullptr);
  Load_phrases();
  Fex_access_services services;
  services.check_codes = Any_user;
  services.may_change = Every_change;
  Fex_register_access(services);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Set_up_once();
  if (size < 1) return 0;
  // Byte 0: the requester's node; the rest is the frame as it arrived.
  const uint16_t requester = uint16_t(data[0] << 8);
  Fex_reset_sessions();
  uint8_t proof[16] = {0, 0, 16, 0, 9, 0, 8, 0, '1', '2', '3', '4', '5', '0', '0', '7'};
  uint8_t reply[528];
  Fex_dispatch(requester, proof, sizeof proof, reply);
  const int n = Fex_dispatch(requester, data + 1, int(size - 1), reply);
  const int dlen = reply[6] | reply[7] << 8;
  if (n < 8 || n > 528 || dlen != n - 8 || (reply[2] | reply[3] << 8) != n) __builtin_trap();
  return 0;
}
