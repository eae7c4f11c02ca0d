// Network form of a task message from outside: the header and the declared length are checked
// before anything is copied into a buffer, and the buffer it gives goes back out unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/KERN-TASK.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Task_msg* msg = Msg_from_network(data, size);
  if (!msg) return 0;
  if (msg->length > MSG_DATA_SIZE) __builtin_trap();
  uint8_t out[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE];
  const int n = Msg_to_network(msg, out, sizeof out);
  if (n != MSG_NET_HEADER_SIZE + msg->length || std::memcmp(out, data, n) != 0) __builtin_trap();
  Release_buffer(msg, 0);
  return 0;
}
