// The display codes the field functions run, test or compare by code rather than reach through a
// screen record, each under its symbolic name (data/lng/codenames.txt; screens "SCN_gg_nnnn" of
// group and number). A test checks every name against the name table.
#pragma once

// An X-macro: the list holds only name and code pairs, and whoever expands it passes in the macro
// X that gives each pair its form, so the enum below and any other expansion draw on the same
// pairs. The entries carry no separators, since X supplies its own. Each line but the last must
// end in a backslash, or the list stops there. A // comment inside the list would swallow the
// entries after it, because lines are joined before comments are removed. The entries stand in
// ascending code order, which makes a number entered twice easy to spot.
#define MMI_CALLED_CODES(X)                                                                        \
  X(VIF_Is_development_code, 4641)                                                                 \
  X(VIF_Is_real_74, 4642)                                                                          \
  X(VIF_Is_real_74_or_82, 4643)                                                                    \
  X(VIF_Is_windows, 4644)                                                                          \
  X(VIF_Have_a_bdpt, 4798)                                                                         \
  X(VIF_Defrost_type, 4806)                                                                        \
  X(VIF_Control_dewpoint, 4815)                                                                    \
  X(VIF_Coordinated_def_and_def_ctrl, 4948)                                                        \
  X(VIF_EMA_floating_suction, 4998)                                                                \
  X(VIF_This_emon_is_gn_and_cfg, 5191)                                                             \
  X(VIF_RTC_CO2_config_or_override, 5248)                                                          \
  X(VIF_Ctech_rh_humidity_snsr_type, 5422)                                                         \
  X(VIF_Ctech_rh_channel_type, 5427)                                                               \
  X(VIF_Ctech_dp_channel_type, 5428)                                                               \
  X(VIF_Show_auto_patterns, 5500)                                                                  \
  X(VIF_Valid_generic_file, 5656)                                                                  \
  X(VIF_Is_multi_evap_controller, 5659)                                                            \
  X(VIF_Is_logger, 5664)                                                                           \
  X(VIF_Exha_avg_sensor_excluded, 5904)                                                            \
  X(VIF_No_factory_app, 5920)                                                                      \
  X(GEF_Get_mmi_fld, 5929)                                                                         \
  X(GEF_Get_override_num, 5945)                                                                    \
  X(GEF_Get_DCU_stat_str, 6022)                                                                    \
  X(GEF_Get_mmi_fld_ignoring_override, 6111)                                                       \
  X(GEF_Get_bp_current_value, 6287)                                                                \
  X(GEF_Get_generic_value, 6366)                                                                   \
  X(PUF_Put_mmi_fld, 6533)                                                                         \
  X(PUF_Save_and_force, 6535)                                                                      \
  X(PUF_Reset_KWH_counter, 6685)                                                                   \
  X(SCN_00_0003, 7094)                                                                             \
  X(SCN_01_0315, 7190)                                                                             \
  X(SCN_01_0322, 7197)                                                                             \
  X(SCN_01_1010, 7233)                                                                             \
  X(SCN_01_1050, 7272)                                                                             \
  X(SCN_01_1200, 7313)                                                                             \
  X(SCN_01_1201, 7314)                                                                             \
  X(SCN_01_1211, 7323)                                                                             \
  X(SCN_01_1301, 7326)                                                                             \
  X(SCN_01_1302, 7327)                                                                             \
  X(SCN_01_1303, 7328)                                                                             \
  X(SCN_01_1308, 7331)                                                                             \
  X(SCN_02_0703, 7379)                                                                             \
  X(SCN_02_0704, 7380)                                                                             \
  X(SCN_04_0007, 7521)                                                                             \
  X(SCN_04_1100, 7565)                                                                             \
  X(SCN_04_1102, 7567)                                                                             \
  X(SCN_04_1115, 7580)                                                                             \
  X(SCN_04_1116, 7581)                                                                             \
  X(SCN_10_0100, 7744)                                                                             \
  X(SCN_10_0501, 7745)                                                                             \
  X(SCN_10_0502, 7746)                                                                             \
  X(SCN_99_0002, 7823)                                                                             \
  X(SCN_99_1000, 7838)                                                                             \
  X(SCN_99_1008, 7846)                                                                             \
  X(ENF_Set_pgdn_to_neutral_zone_cfg, 8216)                                                        \
  X(ENF_Init_overview, 8237)                                                                       \
  X(ENF_snmp_tqc_upload_nonpnu, 8280)

// Unscoped with unsigned as its underlying type, so a name passes without a cast to functions that
// take an unsigned code: Run_get_code(GEF_Get_mmi_fld) receives 5929. The names land in the
// enclosing scope, so a repeated name fails to compile, while two names with the same number
// compile silently. The enum binds no function. A code reaches one through the dispatch table,
// where the dispatchers go by the number's range and not by the name's prefix: an Eval_cond_code
// call with a number outside the condition range answers 1, and Run_put_code answers 0.
enum Mmi_called_code : unsigned {
// Turns one pair into one enumerator: X(VIF_Is_windows, 4644) becomes "VIF_Is_windows = 4644,".
// The comma belongs to this macro, and the one left after the last entry is legal in an enum. The
// definition lasts only for this expansion and is removed right after it, so the short helper name
// does not leak into the files that include this header.
#define MMI_CALLED_CODE(name, code) name = code,
  // The helper is passed by its bare name. Without parentheses after it, it is not expanded as an
  // argument, only once the list has put it in front of each pair. No comma or semicolon may
  // follow here, as the last entry already ends in a comma. The grid popup bounds below take their
  // values from these enumerators: 7838 to 7846 spans nine codes, matching screens 1000 to 1008,
  // though only the two ends are named in the list.
  MMI_CALLED_CODES(MMI_CALLED_CODE)
#undef MMI_CALLED_CODE
};
// The grid editor's popups: SCN_99_1000 (a list) to SCN_99_1008 (on/off).
constexpr unsigned GRID_EDIT_FIRST = SCN_99_1000, GRID_EDIT_LAST = SCN_99_1008;
