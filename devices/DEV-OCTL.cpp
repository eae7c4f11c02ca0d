// Values reported by networked controllers: the OCTL value payload walked field by field into the
// value block of the node type.
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
// Global put of the first element (the values of the node now shown on the screens).
void Put_value(int form, const void* value, int pnum) {
  Db_call_at(pnum, 1, 1, 1, [&](auto... w) { return Gl_put(form, value, pnum, w...); });
}
// Compares the raw bytes with three exact patterns; any other pattern is taken as a number.
bool Invalid_float(const uint8_t* v) {
  static const uint8_t kNan[4] = {0xFF, 0xFF, 0xFF, 0xFF}, kPinf[4] = {0, 0, 0x80, 0x7F},
                       kNinf[4] = {0, 0, 0x80, 0xFF};
  return !std::memcmp(v, kNan, 4) || !std::memcmp(v, kPinf, 4) || !std::memcmp(v, kNinf, 4);
}
}  // namespace

// The payload is a run of index bytes, each followed by its value. An index without a usable row
// or size ends the walk, as the start of the next field is then unknown; values stored before that
// stay.
void Octl_unpack_to_db(int node_type, const Task_msg* msg) {
  if (!msg || node_type < 0 || node_type >= OCTL_NODE_TYPES || node_type == 10) return;
  const Octl_node_desc& d = Octl_node_descs[node_type];
  if (!d.fields || d.field_count == 0) return;
  int len = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  const uint8_t* p = msg->data;
  const uint8_t* end = msg->data + len;
  while (p < end) {
    int idx = *p++;
    // Here the index continues in a second byte that is added to the first: 254 followed by 10 is
    // field 264.
    if (node_type == 5 && (idx == 254 || idx == 0xFF)) {
      if (p >= end) return;
      idx += *p++;
    }
    if (idx >= d.field_count) return;
    int size = Octl_field_size(node_type, idx);
    if (size <= 0 || size > 64) return;
    const Octl_field_def& f = d.fields[idx];
    uint8_t v[68] = {};
    int avail = int(end - p);
    if (avail <= 0) return;
    // A field cut off by the end of the message is completed with zero bytes.
    std::memcpy(v, p, size_t(size < avail ? size : avail));
    int advance = size;
    // A row names its parameter, or the value block holds the field at first + index.
    int target = f.parameter ? f.parameter : d.first_param + idx;
    // A field that is not stored is still decoded, so that p moves past it.
    bool store = target > 0 && (f.parameter || target <= d.last_param) && Db_pidx(target) >= 0;
    switch (f.storage_type) {
      case OCTL_ST_BYTE:
      case OCTL_ST_WORD:
      case OCTL_ST_SWORD:
      case OCTL_ST_LONG: {
        int32_t x;
        if (f.storage_type == OCTL_ST_BYTE) x = v[0];
        else if (f.storage_type == OCTL_ST_WORD) x = uint16_t(v[0] | v[1] << 8);
        else if (f.storage_type == OCTL_ST_SWORD) x = int16_t(v[0] | v[1] << 8);
        else std::memcpy(&x, v, 4);
        if (!store) break;
        // A raw 235 with scale 10 is stored as the float 23.5.
        if (f.scale > 1) {
          float fv = float(x) / float(f.scale);
          Put_value(2, &fv, target);
        } else {
          Put_value(4, &x, target);
        }
        break;
      }
      case OCTL_ST_FLOAT: {
        // An invalid float is stored as 0, not skipped.
        float fv = 0;
        if (!Invalid_float(v)) {
          std::memcpy(&fv, v, 4);
          if (f.scale > 1) fv /= float(f.scale);
        }
        if (store) Put_value(2, &fv, target);
        break;
      }
      case OCTL_ST_TEXT: {
        v[size - 1] = 0;
        // A terminator at byte 8 becomes a space, so the text runs on to the next zero.
        if (node_type == 5 && idx == 164 && size > 8) v[8] = ' ';
        // Text takes only the bytes it uses: "ABC" in a 16-byte field advances by 4.
        advance = int(std::strlen(reinterpret_cast<char*>(v))) + 1;
        if (store) Put_value(5, v, target);
        break;
      }
      default:
        break;
    }
    p += advance;
  }
}
