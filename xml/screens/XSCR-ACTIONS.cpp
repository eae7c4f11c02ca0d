// The configuration-screen actions: read_table and read_status (the tabs of a screen), read_list
// (the lines of one tab), write_list (one line written back through its enter function, with its
// audit record) and set_dialogbox (the refresh question of a networked node's parameter list).
//
// Handles a client sends back (tableaddress, enterfunc) are checked before anything is built: a
// screen handle must name a group or table of the catalogue, an enter function handle a bound
// enter function, and write_list's pnum, bnum and over must be those of a line of that table that
// carries that enter function for the request's selection context. Anything else is refused with
// error 11 and nothing is called.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

using xml_handler::fail;

namespace {
// Request keyword ids.

// The screen-context slots every screen action clears and copies.
const uint16_t screen_slots[] = {33,          Kw::list_name,  Kw::table_name, Kw::stype,       Kw::page,          Kw::tableaddress,
                                 Kw::configuretype, Kw::index, Kw::listindex,  Kw::listgroup,   Kw::nodetype,      Kw::pnum,
                                 Kw::bnum,      Kw::arg1,       Kw::arg2,       Kw::arg3,        Kw::units,         Kw::listtabname,
                                 Kw::useparent, Kw::listcombo,  Kw::parentpnum, Kw::parentbnum,  Kw::parentgroup,   Kw::old_cfgtype,
                                 Kw::parentlistindex, Kw::group, Kw::isconfigure, Kw::bpidx,   Kw::acct,          Kw::auth,
                                 Kw::authtype,  Kw::domain,     Kw::combo,      Kw::calptindex};
static_assert(sizeof screen_slots / sizeof screen_slots[0] == 34, "count and 33 ids");
const uint16_t write_slots[] = {
    44,         Kw::pnum,      Kw::bnum,     Kw::over,       Kw::enterfunc,  Kw::token,      Kw::type,        Kw::width,   Kw::ival,
    Kw::domain,   Kw::fval,      Kw::units,    Kw::value,      Kw::tableaddress, Kw::index,    Kw::iotype,      Kw::node,    Kw::mod,
    Kw::point,    Kw::audit2,    Kw::audit3,   Kw::audit4,     Kw::combo,      Kw::stype,      Kw::isconfigure, Kw::group,   Kw::listtabname,
    Kw::acct,     Kw::auth,      Kw::configuretype, Kw::nodetype, Kw::bpidx,   Kw::useparent,  Kw::parentpnum,  Kw::parentbnum,
    Kw::parentgroup, Kw::parentlistindex, Kw::listgroup, Kw::listcombo, Kw::arg1, Kw::arg2,    Kw::arg3,        Kw::list_name,
    Kw::system_configure, Kw::authtypetab};
static_assert(sizeof write_slots / sizeof write_slots[0] == 45, "count and 44 ids");
// The write's own attributes not in the list above: old_cfgtype and the calculated point index.
const uint16_t write_more_slots[] = {4, Kw::old_cfgtype, Kw::authtype, Kw::audit1, Kw::calptindex};
const uint16_t dialog_slots[] = {6, Kw::acct, Kw::auth, Kw::set_dialogbox, Kw::set, Kw::type, Kw::value};

constexpr uint16_t Phrase_weekdays[7] = {3517, 2317, 3667, 3863, 3621, 1562, 3149};  // Sunday first

Xml_screen_state_rec& st = Xml_screen_state;

// ---- The screen a request names ---------------------------------------------------------------------
// A screen is a group, or a table reached only by address (a screen of one tab without a title).
struct Screen {
  int group;
  int table;
};
bool screen_ok(const Screen& s) { return s.group > 0 || s.table > 0; }
int tab_count(const Screen& s) { return s.group ? int(Scr_groups[s.group].count) : s.table ? 1 : 0; }
int tab_table(const Screen& s, int i) { return s.group ? Scr_groups[s.group].tables[i] : s.table; }
int tab_group(const Screen& s, int i) { return s.group ? Scr_groups[s.group].groups[i] : 0; }

// A handle text: a decimal number naming a group or table; false for anything else.
bool parse_handle(const char* text, Screen* out) {
  int32_t v = 0;
  if (!Xval_parse_int(text, &v) || v <= 0) return false;
  out->group = Scr_group_of_handle(uint32_t(v));
  out->table = out->group ? 0 : Scr_table_of_handle(uint32_t(v));
  return screen_ok(*out);
}

// The screen of table_name or tableaddress: 0 with the screen (none when the name is a keyword that
// names no screen, or both are empty), or the error code 11.
int request_screen(Xml_slots* slots, Screen* out) {
  *out = {};
  const char* name = Xml_slot_text(slots, Kw::table_name);
  if (name[0]) {
    int kw = Xml_keyword_id(name);
    if (kw < 0) return 11;
    out->group = Scr_root_group(kw);
    return 0;
  }
  const char* address = Xml_slot_text(slots, Kw::tableaddress);
  if (address[0] && !parse_handle(address, out)) return 11;
  return 0;
}

// The screen the context chose for the request's object, or none.
Screen redirect_screen() {
  Screen s{};
  if (st.table_chosen) s.group = Scr_group_of_handle(st.chosen_table);
  return s;
}

uint32_t screen_handle(const Screen& s) { return s.group ? Scr_group_handle(s.group) : Scr_table_handle(s.table); }

// ---- Tab reply ----------------------------------------------------------------------------------------
bool actions_in_list(int id, std::initializer_list<int> ids) {
  for (int x : ids)
    if (x == id) return true;
  return false;
}

// The device description that serves the networked node the reference parameter holds at the
// context; nullptr when none.
const Device_slot* served_by(int pnum) {
  int32_t node = Db_getval(pnum, DIMLIST, st.dim);
  if (Db_last_status != AOK) return nullptr;
  int slot = Node_device_slot(int(node));
  return slot >= 0 && dev_slots[slot].installed ? &dev_slots[slot] : nullptr;
}

int shown_tabs(const Screen& s, int selected) {
  int n = tab_count(s);
  const int g = s.group;
  if (!g) return n;
  if (selected == 0 &&
      actions_in_list(g, {G_CFG_CIRCUITS, G_CASE_CTRL, G_LEAK, G_LEAK_DEVICE, G_ENERGY, G_HVAC, G_HVAC_NET_DEVICE}))
    n = n < 2 ? n : 2;
  if (g == G_PACK) {
    const Device_slot* d = served_by(rfgn_pack);
    if (d && (d->category & 0x20)) --n;
  }
  if (g == G_MESSAGES && !Mmi_back_door_is_open()) --n;
  if (g == G_PACK_DEVICE || g == G_DRIVE_DEVICE || g == G_CASE_CTRL) {
    const Device_slot* d = served_by(g == G_PACK_DEVICE ? rfgn_pack : g == G_DRIVE_DEVICE ? rfgn_drive : rfgn_addr);
    if (d && d->num_parm <= 150) --n;
  }
  return n < 0 ? 0 : n;
}

// The compressor screen of a group on a single-group rack is the one-tab suction screen.
Screen replaced_screen(const Screen& s) {
  if (s.group == G_CFG_COMPRESSORS && st.dim[DK_RK] >= 1 && Db_getval(refr_type_of_rack, int(st.dim[DK_RK])) == 1 &&
      Db_last_status == AOK)
    return {G_SUCTION_SINGLE, 0};
  return s;
}

void label_text(char* out, int phrase) { Xml_phrase_text(phrase, out, Xml_text_max - 1); }

// The six attributes of a tab whose list is `table` with selection kind `kind`.
bool tab_list_attrs(Xml_node* item, const Screen& s, int table, int kind, int forced_kind) {
  const Menu_table& t = Scr_tables[table];
  int combo;
  if (kind == 20) combo = Screen_field_kind(int(Xml_slot_long(&Xml_request_slots, Kw::old_cfgtype)), screen_handle(s));
  else if (table == T_ALARM_SYSTEM) combo = Screen_field_kind(kind, screen_handle(s));
  else combo = t.combo;
  int cfg = Code_20_to_ff(kind);
  if (forced_kind) cfg = combo = forced_kind;
  const int optimization = !t.lines && t.count == 612 ? 1 : 0;
  return Xml_set_attrs(item, 6, "configuretype", 0, cfg, "authtype", 5, (unsigned long)t.authtype, "editable", 0,
                       int(t.editable), "comboreserve", 0, 0, "combo", 0, combo, "optimization", 0, optimization);
}

// The tab reply of screen s with the selected tab (0xFF: none) on el. False when an element cannot
// be added (Xml_status 7).
bool tab_reply(Xml_node* el, Screen s, int selected) {
  s = replaced_screen(s);
  if (!Xml_set_attrs(el, 1, "tabletype", 2, "tabs")) return fail(7);
  if (!Xml_add_children(el, 1, "tableaddress", 5, (unsigned long)screen_handle(s))) return fail(7);
  Xml_node* items = Xml_add_child(el, "items", 1);
  if (!items) return fail(7);
  const int n = shown_tabs(s, selected);
  char label[Xml_text_max];
  for (int i = 0; i < n; ++i) {
    Xml_node* item = Xml_add_child_alone(items, "tabitem", 1);
    if (!item) return fail(7);
    label[0] = '\0';
    if (s.group) label_text(label, Scr_groups[s.group].titles[i]);
    const int kind = s.group ? Scr_groups[s.group].kinds[i] : 0;
    if (!Xml_set_attrs(item, 2, "index", 0, i, "label", 2, label)) return fail(7);
    bool ok;
    if (int t = tab_table(s, i)) {
      ok = tab_list_attrs(item, s, t, kind, 0);
    } else if (int g = tab_group(s, i)) {
      // A nested screen reports its first tab (a table, or the first table of its first group).
      const Menu_group& nested = Scr_groups[g];
      int t0 = nested.tables[0], k0 = nested.kinds[0];
      if (!t0 && nested.groups[0]) {
        const Menu_group& inner = Scr_groups[nested.groups[0]];
        t0 = inner.tables[0];
        k0 = inner.kinds[0];
      }
      Screen ns{g, 0};
      ok = t0 ? tab_list_attrs(item, ns, t0, k0, g == G_LIGHT ? 7 : 0) : true;
    } else {
      ok = Xml_set_attrs(item, 2, "emptytab", 0, 1, "type", 0, kind);
    }
    if (!ok) return fail(7);
  }
  if (!Xml_add_children(el, 1, "tabcount", 0, n)) return fail(7);
  return true;
}

// ---- List reply ---------------------------------------------------------------------------------------
int special_type(int table) { return Scr_tables[table].lines ? 0 : Scr_tables[table].count; }

// Every line of these lists is marked nbi: the special lists 503, 505, 506, 537..542, 603, the alarm
// lists of a rack's suction, compressor and circuit screens and the manual-operation lists that
// begin "Main Switch" or "Mode".
bool nbi_list(int table) {
  int type = special_type(table);
  if (type == 503 || type == 505 || type == 506 || (type >= 537 && type <= 542) || type == 603) return true;
  return actions_in_list(table, {T_SUCTION_ALARMS, T_COMPRESSOR_ALARMS, T_CIRCUIT_ALARMS, T_EVAPGEN_MANUAL,
                                 T_PACK_MANUAL, T_HVACNET_MANUAL});
}
bool refreshpage_list(int table) {
  int t = special_type(table);
  if ((t >= 517 && t <= 525) || t == 528 || t == 529 || (t >= 554 && t <= 557) || (t >= 560 && t <= 563) || t == 584 ||
      t == 585 || (t >= 593 && t <= 603) || t == 612)
    return true;
  if (t == 559) return table != T_CFG_ALARM_RELAYS;
  if (t >= 604 && t <= 607)
    return actions_in_list(table, {T_POINTS_RELAYS, T_POINTS_SENSORS, T_POINTS_INPUTS, T_POINTS_VOS});
  return actions_in_list(table, {T_TIME, T_ALARM_SERVICE, T_NODE_OVERVIEW, T_COMM, T_METER_STATUS, T_ZONE_STATUS,
                                 T_SG_STATUS, T_SCHEDULES, T_CONTROL});
}
bool notitle_list(int table) {
  int t = special_type(table);
  return t == 584 || t == 590 || t == 591 || table == T_MESSAGES || table == T_CONTACTS;
}
bool device_list(int table) { return table == T_NODE_OVERVIEW || table == T_COMM; }

bool bdpt_num_parm(int pnum) {
  return pnum == dbsy_octl_gn_bdpt_num || pnum == dbsy_octl_lp_bdpt_num || pnum == dbsy_octl_ch_bdpt_num ||
         pnum == dbsy_octl_vl_bdpt_num || pnum == dbsy_octl_em_bdpt_num;
}

// The sub-screen a navigation line opens, by its parameter.
struct Sub_screen {
  int group;
  int combo;
  bool cpi;        // the line's calculated point becomes cpi
  int32_t cpi_value;
  char name[Xml_text_max];
};
bool any_calc_slot_free() {
  for (int p = 1; p <= CALC_POINTS; ++p)
    if (Db_getval(cal_formula_units, p) == 0) return true;
  return false;
}
bool sub_screen(const Line_record& l, int i, int table, bool first_of_513, Sub_screen* s) {
  *s = {};
  switch (l.pnum) {
    case 513:
      s->group = G_SCHEDULES;
      s->combo = i - 4 - (special_type(table) == 513 && !first_of_513 ? 1 : 0);
      return true;
    case anlg_stat_avgtime_today:
    case anlg_stat_runtime_today: s->group = G_POINT_SENSOR; s->combo = i - 1; return true;
    case digi_stat_last_on_time:
    case digi_stat_last_off_time:
      s->group = st.dim[DK_NTYPE] == 0 ? G_POINT_INPUT : G_POINT_RELAY;
      s->combo = i - 1;
      return true;
    case cal_formula_desc:
      s->group = G_CALTABLE;
      s->cpi = true;
      s->cpi_value = l.bnum;
      s->combo = any_calc_slot_free() ? i - 2 : i - 1;
      return true;
    case cal_formula_version:
    case cal_formula_style:
    case cal_formula_units: {
      s->group = l.pnum == cal_formula_version ? G_CALC_SCHEDULE : l.pnum == cal_formula_style ? G_CALC_LOGIC : G_CALC_RESULT;
      s->cpi = true;
      s->cpi_value = st.dim[DK_CALPT];
      char ca[Xml_text_max];
      Xml_phrase_text(FPH_Ca, ca, sizeof ca - 1);
      std::snprintf(s->name, sizeof s->name, "%.40s-%02d", ca, int(s->cpi_value) % 1000);
      return true;
    }
    case smgt_tqc_lon_address: s->group = G_SNMP_TQC; s->combo = i - 1; return true;
    case acfg_action_use:
      s->group = G_ALARM_ROUTE;
      Channel_name_text(s->name, Route_line_channel(i));
      return true;
    default: return false;
  }
}

// The current generic node of the screen context (1-based, 0 none).
int generic_node() { return int(st.dim[DK_OCTL]); }

}  // namespace

// The rights a user level may be given, in four groups, as sub-items of the access-rights line.
bool Scr_rights_subitems(Xml_node* el) {
  struct Group {
    uint16_t name;
    std::initializer_list<uint16_t> rights;
  };
  static const Group groups[4] = {
      {775, {3548, 477, 3023, 1741, 1995, 2294, 3180, 586}},  // Configuration
      {2159, {3023, 1741, 1995, 2294}},                     // Manual Operation
      {390, {775, 3103, 1278, 647, 1279}},                  // Alarms
      {3612, {1280, 1281, 1282, 1283, 3061}},               // Other
  };
  char text[Xml_text_max];
  for (int g = 0; g < 4; ++g) {
    Xml_phrase_text(groups[g].name, text, sizeof text - 1);
    Xml_node* d = Xml_add_children(el, 1, "listdata", 3, 0);
    if (!d || !Xml_set_attrs(d, 3, "listname", 2, text, "itemindex", 0, g + 1, "itemtotal", 0,
                             int(groups[g].rights.size())))
      return false;
    for (uint16_t r : groups[g].rights) {
      Xml_phrase_text(r, text, sizeof text - 1);
      if (!Xml_add_children(d, 1, "subitem", 2, text)) return false;
    }
  }
  return true;
}

namespace {
// Attributes of one line. False when an element cannot be added.
bool line_reply(Xml_node* items, const Line_record& l, int i, int table, const Screen& s, int* cpi, bool* listgroup_done,
                Xml_node* root) {
  Xml_node* el = Xml_add_child_alone(items, "l", 1);
  if (!el) return false;
  char name[200], value[200], units[200], title[200];
  Copy_text(name, l.name, sizeof l.name);
  Copy_text(value, l.value, sizeof l.value);
  Copy_text(units, l.units, sizeof l.units);
  Xml_text_to_utf8(name);
  Xml_text_to_utf8(value);
  Xml_text_to_utf8(units);
  const int pnum = l.pnum;
  const bool edit = l.put_fn != EF_NONE || l.eda != 0;
  const int toggle = (special_type(table) == 514 && pnum == octl_gsp_defrost) ||
                             (l.put_fn && (pnum == dbsy_node_status || pnum == syst_init_stat_display))
                         ? 1
                         : 0;
  const int nbi = nbi_list(table) ? 1 : 0;
  const unsigned long authtype = l.authtype;
  const unsigned long ef = l.put_fn;
  // The bytes one element of the line's parameter is stored in; none (-1) for a line with a token.
  const int size = l.token ? -1 : Db_text(10, pnum);
  if (!edit) {
    Sub_screen sub;
    bool has_sub = sub_screen(l, i, table, false, &sub);
    if (has_sub && sub.cpi) *cpi = int(sub.cpi_value);
    char ltn[Xml_text_max];
    Copy_text(ltn, sub.name, sizeof ltn - 1);
    Xml_text_to_utf8(ltn);
    const unsigned long lta = has_sub ? Scr_group_handle(sub.group) : 0;
    if (!Xml_set_attrs(el, 25, "li", 0, i, "name", 2, name, "value", 2, value, "units", 2, units, "iVal", 0, int(l.ival),
                       "eda", 0, int(l.eda), "authtype", 5, authtype, "refresh", 0, int(l.refresh), "old", 0, int(l.old),
                       "type", 0, int(l.type), "ind", 0, int(l.ind), "width", 0, int(l.width), "pnum", 0, pnum, "bnum", 0,
                       int(l.bnum), "over", 0, int(l.over), "dom", 0, int(l.dom), "size", 0, size, "cpi",
                       0, *cpi, "s_a", 0, 0, "group", 0, int(st.list_cursor), "combo", 0, has_sub ? sub.combo : 0, "ef", 5,
                       ef, "af", 0, int(l.item_fn), "lta", 5, lta, "ltn", 2, ltn))
      return false;
  } else {
    if (!Xml_set_attrs(el, 24, "li", 0, i, "name", 2, name, "value", 2, value, "iVal", 0, int(l.ival), "units", 2, units,
                       "eda", 0, int(l.eda), "authtype", 5, authtype, "refresh", 0, int(l.refresh), "old", 0, int(l.old),
                       "type", 0, int(l.type), "ind", 0, int(l.ind), "token", 0, int(l.token), "dom", 0, int(l.dom), "s_t",
                       0, 0, "width", 0, int(l.width), "pnum", 0, pnum, "bnum", 0, int(l.bnum), "over", 0, int(l.over),
                       "size", 0, size, "af", 0, int(l.item_fn), "s_a", 0, 0, "min", 0, int(l.min),
                       "max", 0, int(l.max), "ef", 5, ef))
      return false;
  }
  const int places = l.type >= 513 && l.type <= 516 ? l.type - 512 : 2;
  if (!Xml_set_attrs(el, 3, "fVal", 5 + places, l.fval, "toggle", 0, toggle, "nbi", 0, nbi)) return false;
  if (l.authtype & 0x80000000u) {
    Copy_text(title, l.msgtitle, sizeof l.msgtitle);
    Xml_text_to_utf8(title);
    if (!Xml_set_attrs(el, 1, "msgtitle", 2, title)) return false;
  }
  if (l.token == 9 || l.token == 13)
    if (!Xml_set_attrs(el, 1, "tf", 0, int(Db_getval(syst_mmiunits_time)))) return false;
  if (pnum == syst_auth_cs_level_bits && !Scr_rights_subitems(el)) return false;
  if (l.token == 8 && bdpt_num_parm(pnum))
    if (!Xml_set_attrs(el, 1, "showbdp", 0, 0)) return false;
  if (l.token == 11) {
    char text[Xml_text_max];
    const int n = l.width == 8 ? 8 : 7;
    for (int k = 0; k < n; ++k) {
      if (n == 7) {
        Xml_phrase_text(Phrase_weekdays[k], text, sizeof text - 1);
      } else {
        char holiday[Xml_text_max];
        Xml_phrase_text(FPH_Holiday, holiday, sizeof holiday - 1);
        std::snprintf(text, sizeof text, "%.150s %d", holiday, k + 1);
      }
      Xml_node* d = Xml_add_children(el, 1, "listdata", 2, text);
      if (!d || !Xml_set_attrs(d, 1, "iti", 0, k)) return false;
    }
  }
  if ((l.token == 4 || l.token == 5) && l.item_index < Scr_items_max && Scr_items[l.item_index].line == i) {
    const Phrase_list_item& item = Scr_items[l.item_index];
    for (int k = 0; k < item.count; ++k) {
      char text[200];
      Copy_text(text, item.texts[k], sizeof item.texts[k] - 1);
      Xml_text_to_utf8(text);
      Xml_node* d = Xml_add_children(el, 1, "listdata", 2, text);
      const int dv = item.mapped && item.first + k < Scr_choices_max ? item.values[item.first + k] : item.first + k;
      if (!d || !Xml_set_attrs(d, 1, "datavalue", 0, dv)) return false;
    }
    if (!Xml_set_attrs(el, 1, "iti", 0, int(l.ival) - int(item.first))) return false;
  }
  (void)s;
  (void)listgroup_done;
  (void)root;
  return true;
}

// The list reply of table (tab `index` of screen s) on root. False with Xml_status set.
bool list_reply(Xml_node* root, Xml_slots* slots, int table, const Screen& s, int index) {
  std::memset(Scr_lines, 0, sizeof Scr_lines);
  std::memset(Scr_items, 0, sizeof Scr_items);
  const int type = special_type(table);
  int gr = 0, gdr = 0;
  if (type >= 554 && type <= 557) {
    const int n = generic_node();
    if (n >= 1) {
      const int32_t ask = Db_getval(octl_generic_ask_refresh_web, BPINDEX, n);
      if (Db_last_status == AOK) {
        if (n != Db_getval(octl_generic_ask_ref_last_web, 1) && (ask == 1 || ask == 2)) {
          gr = 1;
          Scr_putval(1, octl_generic_ask_refresh_web, BPINDEX, n);
        }
        Scr_putval(n, octl_generic_ask_ref_last_web, 1);
        gdr = ask == 2 || ask == 3 ? 1 : 0;
      }
    }
  }
  if (type == 515 || type == 516) {
    // The user administration lists show only to a user whose rights include it: the request's
    // user is taken from its codes (none: the lists show the "no data" line).
    const uint16_t word = Xml_user_code(slots);
    Xml_session_word = word == 0xffff ? 0 : word;
  }
  const int saved_page = Scr_build_page;
  Scr_build_page = int(Xml_slot_long(slots, Kw::page));
  if (Scr_build_page < 0) Scr_build_page = 0;
  Scr_page_count = 0;
  const int n = Build_menu_lines(&Scr_tables[table], st.dim, Scr_lines, -1, -1, 1);
  Scr_build_page = saved_page;
  const int items_n = Build_phrase_list_items(n, Scr_lines, st.dim, Scr_items);
  for (int k = 0; k < items_n; ++k) {
    Line_record& l = Scr_lines[Scr_items[k].line];
    l.item_first = Scr_items[k].first;
    l.item_index = uint16_t(k);
  }
  if (Scr_page_count > 1 && !Xml_set_attrs(root, 1, "multipage", 0, Scr_page_count)) return fail(7);
  if (!Xml_set_attrs(root, 3, "gr", 0, gr, "gdr", 0, gdr, "tabletype", 2, "list")) return fail(7);
  Xml_node* items = Xml_add_child(root, "items", 1);
  if (!items) return fail(7);
  int cpi = 0;
  bool listgroup_done = false;
  for (int i = 0; i < n; ++i)
    if (!line_reply(items, Scr_lines[i], i, table, s, &cpi, &listgroup_done, root)) return fail(7);
  if (refreshpage_list(table) && !Xml_set_attrs(root, 1, "refreshpage", 0, 1)) return fail(7);
  if (device_list(table)) {
    const int32_t ns = Db_getval(syst_io_network_status);
    const int busy = (ns >= 0 && ns <= 161) || (ns >= 1000 && ns <= 1161) ? 0 : 1;
    if (!Xml_set_attrs(root, 1, "refresh_device_list", 0, busy)) return fail(7);
  }
  if (notitle_list(table) && !Xml_set_attrs(root, 1, "notitle", 0, 1)) return fail(7);
  const int groups = table == T_ALARM_SYSTEM ? 0 : int(st.list_count);
  if (!Xml_set_attrs(root, 1, "groupcount", 0, groups)) return fail(7);
  Xml_node* names = Xml_add_child(root, "groupnames", 1);
  if (!names) return fail(7);
  for (int g = 0; g < groups && g < Scr_group_lines; ++g) {
    char text[200];
    Copy_text(text, st.group_name[g], Scr_group_name_size - 1);
    Xml_text_to_utf8(text);
    if (!Xml_add_children(names, 1, "groupname", 2, text)) return fail(7);
  }
  if (!Xml_add_children(root, 2, "listcount", 0, n, "simple", 0, 1)) return fail(7);
  Xml_node* tabs = Xml_add_child(root, "tabs", 1);
  if (!tabs) return fail(7);
  return tab_reply(tabs, s, index);
}

// The status screen of stype for the request's object; none (0) for another stype.
int status_group(int stype, int nodetype, int isconfigure) {
  switch (stype) {
    case 1: return nodetype == 16 ? G_HVAC_NET : nodetype == 2 ? G_HVAC_UNIT : 0;
    case 2: return G_EVAP;
    case 3: return G_SUCTION_GROUP;
    case 4: return G_PACK;
    case 5: return G_EVAP_GENERIC;
    case 6: case 9: case 10: return G_LIGHT_ZONE;
    case 7: return G_METER;
    case 13: {
      const bool zoned = Db_getval(glob_leak_type, int(st.dim[DK_LEAK] > 0 ? st.dim[DK_LEAK] : 1)) == 1;
      if (isconfigure) return zoned ? G_LEAK_DEVICE : G_LEAK;
      return zoned ? G_LEAK_DETECTOR_ZONED : G_LEAK_DETECTOR;
    }
    case 16: return G_MISC_INPUT;
    case 17: return G_MISC_RELAY;
    case 18: return G_MISC_SENSOR;
    case 19: return G_MISC_VO;
    case 21: return G_SUCTION_GROUP;
    case 26: return G_DRIVE;
    case 27: return G_RAIL;
    default: return 0;
  }
}

// The first request element's attributes into the screen slots; false (no attributes) fails.
bool copy_slots(Xml_node* root, Xml_slots* slots, const uint16_t* list) {
  Xml_clear_attr_slots(slots, list);
  return Xml_get_request_attrs(root, slots) != 0;
}

// ---- write_list helpers ---------------------------------------------------------------------------------
// The line of the table that a write names: the built line with the same parameter, indexes and
// enter function, and the same width when the write names one (rows that repeat per rack and suction
// group position tell the position by it). -1 when the table shows no such line for this context.
int written_line(int table, int pnum, int bnum, int over, unsigned enterfunc, int width) {
  std::memset(Scr_lines, 0, sizeof Scr_lines);
  const int n = Build_menu_lines(&Scr_tables[table], st.dim, Scr_lines, -1, -1, 1);
  for (int i = 0; i < n; ++i) {
    const Line_record& l = Scr_lines[i];
    if (l.put_fn == enterfunc && l.pnum == pnum && l.bnum == bnum && l.over == over && (width < 0 || l.width == width))
      return i;
  }
  return -1;
}

// The object a write's screen shows, by the request's field kind (combo); false for a kind without
// one.
bool audit_object(char* out, int combo, int stype) {
  out[0] = '\0';
  const int sg = int(st.dim[DK_SG]), ct = int(st.dim[DK_CT]), ca = int(st.dim[DK_CA]);
  char text[DB_MAX_ELEM_SIZE + 1] = "";
  switch (combo) {
    case 1: case 2: case 3: case 26: Sg_description_text(out, sg); break;
    case 4: case 5: Circuit_name_text(out, sg, ct, ca, true); break;
    case 6:
      Db_gets(text, hvac_unit_name, DIMLIST, st.dim);
      Copy_text(out, text, Xml_text_max - 1);
      break;
    case 9: {
      const int pnum = Db_getval(emon_is_an_emon, DIMLIST, st.dim) == 5 ? emgn_addr : emon_addr;
      const int32_t node = Db_getval(pnum, DIMLIST, st.dim);
      if (Db_last_status == AOK && node >= 1) Db_gets(text, octl_name, BPINDEX, int(node));
      Copy_text(out, text, Xml_text_max - 1);
      break;
    }
    case 12:
      if (stype == 1) Ahu_name_text(out, int(st.dim[DK_AH]));
      else if (stype == 2) Circuit_name_text(out, sg, ct, ca, true);
      else if (stype == 3) Sg_description_text(out, sg);
      break;
    case 13:
      Db_gets(text, glob_leak_name, DIMLIST, st.dim);
      Copy_text(out, text, Xml_text_max - 1);
      break;
    case 24: Drive_name_text(out, sg, int(st.dim[DK_RFDRV])); break;
    default: return false;
  }
  return true;
}

// The networked controller whose parameter groups the screen lists, by field kind; 0 none.
int audit_group_parm(int combo, int stype) {
  switch (combo) {
    case 2: case 3: case 26: return rfgn_pack;
    case 5: return rfgn_addr;
    case 6: return hvgn_addr;
    case 9: return Db_getval(emon_is_an_emon, DIMLIST, st.dim) == 5 ? emgn_addr : emon_addr;
    case 12: return stype == 1 ? hvgn_addr : stype == 2 ? rfgn_addr : stype == 3 ? rfgn_pack : 0;
    case 24: return rfgn_drive;
    default: return 0;
  }
}

// The audit title: the object's name and " - ", then the current parameter group of its networked
// controller or, without groups, the tab's label; on the alarm routing screen listtabname. The
// origin text follows.
void audit_title(char* out, int size, const Screen& s, int index, Xml_slots* slots) {
  out[0] = '\0';
  if (s.group == G_ALARM_ROUTE) {
    char tab[sizeof Xml_slot::val];
    Xml_utf8_to_text(tab, Xml_slot_text(slots, Kw::listtabname));
    std::snprintf(out, size_t(size), "%.200s", tab);
  } else {
    const int combo = int(Xml_slot_long(slots, Kw::combo)), stype = int(Xml_slot_long(slots, Kw::stype));
    char object[Xml_text_max] = "", part[Xml_text_max] = "";
    const bool named = audit_object(object, combo, stype);
    if (st.list_count > 0) {
      // The group under the list cursor, counted as the list the client was shown counts them.
      if (int pnum = audit_group_parm(combo, stype))
        Dev_list_parm_name(part, pnum, Dev_group_hidden_mask, int(st.list_cursor));
    } else if (s.group && index >= 0 && index < Scr_tabs_max && Scr_groups[s.group].titles[index]) {
      Xml_phrase_text(Scr_groups[s.group].titles[index], part, sizeof part - 1);
    }
    if (named) std::snprintf(out, size_t(size), "%.100s - %.100s", object, part);
    else std::snprintf(out, size_t(size), "%.200s", part);
  }
  char origin[Xml_text_max];
  Xml_phrase_text(FPH_via_Web_XML, origin, sizeof origin - 1);
  const size_t len = std::strlen(out);
  std::snprintf(out + len, size_t(size) - len, "%.60s", origin);
}

// The texts of a line write's record, made once the value is written: the title with the client's
// origin text and the line's value as the table shows it now.
struct Record_texts {
  Screen s;
  int index;
  Xml_slots* slots;
  int table, pnum, bnum, over;
  unsigned enterfunc;
  int width;
};
void record_texts(void* ctx, char* title, char* now) {
  const Record_texts& t = *static_cast<const Record_texts*>(ctx);
  audit_title(title, 300 + Xml_text_max, t.s, t.index, t.slots);
  const int again = written_line(t.table, t.pnum, t.bnum, t.over, t.enterfunc, t.width);
  if (again >= 0) Copy_text(now, Scr_lines[again].value, int(sizeof Scr_lines[again].value) - 1);
}
}  // namespace

// ---- Actions ------------------------------------------------------------------------------------------
int read_table(Xml_node* root, Xml_slots* slots) {
  if (!copy_slots(root, slots, screen_slots)) return fail(10);
  Screen s;
  if (int rc = request_screen(slots, &s)) return fail(rc);
  Xml_read_configuretype(slots);
  if (Screen r = redirect_screen(); screen_ok(r)) s = r;
  if (!screen_ok(s)) return fail(10);
  return tab_reply(root, s, 0xFF) ? 1 : 0;
}

int read_status(Xml_node* root, Xml_slots* slots) {
  if (!copy_slots(root, slots, screen_slots)) return fail(10);
  const int nodetype = int(Xml_slot_long(slots, Kw::nodetype));
  const int stype = int(Xml_slot_long(slots, Kw::stype));
  const int isconfigure = int(Xml_slot_long(slots, Kw::isconfigure));
  Xml_read_configuretype(slots);
  Screen s{status_group(stype, nodetype, isconfigure), 0};
  if (!screen_ok(s)) return fail(10);
  return tab_reply(root, s, 0xFF) ? 1 : 0;
}

int read_list(Xml_node* root, Xml_slots* slots) {
  if (!copy_slots(root, slots, screen_slots)) return fail(10);
  Screen s;
  if (int rc = request_screen(slots, &s)) return fail(rc);
  const int index = int(Xml_slot_long(slots, Kw::index));
  Xml_read_configuretype(slots);
  if (!screen_ok(s)) return fail(10);
  if (index < 0 || index >= tab_count(s)) return fail(10);
  if (int table = tab_table(s, index)) {
    Screen shown = s;
    Screen r = redirect_screen();
    if (screen_ok(r) && r.group != s.group) {
      int use = 0;
      if (index < tab_count(r)) {
        use = index;
      } else if (!Xml_set_attrs(root, 1, "forceindexreset", 0, 1)) {
        return fail(7);
      }
      table = tab_table(r, use);
      shown = r;
      if (!table) return fail(10);
      return list_reply(root, slots, table, shown, use) ? 1 : 0;
    }
    return list_reply(root, slots, table, shown, index) ? 1 : 0;
  }
  if (int g = tab_group(s, index)) return tab_reply(root, Screen{g, 0}, index) ? 1 : 0;
  return fail(10);
}

int write_list(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, write_more_slots);
  if (!copy_slots(root, slots, write_slots)) return fail(10);
  Xml_clear_screen_state();
  Xml_read_configuretype(slots);
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_SUPERVISOR)) return 0;
  // The handles: the screen, its tab, the enter function and the line they came from.
  Screen s;
  if (!parse_handle(Xml_slot_text(slots, Kw::tableaddress), &s)) return fail(11);
  const int index = int(Xml_slot_long(slots, Kw::index));
  if (index < 0 || index >= tab_count(s)) return fail(11);
  const int table = tab_table(s, index);
  int32_t enterfunc = 0;
  if (!table || !Xval_parse_int(Xml_slot_text(slots, Kw::enterfunc), &enterfunc) || enterfunc <= 0 ||
      !Scr_enter_function(unsigned(enterfunc)))
    return fail(11);
  const int pnum = int(Xml_slot_long(slots, Kw::pnum)), bnum = int(Xml_slot_long(slots, Kw::bnum)),
            over = int(Xml_slot_long(slots, Kw::over));
  const int width = Xml_slot_set(slots, Kw::width) ? int(Xml_slot_long(slots, Kw::width)) : -1;
  if (Scr_hook_fn hook = Scr_hook_function(Scr_tables[table].build_hook)) hook(st.dim);
  const int at = written_line(table, pnum, bnum, over, unsigned(enterfunc), width);
  if (at < 0) return fail(11);
  const int row = (Xml_session_word >> 8) - 1;
  if (!Line_rights_allow(row, Scr_lines[at].authtype) || !Line_rights_allow(row, Scr_tables[table].authtype))
    return fail(15);
  // The write: the line as built (type, token, width, option list and limits are the line's own)
  // with the request's value, through the door under the request's user.
  static Scr_line_request req;
  req = Scr_line_request{};
  req.line = Scr_lines[at];
  req.line.context = st.dim;
  req.enterfunc = unsigned(enterfunc);
  char value[sizeof Xml_slot::val] = "";  // a converted text is never longer than the slot's
  Xml_utf8_to_text(value, Xml_slot_text(slots, Kw::value));
  req.value = value;
  req.ival_set = Xml_slot_set(slots, Kw::ival);
  req.ival_ok = !req.ival_set || Xml_slot_int(slots, Kw::ival, &req.ival);
  req.fval_set = Xml_slot_set(slots, Kw::fval);
  req.fval_ok = !req.fval_set || Xml_slot_float(slots, Kw::fval, &req.fval);
  req.by = Xml_request_by();
  char a2[sizeof Xml_slot::val], a3[sizeof Xml_slot::val], a4[sizeof Xml_slot::val];
  Xml_utf8_to_text(a2, Xml_slot_text(slots, Kw::audit2));
  Xml_utf8_to_text(a3, Xml_slot_text(slots, Kw::audit3));
  Xml_utf8_to_text(a4, Xml_slot_text(slots, Kw::audit4));
  req.audit[0] = a2;
  req.audit[1] = a3;
  req.audit[2] = a4;
  Record_texts texts{s, index, slots, table, pnum, bnum, over, unsigned(enterfunc), width};
  req.texts = record_texts;
  req.ctx = &texts;
  Line_outcome out;
  Scr_write_line(&req, &out);
  if (out.display_lang != -1 && !Xml_set_attrs(root, 1, "set_disp_lang", 0, int(out.display_lang))) return fail(7);
  auto add_message = [&](int askreset) -> bool {
    char text[sizeof out.message * 2];
    Copy_text(text, out.message, sizeof out.message - 1);
    Xml_text_to_utf8(text);
    Xml_node* m = Xml_add_children(root, 1, "message", 2, text);
    if (!m) return false;
    if (askreset && !Xml_set_attrs(m, 1, "askreset", 0, 1)) return false;
    if (out.notice == 5 && !Xml_set_attrs(m, 1, "refresh", 0, 1)) return false;
    return true;
  };
  if (out.result != 0) {
    if (out.notice && !add_message(0)) return fail(7);
    return Xml_add_children(root, 1, "operation", 2, "Failed") ? 1 : fail(7);
  }
  if (out.notice && !add_message(enterfunc == EF_Line_put_language ? 1 : 0)) return fail(7);
  return Xml_add_children(root, 1, "operation", 2, "Success") ? 1 : fail(7);
}

int set_dialogbox(Xml_node* root, Xml_slots* slots) {
  if (!copy_slots(root, slots, dialog_slots)) return fail(10);
  Xml_clear_screen_state();
  Xml_read_configuretype(slots);
  if (Xml_slot_long(slots, Kw::type) != 1) return 1;
  const int n = generic_node();
  const bool set = Xml_slot_long(slots, Kw::set) == 1;
  if (n >= 1) {
    if (Xml_slot_long(slots, Kw::value) == 1) {
      Scr_putval(set ? 3 : 2, octl_generic_ask_refresh_web, BPINDEX, n);
      const uint8_t flag = Xml_request_flag;
      Xml_request_flag = 1;
      Request_point_value(n, 0, 0, 1);
      Xml_request_flag = flag;
    } else {
      Scr_putval(set ? 0 : 1, octl_generic_ask_refresh_web, BPINDEX, n);
    }
  }
  return Xml_add_children(root, 1, "operation", 2, "Success") ? 1 : fail(7);
}
