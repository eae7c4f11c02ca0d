// Fuzz target: the byte-order conversion of a message's data and the field appender must never
// touch bytes beyond the message's length or the payload limit, whatever the data says.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr uint16_t kCodes[] = {254, 255, 848, 849, 850, 256, 821, 822, 823, 824, 828, 900, 901, 902, 32777, 1};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Task_msg m;
  std::memset(&m, 0xA5, sizeof m);
  m.type = MSG_TASK;
  m.function_code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
  m.answer_code = data[1] % 2 ? 20 : data[1];
  m.code = data[2] & 1;
  m.source = 0x0305;
  m.destination = 0x0005;
  int direction = data[3] & 1;
  size_t len = size - 4;
  if (len > MSG_DATA_SIZE) len = MSG_DATA_SIZE;
  m.length = uint16_t(len);
  std::memcpy(m.data, data + 4, len);
  Octl_extract(&m, direction);
  for (size_t i = len; i < MSG_DATA_SIZE; ++i)
    if (m.data[i] != 0xA5) __builtin_trap();

  // The appender: any node type, index and position stays within the payload limit.
  uint8_t buf[OCTL_MAX_PAYLOAD_TQ + 8];
  std::memset(buf, 0x5A, sizeof buf);
  uint8_t value[64] = {};
  std::memcpy(value, data + 4, len < sizeof value - 1 ? len : sizeof value - 1);
  int t = data[0] % 18;
  int idx = (data[1] << 1 | data[2]) % 400;
  int pos = data[3] % 30;
  int kind = data[2] % 8;
  int limit = t == 10 ? OCTL_MAX_PAYLOAD_TQ : OCTL_MAX_PAYLOAD;
  int end = Append_octl(kind, buf, pos, t, idx, value);
  if (end != pos && (end < pos || end > limit)) __builtin_trap();
  for (int i = limit; i < int(sizeof buf); ++i)
    if (buf[i] != 0x5A) __builtin_trap();
  return 0;
}
