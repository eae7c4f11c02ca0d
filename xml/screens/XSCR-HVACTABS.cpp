// The Fan, Cooling, Heating and Other tabs of an HVAC unit: each shows the table of settings that
// suits the way the unit is controlled, chosen by the unit's control method and the tab and built
// as an ordinary table.
#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int First_tab_type = 617;  // Fan; then Cooling 618, Heating 619, Other 620
constexpr int Tabs = 4;
constexpr int Methods_with_tables = 7;  // methods 0..6; 7 and above (networked controllers) have none

// The table of each control method (rows) and tab (columns). Methods 0 and 1 share the A tables;
// method 2 has the B tables; methods 3 to 6 each have four two-line tables.
constexpr uint16_t method_tables[Methods_with_tables][Tabs] = {
    {T_HVAC_METHOD_38, T_HVAC_METHOD_96, T_HVAC_METHOD_116, T_HVAC_METHOD_146},
    {T_HVAC_METHOD_38, T_HVAC_METHOD_96, T_HVAC_METHOD_116, T_HVAC_METHOD_146},
    {T_HVAC_METHOD_37, T_HVAC_METHOD_30, T_HVAC_METHOD_27, T_HVAC_METHOD_179},
    {T_HVAC_PAIR_1, T_HVAC_PAIR_2, T_HVAC_PAIR_3, T_HVAC_PAIR_4},
    {T_HVAC_PAIR_5, T_HVAC_PAIR_6, T_HVAC_PAIR_7, T_HVAC_PAIR_8},
    {T_HVAC_PAIR_9, T_HVAC_PAIR_10, T_HVAC_PAIR_11, T_HVAC_PAIR_12},
    {T_HVAC_PAIR_13, T_HVAC_PAIR_14, T_HVAC_PAIR_15, T_HVAC_PAIR_16},
};
}  // namespace

int Hvac_settings_table(int method, int type) {
  const int tab = type - First_tab_type;
  if (method < 0 || method >= Methods_with_tables || tab < 0 || tab >= Tabs) return 0;
  return method_tables[method][tab];
}

// Types 617 to 620: the table of the context's HVAC unit's control method for the tab.
int Build_hvac_settings_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!ctx) return 0;
  const int32_t method = Db_getval(hvac_cntl_mthd, DIMLIST, ctx);
  if (Db_last_status != AOK) return 0;
  const int sub = Hvac_settings_table(int(method), table->count);
  if (!sub) return 0;
  return Build_sub_table_lines(&Scr_tables[sub], ctx, lines);
}
