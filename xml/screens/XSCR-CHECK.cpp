// The start check of the configuration-screen catalogue: every group's tabs name tables or groups of
// the catalogue and title phrases with a text; every table is filled; every stored line names a
// label phrase with a text, an option list that exists, a parameter of the database and function
// codes that are bound. A show-if test or enter function whose code is named in its table but not
// bound yet is allowed: its line stays hidden (show-if) or refuses writes (enter function) until
// the function is built. Faults are printed to the diagnostic output and counted.
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
int faults = 0;

void fault(const char* what, int where, int item, int value) {
  Debug_printf("screen catalogue: %s (%d, %d): %d\n", what, where, item, value);
  ++faults;
}

bool phrase_has_text(int phrase) {
  if (phrase <= 0) return false;
  const char* text = Get_phrase(unsigned(phrase));
  return text[0] != '\0' && std::strcmp(text, "?") != 0;
}

// A code of kind 0 (show-if) or 3 (enter) that its table names but does not bind yet.
bool named_not_built(int kind, unsigned code) { return code < unsigned(Scr_function_count(kind)) && Scr_function_name(kind, code)[0]; }

void check_line(int table, int i, const Menu_line& l) {
  if (l.label_phrase != 0 && !phrase_has_text(l.label_phrase)) fault("label phrase without text", table, i, l.label_phrase);
  if (l.label_phrase == 0 && l.label_fn == 0) fault("line without label", table, i, 0);
  // A line of Line_phrase_text names in pnum the phrase it shows.
  if (l.value_fn == VF_Line_phrase_text) {
    if (!phrase_has_text(l.pnum)) fault("phrase line without text", table, i, l.pnum);
  } else if (l.pnum != 0 && !Db_parm_def(l.pnum)) {
    fault("unknown parameter", table, i, l.pnum);
  }
  if (l.token == 4 && l.list_code != 0 && !Get_list_record(l.list_code)) fault("unknown option list", table, i, l.list_code);
  if (l.token == 4 && l.list_code == 0 && l.item_fn == 0 && (l.pnum == 0 || !Get_list_record(unsigned(Db_list_id_of_pnum(l.pnum, 1)))))
    fault("choice line without option list", table, i, l.pnum);
  if (l.show_if && !Scr_show_function(l.show_if) && !named_not_built(0, l.show_if)) fault("unbound show-if", table, i, l.show_if);
  if (l.label_fn && !Scr_label_function(l.label_fn)) fault("unbound label function", table, i, l.label_fn);
  if (l.value_fn && !Scr_value_function(l.value_fn)) fault("unbound value function", table, i, l.value_fn);
  if (l.put_fn && !Scr_enter_function(l.put_fn) && !named_not_built(3, l.put_fn)) fault("unbound enter function", table, i, l.put_fn);
  if (l.item_fn && !Scr_choice_function(l.item_fn)) fault("unbound choice function", table, i, l.item_fn);
  // The clock, the language, the column header and the adapter address lines show values of their
  // own, not of a parameter.
  if (l.value_fn && l.pnum == 0 && l.value_fn != VF_Line_current_date_time && l.value_fn != VF_Line_fetch_language &&
      l.value_fn != VF_Line_alarm_columns_header && l.value_fn != VF_Line_setup_text && l.value_fn != VF_Line_mac_address)
    fault("value line without parameter", table, i, 0);
  if (l.indent > 4) fault("indent out of range", table, i, l.indent);
}
}  // namespace

int Scr_check_catalogue() {
  faults = 0;
  if (Scr_table_rows != Scr_table_count) fault("tables without a row", Scr_table_rows, Scr_table_count, 0);
  for (int g = 1; g <= Scr_group_count; ++g) {
    const Menu_group& grp = Scr_groups[g];
    if (grp.count == 0 || grp.count > Scr_tabs_max) fault("group without tabs", g, 0, int(grp.count));
    for (int i = 0; i < Scr_tabs_max; ++i) {
      if (!grp.titles[i]) continue;
      if (!phrase_has_text(grp.titles[i])) fault("tab title without text", g, i, grp.titles[i]);
      if (grp.tables[i] > Scr_table_count) fault("tab names no table", g, i, grp.tables[i]);
      if (grp.groups[i] > Scr_group_count || grp.groups[i] == g) fault("tab names no group", g, i, grp.groups[i]);
    }
  }
  for (int t = 1; t <= Scr_table_count; ++t) {
    const Menu_table& tab = Scr_tables[t];
    if (!tab.lines) {
      if (tab.count < 500 || tab.count > 622) fault("special type out of range", t, 0, tab.count);
      continue;
    }
    if (tab.count > Scr_rows_max) fault("too many lines", t, 0, tab.count);
    if (tab.build_hook && !Scr_hook_function(tab.build_hook)) fault("unbound build hook", t, 0, tab.build_hook);
    if (tab.enable_check && !Scr_show_function(tab.enable_check) && !named_not_built(0, tab.enable_check)) fault("unbound enable check", t, 0, tab.enable_check);
    for (int i = 0; i < tab.count; ++i) check_line(t, i, tab.lines[i]);
  }
  return faults;
}
