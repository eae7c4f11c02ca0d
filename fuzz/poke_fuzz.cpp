// Frames and pokes from a link peer: the frame decoder, the task-message poke check, the byte-order
// conversion of the accepted message and the walk over global-put records, all bounded by what
// arrived.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/KERNEL.h"
#include "port/PORT-LINK.h"
#include "remote/REMOTE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Link_frame f;
  if (Link_decode(data, size, &f) != 0) return 0;
  if (f.data_len > LINK_MAX_POKE) __builtin_trap();
  if (f.kind != LINK_POKE || !Dde_poke_ok(f.data, f.data_len)) return 0;
  Task_msg* m = Msg_from_network(f.data, f.data_len);
  if (!m) __builtin_trap();   // a poke the check accepted must be taken
  if (m->length > MSG_DATA_SIZE) __builtin_trap();
  Octl_extract(m, 1);
  if (m->function_code == 824) Glput_walk(m->data, m->length, nullptr);
  Release_buffer(m, 0);
  return 0;
}
