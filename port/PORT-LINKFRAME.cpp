// Frames of the link transport: encoding, checked decoding and the key comparison. Kept apart from
// the connection so that the relay links only this.
#include <cstring>

#include "port/PORT-LINK.h"

namespace {
// Appends a name with its NUL; false when it has no NUL within LINK_NAME_MAX bytes.
bool Put_name(uint8_t* out, size_t& n, const char* name) {
  const size_t len = strnlen(name, LINK_NAME_MAX);
  if (len >= LINK_NAME_MAX) return false;
  std::memcpy(out + n, name, len + 1);
  n += len + 1;
  return true;
}

// Reads a NUL-terminated name at pos into dst; false when none ends within the body and the limit.
bool Get_name(const uint8_t* body, size_t len, size_t& pos, char* dst) {
  size_t i = 0;
  while (pos + i < len && i < LINK_NAME_MAX && body[pos + i] != 0) i++;
  if (pos + i >= len || i >= LINK_NAME_MAX) return false;
  std::memcpy(dst, body + pos, i);
  dst[i] = 0;
  pos += i + 1;
  return true;
}

bool Get_conv(const uint8_t* body, size_t len, size_t& pos, uint16_t& conv) {
  if (pos + 2 > len) return false;
  conv = uint16_t(body[pos] << 8 | body[pos + 1]);
  pos += 2;
  return true;
}
}  // namespace

int Link_encode(const Link_frame& f, uint8_t* out, size_t out_size) {
  uint8_t body[LINK_MAX_BODY];
  size_t n = 0;
  body[n++] = f.kind;
  auto conv = [&] {
    body[n++] = uint8_t(f.conv >> 8);
    body[n++] = uint8_t(f.conv);
  };
  switch (f.kind) {
    case LINK_HELLO:
      if (!Put_name(body, n, f.name1) || !Put_name(body, n, f.name2)) return -1;
      break;
    case LINK_HELLO_OK:
      body[n++] = f.ok;
      break;
    case LINK_CONNECT:
      conv();
      if (!Put_name(body, n, f.name1) || !Put_name(body, n, f.name2)) return -1;
      break;
    case LINK_CONNECT_ACK:
      conv();
      body[n++] = f.ok;
      break;
    case LINK_POKE:
      conv();
      if (!Put_name(body, n, f.name1) || f.data_len > LINK_MAX_POKE) return -1;
      std::memcpy(body + n, f.data, f.data_len);
      n += f.data_len;
      break;
    case LINK_DISCONNECT:
      conv();
      break;
    default:
      return -1;
  }
  if (n + 2 > out_size) return -1;
  out[0] = uint8_t(n >> 8);
  out[1] = uint8_t(n);
  std::memcpy(out + 2, body, n);
  return int(n + 2);
}

int Link_decode(const uint8_t* body, size_t len, Link_frame* f) {
  if (!body || !f || len < 1 || len > LINK_MAX_BODY) return -1;
  f->kind = body[0];
  f->conv = 0;
  f->ok = 0;
  f->name1[0] = f->name2[0] = 0;
  f->data_len = 0;
  size_t pos = 1;
  switch (f->kind) {
    case LINK_HELLO:
      if (!Get_name(body, len, pos, f->name1) || !Get_name(body, len, pos, f->name2)) return -1;
      break;
    case LINK_HELLO_OK:
      if (pos + 1 > len) return -1;
      f->ok = body[pos++];
      break;
    case LINK_CONNECT:
      if (!Get_conv(body, len, pos, f->conv) || !Get_name(body, len, pos, f->name1) ||
          !Get_name(body, len, pos, f->name2))
        return -1;
      break;
    case LINK_CONNECT_ACK:
      if (!Get_conv(body, len, pos, f->conv) || pos + 1 > len) return -1;
      f->ok = body[pos++];
      break;
    case LINK_POKE: {
      if (!Get_conv(body, len, pos, f->conv) || !Get_name(body, len, pos, f->name1)) return -1;
      const size_t n = len - pos;
      if (n > LINK_MAX_POKE) return -1;
      std::memcpy(f->data, body + pos, n);
      f->data_len = uint16_t(n);
      return 0;
    }
    case LINK_DISCONNECT:
      if (!Get_conv(body, len, pos, f->conv)) return -1;
      break;
    default:
      return -1;
  }
  return pos == len ? 0 : -1;
}

bool Link_key_matches(const char* expected, const char* given) {
  if (!expected || !given) return false;
  const size_t n = strnlen(expected, LINK_NAME_MAX);
  const size_t m = strnlen(given, LINK_NAME_MAX);
  if (n == 0) return false;
  unsigned diff = unsigned(n ^ m);
  for (size_t i = 0; i < n; i++) diff |= unsigned(uint8_t(expected[i]) ^ uint8_t(i < m ? given[i] : 0));
  return diff == 0;
}
