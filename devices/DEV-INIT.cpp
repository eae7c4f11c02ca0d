// Configuration downloads ("Init") of the fixed node types, one message per answer of the node:
// the table-driven download (rooftop controllers, with the walk over the HVAC units, and energy
// monitors), the group download of the VQC 16x case controllers of a circuit, the one-message TQC
// download and the eleven messages of a door control unit.
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

Node_init_state node_init{NODE_ONE, 1, 0, 0, 0, 0, 0, 0, 0, {}, 0, 0};
// When set, this replaces the version lookup of Rt_version completely, so it decides how many
// messages a rooftop unit gets.
int (*rt_version_hook)(int list_index) = nullptr;

namespace {
// Row terminator. Vqc_build tests for it directly, while Table_init stops at it because 0xFFFF is
// not below the type's field count.
constexpr uint16_t kEnd = 0xFFFF;

// ---- Init-message rows of the table-driven types (field indexes of the type's field table) -----
// Rooftop controllers: the unit's settings, three fields a message; row 35 is the last message of
// the newest units and carries the store request (field 163) only.
constexpr uint16_t kRtRows[36][8] = {
    {2, 5, 7, kEnd},      {9, 11, 13, kEnd},    {15, 16, 17, kEnd},   {19, 21, 23, kEnd},
    {25, 27, 28, kEnd},   {29, 30, 32, kEnd},   {34, 36, 38, kEnd},   {40, 42, 44, kEnd},
    {45, 46, 48, kEnd},   {50, 52, 54, kEnd},   {55, 57, 59, kEnd},   {60, 61, 63, kEnd},
    {65, 67, 69, kEnd},   {70, 71, 73, kEnd},   {75, 76, 77, kEnd},   {79, 81, 83, kEnd},
    {84, 86, 93, kEnd},   {105, 124, kEnd},     {134, 157, kEnd},     {164, 189, kEnd},
    {195, 220, kEnd},     {224, 251, kEnd},     {253, kEnd},          {280, kEnd},
    {284, kEnd},          {298, kEnd},          {299, kEnd},          {311, kEnd},
    {318, kEnd},          {341, kEnd},          {349, kEnd},          {2, 5, kEnd},
    {7, 9, kEnd},         {11, 13, kEnd},       {15, 16, kEnd},       {163, kEnd},
};
// Energy monitors: the CT sets, the CT current and the voltage.
constexpr uint16_t kEmRows[1][8] = {{0, 1, 2, kEnd}};
// Sent as the closing message for every rooftop version, not just through row 35: Table_init
// builds it by hand when the counter reaches the last message.
constexpr int kRtStoreField = 163;

// ---- VQC 16x group messages: (field, parameter) pairs of each message ------------------------------
struct Vqc_field {
  uint16_t field, pnum;
};
constexpr int kVqcGroupWord = 177;   // carries (suction-group index << 8 | own unit)
constexpr int kVqcCycleParm = 1431;  // anti-sweat cycle time: sent in minutes
constexpr Vqc_field kVqcRow0[3][8] = {
    // First variant (controllers of the older software), second (version flag set), third (no
    // controller type configured).
    {{180, rf16_temp_cntl_mthd}, {181, rf16_temp_target_sp}, {182, rf16_temp_target_range_sp},
     {183, rf16_mop_cntl}, {184, rf16_mop_sp}, {185, rf16_valve_type}, {kEnd, 0}},
    {{180, rf16_temp_cntl_mthd}, {181, rf16_temp_target_sp}, {182, rf16_temp_target_range_sp},
     {183, rf16_mop_cntl}, {184, rf16_mop_sp}, {185, rf16_valve_type}, {186, rf16_solenoid_valve}, {kEnd, 0}},
    {{180, rf16_temp_cntl_mthd}, {181, rf16_temp_target_sp}, {182, rf16_temp_target_range_sp}, {kEnd, 0}},
};
constexpr Vqc_field kVqcRows[8][8] = {
    {{kEnd, 0}},  // row 0 comes from a variant
    {{187, rf16_defr_cntl}, {188, rf16_defr_num_per_day_sp}, {189, rf16_defr_duration_sp},
     {190, rf16_defr_start_time_sp}, {191, rf16_defr_min_duration}, {192, rf16_defr_terminate_type},
     {193, rf16_defr_term_temp_sp}, {kEnd, 0}},
    {{194, rf16_defr_stop_on_temp_cntl}, {195, rf16_defr_stop_on_case_temp}, {196, rf16_defr_intel_cntl},
     {197, rf16_defr_coord_defr_sp}, {198, rf16_defr_term_sensor}, {199, rf16_defr_hot_gas},
     {200, rf16_defr_is_electric}, {kEnd, 0}},
    {{201, rf16_defr_dripdown_cntl}, {202, rf16_defr_dripdown_delay_sp}, {203, rf16_defr_fans_on_during},
     {204, rf16_defr_fan_delay_cntl}, {205, rf16_defr_strt_fan_ontime}, {206, rf16_krz_during_defrost},
     {207, rf16_krz_open_during_defrost}, {kEnd, 0}},
    {{208, rf16_antisw_cntl}, {209, rf16_antisw_on_above_temp_sp}, {210, rf16_cyc_above_temp_sp},
     {211, rf16_antisw_cyc_time_sp}, {212, rf16_krz_valve}, {kEnd, 0}},
    {{213, rf16_disch_sensors}, {214, rf16_monitor_disc_b_enable}, {215, rf16_monitor_disc_c_enable},
     {216, rf16_use_suction_pressure}, {217, rf16_use_discharge_pressure}, {218, rf16_suction_bdpt},
     {219, rf16_discharge_bdpt}, {kEnd, 0}},
    {{220, rf16_sensor_name_type}, {221, rf16_show_product_temp}, {222, rf16_lite_num_of_scheds}, {kEnd, 0}},
    // Row 7 of the controllers of software version 4 and later: row 6 and the group word.
    {{220, rf16_sensor_name_type}, {221, rf16_show_product_temp}, {222, rf16_lite_num_of_scheds},
     {kVqcGroupWord, 0}, {kEnd, 0}},
};

// ---- TQC: (parameter, field code) pairs of its one message ------------------------------------------
struct Tqc_field {
  uint16_t pnum, code;
};
// The codes follow no fixed offset from the parameter numbers (9501 goes with 3, 9502 with 12,
// 9517 with 10), so each pair is spelled out and must be kept together when the table is edited.
constexpr Tqc_field kTqcFields[36] = {
    {9500, 2},  {9501, 3},  {9502, 12}, {9503, 4},  {9504, 5},  {9505, 13}, {9506, 14}, {9507, 15},
    {9508, 16}, {9509, 17}, {9510, 18}, {9511, 19}, {9512, 20}, {9513, 21}, {9514, 22}, {9515, 23},
    {9516, 24}, {9517, 10}, {9518, 25}, {9519, 26}, {9520, 27}, {9521, 28}, {9522, 29}, {9523, 30},
    {9524, 31}, {9525, 32}, {9526, 33}, {9527, 34}, {9528, 35}, {9529, 36}, {9530, 37}, {9531, 38},
    {9532, 39}, {9533, 40}, {9534, 41}, {9536, 43},
};

// Appends a parameter's value as field `field` of node type t, in the parameter's own value type.
// A parameter with a third index sends its first element there (a case controller's defrost start
// time: the first defrost of the day).
int Append_value(uint8_t* buf, int pos, int t, int field, int pnum, int i1, int i2) {
  // The dictionary's type entry selects the float or the integer encoding. The lambdas take a
  // parameter pack, so one call form serves parameters with different numbers of indexes.
  if (Db_text(7, pnum) == BK_FLOAT)
    return Append_octl_float(buf, pos, t, field, Db_call_at(pnum, i1, i2, 1, [&](auto... w) { return Db_getfval(pnum, w...); }));
  return Append_octl_long(buf, pos, t, field, Db_call_at(pnum, i1, i2, 1, [&](auto... w) { return Db_getval(pnum, w...); }));
}

// ---- Table-driven download ------------------------------------------------------------------------
int Rt_version(int list_index) {
  if (rt_version_hook) return rt_version_hook(list_index);
  // The word at byte 10 (low byte first) of the node's second value block; a dictionary row shorter
  // than that holds no version, and the unit is taken for one of the newest.
  if (Db_text(10, octl_rtc_current_value2) < 12) return 0xFFFF;
  uint8_t block[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(block, octl_rtc_current_value2, BPINDEX, list_index);
  // Low byte first: bytes 0x76 and 0x00 give 118, the threshold for the longest download.
  return block[10] | block[11] << 8;
}

// Returns the index of the closing store message, not of the last table row. For version 116 it is
// 28: counters 0 to 27 send table rows, 28 sends the store request in place of row 28, and 29
// means finished. Rows 28 and up therefore reach newer units only.
int Rt_last_message(int version) {
  if (version >= 118) return 35;
  if (version == 117) return 30;
  if (version == 116) return 28;
  if (version >= 111) return 26;
  return 20;
}

// The rooftop unit b has a controller that a walk may use.
bool Rt_usable(int b) {
  return Node_point(rtc_addr, b).node != 0 && Db_getval(dbsy_octl_rt_bdpt_num, rtc_addr, b) != 0;
}

// Puts the state back to a single-unit download and frees the request, so that the next call
// starts afresh.
void End_walk() {
  node_init.state = NODE_ONE;
  Node_request.busy = 0;
}

// step is either a unit number or one of the walk codes: NODE_WALK starts at the configured first
// unit, NODE_NEXT moves to the following one, and NODE_SAME stays on the cursor for the next
// message. A plain number leaves walk mode and moves the cursor to that unit.
void Table_init(int t, int step) {
  const Octl_node_desc& d = Octl_node_descs[t];
  Node_init_state& s = node_init;
  int b = step;
  if (step == NODE_WALK) {
    s.cursor = Rt_next_init_node(Db_getval(octl_init_start, BPINDEX, 1));
    s.state = NODE_WALK;
    b = s.cursor;
  } else if (step == NODE_NEXT) {
    s.cursor = Rt_next_init_node(s.cursor + 1);
    // Rt_next_init_node returns a value past the stop unit when it finds no further online unit,
    // which is what ends the walk here.
    if (s.cursor > Db_getval(octl_init_stop, BPINDEX, 1)) {
      End_walk();
      return;
    }
    s.state = NODE_WALK;
    // The reset further down runs only when no request is busy, so a walk that moves on with busy
    // still set has to restart the message count itself.
    s.counter = 0;
    b = s.cursor;
  } else if (step == NODE_SAME) {
    b = s.cursor;
  } else {
    s.state = NODE_ONE;
    s.cursor = step;
  }
  if (d.address_param == 0) return;
  Node_point_rec p = Node_point(d.address_param, b);
  int last;
  if (t == 5) {
    // During a walk, a unit without a controller address or point number is passed over. The
    // cursor moves along with b, so that later NODE_SAME and NODE_NEXT calls continue from the
    // unit really being served, and the node point is read again for it.
    if (s.state == NODE_WALK && !Rt_usable(b)) {
      int n = Db_getval(hvac_num_of_ahu);
      int k = b + 1;
      while (k <= n && !Rt_usable(k)) ++k;
      if (k > n) {
        End_walk();
        return;
      }
      b = s.cursor = k;
      p = Node_point(d.address_param, b);
    }
    int version = Rt_version(p.list_index);
    last = Rt_last_message(version);
    // Controllers below version 111 are refused when the unit's fan type is 2 or its damper
    // control is 1. The settings are looked up under the air handler number stored for the node,
    // or under b itself when that number is below 1. A refusal stamps the node as failed.
    if (version < 111) {
      int ah = Db_getval(octl_rtc_ah_num, BPINDEX, p.list_index);
      if (ah < 1) ah = b;
      if (Db_getval(hvfn_fan_type, ah) == 2 || Db_getval(rtc_damper_ctrl_by, ah) == 1) {
        Node_message_box(MPH_This_RTC_does_not_have);
        Show_message(Get_phrase(MPH_Operation_Failed));
        Node_request.busy = 0;
        Node_stamp_init(p.list_index, 0);
        return;
      }
    }
  } else {
    const uint16_t(*rows)[8] = nullptr;
    // Node_init_rows returns a count, so the last index is one less; a type without rows gives -1.
    last = Node_init_rows(t, &rows) - 1;
    if (last < 0) {  // a type without init messages has nothing to download
      Node_request.busy = 0;
      return;
    }
  }
  if (p.node == 0) {
    Node_request.busy = 0;
    return;
  }
  // A free request means a new download. Otherwise the counter left by the previous call is the
  // message now due, and a value outside 0 to last closes the download: last + 1 is reached after
  // the final message was sent, so it alone counts as success.
  if (Node_request.busy == 0) {
    s.counter = 0;
  } else if (s.counter < 0 || s.counter > last) {
    Show_message(Get_phrase(s.counter == last + 1 ? FPH_Operation_Successful : MPH_Operation_Failed));
    Node_request.busy = 0;
    Node_stamp_init(p.list_index, s.counter == last + 1);
    return;
  }
  const char* name = d.name_phrase ? Get_phrase(d.name_phrase) : Get_list_phrase(LIS_NODE_TYPE, t);
  if (t == 5) {
    char what[48];
    // The counter is zero-based, the number shown to the operator starts at 1.
    std::snprintf(what, sizeof what, "%s @ %s %d (%d)", name, Get_phrase(FPH_Addr), p.node, s.counter + 1);
    Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), what);
  } else {
    Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), name);
  }
  // Has to come before Node_send, which takes the destination and sequence number from
  // Node_request.
  Fill_node_request(d.transaction_code, uint8_t(t), p.node, 2, 1, FPH_Operation_Successful, 0, 35);
  if (Node_init_trace()) Debug_printf("*** %s Init Msg %d: ***\n", d.name, s.counter);
  uint8_t msg[OCTL_MAX_PAYLOAD] = {};
  int len = 0;
  // The store request takes the place of whatever row the table has at this index, and carries the
  // unit's wkrt_clear_eeprom value.
  if (t == 5 && s.counter == last) {
    len = Append_octl_long(msg, 0, t, kRtStoreField, Db_getval(wkrt_clear_eeprom, b));
  } else {
    const uint16_t(*rows)[8] = nullptr;
    int n = Node_init_rows(t, &rows);
    if (s.counter < n) {
      for (int i = 0; i < 8; ++i) {
        int f = rows[s.counter][i];
        // Ends the row at kEnd and equally at a field index beyond this type's field table, which
        // also keeps d.fields[f] below within its bounds.
        if (f >= d.field_count) break;
        int pnum = Octl_field_param(t, f);
        // A field with no parameter behind it, or with one the dictionary lacks, is still sent,
        // with the value 0, so the message keeps its full set of fields.
        if (pnum == 0 || Db_text(6, pnum) < 0) {
          len = Append_octl_long(msg, len, t, f, 0);
          continue;
        }
        // A nonzero second_index in the field description selects the element; otherwise element 1
        // is used.
        len = Append_value(msg, len, t, f, pnum, b, d.fields[f].second_index ? d.fields[f].second_index : 1);
      }
    }
  }
  Node_send(Node_request.dest, d.transaction_code, 0, msg, len, Node_request.seq, 0, 2);
  // The notice belongs to the download as a whole, so it is raised with the first message only.
  if (s.counter == 0) {
    char obj[40] = {0};
    if (t == 5 || t == 12) Db_gets(obj, hvac_unit_name, b);
    else Db_gets(obj, octl_name, BPINDEX, p.list_index);
    Show_addr_notice(Get_list_phrase(LIS_NODE_TYPE, t), p.node, obj);
  }
  // From here on the counter names the message for the next call; after the closing message it
  // equals last + 1.
  ++s.counter;
}

// ---- VQC 16x ----------------------------------------------------------------------------------------
int Vqc_class(int version) { return version == 0 ? 0 : version == 2 ? 1 : version > 3 ? 2 : -1; }

int Vqc_row0_of(int version) { return version > 3 ? 1 : 0; }

// Encodes one row for suction group sg and circuit ct and returns the length. Two fields are
// worked out here; the others go through Append_value unchanged.
int Vqc_build(uint8_t* msg, const Vqc_field* row, int sg, int ct) {
  int len = 0;
  int type = Db_getval(rf16_type, sg, ct);
  for (int i = 0; i < 8 && row[i].field != kEnd; ++i) {
    const Vqc_field& f = row[i];
    if (f.field == kVqcGroupWord) {
      // The suction group is sent zero-based in the high byte: group 3 on a unit with address 5
      // gives 2 * 256 + 5 = 517.
      len = Append_octl_long(msg, len, 4, f.field, (sg - 1) << 8 | this_74_addr);
      continue;
    }
    // Applies to circuits with no controller type configured. The stored seconds become minutes
    // with a floor of 20: 1800 gives 30, while 1200 or less gives 20. With a type configured, the
    // stored value is sent as it is.
    if (f.pnum == kVqcCycleParm && type == 0) {
      int32_t v = Db_getval(f.pnum, sg, ct);
      len = Append_octl_long(msg, len, 4, f.field, v > 1200 ? v / 60 : 20);
      continue;
    }
    len = Append_value(msg, len, 4, f.field, f.pnum, sg, ct);
  }
  return len;
}

// Lighting schedules j..j+2 (at most 8), each one 6-byte field j + 71.
int Vqc_lights(uint8_t* msg, int j, int sg, int ct) {
  int len = 0;
  int n = Db_getval(rf16_lite_num_of_scheds, sg, ct);
  for (int k = j; k <= j + 2 && k <= 8; ++k) {
    msg[len++] = uint8_t(k + 71);
    int32_t on = 0, dur = 0, days = 0, hdays = 0;
    if (k <= n) {
      on = Node_elem(rf16_lite_sched_ontime, 2, sg, ct, k);
      dur = Node_elem(rf16_lite_sched_duration, 2, sg, ct, k);
      days = Node_elem(rf16_lite_sched_days, 2, sg, ct, k);
      hdays = Node_elem(rf16_lite_sched_hdays, 2, sg, ct, k);
    }
    msg[len++] = uint8_t(on >> 8);
    msg[len++] = uint8_t(on);
    msg[len++] = uint8_t(dur >> 8);
    msg[len++] = uint8_t(dur);
    msg[len++] = uint8_t(days);
    msg[len++] = uint8_t(hdays);
  }
  return len;
}

// Case-temperature alarm settings of the circuit's node (list index li).
int Vqc_alarms(uint8_t* msg, int li) {
  int len = 0;
  int lo = Db_getval(alma_lo_case_temp, li);
  int hi = Db_getval(alma_hi_case_temp, li);
  if (lo != 0xFFFF) {
    len = Append_octl_float(msg, len, 4, 41, Db_getfval(acfg_setpoint, lo + 1));
    len = Append_octl_long(msg, len, 4, 44, Db_getval(acfg_time_count, lo + 1));
  }
  if (hi != 0xFFFF) {
    len = Append_octl_float(msg, len, 4, 40, Db_getfval(acfg_setpoint, hi + 1));
    len = Append_octl_long(msg, len, 4, 43, Db_getval(acfg_time_count, hi + 1));
    len = Append_octl_long(msg, len, 4, 42, Db_getval(alma_delay_after_defrost));
  }
  return Append_octl_long(msg, len, 4, 39, lo != 0xFFFF || hi != 0xFFFF ? 1 : 0);
}

int vqc_row0 = 0;       // variant of message 0's row
// Set for circuits with no controller type: step 7 then repeats row 6 to each controller instead
// of choosing a row by version. It outlives the call and is cleared at each fresh start.
bool vqc_row7_copy = false;

// Finds the type 4 list entry with this address and returns its stored version. An address that is
// not listed gives 0, which Vqc_class and the row choice treat as older software.
int Vqc_node_version(int node) {
  for (int li = 1; li <= DEV_NODES; ++li) {
    Bdpt bp;
    Bdpt_decode(&bp, 4, li);
    if (bp.kind != 255 && bp.addr == node) return Db_getval(octl_vqc164_ver, BPINDEX, li);
  }
  return 0;
}

void Vqc_progress() {
  char line[48];
  std::snprintf(line, sizeof line, "%s (%d)", Get_phrase(MPH_Wait_writing_data_to_VQC_16x), node_init.vqc_sub);
  Show_message(line);
}

// Sends one message to each case controller of the group, outside the pending request.
void Vqc_per_node(int row_kind, int sg, int ct) {
  for (int i = 0; i < node_init.vqc_count; ++i) {
    int node = node_init.vqc_nodes[i];
    int version = Vqc_node_version(node);
    const Vqc_field* row = row_kind == 0 ? kVqcRow0[Vqc_row0_of(version)] : kVqcRows[version > 3 ? 7 : 6];
    uint8_t msg[OCTL_MAX_PAYLOAD] = {};
    int len = Vqc_build(msg, row, sg, ct);
    Node_send(Node_dest_addr(node), FC_NODE_16X, 0, msg, len, Next_msg_seq(), 0, 2);
  }
}
}  // namespace

void Show_addr_notice(const char* type_name, int node, const char* name) {
  char line[64];
  std::snprintf(line, sizeof line, "%s:%d %s", Get_phrase(FPH_Addr), node, name);
  Show_notice(FPH_Initialize_PCT_s, type_name, line);
}

// Hands out the row table and returns its row count. Types without a table get a null pointer and
// 0, so callers must check the count before using the rows.
int Node_init_rows(int node_type, const uint16_t (**rows)[8]) {
  switch (node_type) {
    case 5: *rows = kRtRows; return 36;
    case 6: *rows = kEmRows; return 1;
    default: *rows = nullptr; return 0;
  }
}

// Returns 1 for a node address from 1 to 199 whose status reads 1. In the other cases it has a
// side effect: the node is stamped as not initialized. The status table is indexed by node type +
// 1, so rooftop controllers (type 5) use row 6.
int Rt_node_online(int addr_pnum, int node_type, int unit) {
  Node_point_rec p = Node_point(addr_pnum, unit);
  int status = p.node ? Db_getval(dbsy_node_status, node_type + 1, p.node) : 0;
  if (p.node >= 1 && p.node <= 199 && status == 1) return 1;
  Node_stamp_init(p.list_index, 0);
  return status;
}

// Starts at unit, or at 1 for smaller values, and returns the first online unit up to the stop
// setting. With none left the result lies past the stop unit, which callers must test. Units
// skipped on the way are stamped as failed by Rt_node_online.
int Rt_next_init_node(int unit) {
  int stop = Db_getval(octl_init_stop, BPINDEX, 1);
  int k = unit < 1 ? 1 : unit;
  for (; k <= stop; ++k)
    if (Rt_node_online(rtc_addr, 5, k) == 1) return k;
  return k;
}

// step matters to the table-driven types only; types 4, 10 and 13 take their circuit and case from
// node_ctx, which must be set beforehand.
void Node_init_step(int node_type, int step) {
  switch (node_type) {
    case 4: Case_ctrl_init_msg(); break;
    case 10: Node_init_send_value(); break;
    case 13: Node_init_build_msg(); break;
    case 5: case 6: case 7: case 8: case 9: case 12: Table_init(node_type, step); break;
    default: break;  // 11 and 14 have no download
  }
}

// Counter values 0 to 6 send the settings rows to the group, 7 sends to each controller singly, 8
// to 10 send the lighting schedules and 11 the alarm settings; 12 means done. Group messages carry
// the group id in Node_send, single ones carry 0.
void Case_ctrl_init_msg() {
  const int sg = node_ctx.sg, ct = node_ctx.ct;
  Node_point_rec p = Node_point(rf16_addr, sg, ct, node_ctx.ca);
  if (p.node == 0) return;
  Node_init_state& s = node_init;
  const int group = Db_getval(octl_group_id, BPINDEX, p.list_index);
  // A fresh start resets the counters, collects the controllers of the circuit and decides how
  // message 0 goes out.
  if (Node_request.busy == 0) {
    s.vqc_sub = 1;
    s.vqc_counter = 0;
    s.shown_4187 = 0;
    vqc_row7_copy = false;
    char name[40] = {0};
    Db_gets(name, octl_name, BPINDEX, p.list_index);
    Show_addr_notice(Get_phrase(FPH_VQC_16x_Controls), p.node, name);
    // The case controllers of the circuit.
    s.vqc_count = 0;
    int cases = Db_getval(rf16_num_of_vqc161s_in_circ, sg, ct);
    // A configured case count of 0 means that all four positions are looked at. Positions without
    // a node address are left out, so vqc_nodes has no gaps.
    for (int ca = 1; ca <= 4 && ca <= (cases ? cases : 4); ++ca) {
      int n = Node_point(rf16_addr, sg, ct, ca).node;
      if (n) s.vqc_nodes[s.vqc_count++] = n;
    }
    if (Db_getval(rf16_type, sg, ct) != 0) {
      bool seen[3] = {false, false, false};
      for (int i = 0; i < s.vqc_count; ++i) {
        int c = Vqc_class(Vqc_node_version(s.vqc_nodes[i]));
        if (c >= 0) seen[c] = true;
      }
      // Controllers of version 0 or 2 in the group limit the defrosts per day to 8. The stored
      // setting itself is lowered, so the rows built later already read the reduced value.
      if (Db_getval(rf16_defr_num_per_day_sp, sg, ct) > 8 && (seen[0] || seen[1])) {
        Node_message_box(MPH_P4187);
        s.shown_4187 = 1;
        Gl_putval(8, rf16_defr_num_per_day_sp, sg, ct);
      }
      int classes = int(seen[0]) + int(seen[1]) + int(seen[2]);
      // With at most one class present, a single group message 0 fits every controller, in the
      // variant for the addressed node's version. With mixed classes each controller gets its own
      // variant and the counter starts at 1, so that no group message 0 follows. The second
      // message box is left out if the defrost one was shown.
      if (classes < 2) {
        vqc_row0 = Vqc_row0_of(Db_getval(octl_vqc164_ver, BPINDEX, p.list_index));
      } else {
        if (!s.shown_4187) Node_message_box(MPH_P4186);
        Vqc_per_node(0, sg, ct);
        s.vqc_counter = 1;
      }
    } else {
      vqc_row0 = 2;
      vqc_row7_copy = true;
    }
  }
  // Step 7 sends without waiting for an answer, then raises the counter to 8 and falls through, so
  // the same call also sends the first lighting message as the pending request.
  if (s.vqc_counter == 7) {
    if (vqc_row7_copy) {
      for (int i = 0; i < s.vqc_count; ++i) {
        uint8_t msg[OCTL_MAX_PAYLOAD] = {};
        int len = Vqc_build(msg, kVqcRows[6], sg, ct);
        Node_send(Node_dest_addr(s.vqc_nodes[i]), FC_NODE_16X, 0, msg, len, Next_msg_seq(), 0, 2);
      }
    } else {
      Vqc_per_node(7, sg, ct);
    }
    ++s.vqc_counter;
    Vqc_progress();
  }
  if (s.vqc_counter < 0 || s.vqc_counter > 11) {
    Show_message(Get_phrase(s.vqc_counter == 12 ? FPH_Operation_Successful : MPH_Operation_Failed));
    Node_request.busy = 0;
    // The download served the whole group, so the result is stamped on every list entry whose
    // address belongs to one of its controllers, not just on the addressed node.
    for (int i = 0; i < s.vqc_count; ++i)
      for (int li = 1; li <= DEV_NODES; ++li) {
        Bdpt bp;
        Bdpt_decode(&bp, 4, li);
        if (bp.kind != 255 && bp.addr == s.vqc_nodes[i]) Node_stamp_init(li, s.vqc_counter == 12);
      }
    return;
  }
  uint8_t msg[OCTL_MAX_PAYLOAD] = {};
  int len;
  if (s.vqc_counter == 0) len = Vqc_build(msg, kVqcRow0[vqc_row0], sg, ct);
  else if (s.vqc_counter <= 6) len = Vqc_build(msg, kVqcRows[s.vqc_counter], sg, ct);
  else if (s.vqc_counter <= 10) len = Vqc_lights(msg, 3 * s.vqc_counter - 23, sg, ct);
  else len = Vqc_alarms(msg, p.list_index);
  ++s.vqc_sub;
  Vqc_progress();
  Fill_node_request(FC_NODE_16X, 4, p.node, 2, 1, FPH_Operation_Successful, 0, 35);
  if (Node_init_trace()) Debug_printf("*** %s Init Msg %d: ***\n", Octl_node_descs[4].name, s.vqc_counter);
  Node_send(Node_request.dest, FC_NODE_16X, uint8_t(group), msg, len, Node_request.seq, 0, 2);
  ++s.vqc_counter;
}

// ---- TQC ---------------------------------------------------------------------------------------------
void Node_init_send_value() {
  const int sg = node_ctx.sg, ct = node_ctx.ct;
  Node_point_rec p = Node_point(rftq_addr, sg, ct, node_ctx.ca);
  if (p.node == 0) return;
  uint8_t msg[OCTL_MAX_PAYLOAD_TQ] = {};
  int len = 0;
  for (const Tqc_field& f : kTqcFields) {
    // A parameter this dictionary does not hold sends 0.
    int32_t v = Db_text(6, f.pnum) >= 0 ? Db_call_at(f.pnum, sg, ct, 1, [&](auto... w) { return Db_getval(f.pnum, w...); }) : 0;
    len = Append_octl_long(msg, len, 10, f.code, v);
  }
  Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), Get_phrase(FPH_TQC));
  Fill_node_request(FC_NODE_TQ, 10, p.node, 3, 1, FPH_Operation_Successful, 0, 60);
  Node_send(Node_request.dest, FC_NODE_TQ, 0, msg, len, Node_request.seq, 0, 2);
}

// ---- DCU -----------------------------------------------------------------------------------------------
int Node_dcu_msg(int number, uint8_t* out) {
  // Indexed by message number, entry 0 being unused. Several lengths exceed the bytes written
  // below: message 1 fills 15 of its 16. The memset makes that remainder zero, so a change to a
  // message's fields must be matched here.
  static const uint8_t kLength[12] = {0, 16, 14, 24, 28, 8, 10, 30, 22, 14, 24, 10};
  if (number < 1 || number > 11) return 0;
  const int sg = node_ctx.sg, ct = node_ctx.ct;
  const bool convert = Db_getval(syst_mmiunits_temp) != 3;
  int len = kLength[number];
  std::memset(out, 0, size_t(len));
  int pos = 0;
  auto put16 = [&](int32_t v) {
    out[pos++] = uint8_t(v >> 8);
    out[pos++] = uint8_t(v);
  };
  auto put8 = [&](int32_t v) { out[pos++] = uint8_t(v); };
  auto raw = [&](int pnum) { return Node_raw(pnum, sg, ct); };
  auto elem = [&](int pnum, int k) { return Node_elem(pnum, 2, sg, ct, k); };
  // Temperatures (tenths of a degree F) and differences go out in tenths of a degree C.
  auto temp = [&](int32_t v) { return convert ? int32_t((v - 320) / 1.8) : v; };
  auto diff = [&](int32_t v) { return convert ? int32_t(v / 1.8) : v; };
  // The first two bytes identify the message, high byte first: message 4 starts with 400.
  put16(number * 100);
  switch (number) {
    case 1:
      put16(temp(raw(rfdc_cutin)));
      put16(temp(raw(rfdc_cutout)));
      put16(temp(raw(rfdc_superheat)));
      put16(diff(raw(rfdc_aux_temp_offset)));
      put16(diff(raw(rfdc_suct_temp_offset)));
      put16(diff(raw(rfdc_eev_off_delta)));
      put8(raw(rfdc_min_off_time));
      break;
    case 2:
      for (int p : {rfdc_control_type, rfdc_steps_per_second, rfdc_aux_refr_control, rfdc_aux_relay_use,
                    rfdc_interlock_case_off, rfdc_interlock_refr_off, rfdc_interlock_fan_off,
                    rfdc_interlock_lights_on, rfdc_time_interlock, rfdc_interlock_duration})
        put8(raw(p));
      put8(sg - 1);
      break;
    case 3: {
      char name[40] = {0};
      Node_point_rec p = Node_point(rfdc_addr, sg, ct, node_ctx.ca);
      Db_gets(name, octl_name, BPINDEX, p.list_index);
      // At most 16 characters are copied. A shorter name is followed by zeros from the memset, and
      // a longer one is cut.
      std::memcpy(out + pos, name, std::min<size_t>(std::strlen(name), 16));
      break;
    }
    case 4: {
      put16(temp(raw(rfdc_term_temp)));
      int defrosts = Db_getval(rfdm_num_of_defr, sg, ct);
      // All six start times have a fixed place; those beyond the configured number of defrosts are
      // sent as 0.
      for (int k = 1; k <= 6; ++k) put16(k <= defrosts ? Hhmm_minutes(elem(rfdc_start_time, k)) : 0);
      put16(temp(raw(rfdc_fan_start_setpoint)));
      for (int p : {rfdc_min_time, rfdc_max_time, rfdc_drip_down_delay, rfdc_fan_start_delay, rfdc_term_type,
                    rfdc_refr_valve_in_defr, rfdc_fans_in_defr, rfdc_lights_in_defr, rfdc_ash_in_defr})
        put8(raw(p));
      break;
    }
    case 5:
      put16(temp(raw(rfdc_high_setpoint)));
      put16(temp(raw(rfdc_low_setpoint)));
      put8(raw(rfdc_ash_period));
      break;
    case 6:
      put16(temp(raw(rfdc_case_high_setpoint)));
      put16(temp(raw(rfdc_case_low_setpoint)));
      for (int p : {rfdc_alarm_delay, rfdc_lights_in_alarm, rfdc_ash_in_alarm, rfdc_alarm_if_interlock}) put8(raw(p));
      break;
    case 7:
      for (int k = 1; k <= 7; ++k) put16(Hhmm_minutes(elem(rfdc_on_time, k)));
      for (int k = 1; k <= 7; ++k) put16(Hhmm_minutes(elem(rfdc_off_time, k)));
      break;
    case 8: {
      for (int k = 1; k <= 18; ++k) put8(elem(rfdc_sensor_channel, k));
      // Packs the first four control flags into one byte, the first in bit 0: flags 1 and 3 set
      // give 1 + 4 = 5.
      int bits = 0;
      for (int i = 0; i < 4; ++i)
        if (elem(rfdc_is_control, i + 1)) bits |= 1 << i;
      put8(bits);
      break;
    }
    case 9:
      for (int k = 1; k <= 11; ++k) put8(elem(rfdc_sensor_type, k));
      break;
    case 10:
      for (int k = 1; k <= 11; ++k) put16(diff(elem(rfdc_channel_offset, k)));
      break;
    case 11:
      put16(raw(rfdc_min_send_time));
      put16(raw(rfdc_max_send_time));
      put16(raw(rfdc_max_recv_time));
      // Tells the node whether the values were converted, using the same flag that steered temp
      // and diff.
      put8(convert ? 1 : 0);
      break;
  }
  return len;
}

void Node_init_build_msg() {
  Node_point_rec p = Node_point(rfdc_addr, node_ctx.sg, node_ctx.ct, node_ctx.ca);
  if (p.node == 0) return;
  // A reference, so the increment at the end is kept in node_init for the next call. This counter
  // runs from 1 to 11, and 12 means that all messages have gone out.
  int& counter = node_init.dcu_counter;
  if (Node_request.busy == 0) counter = 1;
  if (counter < 1 || counter > 11) {
    Show_message(Get_phrase(counter == 12 ? FPH_Operation_Successful : MPH_Operation_Failed));
    Node_request.busy = 0;
    Node_stamp_init(p.list_index, counter == 12);
    return;
  }
  char what[40];
  std::snprintf(what, sizeof what, "%s %d (%d)", Get_phrase(FPH_DCU), p.node, counter);
  Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), what);
  uint8_t msg[32];
  int len = Node_dcu_msg(counter, msg);
  if (counter == 1) {
    char name[40] = {0};
    Db_gets(name, octl_name, BPINDEX, p.list_index);
    Show_addr_notice(Get_phrase(FPH_DCU), p.node, name);
  }
  Fill_node_request(FC_NODE_DC, 13, p.node, 2, 1, FPH_Operation_Successful, 0, 35);
  Node_send(Node_request.dest, FC_NODE_DC, 0, msg, len, Node_request.seq, 0, 2);
  ++counter;
}
