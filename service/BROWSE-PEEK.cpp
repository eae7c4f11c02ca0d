// The memory peek of the parameter browser (view 1): the program's named variables and the
// database image, each laid out in one 32-bit peek address space, and the peek settings the
// terminal's Browse and Watch pages edit (start address, value format, counts, the variable).
//
// Peek addresses: the database image sits at 0 (a stored parameter's address is its offset in the
// image, so parameter 1000's addresses can be looked at directly); the named variables follow one
// after the other from PEEK_VARS_BASE in table order, each once. Nothing else is readable, so a
// peek never reads outside the image or a variable the table names.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <type_traits>

#include "Database/AUDIT.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "Mmi/MMI-EXT.h"
#include "control/CONTROL.h"
#include "history/HISTORY.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-VARS.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"

int16_t bo_index = -1;
uint16_t bo_len;
uint16_t bo_dimstart[PEEK_MAX_VARS][3];
uint16_t bo_firstname, bo_finalname, bo_firstaddr, bo_finaladdr;
uint16_t bo_nextname[PEEK_MAX_VARS], bo_prevname[PEEK_MAX_VARS], bo_nextaddr[PEEK_MAX_VARS], bo_prevaddr[PEEK_MAX_VARS];

const Peek_format_rec Peek_format[PEEK_FORMATS] = {
    {"BYTE", 0, 1, 3},  {"CHAR", 0, 1, 1},   {"SBYTE", 0, 1, 4},  {"WORD", 1, 2, 5}, {"SWORD", 3, 2, 6},
    {"FLOAT2", 2, 2, 7}, {"FLOAT4", 2, 4, 12}, {"DWORD", 4, 4, 10}, {"INT", 4, 4, 11}, {"POINTER", 4, 4, 8}};

Peek_settings Peek;

namespace {
// One named variable: its storage, size in bytes and the shape it is shown in.
using Peek_var = Named_var;
static_assert(int(PF_BYTE) == VF_BYTE && int(PF_CHAR) == VF_CHAR && int(PF_SBYTE) == VF_SBYTE &&
              int(PF_WORD) == VF_WORD && int(PF_SWORD) == VF_SWORD && int(PF_FLOAT2) == VF_FLOAT2 &&
              int(PF_FLOAT4) == VF_FLOAT4 && int(PF_DWORD) == VF_DWORD && int(PF_INT) == VF_INT &&
              int(PF_POINTER) == VF_POINTER);

template <class V>
Peek_var Var(const char* name, V& v) {
  return Named_var_of(name, v);
}

// A variable of the operator interface, as it offers it (a name it does not offer shows nothing).
Peek_var Panel(const char* name) {
  const Named_var* v = Mmi_named_variable(name);
  return v ? *v : Peek_var{name, nullptr, 0, {1, 1, 1}, PF_BYTE, 0};
}

// The records in table order. A name that appears more than once is one variable: only its first
// record is linked into the name and address orders.
const Peek_var Vars[] = {
    Var("prof_name", prof_name),
    Var("bo_index", bo_index),
    Var("bo_len", bo_len),
    Var("bo_dimstart", bo_dimstart),
    Var("bo_firstname", bo_firstname),
    Var("bo_finalname", bo_finalname),
    Var("bo_firstaddr", bo_firstaddr),
    Var("bo_finaladdr", bo_finaladdr),
    Var("bo_prevname", bo_prevname),
    Var("bo_nextname", bo_nextname),
    Var("bo_prevaddr", bo_prevaddr),
    Var("bo_nextaddr", bo_nextaddr),
    Var("db_semaphore", db_semaphore),
    Var("unit_type", unit_type),
    Var("this_74_addr", this_74_addr),
    Var("this_unit_addr", this_unit_addr),
    Var("this_uconn", this_uconn),
    Var("this_74_connport", this_74_connport),
    Var("dbparm", dbparm),
    Var("ok_to_access_db", ok_to_access_db),
    Var("db_is_initialized", db_is_initialized),
    Var("this_compile_ver", this_compile_ver),
    Var("fdw_arcdata", fdw_arcdata),
    Var("fdw_archead", fdw_archead),
    Var("dbg_buff_ajbfre_new_bad", dbg_buff_ajbfre_new_bad),
    Var("dbg_buff_ajbfre_new_ok", dbg_buff_ajbfre_new_ok),
    Var("dbg_buff_get_buffer_bad", dbg_buff_get_buffer_bad),
    Var("dbg_buff_get_buffer_ok", dbg_buff_get_buffer_ok),
    Var("g_iLastRequestedOctl", g_iLastRequestedOctl),
    Var("g_iLastRequestedParm", g_iLastRequestedParm),
    Var("disabled_interrupt_level", disabled_interrupt_level),
    Var("alt_browse_pnum", alt_browse_pnum),
    Var("alt_browse_dim", alt_browse_dim),
    Panel("alt_watch_option"),
    Var("alt_watch_pnum", alt_watch_pnum),
    Var("alt_watch_dim", alt_watch_dim),
    Var("alt_browse_snum", alt_browse_snum),
    Var("alt_browse_snum_row", alt_browse_snum_row),
    Panel("current_evaporator"),
    Panel("pending_screen_moi"),
    Panel("bdpt_list_len"),
    Panel("evap_num"),
    Panel("grid_current"),
    Panel("grid_loc"),
    Panel("bkgdColorBootLogo"),
    Panel("keyboard_disabled"),
    Panel("amxshift_pressed"),
    Var("mmi_init_counter", mmi_init_counter),
    Panel("top_line_msg"),
    Panel("main_screen_moi"),
    Panel("current_screen_moi"),
    Var("current_screen", current_screen),
    Panel("main_screen_moi"),
    Panel("current_screen_moi"),
    Var("current_screen", current_screen),
    Panel("main_screen_moi"),
    Panel("current_screen_moi"),
    Var("current_screen", current_screen),
    Panel("dialog_screen"),
    Panel("dialog_offset"),
    Panel("dlg_save_location"),
    Panel("current_location"),
    Panel("pending_location"),
    Panel("edit_location"),
    Panel("refresh_mode"),
    Panel("extra_refresh"),
    Panel("text_artwork"),
    Panel("allow_page_down"),
    Panel("need_auth"),
    Panel("global_v_fld"),
    Panel("edit_mode"),
    Panel("cur_dim"),
    Panel("local_dim"),
    Panel("arrow_keys"),
    Panel("flds_per_page"),
    Panel("first_entry_into_page"),
    Panel("pending_system_time"),
    Panel("back_door_open"),
    Panel("draw_messagebox"),
    Panel("erase_messagebox"),
    Panel("disable_enter_functions"),
    Panel("edit_denied_phrase"),
    Panel("dynlist_tkn"),
    Panel("sublist_len"),
    Panel("sublist_val"),
    Var("audit_mode", audit_mode),
    Var("getting_audit_text", getting_audit_text),
    Var("reget_audit_val", reget_audit_val),
    Panel("audit_alt_fx"),
    Panel("audit_alt_pnum"),
    Panel("audit_alt_name"),
    Panel("auto_nav_up"),
    Var("mmicode_map", mmicode_map),
    Panel("scr_depth"),
    Panel("page_num"),
    Panel("page_offset"),
    Panel("put_screen_on_stack"),
    Panel("special_push_stack"),
    Panel("going_idle"),
    Var("out_of_range_pres", out_of_range_pres),
    Var("out_of_range_temp", out_of_range_temp),
    Var("g_bTimeChanged", g_bTimeChanged),
    Var("alts", alts),
    Var("prior_alts", prior_alts),
    Var("altf", altf),
    Var("alt_val", alt_val),
    Var("alt_digits", alt_digits),
    Var("alt_pgamt", alt_pgamt),
    Var("alt_ed", alt_ed),
    Var("alt_loc", alt_loc),
    Var("alt_view_len", alt_view_len),
    Var("alt_view_buf", alt_view_buf),
    Panel("key_pressed"),
    Panel("goto_location"),
    Panel("mmi_click_row"),
    Panel("mmi_click_col"),
    Var("system_bootup", system_bootup),
    Panel("mmi_cells"),
    Panel("total_pages"),
    {"(Dynamic RAM)", nullptr, 0, {32, 1024, 256}, PF_POINTER, 3},
    {"(Static RAM)", nullptr, 0, {1024, 256, 1}, PF_POINTER, 2},
    Var("memalloctimes", memalloctimes),
    Panel("lcd_video_buf"),
    Panel("bAmxStyle"),
    Var("next_queue_id", next_queue_id),
    Var("task_queue_len", task_queue_len),
    Var("task_stack_len", task_stack_len),
    Var("load_fname12", load_fname12),
    Var("szDbPath", szDbPath),
};
constexpr int VAR_COUNT = int(sizeof Vars / sizeof Vars[0]);
static_assert(VAR_COUNT < PEEK_MAX_VARS);

// Peek address of each record and the variable area's extent.
uint32_t var_addr[VAR_COUNT];
uint32_t vars_end = PEEK_VARS_BASE;
uint16_t var_size[VAR_COUNT][3];  // dimension sizes as shown (at most 9,999)
int stored[VAR_COUNT];            // records with storage, each variable once, by address
int stored_count;

// The database image's readable extent: its header field, at most the image area.
uint32_t Image_size() {
  const uint32_t n = Hdr_get32(HDR_IMAGE_SIZE);
  return std::min<uint32_t>(n, SRAM_SIZE);
}

int Name_cmp(const char* a, const char* b) { return strcasecmp(a, b); }

// Links record i into a doubly linked order after the last record that sorts before it.
template <class Less>
void Link(int i, uint16_t& first, uint16_t& final, uint16_t* next, uint16_t* prev, Less less) {
  const uint16_t none = bo_len;
  if (first == none) {
    first = final = uint16_t(i);
    next[i] = prev[i] = none;
    return;
  }
  uint16_t at = first, before = none;
  while (at != none && !less(i, at)) before = at, at = next[at];
  prev[i] = before;
  next[i] = at;
  if (before == none) first = uint16_t(i);
  else next[before] = uint16_t(i);
  if (at == none) final = uint16_t(i);
  else prev[at] = uint16_t(i);
}

bool Linked(int i) {
  return i == bo_firstname || bo_prevname[i] != bo_len;
}

void Apply_dims() {
  // The three count fields drive the view's groups, rows and columns.
  Browse_list_entry& e = Browse_list[1];
  e.ndims = 0;
  for (int f = 0; f < 3; ++f) {
    e.kind[f] = Peek.kind[f];
    if (Peek.kind[f]) e.ndims++;
    Browse_set_kind_count(BK_PKGRP + f, Peek.kind[f] ? Peek.count[f] : 1);
  }
  e.type = Peek.format;
  e.size = Peek_format[Peek.format].size;
  e.width = Peek_format[Peek.format].width;
}

void Mark_changed() {
  if (Peek.heading[0] && Peek.heading[0] != '*') {
    char marked[sizeof Peek.heading];
    Fit_format(marked, sizeof marked, "*%s", Peek.heading);
    std::memcpy(Peek.heading, marked, sizeof Peek.heading);
  }
}

void Set_index_both(int kind, int32_t v) {
  alt_browse_dim[kind] = v;
  alt_watch_dim[kind] = v;
}
}  // namespace

int Peek_var_count() { return bo_len; }
const char* Peek_var_name(int i) { return i >= 0 && i < VAR_COUNT ? Vars[i].name : ""; }
uint32_t Peek_var_address(int i) { return i >= 0 && i < VAR_COUNT ? var_addr[i] : 0; }

namespace {
uint32_t Sram_word_at(uint32_t at) {
  if (at > SRAM_SIZE - 4) return 0;
  return uint32_t(sram[at]) | uint32_t(sram[at + 1]) << 8 | uint32_t(sram[at + 2]) << 16 |
         uint32_t(sram[at + 3]) << 24;
}

bool Within(uint32_t addr, uint32_t start, uint64_t size) { return addr >= start && addr - start < size; }

// True when the image byte at addr holds part of a secret parameter's stored values (as the
// image's own map lays them out): a peek shows such bytes masked, like every other view.
bool Image_byte_secret(uint32_t addr) {
  static int secret[NUM_PARMS];
  static int secret_count = -1;
  if (secret_count < 0) {
    int n = 0;
    for (int p = 0; p < NUM_PARMS; ++p)
      if (Db_parm_is_secret(p)) secret[n++] = p;
    secret_count = n;
  }
  for (int k = 0; k < secret_count; ++k) {
    const int row = Db_row_of_pnum(Parm_defs[secret[k]].pnum);
    Db_row r;
    if (row < 0 || !Db_map_row(row, &r) || (r.is & IS_NOTSTORED)) continue;
    if (r.is & IS_EACHROW) {
      // Each allocated row's block, through the row pointers.
      for (uint32_t i = 0; i < r.dim[0]; ++i) {
        const uint32_t at = Sram_word_at(r.addr + 4 * i);
        if (at && Within(addr, at, uint64_t(r.esize) * r.dim[1])) return true;
      }
      continue;
    }
    if (Within(addr, r.addr, Db_row_footprint(row))) return true;
  }
  return false;
}
}  // namespace

bool Peek_byte(uint32_t addr, uint8_t& out, bool* secret = nullptr) {
  if (addr < PEEK_VARS_BASE) {
    if (addr >= Image_size()) return false;
    if (Image_byte_secret(addr)) {
      out = 0;
      if (secret) *secret = true;
      return true;
    }
    out = sram[addr];
    return true;
  }
  if (addr >= vars_end || !stored_count) return false;
  // The last variable placed at or below the address holds it (the area has no gaps).
  int lo = 0, hi = stored_count - 1, found = 0;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (var_addr[stored[mid]] <= addr) found = mid, lo = mid + 1;
    else hi = mid - 1;
  }
  const int i = stored[found];
  if (addr - var_addr[i] >= Vars[i].bytes) return false;
  out = static_cast<const uint8_t*>(Vars[i].at)[addr - var_addr[i]];
  return true;
}

bool Peek_in_range(uint32_t addr, uint32_t size) {
  if (size == 0) return false;
  if (addr > UINT32_MAX - (size - 1)) return false;
  uint8_t b;
  return Peek_byte(addr, b) && Peek_byte(addr + size - 1, b);
}

bool Peek_read(uint32_t addr, uint32_t size, uint8_t* out, bool* secret) {
  if (secret) *secret = false;
  for (uint32_t i = 0; i < size; ++i)
    if (!Peek_byte(addr + i, out[i], secret)) return false;
  return true;
}

void Init_browse_tables() {
  if (bo_index != -1) return;
  Browse_init_dims(alt_browse_dim);
  Browse_init_dims(alt_watch_dim);
  Browse_init_dims(Xml_browse_dims);
  // Lay the variables out: each distinct variable once, in table order.
  uint32_t at = PEEK_VARS_BASE;
  for (int i = 0; i < VAR_COUNT; ++i) {
    const Peek_var& v = Vars[i];
    for (int k = 0; k < 3; ++k) var_size[i][k] = uint16_t(std::min<int>(v.size[k], 9999));
    if (!v.at) {
      var_addr[i] = std::strcmp(v.name, "(Static RAM)") == 0 ? 0 : PEEK_VARS_BASE;
      continue;
    }
    int same = -1;
    for (int j = 0; j < i && same < 0; ++j)
      if (Vars[j].at == v.at) same = j;
    if (same >= 0) {
      var_addr[i] = var_addr[same];
      continue;
    }
    var_addr[i] = at;
    at += v.bytes;
    stored[stored_count++] = i;
  }
  vars_end = at;
  bo_len = uint16_t(VAR_COUNT);
  const uint16_t none = bo_len;
  bo_firstname = bo_finalname = bo_firstaddr = bo_finaladdr = none;
  for (int i = 0; i < PEEK_MAX_VARS; ++i) {
    bo_nextname[i] = bo_prevname[i] = bo_nextaddr[i] = bo_prevaddr[i] = none;
    bo_dimstart[i][0] = bo_dimstart[i][1] = bo_dimstart[i][2] = 1;
  }
  // Link record 0, then every record whose address no linked record has. The two whole areas are
  // always linked: they start where a variable or the image does, but name the whole area.
  for (int i = 0; i < VAR_COUNT; ++i) {
    bool taken = false;
    for (uint16_t j = bo_firstaddr; j != none && !taken && Vars[i].at; j = bo_nextaddr[j])
      taken = Vars[j].at && var_addr[j] == var_addr[i];
    if (taken) continue;
    Link(i, bo_firstname, bo_finalname, bo_nextname, bo_prevname,
         [](int a, int b) { return Name_cmp(Vars[a].name, Vars[b].name) < 0; });
    Link(i, bo_firstaddr, bo_finaladdr, bo_nextaddr, bo_prevaddr,
         [](int a, int b) { return var_addr[a] < var_addr[b]; });
  }
  bo_index = 0;  // set up; the selection below replaces it
  Browse_param_set_field(9, bo_firstname);
}

bool Browse_param_set_field(int field, int32_t value) {
  switch (field) {
    case 7:
      if (uint32_t(value) != Peek.start) {
        Peek.heading[0] = 0;
        Peek.start = uint32_t(value);
      }
      break;
    case 8: {
      if (value == -1) value = PEEK_FORMATS - 1;
      else if (value == PEEK_FORMATS) value = 0;
      else if (value < 0 || value >= PEEK_FORMATS) return false;
      if (value != Peek.format) {
        Mark_changed();
        Peek.format = uint8_t(value);
      }
      break;
    }
    case 9: {
      if (value == -1) value = VAR_COUNT - 1;
      else if (value == VAR_COUNT) value = 0;
      if (value < 0 || value >= VAR_COUNT || !Linked(value)) return false;
      const Peek_var& v = Vars[value];
      bo_index = int16_t(value);
      std::snprintf(Peek.heading, sizeof Peek.heading, "%s", v.name);
      Peek.start = var_addr[value];
      Peek.format = v.format;
      Peek.ndims = v.ndims;
      for (int f = 0; f < 3; ++f) {
        Peek.kind[f] = 0;
        Peek.count[f] = 1;
        Set_index_both(BK_PKGRP + f, 1);
      }
      // One dimension runs along the columns for text, along the rows otherwise; two along rows
      // and columns; three along all.
      int slots[3] = {-1, -1, -1};
      if (v.ndims == 1) slots[0] = v.format == PF_CHAR ? 2 : 1;
      else if (v.ndims == 2) slots[0] = 1, slots[1] = 2;
      else if (v.ndims == 3) slots[0] = 0, slots[1] = 1, slots[2] = 2;
      for (int d = 0; d < v.ndims; ++d) {
        const int f = slots[d];
        Peek.kind[f] = BK_PKGRP + f;
        Peek.count[f] = std::max<int>(var_size[value][d], 1);
        Set_index_both(BK_PKGRP + f, std::min<int>(bo_dimstart[value][d], Peek.count[f]));
      }
      break;
    }
    case 4: case 5: case 6: {
      if (value < 0 || value > 9999) return false;
      const int f = field - 4;
      const int now = Peek.kind[f] ? Peek.count[f] : 0;
      if (value == now) return true;
      Mark_changed();
      if (value == 0) {
        if (Peek.kind[f]) Peek.ndims--;
        Peek.kind[f] = 0;
        Peek.count[f] = 1;
      } else {
        if (!Peek.kind[f]) {
          Peek.kind[f] = BK_PKGRP + f;
          Peek.ndims++;
        }
        Peek.count[f] = uint16_t(value);
      }
      const int kind = BK_PKGRP + f;
      for (int32_t* dims : {alt_browse_dim, alt_watch_dim})
        if (dims[kind] > Peek.count[f]) dims[kind] = Peek.count[f];
      break;
    }
    default:
      return false;
  }
  Apply_dims();
  Setup_param_items();
  return true;
}

void Peek_remember_index(int field) {
  // Field 1..3 (groups, rows, columns): the shown variable keeps the index for its next selection.
  if (bo_index < 0 || !Peek.heading[0] || Peek.heading[0] == '*' || field < 1 || field > 3) return;
  const int f = field - 1;
  if (!Peek.kind[f]) return;
  // The variable's dimension d sits in field f as Browse_param_set_field placed it.
  int d = 0;
  for (int k = 0; k < f; ++k) d += Peek.kind[k] ? 1 : 0;
  int32_t* dims = alts <= 3 ? alt_browse_dim : alt_watch_dim;
  const int32_t v = dims[BK_PKGRP + f];
  bo_dimstart[bo_index][d] = uint16_t(v);
  Set_index_both(BK_PKGRP + f, v);
}

int Peek_step_variable(int key) {
  // Item 9's keys in name order; answers the record chosen, or -1 (nothing to do).
  const uint16_t none = bo_len;
  if (bo_index < 0) return -1;
  const int cur = bo_index;
  const bool raw = !Peek.heading[0] || Peek.heading[0] == '*';
  auto initial = [](int i) { return std::tolower(static_cast<unsigned char>(Vars[i].name[0])); };
  switch (key) {
    case 17: case 18: case 22: case 24: case 28: case 29:
      if (raw) return cur;
      if (key == 22 || key == 28) return bo_prevname[cur] != none ? bo_prevname[cur] : cur;
      if (key == 24 || key == 29) return bo_nextname[cur] != none ? bo_nextname[cur] : cur;
      if (key == 17) {
        // The last name of the previous initial letter.
        int i = cur;
        while (i != none && initial(i) == initial(cur)) i = bo_prevname[i];
        return i != none ? i : cur;
      } else {
        int i = cur;
        while (i != none && initial(i) == initial(cur)) i = bo_nextname[i];
        return i != none ? i : cur;
      }
    default: break;
  }
  if (std::isalpha(key) || key == '_') {
    const int want = std::tolower(key);
    for (uint16_t i = bo_firstname; i != none; i = bo_nextname[i])
      if (initial(i) == want) return i;
    return -1;
  }
  if (key >= '0' && key <= '9') {
    int steps = (key - '0') * VAR_COUNT / 10;
    uint16_t i = bo_firstname;
    while (steps-- > 0 && i != none && bo_nextname[i] != none) i = bo_nextname[i];
    return i;
  }
  return -1;
}

int Peek_variable_near(bool down) {
  // Key 17 (down): the variable at the highest address not above the start; key 18: the lowest not
  // below. The neighbour beyond when that is the variable already shown by name.
  const uint16_t none = bo_len;
  int found = -1;
  if (down) {
    for (uint16_t i = bo_firstaddr; i != none; i = bo_nextaddr[i])
      if (var_addr[i] <= Peek.start) found = i;
  } else {
    for (uint16_t i = bo_finaladdr; i != none; i = bo_prevaddr[i])
      if (var_addr[i] >= Peek.start) found = i;
  }
  if (found < 0) return -1;
  const bool shown = Peek.heading[0] && Peek.heading[0] != '*' && found == bo_index;
  if (shown) {
    const uint16_t beyond = down ? bo_prevaddr[found] : bo_nextaddr[found];
    return beyond != none ? beyond : found;
  }
  return found;
}
