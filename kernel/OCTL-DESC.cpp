// Descriptor tables of the networked node types: which parameter, storage type and scale each
// field code of a field-coded payload stands for.
#include <array>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/SMON-PRIV.h"

namespace {

// Parameter numbers the tables name.
constexpr uint16_t P_rf16_temp_target_range_sp = 1405;
constexpr uint16_t P_rf16_temp_target_sp = 1406;
constexpr uint16_t P_rf16_ud_case_name = 1466;
constexpr uint16_t P_rfcp_bitz = 1808;
constexpr uint16_t P_rfcp_kwd_comp = 1814;
constexpr uint16_t P_rf16_addr = 1849;
constexpr uint16_t P_rftq_addr = 1851;
constexpr uint16_t P_rfdc_addr = 2050;
constexpr uint16_t P_emon_addr = 2204;
constexpr uint16_t P_rtc_addr = 2257;
constexpr uint16_t P_hvcr_addr = 3498;
constexpr uint16_t P_hvac_ct_addr = 3500;
constexpr uint16_t P_lite_ch_addr = 4092;
constexpr uint16_t P_rfgn_addr = 4280;
constexpr uint16_t P_lite_panel_addr = 2810;
constexpr uint16_t P_emon_ct_current = 3358;
constexpr uint16_t P_emon_num_of_ct_sets = 3559;
constexpr uint16_t P_emon_voltage = 3821;
constexpr uint16_t P_octl_generic_timestamp = 4431;
constexpr uint16_t P_octl_emon_acc_kwh = 4344;
constexpr uint16_t P_octl_emon_peak_kw = 4347;

using Row = Octl_field_def;

// ---- Node type 4 "16X" (case controllers): 255 fields, parameters 6000-6254 ----
// Every field is a signed 16-bit value of parameter 6000 + index unless listed here. The case
// controller's command fields are single bytes; the suction and discharge temperatures travel as
// floats; the case set-points travel in tenths.
constexpr int kFields16X = 255;
constexpr std::array<Row, kFields16X> Make_16x_rows() {
  std::array<Row, kFields16X> t{};
  for (int i = 0; i < kFields16X; ++i) t[i] = Row{0, uint16_t(i), 1, OCTL_ST_SWORD, 0};
  auto set = [&](int i, uint16_t p, uint16_t scale, uint8_t st) { t[i] = Row{p, uint16_t(i), scale, st, 0}; };
  set(20, 0, 1, OCTL_ST_FLOAT);                                 // suction temperature
  set(21, P_rf16_temp_target_sp, 10, OCTL_ST_SWORD);            // case target set-point
  set(22, P_rf16_temp_target_range_sp, 10, OCTL_ST_SWORD);      // case target range
  set(23, 0, 1, OCTL_ST_FLOAT);                                 // discharge temperature
  set(30, P_rf16_ud_case_name, 1, OCTL_ST_TEXT);                // user-defined case name
  set(104, 0, 1, OCTL_ST_BYTE);                                 // defrost end
  set(105, 0, 1, OCTL_ST_BYTE);                                 // skip defrost
  set(106, 0, 1, OCTL_ST_BYTE);                                 // shutdown input level
  for (int i = 110; i <= 113; ++i) set(i, 0, 1, OCTL_ST_BYTE);  // evaporator valves 1-4
  set(159, 0, 1, OCTL_ST_SWORD);                                // site dew point
  set(165, 0, 1, OCTL_ST_LONG);                                 // time of day x 256 + day byte
  set(238, 0, 1, OCTL_ST_BYTE);                                 // suction temperature valid
  set(240, 0, 1, OCTL_ST_BYTE);                                 // discharge temperature valid
  set(246, 0, 1, OCTL_ST_BYTE);                                 // close valves
  return t;
}
constexpr auto kRows16X = Make_16x_rows();

// ---- Node type 5 "RT" (rooftop controllers): 350 fields, parameters 2300-2649 ----
constexpr int kFieldsRT = 350;
constexpr std::array<Row, kFieldsRT> Make_rt_rows() {
  std::array<Row, kFieldsRT> t{};
  for (int i = 0; i < kFieldsRT; ++i) t[i] = Row{0, uint16_t(i), 1, OCTL_ST_SWORD, 0};
  auto set = [&](int i, uint8_t st) { t[i] = Row{0, uint16_t(i), 1, st, 0}; };
  set(71, OCTL_ST_WORD);                                  // mode word
  for (int i = 86; i <= 93; ++i) set(i, OCTL_ST_BYTE);    // manual states of the outputs
  set(163, OCTL_ST_BYTE);                                 // store settings request
  set(165, OCTL_ST_LONG);                                 // time of day x 256 + day byte
  set(238, OCTL_ST_LONG);                                 // init data update time
  set(243, OCTL_ST_LONG);                                 // opening x 65536 + closing time
  set(312, OCTL_ST_LONG);                                 // fan lockout clear
  return t;
}
constexpr auto kRowsRT = Make_rt_rows();

// ---- Node type 6 "EM" (energy meters): 5 named fields ----
constexpr Row kRowsEM[5] = {
    {P_emon_num_of_ct_sets, 0, 1, OCTL_ST_BYTE, 0},      // number of CT sets
    {P_emon_ct_current, 1, 10, OCTL_ST_WORD, 0},         // CT current, tenths of A
    {P_emon_voltage, 2, 1, OCTL_ST_WORD, 0},             // voltage
    {P_octl_emon_acc_kwh, 3, 1, OCTL_ST_LONG, 0},        // accumulated kWh, tenths
    {P_octl_emon_peak_kw, 4, 1, OCTL_ST_FLOAT, 0},       // peak kW
};

// ---- Node type 8 "KW" (drives): one 32-bit field ----
constexpr Row kRowsKW[1] = {{0, 0, 1, OCTL_ST_LONG, 0}};

}  // namespace

// name, phrase, rows, init rows, count, init count, transaction code, first, last, address, stamps
const Octl_node_desc Octl_node_descs[OCTL_NODE_TYPES] = {
    {"OI", 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
    {"RO", 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
    {"SI", 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
    {"VO", 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0},
    {"16X", 0, kRows16X.data(), nullptr, kFields16X, 0, FC_NODE_16X, 6000, 6254, P_rf16_addr, 0},
    {"RT", FPH_RTC, kRowsRT.data(), nullptr, kFieldsRT, 0, FC_NODE_RT, 2300, 2649, P_rtc_addr, 0},
    {"EM", 0, kRowsEM, nullptr, 5, 0, FC_NODE_EM, 0, 0, P_emon_addr, 0},
    {"LP", 0, nullptr, nullptr, 0, 0, FC_NODE_LP, 0, 0, P_lite_panel_addr, 0},
    {"KW", 0, kRowsKW, nullptr, 1, 0, FC_NODE_KW, 0, 0, P_rfcp_kwd_comp, 0},
    {"CM", 0, nullptr, nullptr, 0, 0, FC_NODE_CM, 0, 0, P_rfcp_bitz, 0},
    {"TQ", 0, nullptr, nullptr, 0, 0, FC_NODE_TQ, 0, 0, P_rftq_addr, 0},  // the circuit's TQC controllers
    {"DM", 0, nullptr, nullptr, 0, 0, FC_NODE_DM, 0, 0, 0, 0},
    {"CT", 0, nullptr, nullptr, 0, 0, FC_NODE_CT, 0, 0, P_hvac_ct_addr, 0},
    {"DC", 0, nullptr, nullptr, 0, 0, FC_NODE_DC, 0, 0, P_rfdc_addr, 0},
    {"CH", 0, nullptr, nullptr, 0, 0, FC_NODE_CH, 0, 0, P_lite_ch_addr, 0},
    {"CR", 0, nullptr, nullptr, 0, 0, FC_NODE_CR, 0, 0, P_hvcr_addr, 0},
    {"GN", 0, nullptr, nullptr, 0, 0, FC_NODE_GN, 0, 0, P_rfgn_addr, P_octl_generic_timestamp},
};

int Octl_node_type_of_fc(int fc) {
  if (fc <= 0) return -1;
  for (int t = 0; t < OCTL_NODE_TYPES; ++t)
    if (Octl_node_descs[t].transaction_code == fc) return t;
  return -1;
}

uint16_t Octl_field_param(int node_type, int field_index) {
  if (node_type < 0 || node_type >= OCTL_NODE_TYPES) return 0;
  const Octl_node_desc& d = Octl_node_descs[node_type];
  if (!d.fields || field_index < 0 || field_index >= d.field_count) return 0;
  uint16_t p = d.fields[field_index].parameter;
  if (p == 0 && d.first_param != 0) p = uint16_t(d.first_param + field_index);
  return p;
}
