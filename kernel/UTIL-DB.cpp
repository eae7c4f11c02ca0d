// Database shorthands of the runtime utilities: DNS switch, rack of a suction group, compressor
// status and output name, and the node identity record.
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-TASK.h"

int Dns_in_use() { return Db_getval(ethe_using_dns) == 1 ? 1 : 0; }

int Rack_of_sctn_grp(int sctn_grp) {
  for (int rack = 1; rack <= 12; rack++)
    for (int i = 1; i <= 12; i++)
      if (Db_getval(refr_sctn_grp_index, rack, i) == sctn_grp) return rack;
  return 0;
}

int32_t Get_rfcp_status(int rack, int comp) { return Db_getval(rfcp_status, rack, comp); }

char* Get_rfcp_output_name(char* out, int rack, int comp) {
  out[0] = '\0';
  const int32_t point = Db_getval(rfcp_outp, rack, comp);
  if (point > 0) Db_gets(out, digi_name, static_cast<int>(point));
  return out;
}

namespace {
// The node identity's fields: parameter and width in the record, in record order.
struct Identity_field {
  int pnum;
  int width;
};
constexpr Identity_field identity_fields[] = {
    {quik_rl_74, 2}, {quik_new_db_time, 4}, {quik_first_82_time, 4}, {quik_74_neuron_id, 6}};

// Copies between a field of the record and the parameter's storage, as the database stores it;
// a field wider than the stored element is padded with zero bytes.
void Copy_identity(uint8_t* record, bool to_record) {
  int pos = 0;
  for (const Identity_field& f : identity_fields) {
    const int pidx = Db_pidx(f.pnum);
    uint8_t* store = pidx >= 0 ? Db_storage(pidx) : nullptr;
    const int n = store ? std::min<int>(f.width, Parm_defs[pidx].elem_size) : 0;
    if (to_record) {
      std::memset(record + pos, 0, f.width);
      if (n > 0) std::memcpy(record + pos, store, n);
    } else if (n > 0) {
      std::memcpy(store, record + pos, n);
    }
    pos += f.width;
  }
}
}  // namespace

int Get_node_identity(uint8_t* record) {
  Copy_identity(record, true);
  return 16;
}

int Set_node_identity(const uint8_t* record) {
  uint8_t copy[16];
  std::memcpy(copy, record, sizeof copy);
  Copy_identity(copy, false);
  return 16;
}
