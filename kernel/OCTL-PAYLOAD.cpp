// Field-coded value payloads: appending fields, and the conversion of a message's data between
// host order and network order (most significant byte first) by function code, with its trace.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/SMON-PRIV.h"

// Builds payloads in which a field code stands before its value, and swaps message data between
// host order (least significant byte first) and network order. Append_octl writes one field in
// host order at a given position and returns the position after it, so calls are chained by
// passing the result on. Octl_extract picks the layout by function code and converts the data in
// place; d is 0 for sending and 1 for receiving. Both sides take types and widths from
// Octl_node_descs, so their encodings must change together. The switch below turns on the field
// trace without regard to the debug level.
int Octl_trace_enabled = 0;

namespace {

// Widths in bytes, indexed by storage type. Octl_field_size reads it for types below OCTL_ST_TEXT,
// so the numbering of the five fixed-width types must match this order.
constexpr int kStorageWidth[5] = {1, 2, 4, 2, 4};

uint16_t Rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Rd32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void Wr16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Wr32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Rounds half away from zero into the 32-bit range: values beyond it (and infinities) saturate,
// NaN gives 0.
int32_t Payload_round_half_away(double v) {
  // The range tests come before the cast because converting NaN or an out-of-range double to
  // int32_t is undefined. The cast truncates, so 2.5 becomes 3.0 and gives 3, and -2.5 becomes
  // -3.0 and gives -3.
  if (std::isnan(v)) return 0;
  double r = v < 0 ? v - 0.5 : v + 0.5;
  if (r <= double(INT32_MIN)) return INT32_MIN;
  if (r >= double(INT32_MAX)) return INT32_MAX;
  return int32_t(r);
}

int32_t Saturate_i32(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v);
}

// Swaps 16-bit words of data[from, to) in place (a trailing odd byte stays).
void Swap_words(uint8_t* data, int from, int to) {
  for (int i = from; i + 2 <= to; i += 2) Swap_bytes_16(data + i);
}
// One to three bytes left over at the end stay as they are.
void Swap_longs(uint8_t* data, int from, int to) {
  for (int i = from; i + 4 <= to; i += 4) Swap_bytes_32(data + i);
}
// A field that does not lie wholly inside len is left alone, so a short message is never accessed
// beyond its data.
void Swap16_at(uint8_t* data, int len, int at) {
  if (at >= 0 && at + 2 <= len) Swap_bytes_16(data + at);
}
void Swap32_at(uint8_t* data, int len, int at) {
  if (at >= 0 && at + 4 <= len) Swap_bytes_32(data + at);
}

// Reads a 16-bit value in host order whichever the direction: before swapping when sending,
// after swapping when receiving. Returns the host-order value and swaps the field.
uint16_t Swap16_read_host(uint8_t* p, int direction) {
  uint16_t before = Rd16(p);
  Swap_bytes_16(p);
  return direction == 0 ? before : Rd16(p);
}

// Reads name the node. Writes name the node when sub_address is 0, "glob" when it is 255, and
// otherwise the upper three and lower five bits: 69 (0x45) prints as (2,05). The type name is cut
// to two characters, so "16X" shows as "16".
void Trace_node_prefix(char* out, size_t n, int node_type, int sub_address, int node, char mark) {
  const char* name = Octl_node_descs[node_type].name;
  if (mark == 'R')
    std::snprintf(out, n, "RD-%.2s(# %02d)", name, node);
  else if (sub_address == 0)
    std::snprintf(out, n, "WR-%.2s(# %02d)", name, node);
  else if (sub_address == 255)
    std::snprintf(out, n, "WR-%.2s(glob)", name);
  else
    std::snprintf(out, n, "WR-%.2s(%d,%02d)", name, (sub_address >> 5) & 7, sub_address & 31);
}

// Converts a field-coded payload of node type t in place; returns nothing (errors end the walk).
void Extract_fields(Task_msg* msg, int t, int d) {
  int len = msg->length;
  if (len > MSG_DATA_SIZE) len = MSG_DATA_SIZE;
  uint8_t* data = msg->data;
  if (t < 0 || t >= OCTL_NODE_TYPES) return;
  const Octl_node_desc& desc = Octl_node_descs[t];
  // Type 10 has no descriptor rows. Append_octl writes its code and its value as 16-bit words, so
  // swapping all words converts both without walking the fields.
  if (t == 10 || !desc.fields) {
    if (t == 10) Swap_words(data, 0, len);
    return;
  }
  int dest_task = msg->destination & 0xFF;
  // The session's trace switches count while its debug output is enabled (debug level above 0).
  bool debug_on = Get_debug_level() > 0;
  bool trace = (d == 0 && (Octl_trace_enabled || (Db_write_trace && debug_on)) && dest_task <= 199) ||
               (d == 1 && (dest_task == DBIF || Octl_trace_enabled || (Db_read_trace && debug_on)));
  // The high byte of an address is the unit and the low byte the task; the remote node is the
  // source on receipt and the destination on sending.
  int node = (d == 1) ? (msg->source >> 8) : (msg->destination >> 8);
  int pos = 0;
  while (pos < len) {
    int idx = data[pos++];
    // Type 5 has more fields than one byte can number, so a first byte above 253 announces a
    // second one that is added to 254. Bytes 254, 46 give field 300, the reverse of what
    // Append_octl writes.
    if (t == 5 && idx > 253) {
      if (pos >= len) {
        Debug_printf("ERROR: OCTL EXTRACT data type unknown for pnum %d\n", idx);
        return;
      }
      idx = 254 + data[pos++];
    }
    // The index check must stay ahead of the access to desc.fields[idx]. An unknown field ends the
    // walk because without its width the next code cannot be found; fields already converted stay
    // converted.
    int width = Octl_field_size(t, idx);
    if (idx >= desc.field_count || width < 1) {
      Debug_printf("ERROR: OCTL EXTRACT data type unknown for pnum %d\n", idx);
      return;
    }
    int st = desc.fields[idx].storage_type;
    if (st == OCTL_ST_TEXT) {
      // The text travels with its terminator; its width is its length + 1, within the message.
      int n = 0;
      while (pos + n < len && data[pos + n] != 0) ++n;
      // Without a terminator before len this width reaches one byte past the message, and the
      // check below ends the walk.
      width = n + 1;
    }
    if (pos + width > len) {
      Debug_printf("ERROR: OCTL EXTRACT data type unknown for pnum %d\n", idx);
      return;
    }
    uint8_t* v = data + pos;
    // Octl_trace needs host order, so a sent value is traced before its swap and a received one
    // after it.
    if (trace && d == 0) Octl_trace(v, t, idx, msg->sub_address, node, width, 'W');
    switch (st) {
      case OCTL_ST_WORD:
      case OCTL_ST_SWORD:
        Swap_bytes_16(v);
        break;
      case OCTL_ST_FLOAT:
      case OCTL_ST_LONG:
        Swap_bytes_32(v);
        break;
      case OCTL_ST_RECORD:
        Octl_swap_record(Octl_field_param(t, idx), v, width);
        break;
      default:
        break;
    }
    if (trace && d == 1) Octl_trace(v, t, idx, msg->sub_address, node, width, 'R');
    pos += width;
  }
}

// Function code 824: a list of entries {parameter, kind-and-count, indexes, value}.
void Extract_entry_list(uint8_t* data, int len, int d) {
  int pos = 0;
  while (pos + 3 <= len) {
    uint16_t pnum = Swap16_read_host(data + pos, d);
    pos += 2;
    int kind = data[pos] >> 4;
    int count = data[pos] & 0x0F;
    pos += 1;
    for (int i = 0; i < count; ++i) {
      if (pos + 2 > len) return;
      Swap_bytes_16(data + pos);
      pos += 2;
    }
    switch (kind) {
      case 0:
        pos += 1;
        break;
      case 1:
      case 2:
      case 3:
        if (pos + 2 > len) return;
        Swap_bytes_16(data + pos);
        pos += 2;
        break;
      case 4:
      case 15:
        if (pos + 4 > len) return;
        Swap_bytes_32(data + pos);
        pos += 4;
        break;
      case 5: {
        // Kind 5 is a length byte and that many plain bytes, which need no swap. A length beyond
        // the data moves pos past len and so ends the loop.
        if (pos + 1 > len) return;
        int n = data[pos++];
        pos += n;
        break;
      }
      case 6: {
        if (pos + 1 > len) return;
        int n = data[pos++];
        // A record longer than the remaining data is cut to what is there before it is swapped.
        if (pos + n > len) n = len - pos;
        Octl_swap_record(pnum, data + pos, n);
        pos += n;
        break;
      }
      default:
        break;
    }
  }
}

// Function code 828: a reply record.
void Extract_reply(uint8_t* data, int len, int d) {
  if (len < 12) {
    // Convert whatever complete words of the head there are.
    for (int i = 2; i + 2 <= len && i < 12; i += 2) Swap_bytes_16(data + i);
    return;
  }
  uint16_t item = Swap16_read_host(data + 2, d);
  for (int i = 4; i < 12; i += 2) Swap_bytes_16(data + i);
  // This item has one 32-bit value at offset 12 whatever kind byte 0 gives, so it is tested before
  // the switch.
  if (item == 1001) {
    Swap32_at(data, len, 12);
    return;
  }
  switch (data[0]) {
    case 1:
    case 3:
      Swap_words(data, 12, len);
      break;
    case 2:
    case 4:
    case 15:
      Swap_longs(data, 12, len);
      break;
    case 6:
      Octl_swap_record(item, data + 12, len - 12);
      break;
    default:
      break;
  }
}

}  // namespace

// Works bytewise, so the value needs no alignment. A second call restores the first order, which
// is why one routine serves both directions.
void Swap_bytes_16(void* value) {
  uint8_t* p = static_cast<uint8_t*>(value);
  uint8_t a = p[0];
  p[0] = p[1];
  p[1] = a;
}

void Swap_bytes_32(void* value) {
  uint8_t* p = static_cast<uint8_t*>(value);
  uint8_t a = p[0], b = p[1];
  p[0] = p[3];
  p[1] = p[2];
  p[2] = b;
  p[3] = a;
}

// size_list[0] is the number of fields and their sizes follow. With {3, 2, 1, 4} bytes 0-1 and 3-6
// are swapped and byte 2 is skipped; sizes other than 2 and 4 only advance the position. No length
// is passed, so buf must hold the sum of the sizes.
void Swap_field_list(uint8_t* buf, const uint8_t* size_list) {
  if (!buf || !size_list) return;
  int count = size_list[0];
  int pos = 0;
  for (int i = 1; i <= count; ++i) {
    int sz = size_list[i];
    if (sz == 2)
      Swap_bytes_16(buf + pos);
    else if (sz == 4)
      Swap_bytes_32(buf + pos);
    pos += sz;
  }
}

// Gives -1 for an unknown type, field or storage type. For texts the result is the parameter's
// full size, not the length of a given text, so Extract_fields measures texts itself.
int Octl_field_size(int node_type, int field_index) {
  if (node_type < 0 || node_type >= OCTL_NODE_TYPES) return -1;
  const Octl_node_desc& d = Octl_node_descs[node_type];
  if (!d.fields || field_index < 0 || field_index >= d.field_count) return -1;
  int st = d.fields[field_index].storage_type;
  if (st > OCTL_ST_RECORD) return -1;
  if (st < OCTL_ST_TEXT) return kStorageWidth[st];
  int sz = Octl_param_elem_size(Octl_field_param(node_type, field_index));
  return sz > 0 ? sz : -1;
}

// Converts the value from the given kind to the field's storage type, applies the field's scale
// and writes code and value at pos. On any refusal it logs a message and returns pos unchanged, so
// the buffer stays usable and the field is simply absent.
int Append_octl(int kind, uint8_t* buf, int pos, int t, int idx, const void* value) {
  int code_len = (t == 10 || (t == 5 && idx >= 254)) ? 2 : 1;
  int width = (t == 10) ? 2 : Octl_field_size(t, idx);
  int limit = (t == 10) ? OCTL_MAX_PAYLOAD_TQ : OCTL_MAX_PAYLOAD;
  bool no_rows = (t < 0 || t >= OCTL_NODE_TYPES) || (t != 10 && !Octl_node_descs[t].fields);
  // The room check uses the full declared width, also for a text that will turn out shorter. A
  // width of at least 1 also proves that idx has a row, which the row accesses below rely on.
  if (!buf || !value || pos < 0 || no_rows || width < 1 || kind < 0 || kind > 6 || pos + code_len + width > limit) {
    Debug_printf("Append_octl() ERROR:  dtype=%d, datidx=%d, ntype=%d, oidx=%d\n", kind, pos, t, idx);
    return pos;
  }
  int st = (t == 10) ? OCTL_ST_WORD : Octl_node_descs[t].fields[idx].storage_type;
  int scale = (t == 10) ? 1 : Octl_node_descs[t].fields[idx].scale;

  // Read the value by its kind.
  bool is_float = false;
  double f = 0;
  int32_t iv = 0;
  const uint8_t* raw = nullptr;  // bytes copied as they are (kind 5, texts and records)
  const uint8_t* src = static_cast<const uint8_t*>(value);
  int read_kind = kind;
  // With OCTL_VK_AUTO the caller's value already has the field's storage type.
  if (kind == OCTL_VK_AUTO) {
    switch (st) {
      case OCTL_ST_BYTE: read_kind = OCTL_VK_BYTE; break;
      case OCTL_ST_WORD: read_kind = OCTL_VK_WORD; break;
      case OCTL_ST_FLOAT: read_kind = OCTL_VK_FLOAT; break;
      case OCTL_ST_SWORD: read_kind = OCTL_VK_SWORD; break;
      case OCTL_ST_LONG: read_kind = OCTL_VK_LONG; break;
      default: read_kind = OCTL_VK_BYTES; break;
    }
  }
  switch (read_kind) {
    case OCTL_VK_BYTE: iv = src[0]; break;
    case OCTL_VK_WORD: { uint16_t w; std::memcpy(&w, src, 2); iv = w; break; }
    case OCTL_VK_SWORD: { int16_t w; std::memcpy(&w, src, 2); iv = w; break; }
    case OCTL_VK_LONG: std::memcpy(&iv, src, 4); break;
    case OCTL_VK_FLOAT: { float fl; std::memcpy(&fl, src, 4); f = fl; is_float = true; break; }
    default: raw = src; break;
  }
  // Scaling turns the caller's unit into the stored one: 3.5 for a field of scale 10 is stored as
  // 35. Automatic and raw values are taken as already stored units. The integer product is formed
  // in 64 bits and then saturated.
  if (!raw && kind != OCTL_VK_AUTO && scale > 1) {
    if (is_float)
      f *= scale;
    else
      iv = Saturate_i32(int64_t(iv) * scale);
  }

  uint8_t out[OCTL_MAX_PAYLOAD_TQ];
  int out_len = width;
  // Tested on the storage type, so value is read as a zero-terminated string whatever kind was
  // given.
  if (st == OCTL_ST_TEXT) {
    // Cut at width - 1 characters; the field's width becomes the length + 1.
    const char* text = reinterpret_cast<const char*>(src);
    int n = 0;
    while (n < width - 1 && text[n] != 0) ++n;
    std::memcpy(out, text, n);
    out[n] = 0;
    out_len = n + 1;
  } else if (raw) {
    std::memcpy(out, raw, width);
  } else {
    // Integers too large for a narrow field keep their low bits: 300 in a byte field is stored as
    // 44.
    switch (st) {
      case OCTL_ST_BYTE: out[0] = uint8_t(is_float ? Payload_round_half_away(f) : iv); break;
      case OCTL_ST_WORD:
      case OCTL_ST_SWORD: Wr16(out, uint16_t(is_float ? Payload_round_half_away(f) : iv)); break;
      case OCTL_ST_FLOAT: { float fl = is_float ? float(f) : float(iv); std::memcpy(out, &fl, 4); break; }
      case OCTL_ST_LONG: {
        // A float for a 32-bit field keeps only the low 16 bits of its rounded value.
        uint32_t u = is_float ? (uint32_t(Payload_round_half_away(f)) & 0xFFFFu) : uint32_t(iv);
        Wr32(out, u);
        break;
      }
      default: std::memcpy(out, src, width); break;
    }
  }
  // Field code, then the value.
  if (t == 10) {
    Wr16(buf + pos, uint16_t(idx));
    pos += 2;
  } else if (t == 5 && idx >= 254) {
    // The second byte is idx - 254, computed modulo 256: field 300 gives 302 % 256 = 46, which
    // Extract_fields adds to 254 again.
    buf[pos++] = 254;
    buf[pos++] = uint8_t((idx + 2) % 256);
  } else {
    buf[pos++] = uint8_t(Octl_node_descs[t].fields[idx].code);
  }
  std::memcpy(buf + pos, out, out_len);
  return pos + out_len;
}

int Append_octl_long(uint8_t* buf, int pos, int t, int idx, int32_t value) {
  return Append_octl(OCTL_VK_LONG, buf, pos, t, idx, &value);
}
// For integer fields the value is scaled first and rounded afterwards, so the decimals the scale
// keeps are not lost.
int Append_octl_float(uint8_t* buf, int pos, int t, int idx, float value) {
  return Append_octl(OCTL_VK_FLOAT, buf, pos, t, idx, &value);
}
int Append_octl_auto(uint8_t* buf, int pos, int t, int idx, const void* value) {
  return Append_octl(OCTL_VK_AUTO, buf, pos, t, idx, value);
}
// The bytes are copied unscaled in host order, and the caller must provide the field's full width;
// text fields stop at their terminator.
int Append_octl_bytes(uint8_t* buf, int pos, int t, int idx, const void* bytes) {
  return Append_octl(OCTL_VK_BYTES, buf, pos, t, idx, bytes);
}

// The value must be in host order. One line is built piece by piece in a fixed buffer, where n
// marks the end of what is written so far.
void Octl_trace(const uint8_t* value, int t, int idx, int sub_address, int node, int size, char mark) {
  if (!value || t < 0 || t >= OCTL_NODE_TYPES || !Octl_node_descs[t].fields) return;
  const Octl_node_desc& d = Octl_node_descs[t];
  if (idx < 0 || idx >= d.field_count) return;
  char line[256];
  Trace_node_prefix(line, sizeof line, t, sub_address, node, mark);
  size_t n = std::strlen(line);
  uint16_t pnum = Octl_field_param(t, idx);
  const char* name = Octl_param_name(pnum);
  bool in_range = d.first_param == 0 || (pnum >= d.first_param && pnum <= d.last_param);
  if (!name || !in_range) {
    pnum = d.fields[idx].parameter ? d.fields[idx].parameter : pnum;
    name = Octl_param_name(pnum);
  }
  std::snprintf(line + n, sizeof line - n, "[%0*d] %-32.32s=", t == 8 ? 4 : 3, pnum, name ? name : "");
  n = std::strlen(line);
  int st = d.fields[idx].storage_type;
  switch (st) {
    case OCTL_ST_BYTE: std::snprintf(line + n, sizeof line - n, " %d", value[0]); break;
    case OCTL_ST_WORD: std::snprintf(line + n, sizeof line - n, " %d", Rd16(value)); break;
    case OCTL_ST_SWORD: std::snprintf(line + n, sizeof line - n, " %d", int16_t(Rd16(value))); break;
    case OCTL_ST_LONG: std::snprintf(line + n, sizeof line - n, " %d", int32_t(Rd32(value))); break;
    case OCTL_ST_FLOAT: {
      float f;
      std::memcpy(&f, value, 4);
      std::snprintf(line + n, sizeof line - n, " %0.1f", double(f));
      break;
    }
    case OCTL_ST_TEXT: {
      char text[64];
      // Texts are cut to 63 bytes and terminated here, since the value may fill its size.
      int m = size < 63 ? size : 63;
      if (m < 0) m = 0;
      std::memcpy(text, value, m);
      text[m] = 0;
      std::snprintf(line + n, sizeof line - n, " %s", text);
      break;
    }
    case OCTL_ST_RECORD:
      Octl_trace_record(pnum, value, size, line + n, int(sizeof line - n));
      break;
    default:
      break;
  }
  n = std::strlen(line);
  if (n + 2 < sizeof line) {
    line[n] = '\n';
    line[n + 1] = 0;
  }
  // Printed through "%s" so that a percent sign in a text or name is not taken as a format.
  Debug_printf("%s", line);
}

void Octl_extract(Task_msg* msg, int d) {
  if (!msg || msg->type != MSG_TASK || msg->length == 0) return;
  int len = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  uint8_t* data = msg->data;
  int fc = msg->function_code;
  switch (fc) {
    case FC_NODE_RT:
    case FC_NODE_16X:
    case FC_NODE_TQ:
    case FC_NODE_EM:
    case FC_NODE_KW: {
      int t = Octl_node_type_of_fc(fc);
      if (t < 0) return;
      // Such an answer is not walked as fields; its data stays as it is except for type 10, which
      // is words throughout.
      if (msg->answer_code == ANSWER_LONG_PAYLOAD) {
        if (t == 10) Swap_words(data, 0, len);
        return;
      }
      Extract_fields(msg, t, d);
      return;
    }
    case FC_MESSAGE_BOX:
      Swap32_at(data, len, 4);
      return;
    case FC_UPLOAD_CONNECT:
      Swap32_at(data, len, 0);
      return;
    case FC_DOWNLOAD_BLOCK:
      if (msg->code == 1) {
        Swap16_at(data, len, 0);
        Swap32_at(data, len, 2);
        Swap32_at(data, len, 6);
      }
      return;
    case FC_UPLOAD_ACK:
      if (data[0] == 1) Swap16_at(data, len, 1);
      return;
    case FC_ENTRY_LIST:
      Extract_entry_list(data, len, d);
      return;
    case FC_PARAMS:
      Extract_reply(data, len, d);
      return;
    case FC_LOCAL_REQUEST:
      if (d == 0) {
        // The database-interface task of this controller gets a copy of the request first.
        Task_msg* copy = nullptr;
        // The copy is made before the swap and carries the header alone, with length 0 and the top
        // two flag bits cleared. If no buffer is free, the copy is left out and the request is
        // still converted.
        if (Get_buffer(0, &copy)) {
          std::memcpy(copy, msg, MSG_HEADER_SIZE);
          copy->length = 0;
          copy->answer_code = ANSWER_REQUEST;
          copy->flags = uint8_t(copy->flags & 0x3F);
          copy->destination = uint16_t(this_unit_addr * 256 + DBIF);
          Route_task_msg(copy);
        }
      }
      // The parameter words travel most significant byte first both ways.
      Swap_words(data, 0, len);
      return;
    case FC_HIST_SAMPLES:
    case FC_HIST_PAGE: {
      // A message of 528 bytes has its head behind 512 bytes of data; otherwise the head comes
      // first. It is three 32-bit values and one 16-bit value.
      int head = (len == 528) ? 512 : 0;
      Swap32_at(data, len, head + 0);
      Swap32_at(data, len, head + 4);
      Swap32_at(data, len, head + 8);
      Swap16_at(data, len, head + 12);
      if (len == 20) {
        Swap32_at(data, len, 16);
      } else if (len > 16) {
        // With the head at 512 the data must end there, or the head would be swapped a second time
        // and return to its old order.
        int end = (head == 512) ? 512 : len;
        Swap_longs(data, 16, end);
      }
      return;
    }
    case FC_SAVE_PARAMS:
      Swap_words(data, 0, len);
      return;
    case FC_PARAM_CHANGED:
      Swap16_at(data, len, 0);
      return;
    default:
      return;
  }
}
