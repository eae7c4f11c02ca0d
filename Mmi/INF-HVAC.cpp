// Init functions of the rooftop-controller screens: schedules of the "11" kind show a duration in
// place of a time of day, and the cooling and heating configuration screens offer no next page
// for a unit without stages of that kind. The status and settings screens of networked rooftop
// units, TQ controllers and carrier units ask the controller for the values they show; a status
// screen keeps asking while it stays open, a rooftop unit's in two alternating groups because one
// message carries at most 22 bytes of codes.
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int SCHED_DURATION = 11;

void Prepare_hvac_rtc_sched() {
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.t != FT_TI) continue;
    if (Db_getval(rtc_sched_type, cur_dim[DK_AH], int(f.o)) != SCHED_DURATION) continue;
    f.t = FT_DU;
    f.w = 6;
  }
}
void Init_RTC_cool_config_screen() {
  if (Db_getval(hvcl_num_of_cool_stages, DIMLIST, cur_dim) == 0) Mmi_screen_hdr.next_page = 0;
}
void Init_RTC_heat_config_screen() {
  if (Db_getval(hvht_num_of_aux_heat_stages, DIMLIST, cur_dim) == 0) Mmi_screen_hdr.next_page = 0;
}

// ---- Node data reads -------------------------------------------------------------------------------
constexpr int RTC_NODE = 5, TQC_NODE = 10;
constexpr uint16_t STATUS_PERIOD = 10;
constexpr uint8_t EXT = 0xFE;  // a code of the extended range follows as a second byte

// The revision of the context's rooftop unit: the sixth word of its current-value record.
int Rtc_revision() {
  uint8_t record[32] = {};
  if (Db_geta(record, octl_rtc_current_value2, rtc_addr, cur_dim[DK_AH]) != AOK) return 0;
  return record[10] | record[11] << 8;
}
// A rooftop unit's codes travel one byte each; Request_node_data sends 16-bit words, so the bytes
// are packed two to a word in the order they travel.
void Request_rtc(const uint8_t* codes, int bytes, uint16_t period) {
  uint16_t words[16] = {};
  int n = (bytes + 1) / 2;
  if (n > 16) n = 16;
  for (int i = 0; i < bytes && i < 32; ++i) words[i / 2] |= uint16_t(codes[i] << (i % 2 ? 8 : 0));
  Request_node_data(RTC_NODE, words, n);
  Node_request.refresh_ticks = period;
}
template <int N>
void Request_rtc(const uint8_t (&codes)[N], uint16_t period = 0) {
  Request_rtc(codes, N, period);
}
template <int N>
void Request_tqc(const uint16_t (&codes)[N], uint16_t period = 0) {
  Request_node_data(TQC_NODE, codes, N);
  Node_request.refresh_ticks = period;
}
struct Byte_list {
  const uint8_t* codes;
  int bytes;
};
template <int N>
constexpr Byte_list L(const uint8_t (&c)[N]) {
  return {c, N};
}
// One status screen's groups: A while the toggle is clear (always below revision 111), then C when
// the revision passes the screen's threshold, else B.
void Two_group_read(Byte_list a, Byte_list b, Byte_list c, int c_from) {
  int v = Rtc_revision();
  int toggle = Db_getval(comm_toggle);
  Byte_list group = a;
  if (v >= 111) {
    if (toggle == 0) {
      Gl_putval(1, comm_toggle);
    } else {
      group = v >= c_from ? c : b;
      Gl_putval(0, comm_toggle);
    }
  }
  Request_rtc(group.codes, group.bytes, STATUS_PERIOD);
}
constexpr uint8_t GROUP_B[] = {EXT, 0x1D, EXT, 0x1E, EXT, 0x1F};
constexpr uint8_t HEAT_A[] = {101, 102, 103, 104, 105, 106, 107, 108, 116, 245, 175, 176, 177, 235, 236, 237, 230, 231, 112, 1, 164};
constexpr uint8_t HEAT_C[] = {EXT, 0x1D, EXT, 0x1E, EXT, 0x1F, EXT, 0x3F, EXT, 0x40, EXT, 0x41, EXT, 0x45};
constexpr uint8_t COOL_A[] = {101, 102, 103, 104, 105, 106, 107, 108, 116, 244, 147, 148, 149, 232, 233, 234, 230, 231, 112, 1, 164};
constexpr uint8_t COOL_C[] = {EXT, 0x33, EXT, 0x1D, EXT, 0x1E, EXT, 0x1F, EXT, 0x34, EXT, 0x35, EXT, 0x36, EXT, 0x45};
constexpr uint8_t DAMPER_A[] = {101, 102, 103, 104, 105, 106, 107, 108, 116, 230, 231, 112, 164};
constexpr uint8_t DAMPER_C[] = {EXT, 0x2A, EXT, 0x2B, EXT, 0x1D, EXT, 0x1E, EXT, 0x1F, EXT, 0x45};
constexpr uint8_t FAN_C[] = {EXT, 0x2C, EXT, 0x2D, EXT, 0x1D, EXT, 0x1E, EXT, 0x1F, EXT, 0x45};
constexpr uint8_t DEHUM_A[] = {101, 102, 103, 104, 105, 106, 107, 108, 116, 246, 250, 197, 247, 232, 233, 234, 230, 231, 1, 163, 164};
constexpr uint8_t DEHUM_C[] = {EXT, 0x1D, EXT, 0x1E, EXT, 0x1F, EXT, 0x45};
// "passes" a threshold: above it for heat and damper, from it for cool, fan and dehumidify.
void Read_heat_status_data_from_RTC() { Two_group_read(L(HEAT_A), L(GROUP_B), L(HEAT_C), 117); }
void Read_cool_status_data_from_RTC() { Two_group_read(L(COOL_A), L(GROUP_B), L(COOL_C), 116); }
void Read_damper_stat_data_from_RTC() { Two_group_read(L(DAMPER_A), L(GROUP_B), L(DAMPER_C), 117); }
void Read_fan_status_data_from_RTC() { Two_group_read(L(DAMPER_A), L(GROUP_B), L(FAN_C), 116); }
void Read_dehum_stat_data_from_RTC() { Two_group_read(L(DEHUM_A), L(GROUP_B), L(DEHUM_C), 116); }
void Read_si_status_data_from_RTC() {
  static constexpr uint8_t a[] = {70, 101, 102, 103, 104, 105, 106, 107, 108, 62, 63, 64, 65, 66, 67, 68, 69};
  static constexpr uint8_t b[] = {EXT, 0x1F, EXT, 0x21};
  static constexpr uint8_t c[] = {EXT, 0x1F, EXT, 0x21, EXT, 0x45, EXT, 0x54};
  if (Db_getval(comm_toggle) == 0) {
    Gl_putval(1, comm_toggle);
    return Request_rtc(a, STATUS_PERIOD);
  }
  int v = Rtc_revision();
  Gl_putval(0, comm_toggle);
  if (v >= 118) return Request_rtc(c, STATUS_PERIOD);
  if (v >= 111) return Request_rtc(b, STATUS_PERIOD);
  Request_rtc(a, STATUS_PERIOD);
}
void Read_ro_status_data_from_RTC() {
  static constexpr uint8_t c[] = {71, 115, 116, 117, 118, 119, 120, 121, 122};
  Request_rtc(c, STATUS_PERIOD);
}
void Read_oi_status_data_from_RTC() {
  static constexpr uint8_t c[] = {70, 109, 110, 111, 112};
  Request_rtc(c, STATUS_PERIOD);
}
void Read_cl_set_data_from_RTC() {
  static constexpr uint8_t c[] = {147, 148, 149, 153, 154, 155, 156, 157, 158, 150, 172, 145};
  Request_rtc(c);
}
void Read_dh_set_data_from_RTC() {
  static constexpr uint8_t c[] = {199, 200, 201, 202, 203, 204, 197, 247, 198, 248, 196, 249, 207};
  Request_rtc(c);
}
void Read_ht_set_data_from_RTC() {
  static constexpr uint8_t c[] = {175, 176, 177, 181, 182, 183, 184, 185, 186, 178, 194, 173};
  Request_rtc(c);
}
void Read_status_data_from_TQC() {
  static constexpr uint16_t c[] = {107, 108, 109, 110, 111, 112, 503, 1502, 1012, 1011, 1001, 2003};
  Request_tqc(c, STATUS_PERIOD);
}
void Read_settings1_data_from_TQC() {
  static constexpr uint16_t c[] = {109, 110, 111, 112, 113, 114};
  Request_tqc(c);
}
void Read_settings2_data_from_TQC() {
  static constexpr uint16_t c[] = {10002, 10006, 10007, 10008, 10009};
  Request_tqc(c);
}
void Read_settings3_data_from_TQC() {
  static constexpr uint16_t c[] = {1000, 1001, 1002, 1005};
  Request_tqc(c);
}
void Read_schedule_data_from_TQC() {
  static constexpr uint16_t c[] = {1003};
  Request_tqc(c);
}

// The schedule of a networked controller's unit is the page shown; schedules of the "11" kind
// show a duration.
void Prepare_hvac_ctech_sched() {
  cur_dim[DK_CTSCH] = page_num;
  struct {
    int on, off, element;
  } const pairs[] = {{hvac_ct_schedule1_on_times, hvac_ct_schedule1_off_times, 1},
                     {hvac_ct_schedule2_on_times, hvac_ct_schedule2_off_times, 2}};
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    for (const auto& p : pairs) {
      if (f.p != p.on && f.p != p.off) continue;
      if (f.t == FT_TI && Db_getval(hvac_ct_sched_type, LDIMLIST, cur_dim, p.element) == SCHED_DURATION) {
        f.t = FT_DU;
        f.w = 6;
      }
    }
  }
  if (page_num >= Db_getval(rtc_num_of_scheds, DIMLIST, cur_dim) + 1) Mmi_screen_hdr.next_page = 0;
}
// The range of rooftop units to initialise stays within the units there are.
// The communication states of the networked rooftop controllers (point kind 12).
void Init_CT_comm_status() { Build_comm_status_list(12); }
void Init_RTC_init_dialog() {
  int units = Db_getval(hvac_num_of_ahu);
  if (Db_getval(octl_init_stop, BPINDEX, 1) > units) Gl_putval(units, octl_init_stop, BPINDEX, 1);
  int stop = Db_getval(octl_init_stop, BPINDEX, 1);
  if (Db_getval(octl_init_start, BPINDEX, 1) > stop) Gl_putval(stop, octl_init_start, BPINDEX, 1);
}
// A networked unit asks its own controller for the network overview once, when it opens.
void Init_overview() {
  if (unit_type != 82 || refresh_mode != 5) return;
  static constexpr uint16_t codes[] = {ndb_no_nodes, ndb_subnet, ndb_addr, ndb_generic_model_id, ndb_generic_model_version,
                                       ndb_node_to_idx, ndb_ip_addr, ndb_gateway, ndb_alt_model_id};
  Request_controller_data(codes, 9, this_74_addr, 180);
}
// The carrier unit's status is asked again every 15 refresh passes; the waiting text stays 5.
uint32_t carrier_poll_counter = 0;
void Read_carrier_status() {
  Select_comm_node(42, 1);
  if (refresh_mode == 5 || carrier_poll_counter == 15) {
    carrier_poll_counter = 0;
    Send_carrier_msg_to_node(9, 1);
    Show_message_fmt_phrase(MPH_Wait_reading_data_from_PCT_s, FPH_Carrier);
  }
  if (carrier_poll_counter == 5) Show_message_phrase(FPH_BLANK);
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
  ++carrier_poll_counter;
}

// ---- Units of other makers reached as generic device nodes -----------------------------------------
// Each maker's status and settings screens show a fixed set of the device's parameters: the set is
// written, in screen order, into the generic parameter list; a parameter that shows a choice also
// names its option list in the device description.
constexpr uint16_t DROP = 0x8000;  // the entry carries its option list
struct Maker_list {
  bool paged;    // the list starts a paged screen of one entry per page
  char guard;    // 'n' node, 's' slot, 'S' slot before the node is stored, 'N' node then slot, 0 none
  std::initializer_list<uint16_t> entries;
  int poll = -1;  // the status screen's poll counter, -1 for a screen that does not poll
};
// The status screens ask the node for the listed values on a new opening and then every 15th
// refresh pass; the waiting text is blanked on the 5th. The counters survive closing the screen.
enum { POLL_MUNTERS, POLL_LENNOX, POLL_LENNOX_2, POLL_CARRIER, POLL_CARRIER_2, POLL_CARRIER_3, POLL_SCREENS };
uint32_t maker_poll_counter[POLL_SCREENS] = {};
void Poll_node(int poll, int node) {
  uint32_t& counter = maker_poll_counter[poll];
  if (refresh_mode == 5 || counter == 15) {
    counter = 0;
    Request_gn_param_list(node);
  }
  if (counter == 5) Show_message_phrase(FPH_BLANK);
}
uint16_t D(int parameter) { return uint16_t(DROP | parameter); }
// The generic node of the context's unit (0: none).
int Unit_node() {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, hvgn_addr, DIMLIST, cur_dim) != AOK) return 0;
  return bp.bpidx;
}
bool Slot_ok() { return cur_dim[DK_DFILE] >= 1 && cur_dim[DK_DFILE] <= DEV_SLOTS; }
void Install_redraw() {
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
}
void Build_maker_list(const Maker_list& l) {
  if (l.paged) page_offset = 0, flds_per_page = 1, page_num = 1;
  int node = Unit_node();
  if (l.guard == 'S' && !Slot_ok()) return;
  cur_dim[DK_OCTL] = node;
  if ((l.guard == 'n' || l.guard == 'N' || l.guard == 'S') && !node) return;
  if ((l.guard == 's' || l.guard == 'N') && !Slot_ok()) return;
  int slot = cur_dim[DK_DFILE], k = 0;
  for (uint16_t e : l.entries) {
    ++k;
    int parameter = e & ~DROP;
    Gl_putval(parameter, octl_generic_param_list, k);
    if (!(e & DROP)) continue;
    Gl_putval(slot, octl_generic_drop_list_file, k);
    Gl_putval(slot >= 1 && slot <= DEV_SLOTS ? dev_slots[slot - 1].dyn_list[parameter - 1] : 0, octl_generic_drop_list_idx, k);
  }
  Gl_putval(k, octl_generic_num_param_list);
  if (l.poll >= 0) Poll_node(l.poll, node);
  Install_redraw();
  if (l.poll >= 0) ++maker_poll_counter[l.poll];
}
void Init_munter_hvac_list() {
  Build_maker_list({true, 0, {4, 5, 6, 7, 10, 11, 27, 28, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 29, 30, 31, 32, 33, 34, 35}, POLL_MUNTERS});
}
void Init_munter_hvac_setting_list() {
  Build_maker_list({true, 'n', {29, 14, 18, 24, 16, 17, 20, 21, 22, 23, 25, 26, 51, 52, 53, 19, 15, 36, 50}});
}
void Init_lennox_hvac_setting_list() {
  Build_maker_list({true, 'S', {D(1), 2, D(85), 6, 7, 8, D(10), 11, 12, 13, 58, 59, 62, 63, D(75), D(66), D(70), D(71), D(72),
                                D(73), D(74), 92, 93, 94, 95, D(97), 98, D(100), D(101)}});
}
void Init_lennox_econ_setting_list() {
  Build_maker_list({true, 'N', {D(76), D(77), 78, 79, D(80), 81, 82, 83, 84}});
}
void Init_lennox_hvac_list() {
  Build_maker_list({true, 's', {D(14), 15, 16, D(17), 18, 19, D(20), 21, 22, 23, 24, 25, 26, D(27), 28, 29, 42, 43, 44, 45,
                                46, D(47), 48, 50, 49, 51, D(85), D(76)}, POLL_LENNOX});
}
void Init_lennox_hvac_list_pg2() {
  Build_maker_list({true, 's', {30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 87, 88, 89, 90, 86}, POLL_LENNOX_2});
}
void Init_carrier_hvac_list() {
  Build_maker_list({true, 's', {12, 13, 24, 25, 19, 20, 48, 49, 44, 21, 26, 42, 43, 50, 41, D(45), D(17), D(47), D(52), D(70),
                                D(61), D(62), 18, D(68), D(81)}, POLL_CARRIER});
}
void Init_carrier_hvac_list_p2() {
  Build_maker_list({false, 's', {D(72), D(73), D(74), 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, D(69), D(65), D(66),
                                 D(53), D(54), D(55), D(56), D(57), D(58), D(59)}, POLL_CARRIER_2});
}
void Init_carrier_hvac_list_p3() {
  Build_maker_list({false, 's', {22, 23, D(60), 14, 15, 16, D(77), D(75), D(76), D(78), D(79), 27, 28, D(63), D(64), 51, D(67), 14}, POLL_CARRIER_3});
}
// The carrier unit's settings: every shown parameter of the first group that may be written.
void Init_carrier_hvac_setting_list() {
  page_offset = 0, page_num = 1, flds_per_page = 12;
  ask_upload = 0;
  int node = Unit_node();
  cur_dim[DK_OCTL] = node;
  if (!node || !Slot_ok()) return;
  int f = cur_dim[DK_DFILE], k = 0;
  const Device_slot& s = dev_slots[f - 1];
  for (int i = 0; i < DEV_PARMS; ++i) {
    if (Dev_parm_is_hidden(f - 1, i) & 1) continue;
    if ((s.rws[i] != 'W' && s.rws[i] != 'L') || s.group[i] != 1) continue;
    ++k;
    Gl_putval(i + 1, octl_generic_param_list, k);
    if (!s.dyn_list[i]) continue;
    Gl_putval(f, octl_generic_drop_list_file, k);
    Gl_putval(s.dyn_list[i], octl_generic_drop_list_idx, k);
  }
  Gl_putval(k, octl_generic_num_param_list);
  Install_redraw();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8187, Prepare_hvac_rtc_sched), MMI_ROW(8235, Init_RTC_cool_config_screen),
    MMI_ROW(8236, Init_RTC_heat_config_screen), MMI_ROW(8188, Read_status_data_from_TQC),
    MMI_ROW(8189, Read_settings1_data_from_TQC), MMI_ROW(8190, Read_settings2_data_from_TQC),
    MMI_ROW(8191, Read_settings3_data_from_TQC), MMI_ROW(8192, Read_schedule_data_from_TQC),
    MMI_ROW(8196, Read_heat_status_data_from_RTC), MMI_ROW(8193, Read_cool_status_data_from_RTC),
    MMI_ROW(8194, Read_damper_stat_data_from_RTC), MMI_ROW(8195, Read_fan_status_data_from_RTC),
    MMI_ROW(8197, Read_dehum_stat_data_from_RTC), MMI_ROW(8198, Read_ro_status_data_from_RTC),
    MMI_ROW(8199, Read_cl_set_data_from_RTC), MMI_ROW(8200, Read_dh_set_data_from_RTC),
    MMI_ROW(8201, Read_ht_set_data_from_RTC), MMI_ROW(8202, Read_oi_status_data_from_RTC),
    MMI_ROW(8203, Read_si_status_data_from_RTC), MMI_ROW(8221, Prepare_hvac_ctech_sched), MMI_ROW(8222, Init_CT_comm_status),
    MMI_ROW(8234, Init_RTC_init_dialog), MMI_ROW(8237, Init_overview), MMI_ROW(8246, Read_carrier_status),
    MMI_ROW(8298, Init_munter_hvac_list), MMI_ROW(8299, Init_munter_hvac_setting_list),
    MMI_ROW(8300, Init_lennox_hvac_setting_list), MMI_ROW(8301, Init_lennox_econ_setting_list),
    MMI_ROW(8302, Init_lennox_hvac_list), MMI_ROW(8303, Init_lennox_hvac_list_pg2), MMI_ROW(8304, Init_carrier_hvac_list),
    MMI_ROW(8305, Init_carrier_hvac_list_p2), MMI_ROW(8306, Init_carrier_hvac_list_p3),
    MMI_ROW(8307, Init_carrier_hvac_setting_list),
};
}  // namespace

const Mmi_code_rows Inf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
