// The controller itself: read_database_parms (browse the parameter database), read_date_time,
// read_system_status and read_units (clock, status flags, identity and network addresses) and
// read_store_schedule (clock settings, daylight-saving rule and store hours).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alarms/ALARMS.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "xml/cmd/XCMD-READ.h"

char Program_folder[261] = "";
uint8_t is_dram_64 = 0;

// ---- read_database_parms ----------------------------------------------------------------------------
namespace {
constexpr int First_pnum = 1000, Last_pnum = 9899, Item_values = 100;
const uint16_t browse_slots[] = {7, Kw::arg1, Kw::arg2, Kw::arg3, Kw::index, Kw::offset, Kw::version, Kw::all};

// The defined parameter shown for a start number and a step direction.
int browse_pnum(long start, long offset) {
  const int step = offset > 0 ? 1 : -1;
  long n = start;
  for (int guard = 0; guard <= Last_pnum - First_pnum + 1; guard++) {
    if (n < First_pnum) n = offset < 0 ? Last_pnum : First_pnum;
    if (n > Last_pnum) n = offset > 0 ? First_pnum : Last_pnum;
    if (Db_pidx(int(n)) >= 0) return int(n);
    n += step;
  }
  return First_pnum;
}

// One element of a parameter, addressed by up to three 1-based indexes (a board-point array takes
// its first index after BPINDEX), read in the given value form into buf.
int browse_get(int form, void* buf, const Parm_def& d, int a, int b, int c) {
  if (d.bp_role == BPR_ARRAY) return Db_get(form, buf, d.pnum, BPINDEX, a, b, c);
  return Db_call_words(d.pnum, {a, b, c}, [&](auto... w_) { return Db_get(form, buf, d.pnum, w_...); });
}

// "%c%c%c %-2.2s %-2.2s\n": write action, get hook, description builder, board-point role, and the
// board-point kind (or class) of a definition.
void parm_attribute(char* out, const Parm_def& d) {
  static const char* const roles[3] = {"BP", "NM", "NV"};
  const char* role = d.bp_role <= BPR_ARRAY ? roles[d.bp_role] : "--";
  const char* kind = "--";
  if (d.bp_kind < NUM_BP_KINDS) kind = Bp_kind[d.bp_kind].name;
  else if (d.bp_class <= BPC_OCTL) kind = Bdpt_class_name[d.bp_class];
  std::snprintf(out, Xml_text_max, "%c%c%c %-2.2s %-2.2s\n", d.write_action ? 'P' : '-', d.read_hook ? 'G' : ' ',
                d.desc_builder ? 'N' : '-', role, kind);
}

// The value text of one element (or of byte k of an array element).
void sysinfo_value_text(char* out, const Parm_def& d, int g, int r, int c, int byte) {
  switch (d.base_kind) {
    case BK_FLOAT: {
      float f = 0;
      browse_get(2, &f, d, g, r, c);
      std::snprintf(out, Xml_text_max, "%.2f", double(f));
      break;
    }
    case BK_TEXT: {
      char t[DB_REQ_TEXT] = "";
      browse_get(5, t, d, g, r, c);
      std::snprintf(out, Xml_text_max, "%s", t);
      break;
    }
    case BK_ARRAY: {
      uint8_t rec[DB_REQ_TEXT] = {0};
      browse_get(6, rec, d, g, r, c);
      std::snprintf(out, Xml_text_max, "%d", byte < DB_REQ_TEXT ? int(rec[byte]) : 0);
      break;
    }
    default: {
      int32_t v = 0;
      browse_get(4, &v, d, g, r, c);
      std::snprintf(out, Xml_text_max, "%d", int(v));
      break;
    }
  }
}

// A start number or step beyond the parameter numbers leads to the same parameter as one just
// past them: both are held within twice the last number, so their sum cannot overflow.
long browse_bound(long v) { return std::clamp(v, -2L * Last_pnum, 2L * Last_pnum); }

int whole_parameter(Xml_node* root, Xml_slots* slots) {
  const long offset = browse_bound(Xml_slot_long(slots, Kw::offset));
  const int pnum = browse_pnum(browse_bound(Xml_slot_long(slots, Kw::index)) + offset, offset);
  const Parm_def& d = *Db_parm_def(pnum);
  // Dimensions: the parameter's own, then an array's bytes as one more.
  int sizes[4], dims = d.ndims;
  char names[4][16];
  for (int i = 0; i < d.ndims; i++) {
    sizes[i] = Db_dim_size(d, i);
    std::snprintf(names[i], sizeof names[i], "%s", Dim_kind[d.dim_kind[i]].name);
  }
  if (d.base_kind == BK_ARRAY) {
    sizes[dims] = d.elem_size;
    std::snprintf(names[dims], sizeof names[dims], "%s", "ARRAY");
    dims++;
  }
  char name[64] = "";
  Db_text(14, pnum, name);
  if (dims > 3) {
    return Xml_set_attrs(root, 8, "groupname", 2, "", "rowsname", 2, "", "colsname", 2, "", "totalgrps", 0, -1, "totalrows",
                         0, -1, "totalcols", 0, -1, "indexnew", 0, pnum, "parmname", 2, name) &&
           Xml_set_attrs(root, 1, "noparm", 0, 1);
  }
  // Right-aligned: the last dimension is the columns (with one dimension: the rows).
  const char* group = "";
  const char* rows = "";
  const char* cols = "";
  int tg = -1, tr = -1, tc = -1;
  switch (dims) {
    case 0: cols = Dim_kind[0].name, tc = 1; break;
    case 1: rows = names[0], tr = sizes[0]; break;
    case 2: rows = names[0], tr = sizes[0], cols = names[1], tc = sizes[1]; break;
    default: group = names[0], tg = sizes[0], rows = names[1], tr = sizes[1], cols = names[2], tc = sizes[2]; break;
  }
  if (!Xml_set_attrs(root, 8, "groupname", 2, group, "rowsname", 2, rows, "colsname", 2, cols, "totalgrps", 0, tg,
                     "totalrows", 0, tr, "totalcols", 0, tc, "indexnew", 0, pnum, "parmname", 2, name))
    return 0;
  if (d.base_kind == BK_FLOAT) {
    if (!Xml_set_attrs(root, 3, "def", 6, d.dflt / 10.0, "min", 6, d.min / 10.0, "max", 6, d.max / 10.0)) return 0;
  } else if (d.base_kind != BK_TEXT) {
    if (!Xml_set_attrs(root, 3, "def", 0, int(d.dflt), "min", 0, int(d.min), "max", 0, int(d.max))) return 0;
  }
  char attr[Xml_text_max];
  parm_attribute(attr, d);
  if (!Xml_set_attrs(root, 1, "parm_attribute", 2, attr)) return 0;
  // Values: group, row and column, each from 1 to its size (1 for a missing dimension).
  const int ng = tg > 0 ? tg : 1, nr = tr > 0 ? tr : 1, nc = tc > 0 ? tc : 1;
  const bool array = d.base_kind == BK_ARRAY;
  Xml_node* item = nullptr;
  int running = 0, in_item = 0;
  for (int g = 1; g <= ng; g++)
    for (int r = 1; r <= nr; r++)
      for (int c = 1; c <= nc; c++) {
        if (!item || in_item == Item_values) {
          if (item && !Xml_set_attrs(item, 1, "totalitems", 0, in_item)) return 0;
          item = Xr_add_empty(root, "item");
          if (!item || !Xml_set_attrs(item, 1, "all_index", 0, running)) return 0;
          in_item = 0;
        }
        // The dimensions in order (right-aligned: one dimension is the rows); the parameter's own
        // come first, an array's bytes last.
        const int dv[3] = {dims == 3 ? g : r, dims == 3 ? r : c, c};
        int e[3] = {1, 1, 1};
        for (int i = 0; i < d.ndims; i++) e[i] = dv[i];
        const int byte = array ? dv[dims - 1] - 1 : 0;
        char v[Xml_text_max], key[48];
        sysinfo_value_text(v, d, e[0], e[1], e[2], byte);
        std::snprintf(key, sizeof key, "val_%d_%d_%d", g, r, c);
        if (!Xml_set_attrs(item, 1, key, 2, v)) return 0;
        in_item++;
        running++;
      }
  return item ? Xml_set_attrs(item, 1, "totalitems", 0, in_item) : 1;
}
}  // namespace

int read_database_parms(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, browse_slots)) return 0;
  if (Xml_slot_set(slots, Kw::all)) return whole_parameter(root, slots);
  static const uint16_t arg_slots[] = {3, Kw::arg1, Kw::arg2, Kw::arg3};
  const int n = Xml_count_same_name(root, "index");
  if (n == 0) return 0;
  Xml_node* el = Xml_path(root, "index", -1, "");
  for (int k = 0; k < n && el; k++, el = el->next) {
    Xr_read_attrs(el, slots, arg_slots);
    int32_t pnum = 0;
    Xval_parse_int(el->txt, &pnum);
    const Parm_def* d = Db_parm_def(pnum);
    int32_t v = 0;
    if (d) {
      const int a = int(Xml_slot_long(slots, Kw::arg1)), b = int(Xml_slot_long(slots, Kw::arg2)),
                c = int(Xml_slot_long(slots, Kw::arg3));
      if (d->bp_role == BPR_ARRAY) Db_geti(&v, pnum, BPINDEX, a, b, c);
      else Db_call_words(pnum, {a, b, c}, [&](auto... w_) { return Db_geti(&v, pnum, w_...); });
    }
    if (!Xml_set_attrs(el, 1, "val", 0, int(v))) return 0;
  }
  return 1;
}

// ---- Clock and status -----------------------------------------------------------------------------
// The fields and the epoch come from one reading of the controller's clock, so they always agree
// (a clock set a moment ago is answered as set, not with the fields of the last second's tick).
int read_date_time(Xml_node* root, Xml_slots*) {
  Clock_rec rec{};
  Get_clock(&rec);
  const uint32_t now = Clock_to_secs(&rec);
  return Xml_set_attrs(root, 1, "action", 2, "read_date_time") &&
         Xml_add_children(root, 9, "year", 0, int(rec.year), "month", 0, int(rec.month), "day", 0, int(rec.day), "hour", 0,
                          int(rec.hour % 100), "minute", 0, int(rec.minute), "second", 0, int(rec.second), "epoch", 5,
                          static_cast<unsigned long>(now), "timezone", 0, int(Db_getval(syst_utc_time_zone_offset)),
                          "daylightsavings", 0, int(Db_getval(syst_dst_active)));
}

namespace {
// One status query: refreshes the history, pin and host-network bits of syst_flags (the history bit
// only for its own query), writes the word back, and answers the bit of the kind (kind 0 the status
// byte, 14 the factory-application test).
int status_query(int kind) {
  constexpr int History_bit = 0x40, Host_fail_bit = 0x80, Pin_bit = 0x200;
  int flags = Db_getval(syst_flags);
  if (kind == 7 && Clock_to_secs(nullptr) - Hq_last_activity_time() >= 60) flags &= ~History_bit;
  flags &= ~Pin_bit;  // the desktop build's pin test always passes
  if (Db_getval(syst_num_of_vqc74s) != Db_getval(alms_host_cnt_physical)) flags |= Host_fail_bit;
  else flags &= ~Host_fail_bit;
  Gl_putval(flags, syst_flags);
  if (kind == 0) return Db_getval(syst_status);
  if (kind == 14) {
    char app[DB_REQ_TEXT] = "";
    Db_gets(app, syst_factory_app_version);
    return app[0] == '\0' ? 1 : 0;
  }
  return (flags >> (kind - 1)) & 1;
}
}  // namespace

int read_system_status(Xml_node* root, Xml_slots*) {
  static const char* const names[15] = {"status",        "override",          "critical_alarm", "beta_code",
                                        "nodes_offline", "remote_not_able",   "active_users",   "history_active",
                                        "host_network_fail", "factory_app",   "berg_pin_missing", "battery_low",
                                        "load_shed_pending", "db_cleared",    "factory_app_missing"};
  for (int k = 0; k < 15; k++)
    if (!Xml_add_children(root, 1, names[k], 0, status_query(k))) return 0;
  return 1;
}

// ---- read_units ---------------------------------------------------------------------------------
namespace {
// Element i (1-based) of a site parameter as a text: its text, or for a number the dotted address it
// holds; a parameter without a dimension is read once for every element.
void site_text(char* out, int pnum, int i) {
  const Parm_def* d = Db_parm_def(pnum);
  out[0] = '\0';
  if (!d) return;
  if (d->base_kind == BK_TEXT) {
    char t[DB_REQ_TEXT] = "";
    if (d->ndims >= 1) Db_gets(t, pnum, i);
    else Db_gets(t, pnum);
    std::snprintf(out, Xml_text_max, "%s", t);
    return;
  }
  const int32_t v = d->ndims >= 1 ? Db_getval(pnum, i) : Db_getval(pnum);
  std::snprintf(out, Xml_text_max, "%d", int(v));
}
int32_t site_int(int pnum, int i) {
  const Parm_def* d = Db_parm_def(pnum);
  return d && d->ndims >= 1 ? Db_getval(pnum, i) : Db_getval(pnum);
}
// A dotted IPv4 address other than 0.0.0.0.
bool usable_ip(const char* text) {
  uint32_t a = 0;
  return Parse_ip_addr(text, &a) == 0 && a != 0;
}
// This controller's own address: the master's or the slave's.
void own_ip(char* out) {
  char t[DB_REQ_TEXT] = "";
  Db_gets(t, Db_getval(ethe_master) ? ethe_master_ip_addr : ethe_slave_ip_addr);
  std::snprintf(out, Xml_text_max, "%s", t);
}

bool unit_elements(Xml_node* root) {
  char ip[Xml_text_max], inet[DB_REQ_TEXT] = "";
  Db_gets(inet, ethe_internet_ip_addr);
  const int own = this_unit_addr, ftp = Db_getval(ethe_ftp_port), web = Db_getval(ethe_internet_web_port);
  if (Db_getval(ethe_host_network_type) != 0) {
    Xml_node* u = Xr_add_empty(root, "unit");
    Xml_node* i = u ? Xr_add_empty(root, "unit_internet") : nullptr;
    if (!u || !Xml_add_children(u, 4, "addr", 0, own, "ip", 2, "", "ftpport", 0, ftp, "port", 0, web) || !i) return false;
    if (!usable_ip(inet)) return Xml_add_children(i, 4, "addr", 0, own, "ip", 2, "0", "ftpport", 2, "0", "port", 2, "0");
    return Xml_add_children(i, 4, "addr", 0, own, "ip", 2, inet, "ftpport", 0, ftp, "port", 0, web) != nullptr;
  }
  int count = Db_getval(syst_num_of_vqc74s);
  if (count > 32) count = 32;
  if (count == 0) {
    own_ip(ip);
    Xml_node* u = Xr_add_empty(root, "unit");
    if (!u || !Xml_add_children(u, 4, "addr", 0, own, "ip", 2, ip, "port", 0, web, "ftpport", 0, ftp)) return false;
    Xml_node* i = Xr_add_empty(root, "unit_internet");
    if (!i || !Xml_add_children(i, 4, "addr", 0, own, "ip", 2, inet, "port", 0, web, "ftpport", 0, ftp)) return false;
  }
  const bool host = Db_getval(ethe_enable_host_network) == 1;
  for (int k = 1; k <= count; k++) {
    const int addr = Db_getval(syst_address_of_vqc74, k) & 0x7f;
    char name[Xml_text_max];
    site_text(name, syst_vqc74_names, addr + 1);   // the name stored for the address
    Xr_utf8(name);
    Xml_node* u = Xr_add_empty(root, "unit");
    if (!u) return false;
    if (host) {
      site_text(ip, ethe_peer_ipaddresses, k);
      if (!Xml_add_children(u, 5, "addr", 0, addr, "name", 2, name, "ip", 2, ip, "ftpport", 0,
                            int(site_int(ethe_peer_ftp_port, k)), "port", 0, int(site_int(ethe_peer_web_port, k))))
        return false;
    } else {
      own_ip(ip);
      if (!Xml_add_children(u, 5, "addr", 0, addr, "name", 2, name, "ip", 2, ip, "ftpport", 0, ftp, "port", 0, web))
        return false;
    }
  }
  for (int k = 1; k <= count; k++) {
    const int addr = Db_getval(syst_address_of_vqc74, k) & 0x7f;
    char name[Xml_text_max], peer[Xml_text_max];
    site_text(name, syst_vqc74_names, addr + 1);   // the name stored for the address
    Xr_utf8(name);
    site_text(peer, ethe_peer_internet_addresses, k);
    Xml_node* i = Xr_add_empty(root, "unit_internet");
    if (!i || !Xml_add_children(i, 2, "addr", 0, addr, "name", 2, name)) return false;
    bool ok;
    if (!usable_ip(peer)) ok = Xml_add_children(i, 3, "ip", 2, "0", "ftpport", 2, "0", "port", 2, "0");
    else if (host)
      ok = Xml_add_children(i, 3, "ip", 2, peer, "ftpport", 0, int(site_int(ethe_peer_ftp_port, k)), "port", 0,
                            int(site_int(ethe_peer_web_port, k)));
    else ok = Xml_add_children(i, 3, "ip", 2, inet, "port", 0, web, "ftpport", 0, ftp);
    if (!ok) return false;
  }
  return true;
}
}  // namespace

int read_units(Xml_node* root, Xml_slots*) {
  // The program folder: the running program's path up to its last separator.
  char path[sizeof Program_folder] = "";
  Port_program_path(path, sizeof path);
  char* cut = std::strrchr(path, '/');
  if (cut) *cut = '\0';
  std::snprintf(Program_folder, sizeof Program_folder, "%s", path);
  const char* start = Xml_upper.start_state_file ? Xml_upper.start_state_file() : "";
  const char* version = Xml_upper.loaded_db_version ? Xml_upper.loaded_db_version() : "";
  const bool failed = Xml_upper.state_load_failed && Xml_upper.state_load_failed();
  char store[Xml_text_max], unit[Xml_text_max], id1[Xml_text_max], id2[Xml_text_max];
  char file[Xml_text_max], desc[Xml_text_max], date[Xml_text_max], software[Xml_text_max], mac[Xml_text_max];
  Db_gets(store, syst_store_name);
  Db_gets(unit, syst_vqc74_name);
  Db_gets(id1, syst_store_id1);
  Db_gets(id2, syst_store_id2);
  Db_gets(file, syst_load_file_name);
  Db_gets(desc, syst_load_file_desc);
  Db_gets(date, syst_load_file_date);
  std::snprintf(software, sizeof software, "Windows_%s", this_compile_ver.text);
  Mac_address_text(mac, '-');
  if (!Xml_set_attrs(root, 1, "action", 2, "read_units")) return 0;
  if (failed ? !Xr_add_empty(root, "databasepath") : !Xml_add_children(root, 1, "databasepath", 2, start)) return 0;
  return Xml_add_children(root, 2, "localpath", 2, Program_folder, "dbversion", 2, version) &&
         Xml_add_children(root, 8, "total", 0, int(Db_getval(syst_num_of_vqc74s)), "store_name", 2, Xr_utf8(store),
                          "unit_name", 2, Xr_utf8(unit), "unit_addr", 0, Xr_own_unit(), "storeId1", 2, Xr_utf8(id1),
                          "storeId2", 2, Xr_utf8(id2), "memsize", 0, is_dram_64 ? 64 : 32, "dateformat", 0,
                          int(Db_getval(syst_mmiunits_date))) &&
         Xml_add_children(root, 8, "timeformat", 0, int(Db_getval(syst_mmiunits_time)), "tempunits", 0,
                          int(Db_getval(syst_mmiunits_temp)), "pressureunits", 0, int(Db_getval(syst_mmiunits_pres)),
                          "loadeddb", 2, Xr_utf8(file), "loadeddbdescription", 2, Xr_utf8(desc), "loadeddbtime", 2,
                          Xr_utf8(date), "software", 2, software, "macAddr", 2, mac) &&
         unit_elements(root);
}

// ---- read_store_schedule ----------------------------------------------------------------------------
namespace {
enum Dst_field { DF_SHORT_DAY, DF_LONG_DAY, DF_MONTH, DF_WEEK };
// Phrases of the weekday, month and week-of-month names (value 1 first).
constexpr uint16_t short_days[7] = {FPH_Mon, FPH_Tue, FPH_Wed, FPH_Thu, FPH_Fri, FPH_Sat, FPH_Sun};
constexpr uint16_t long_days[7] = {FPH_Monday, FPH_Tuesday, FPH_Wednesday, FPH_Thursday,
                                   FPH_Friday, FPH_Saturday, FPH_Sunday};
constexpr uint16_t months[12] = {FPH_Jan, FPH_Feb, FPH_Mar, FPH_Apr, FPH_May, FPH_Jun,
                                 FPH_Jul, FPH_Aug, FPH_Sep, FPH_Oct, FPH_Nov, FPH_Dec};
constexpr uint16_t weeks[5] = {FPH_First, FPH_Second, FPH_Third, FPH_Fourth, FPH_Last};
}  // namespace

char* Dst_field_phrase(char* out, int value, int field) {
  int phrase = 0;
  switch (field) {
    case DF_SHORT_DAY: phrase = value >= 1 && value <= 7 ? short_days[value - 1] : 0; break;
    case DF_LONG_DAY: phrase = value >= 1 && value <= 7 ? long_days[value - 1] : 0; break;
    case DF_MONTH: phrase = value >= 1 && value <= 11 ? months[value - 1] : months[11]; break;
    default: phrase = value >= 1 && value <= 5 ? weeks[value - 1] : 0; break;
  }
  if (phrase == 0) out[0] = '\0';
  else Xr_phrase(out, phrase);
  return out;
}

namespace {
// A stored time (hours x 100 + minutes) in layout 8: "hh:mm" and " AM"/" PM" unless 24-hour.
void layout8(char* out, int hhmm, int date_order, int flag24) {
  if (hhmm < 0 || hhmm > 2359) hhmm = 0;
  Clock_rec rec{0, uint8_t(hhmm % 100), uint8_t(hhmm / 100), 1, 1, 0, 1, 20};
  char t[FORMAT_DATE_TIME_MAX];
  Format_date_time(t, &rec, 8, date_order, flag24);
  std::snprintf(out, Xml_text_max, "%s", t);
}
}  // namespace

bool Xml_dst_fields(Xml_node* parent, int date_order, int flag24, bool start) {
  if (start && !Xml_add_children(parent, 1, "daylightsavings", 2, Db_getval(syst_dst_enable) ? "Active" : "Inactive"))
    return false;
  Xml_node* rule = Xr_add_empty(parent, start ? "spring" : "fall");
  if (!rule) return false;
  const int month = Db_getval(start ? syst_dst_sf_month : syst_dst_fb_month);
  const int week = Db_getval(start ? syst_dst_sf_week : syst_dst_fb_week);
  const int day = Db_getval(start ? syst_dst_sf_day : syst_dst_fb_day);
  const int time = Db_getval(start ? syst_dst_sf_time : syst_dst_fb_time);
  char m[Xml_text_max], w[Xml_text_max], d[Xml_text_max], t[Xml_text_max];
  layout8(t, time, date_order, flag24);
  return Xml_add_children(rule, 4, "month", 2, Dst_field_phrase(m, month, DF_MONTH), "week", 2,
                          Dst_field_phrase(w, week, DF_WEEK), "day", 2, Dst_field_phrase(d, day, DF_SHORT_DAY), "time", 2,
                          t) != nullptr;
}

int read_store_schedule(Xml_node* root, Xml_slots*) {
  // The reply form from the element's own time_format: 0 split 12-hour, 1 split 24-hour, any other
  // value (or none) the text form.
  const char* tf = Xml_get_attr(root, "time_format");
  int32_t form = 2;
  if (tf) Xval_parse_int(tf, &form);
  const int flag24 = form == 1 ? 1 : 0;
  const int order = form == 0 || form == 1 ? 5 : 4;
  char date[Xml_text_max], time[Xml_text_max], now[2 * Xml_text_max];
  Format_alarm_date(date, 0, Xml_date_format);
  Format_alarm_time(time, 0, Xml_time_format);
  std::snprintf(now, sizeof now, "%s %s", date, time);
  Xml_node* current = Xr_add_empty(root, "currenttime");
  if (!current ||
      !Xml_set_attrs(current, 2, "time", 2, now, "timezone", 0, int(Db_getval(syst_utc_time_zone_offset))) ||
      !Xml_dst_fields(current, order, flag24, true) || !Xml_dst_fields(current, order, flag24, false))
    return 0;
  Xml_node* days = Xr_add_empty(root, "days");
  if (!days || !Xml_set_attrs(days, 1, "count", 0, 7)) return 0;
  for (int i = 1; i <= 7; i++) {
    char name[Xml_text_max];
    Xml_node* day = Xr_add_empty(days, "day");
    if (!day || !Xml_set_attrs(day, 2, "value", 2, Dst_field_phrase(name, i, DF_LONG_DAY), "id", 0, i)) return 0;
    const int times[2] = {int(Db_getval(syst_building_hours_open, i)), int(Db_getval(syst_building_hours_closed, i))};
    const char* tags[2] = {"open", "close"};
    for (int k = 0; k < 2; k++) {
      const int hour = times[k] / 100, minute = times[k] % 100;
      char h[16], m[16];
      if (form == 0 || form == 1) {
        std::snprintf(h, sizeof h, "%02d", form == 0 && hour >= 13 ? hour - 12 : hour);
        std::snprintf(m, sizeof m, "%02d", minute);
        Xml_node* e = Xr_add_empty(day, tags[k]);
        if (!e) return 0;
        if (form == 0 ? !Xml_add_children(e, 3, "hour", 2, h, "minute", 2, m, "units", 2, hour >= 13 ? "PM" : "AM")
                      : !Xml_add_children(e, 2, "hour", 2, h, "minute", 2, m))
          return 0;
      } else {
        char t[Xml_text_max];
        layout8(t, times[k], order, 0);
        if (!Xml_add_children(day, 1, tags[k], 2, t)) return 0;
      }
    }
  }
  return 1;
}
