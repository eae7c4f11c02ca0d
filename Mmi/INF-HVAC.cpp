// Init functions of the rooftop-controller screens: schedules of the "11" kind show a duration in
// place of a time of day, and the cooling and heating configuration screens offer no next page
// for a unit without stages of that kind. The status and settings screens of networked rooftop
// units, TQ controllers and carrier units ask the controller for the values they show; a status
// screen keeps asking while it stays open, a rooftop unit's in two alternating groups because one
// message carries at most 22 bytes of codes.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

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
    Show_message_fmt_phrase(4071, 99);
  }
  if (carrier_poll_counter == 5) Show_message_phrase(4);
  if (!dialog_screen) Screen_refresh_callback = [](int) { Raise_refresh(4); };
  ++carrier_poll_counter;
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
    MMI_ROW(8203, Read_si_status_data_from_RTC), MMI_ROW(8221, Prepare_hvac_ctech_sched),
    MMI_ROW(8234, Init_RTC_init_dialog), MMI_ROW(8237, Init_overview), MMI_ROW(8246, Read_carrier_status),
};
}  // namespace

const Mmi_code_rows Inf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
