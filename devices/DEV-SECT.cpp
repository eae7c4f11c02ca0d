// Description sections for alarms, controller alarms, the two I/O-function tables, the dynamic
// value lists and the device-specific entries.
#include <cstdio>
#include <cstring>

#include "devices/DEV-PRIV.h"
#include "kernel/KERN-TEXT.h"


// Parses tagged sections of comma-separated description text into the tables of one device slot.
// An install function finds its section, reads a count and then walks the fields with the cursor
// p, which every field reader moves on, checking table indexes before it stores. The result is 0
// when done or when there is nothing to install, and 128 when the text is refused; rows stored
// before a refusal stay in the slot. The device-specific entries are driven by the table kEntries,
// which serves both the installer and the later reading by Dev_specific_item.
int Install_alarm_info(int slot, const char* start, const char* end, int type) {
  Dev_install in;
  const int r = Dev_install_open(&in, type, start, end, dev_text_end, "<NO_ALARM_MOD>", "<ALARM_SECTION_START>",
                                 "<ALARM_SECTION_END>");
  if (r != 1) return r;
  // These names are references into the opened section, so moving p or raising n below changes the
  // record itself.
  auto& [sec, p, en, n] = in;
  Device_slot& s = dev_slots[slot];
  char f[64];
  if (n < 0 || n > DEV_ALARMS) {
    Dev_print("Bad alarm count (%s)!\n", sec.count_text);
    return 128;
  }
  // The expanded list: a marker inside the section followed by the total count row.
  int32_t total = -1;
  const char* resume = nullptr;
  const char* mk = Dev_find(p, en, "<ALARM_EXPANDED_SUPPORT>");
  // The section may come in two parts: n rows before the marker, and the others after the total
  // count row that follows it.
  if (mk) {
    char t[64];
    const char* q = Next_row(t, mk, en, 15);
    if (t[0]) {
      total = Dev_num(t);
      resume = q;
      // The total includes the n rows of the first part, so it can't be smaller than n.
      if (total < n || total > DEV_ALARMS) {
        Dev_print("Bad alarm count (%s)!\n", t);
        return 128;
      }
    }
  }
  // Only the base file sets the number of alarms; modification and user files change single alarms
  // and leave it alone.
  if (type == SECT_BASE) s.num_alarm = uint16_t(total >= 0 ? total : n);
  // The first part must stop at the marker, or a missing row would be read from the second part.
  const char* row_end = total >= 0 ? mk : en;
  for (int i = 0; i < n; ++i) {
    p = Next_row(f, p, row_end, 15);
    if (!f[0]) {
      Dev_print("Bad alarm entry (#%d)!\n", i + 1);
      return 128;
    }
    // The file counts alarms from 1 and the tables from 0. A field without a number gives -1 here
    // and is refused.
    int a = Dev_num(f) - 1;
    if (a < 0 || a >= DEV_ALARMS) {
      Dev_print("Bad alarm num (entry %d, num %s)!\n", i + 1, f);
      return 128;
    }
    p = Next_csv_field(f, p, row_end, 15);
    if (!f[0]) {
      Dev_print("Bad alarm %d entry!\n", a + 1);
      return 128;
    }
    uint8_t dis = uint8_t(Dev_num(f));
    // Bit 0 of the device's own flags locks the alarm against the user file: with device flags 1
    // or 3 the user's value is ignored, with 0 or 2 it is stored. The device flags therefore have
    // to be installed before the user file.
    if (type != SECT_USER) s.dev.alarm_dis[a] = dis;
    else if (!(s.dev.alarm_dis[a] & 1)) s.user.alarm_dis[a] = dis;
    char* dest = type == SECT_USER ? s.user.alarm_text[a] : s.dev.alarm_text[a];
    p = Lang_text_field(dest, p, row_end, 30, type != SECT_USER, "Alarm", a + 1);
    if (!p) return 128;
    // After the last row of the first part the loop carries on in the second. With n 100 and total
    // 130, the row at i 99 raises n to 130 and moves p behind the total count row. Clearing resume
    // keeps this from happening twice.
    if (total >= 0 && i + 1 == n && resume) {
      n = total;
      p = resume;
      row_end = en;
      resume = nullptr;
    }
  }
  s.alarm_installed = 1;
  return 0;
}

// Fills the pair alarm_cid and alarm_vid for each listed alarm. Other file types are accepted
// without effect, whereas the I/O-function installers refuse them.
int Install_vqc_alarm_info(int slot, const char* start, const char* /*end*/, int type) {
  if (type != SECT_BASE) return 0;
  static const char* const kStart = "<ALARM_SECTION_VQC_START>";
  Dev_section sec;
  int32_t n = 0;
  // Reporting is switched off because a missing section is no error here; only an empty count
  // field gets a message, printed below.
  int open = Dev_open_section(&sec, start, dev_text_end, kStart, "<ALARM_SECTION_VQC_END>", &n, 0);
  if (open == 0) return 0;  // the section is optional
  if (open < 0) {
    Dev_print("Bad %s!\n", kStart);
    return 128;
  }
  Device_slot& s = dev_slots[slot];
  const char* en = sec.end;
  const char* p = sec.row;
  char f[64];
  if (n < 0 || n > DEV_ALARMS) {
    Dev_print("Bad %s count (%s)!\n", kStart, sec.count_text);
    return 128;
  }
  for (int i = 0; i < n; ++i) {
    p = Next_row(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad vqc alarm entry (#%d)!\n", i + 1);
      return 128;
    }
    int a = Dev_num(f) - 1;
    if (a < 0 || a >= DEV_ALARMS) {
      Dev_print("Bad vqc alarm # (entry %d, # %s)!\n", i + 1, f);
      return 128;
    }
    char c[64], v[64];
    p = Next_csv_field(c, p, en, 15);
    p = Next_csv_field(v, p, en, 15);
    if (!c[0] || !v[0]) {
      Dev_print("Bad vqc alarm %d entry!\n", a + 1);
      return 128;
    }
    // Only the low byte of each number is kept: 300 is stored as 44.
    s.alarm_cid[a] = uint16_t(Dev_num(c) & 0xFF);
    s.alarm_vid[a] = uint16_t(Dev_num(v) & 0xFF);
  }
  s.vqc_alarm_installed = 1;
  // This section also marks the alarms as installed, even if it lists none.
  s.alarm_installed = 1;
  return 0;
}

// Assigns an offset parameter to each listed parameter. Rows may come in any order, as each one
// names its target; if a parameter is listed twice, the later row wins, and parameters not listed
// keep what they had.
int Install_sp_io_func1_info(int slot, const char* start, const char* end, int type) {
  if (type != SECT_BASE) {
    Dev_print("Bad Install_sp_io_func1_info!\n");
    return 128;
  }
  Dev_section sec;
  int32_t n = 0;
  int open = Dev_open_section(&sec, start, end, "<SP_IO_FUNC1_SECTION_START>", "<SP_IO_FUNC1_SECTION_END>", &n, 0);
  if (open == 0) return 0;
  if (open < 0) {
    Dev_print("Bad sp io func1 offset!\n");
    return 128;
  }
  Device_slot& s = dev_slots[slot];
  const char* en = sec.end;
  const char* p = sec.row;
  char f[64];
  if (n < 0 || n > DEV_PARMS) {
    Dev_print("Bad sp io func1 offset (%s)!\n", sec.count_text);
    return 128;
  }
  for (int i = 0; i < n; ++i) {
    p = Next_row(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad sp io func1 entry (#%d)!\n", i + 1);
      return 128;
    }
    // The number indexes offset_parm from 1, so 0 must be refused as well as anything above
    // DEV_PARMS.
    int rp = Parse_parm_number(f);
    if (rp < 1 || rp > DEV_PARMS) {
      Dev_print("Bad sp io func1 pnum %s (entry #%d)!\n", f, i + 1);
      return 128;
    }
    p = Next_csv_field(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad sp io func1 %d offset param!\n", rp);
      return 128;
    }
    s.offset_parm[rp - 1] = uint16_t(Parse_parm_number(f));
  }
  // This counts the rows read, so a parameter listed twice counts twice.
  s.sp_io_func1_entries = uint32_t(n);
  return 0;
}

// Reads a single row without a count row before it: source parameter, destination parameter, item
// count, then the items.
int Install_sp_io_func2_info(int slot, const char* start, const char* end, int type) {
  if (type != SECT_BASE) {
    Dev_print("Bad Install_sp_io_func2_info!\n");
    return 128;
  }
  Device_slot& s = dev_slots[slot];
  const char* st = Dev_find(start, end, "<SP_IO_FUNC2_SECTION_START>");
  const char* en = st ? Dev_find(st, end, "<SP_IO_FUNC2_SECTION_END>") : nullptr;
  if (!st || !en) {
    // A base file without the section switches the function off, so a setting from an earlier
    // installation does not live on.
    s.sp_io_func2_installed = 0;
    return 0;
  }
  char f[64];
  const char* p = Next_row(f, st, en, 15);
  if (!f[0]) {
    Dev_print("Bad sp io func2 source index!\n");
    return 128;
  }
  s.bool_source = uint16_t(Parse_parm_number(f));
  p = Next_csv_field(f, p, en, 15);
  if (!f[0]) {
    Dev_print("Bad sp io func2 dest index!\n");
    return 128;
  }
  s.bool_dest = uint16_t(Parse_parm_number(f));
  p = Next_csv_field(f, p, en, 15);
  if (!f[0]) {
    Dev_print("Bad sp io func2 item count!\n");
    return 128;
  }
  int32_t k = Dev_num(f);
  // The booleanize entry holds 10 items: a larger count is refused.
  if (k < 0 || k > DEV_BOOL_ITEMS) {
    Dev_print("Bad sp io func2 item count (%s)!\n", f);
    return 128;
  }
  s.bool_count = uint8_t(k);
  for (int i = 0; i < k; ++i) {
    p = Next_csv_field(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad sp io func2 entry (#%d)!\n", i + 1);
      return 128;
    }
    s.bool_items[i] = uint8_t(Dev_num(f));
  }
  // Set only after the last item was read. A refusal halfway leaves the flag as it was, although
  // source, destination and count may already be new.
  s.sp_io_func2_installed = 1;
  return 0;
}

// A row holds the list number, language, name, item count and then pairs of text and value. The
// same list can appear in several rows, one for each language.
int Install_dynlist_info(int slot, const char* start, const char* end, int type) {
  Dev_install in;
  const int r = Dev_install_open(&in, type, start, end, dev_text_end, "<NO_DYNLIST_MOD>", "<DYN_LIST_START>",
                                 "<DYN_LIST_END>");
  if (r != 1) return r;
  auto& [sec, p, en, count] = in;
  Device_slot& s = dev_slots[slot];
  char f[64];
  if (count < 0 || count > 1050) {
    Dev_print("Bad number of dynlists (%s)!\n", sec.count_text);
    return 128;
  }
  // num_lists is the number of rows, while list_count becomes the highest list number seen: rows
  // for lists 1, 1 and 2 give 3 and 2.
  s.num_lists = uint16_t(count);
  s.list_count = 0;
  for (int row = 1; row <= count; ++row) {
    p = Next_row(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad dynlist entry (#%d)!\n", row);
      return 128;
    }
    int L = Dev_num(f) - 1;
    char lf[64];
    p = Next_csv_field(lf, p, en, 15);
    if (!lf[0]) {
      Dev_print("Bad dynlist (entry #%d, list %d)!\n", row, L + 1);
      return 128;
    }
    // Translates the language digit of the file into the program's language index: 0 to 3 and 5
    // stay the same, while 4 becomes 6 and 6 becomes 4.
    static constexpr int kOrder[7] = {0, 1, 2, 3, 6, 5, 4};
    int lang = LANG_NONE;
    // The language is given either as a number or as a one-letter code; a longer word that starts
    // with no digit stays LANG_NONE.
    if (lf[0] >= '0' && lf[0] <= '9') {
      int n = Dev_num(lf);
      lang = n >= 0 && n <= 6 ? kOrder[n] : LANG_NONE;
    } else if (!lf[1]) {
      lang = Language_index_of_code(lf[0]);
    }
    if (L < 0 || L >= DEV_LISTS || lang > 14) {
      Dev_print("Bad dynlist %d: lng=%s ent=%d!\n", L + 1, lf, row);
      return 128;
    }
    char name[40];
    p = Next_csv_field(name, p, en, 32);
    // The test is for the comma after the name and not for the name itself, so an empty name
    // passes.
    if (!p || p >= en || *p != ',') {
      Dev_print("Bad dynlist name (lst=%d %s)!\n", L + 1, lang_info[lang].short_name);
      return 128;
    }
    Dev_list& dl = s.dev.list[L];
    if (lang == 0) {
      // Language 0 supplies the list's name. One that is shorter than 2 characters is replaced by
      // a numbered one, such as "List 4" for L 3.
      int len = int(std::strlen(name));
      if (len >= 2 && len <= 32) Copy_text(dl.name, name, 32);
      else std::snprintf(dl.name, sizeof dl.name, "List %d", L + 1);
    }
    if (L + 1 > s.list_count) s.list_count = uint8_t(L + 1);
    p = Next_csv_field(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad dynlist item-count (lst=%d %s)!\n", L + 1, lang_info[lang].short_name);
      return 128;
    }
    int32_t items = Dev_num(f);
    // A list holds 101 items: a larger count is refused.
    if (items < 0 || items > DEV_LIST_ITEMS) {
      Dev_print("Bad dynlist item-count (lst=%d %s: %s)!\n", L + 1, lang_info[lang].short_name, f);
      return 128;
    }
    dl.count = uint8_t(items);
    // Language 0 is stored as the fallback and the selected language on top of it, so of two such
    // rows the later one wins. A user file stores only the selected language.
    const bool store = (lang == 0 && type != SECT_USER) || lang == dev_language;
    Dev_list& target = type == SECT_USER ? s.user.list[L] : dl;
    // Items of a language that isn't stored are still read, both to check them and to keep p in
    // step with the row.
    for (int j = 0; j < items; ++j) {
      char t[40];
      p = Next_csv_field(t, p, en, 20);
      if (!p || p >= en || *p != ',') {
        Dev_print("Bad dynlist txt (lst=%d %s itm=%d)!\n", L + 1, lang_info[lang].short_name, j + 1);
        return 128;
      }
      p = Next_csv_field(f, p, en, 15);
      if (!f[0]) {
        Dev_print("Bad dynlist value (lst=%d %s itm=%d)!\n", L + 1, lang_info[lang].short_name, j + 1);
        return 128;
      }
      if (store) {
        // An empty text leaves the text already in the table, while the value is replaced in any
        // case. A translation can so leave out single texts.
        if (t[0]) Copy_text(target.text[j], t, 20);
        target.value[j] = Dev_num(f);
      }
    }
    // The user copy needs its own count, since the one above went to the device's list.
    if (type == SECT_USER) s.user.list[L].count = dl.count;
  }
  return 0;
}

// ---- Device-specific entries -----------------------------------------------------------------
const char* Dev_read_list(int kind, void* dest, int c, int m, const char* pos, const char* end, int* out_read,
                          int clear) {
  // With the limit at 255 the number of elements read fits the count byte in which callers store
  // it.
  if (m > 0xFF) m = 0xFF;
  bool overflow = c > m;
  if (overflow) c = m;
  int n = 0;
  const char* p = pos;
  while (n < c && p) {
    char w[20] = "";
    const char* q = Get_word(w, p, end, 15);
    // When the words run out, the answer is nullptr; the elements read so far stay and are counted
    // in out_read.
    if (!q) {
      p = nullptr;
      break;
    }
    // Words of kind 2 go through Parse_parm_number, the others are plain decimals. Kind 0 then
    // keeps the low 8 bits and the other kinds the low 16.
    int32_t v = kind == 2 ? Parse_parm_number(w) : Dev_num(w);
    if (kind == 0) static_cast<uint8_t*>(dest)[n] = uint8_t(v);
    else static_cast<uint16_t*>(dest)[n] = uint16_t(v);
    ++n;
    p = q;
  }
  // Surplus words are skipped to the end of the line, so that the caller finds the next tag there.
  // With c 60 and m 50, 50 words are stored and 10 are passed over.
  if (overflow && p) {
    while (p < end && *p && *p != '\n') ++p;
    if (p < end && *p == '\n') ++p;
  }
  // Clearing the tail makes a shorter list replace a longer one completely: with m 8 and 3 words
  // read, elements 3 to 7 become 0.
  if (clear)
    for (int i = n; i < m; ++i) {
      if (kind == 0) static_cast<uint8_t*>(dest)[i] = 0;
      else static_cast<uint16_t*>(dest)[i] = 0;
    }
  if (out_read) *out_read = n;
  return p;
}

namespace {
// The kind decides how the value is parsed and how wide it is stored: K_P and the 16-bit kinds
// take two bytes, the 8-bit kinds one. K_SPECIAL entries are told apart by number in the
// installer.
enum Kind : uint8_t { K_P, K_N16, K_N8, K_LIST_P, K_LIST_N16, K_LIST_N8, K_SPECIAL };
// Ties the number in a tag to a place in Device_slot, given as a byte offset, so that one piece of
// code can store fields of any name.
struct Entry {
  int number;
  Kind kind;
  int max;  // list maximum
  size_t offset;       // of the value (or list) in the slot
  size_t count_offset; // of the count byte (lists whose count is stored), or SIZE_MAX
};
#define SO(f) offsetof(Device_slot, f)
// Fields of the nested sp record need both offsets added, as the table counts from the start of
// the slot.
#define SP(f) (offsetof(Device_slot, sp) + offsetof(Dev_special, f))
// The largest size_t can't be a real offset, so it marks entries without a count byte.
constexpr size_t NONE = size_t(-1);
// Several numbers may lead to the same field: 14, 300 and 400 all write shared[0], and the last
// one read wins. An entry's kind must match the width of its field, because the offsets carry no
// type.
const Entry kEntries[] = {
    {0, K_P, 0, SO(main_switch), NONE},
    {1, K_LIST_P, 50, SO(poll_index), NONE},
    {2, K_LIST_N16, 30, SO(fex_alm_list), SO(fex_alm_count)},
    {3, K_LIST_P, 48, SO(summ_set_list), SO(summ_set_count)},
    {4, K_LIST_P, 48, SO(summ_msr_list), SO(summ_msr_count)},
    {5, K_LIST_P, 8, SO(oi_bdpt), SO(oi_count)},
    {6, K_LIST_P, 8, SO(si_bdpt), SO(si_count)},
    {7, K_LIST_P, 8, SO(ro_bdpt), SO(ro_count)},
    {8, K_LIST_P, 4, SO(vo_bdpt), SO(vo_count)},
    {9, K_LIST_N16, 50, SO(poll_period), NONE},
    {10, K_SPECIAL, 50, SO(poll_priority), NONE},
    {11, K_N8, 0, SO(service_pin), NONE},
    {12, K_P, 0, SO(tqc_heartbeat), NONE},
    {14, K_P, 0, SP(shared[0]), NONE},
    {15, K_P, 0, SP(shared[1]), NONE},
    {16, K_P, 0, SP(shared[2]), NONE},
    {101, K_SPECIAL, 0, SP(shared[3]), NONE},
    {102, K_P, 0, SP(shared[4]), NONE},
    {103, K_SPECIAL, 101, SP(status_mlc_codes), SP(num_status_codes)},
    {104, K_N8, 0, SP(status_list), NONE},
    {105, K_P, 0, SP(case_temp[0]), NONE}, {106, K_P, 0, SP(case_temp[1]), NONE},
    {107, K_P, 0, SP(case_temp[2]), NONE}, {108, K_P, 0, SP(case_temp[3]), NONE},
    {109, K_P, 0, SP(case_status[0]), NONE}, {110, K_P, 0, SP(case_status[1]), NONE},
    {111, K_P, 0, SP(case_status[2]), NONE}, {112, K_P, 0, SP(case_status[3]), NONE},
    {113, K_P, 0, SP(case_cutin[0]), NONE}, {114, K_P, 0, SP(case_cutin[1]), NONE},
    {115, K_P, 0, SP(case_cutin[2]), NONE}, {116, K_P, 0, SP(case_cutin[3]), NONE},
    {117, K_P, 0, SP(case_cutout[0]), NONE}, {118, K_P, 0, SP(case_cutout[1]), NONE},
    {119, K_P, 0, SP(case_cutout[2]), NONE}, {120, K_P, 0, SP(case_cutout[3]), NONE},
    {121, K_P, 0, SP(defrost_off), NONE},
    {122, K_P, 0, SP(dewpoint), NONE},
    {125, K_LIST_N16, 30, SP(fex_case_alm_list[0]), SP(fex_case_alm_count[0])},
    {126, K_LIST_N16, 30, SP(fex_case_alm_list[1]), SP(fex_case_alm_count[1])},
    {127, K_LIST_N16, 30, SP(fex_case_alm_list[2]), SP(fex_case_alm_count[2])},
    {128, K_LIST_N16, 30, SP(fex_case_alm_list[3]), SP(fex_case_alm_count[3])},
    {129, K_SPECIAL, 8, SP(fex_temp_alm_hi[0]), SP(fex_temp_hi_count[0])},
    {130, K_SPECIAL, 8, SP(fex_temp_alm_hi[1]), SP(fex_temp_hi_count[1])},
    {131, K_SPECIAL, 8, SP(fex_temp_alm_hi[2]), SP(fex_temp_hi_count[2])},
    {132, K_SPECIAL, 8, SP(fex_temp_alm_hi[3]), SP(fex_temp_hi_count[3])},
    {133, K_SPECIAL, 8, SP(fex_temp_alm_lo[0]), SP(fex_temp_lo_count[0])},
    {134, K_SPECIAL, 8, SP(fex_temp_alm_lo[1]), SP(fex_temp_lo_count[1])},
    {135, K_SPECIAL, 8, SP(fex_temp_alm_lo[2]), SP(fex_temp_lo_count[2])},
    {136, K_SPECIAL, 8, SP(fex_temp_alm_lo[3]), SP(fex_temp_lo_count[3])},
    {137, K_P, 0, SP(defrost), NONE},
    {138, K_P, 0, SP(nightsb), NONE},
    {139, K_P, 0, SP(shutdown), NONE},
    {140, K_P, 0, SP(light), NONE},
    {141, K_P, 0, SP(defrost_relays), NONE},
    {142, K_P, 0, SP(defrost_start), NONE},
    {143, K_P, 0, SP(defrost_hold), NONE},
    {144, K_P, 0, SP(status_nsb), NONE}, {145, K_P, 0, SP(status_fan), NONE},
    {146, K_P, 0, SP(status_ash), NONE}, {147, K_P, 0, SP(status_light), NONE},
    {148, K_P, 0, SP(status_door), NONE},
    {149, K_P, 0, SP(max_defrost[0]), NONE}, {150, K_P, 0, SP(max_defrost[1]), NONE},
    {151, K_P, 0, SP(max_defrost[2]), NONE}, {152, K_P, 0, SP(max_defrost[3]), NONE},
    {153, K_P, 0, SP(case_setpoint[0]), NONE}, {154, K_P, 0, SP(case_setpoint[1]), NONE},
    {155, K_P, 0, SP(case_setpoint[2]), NONE}, {156, K_P, 0, SP(case_setpoint[3]), NONE},
    {157, K_P, 0, SP(case_diff[0]), NONE}, {158, K_P, 0, SP(case_diff[1]), NONE},
    {159, K_P, 0, SP(case_diff[2]), NONE}, {160, K_P, 0, SP(case_diff[3]), NONE},
    {161, K_P, 0, SP(mlc_reg_status[0]), NONE}, {162, K_P, 0, SP(mlc_reg_status[1]), NONE},
    {163, K_P, 0, SP(mlc_reg_status[2]), NONE}, {164, K_P, 0, SP(mlc_reg_status[3]), NONE},
    {165, K_P, 0, SP(clean_ctrl), NONE},
    {166, K_P, 0, SP(clean_mode), NONE},
    {167, K_N8, 0, SP(regulator_list), NONE},
    {168, K_N8, 0, SP(mlc_target_type), NONE},
    {169, K_SPECIAL, 0, SP(eev_parm), NONE},
    {170, K_P, 0, SP(demand_defrost), NONE},
    {171, K_N8, 0, SP(wr_target_type), NONE},
    {172, K_N8, 0, SP(alm_set_type), NONE},
    {173, K_LIST_P, 5, SP(demresp_cancel_list), SP(demresp_cancel_count)},
    {300, K_P, 0, SP(shared[0]), NONE}, {301, K_P, 0, SP(shared[1]), NONE},
    {302, K_P, 0, SP(shared[2]), NONE}, {303, K_P, 0, SP(shared[3]), NONE},
    {304, K_P, 0, SP(shared[5]), NONE}, {305, K_P, 0, SP(pack_rest[0]), NONE},
    {306, K_P, 0, SP(pack_rest[1]), NONE}, {307, K_P, 0, SP(pack_rest[2]), NONE},
    {308, K_P, 0, SP(pack_rest[3]), NONE}, {309, K_P, 0, SP(pack_rest[4]), NONE},
    {310, K_P, 0, SP(shared[4]), NONE},
    {311, K_N8, 0, SP(setpoint_type), NONE},
    {312, K_P, 0, SP(pack_rest[5]), NONE},
    {400, K_P, 0, SP(shared[0]), NONE}, {401, K_P, 0, SP(shared[1]), NONE},
    {402, K_P, 0, SP(shared[2]), NONE}, {403, K_P, 0, SP(shared[3]), NONE},
    {404, K_P, 0, SP(shared[5]), NONE}, {405, K_P, 0, SP(shared[4]), NONE},
    {406, K_P, 0, SP(hvac_rest[0]), NONE}, {407, K_P, 0, SP(hvac_rest[1]), NONE},
    {408, K_P, 0, SP(hvac_rest[2]), NONE}, {409, K_P, 0, SP(hvac_rest[3]), NONE},
    {500, K_P, 0, SP(drive[0]), NONE}, {501, K_P, 0, SP(drive[1]), NONE},
    {502, K_P, 0, SP(drive[2]), NONE}, {503, K_P, 0, SP(drive[3]), NONE},
    {504, K_P, 0, SP(drive[4]), NONE}, {505, K_P, 0, SP(drive[5]), NONE},
    {506, K_P, 0, SP(drive[6]), NONE}, {507, K_P, 0, SP(drive[7]), NONE},
    {508, K_P, 0, SP(drive[8]), NONE}, {509, K_P, 0, SP(drive[9]), NONE},
    {510, K_P, 0, SP(drive[10]), NONE}, {511, K_P, 0, SP(drive[11]), NONE},
    {1000, K_N16, 0, SO(num_parm), NONE},
    {1001, K_N16, 0, SO(num_alarm), NONE},
    {1002, K_N16, 0, SO(num_group), NONE},
};
#undef SO
#undef SP

// Answers nullptr for a number not in the table, which includes the -1 that the installer uses for
// an unreadable tag.
const Entry* Find_entry(int number) {
  for (const Entry& e : kEntries)
    if (e.number == number) return &e;
  return nullptr;
}

uint8_t* Sect_at(Device_slot& s, size_t off) { return reinterpret_cast<uint8_t*>(&s) + off; }
// Copying bytes avoids any demand on the alignment of the offset.
void Sect_put16(Device_slot& s, size_t off, uint16_t v) { std::memcpy(Sect_at(s, off), &v, 2); }
}  // namespace

// The reading side of kEntries. A bad slot, an unknown item and a position out of range all read
// as 0, the same as a stored zero.
int Dev_specific_item(int slot, int item, int pos) {
  if (slot < 0 || slot >= DEV_SLOTS || pos < 0) return 0;
  const Entry* e = Find_entry(item);
  if (!e) return 0;
  // Special entries are lists only when they have a maximum; 101 and 169 have 0 and hold a single
  // value.
  const bool list = e->kind == K_LIST_P || e->kind == K_LIST_N16 || e->kind == K_LIST_N8 ||
                    (e->kind == K_SPECIAL && e->max > 0);
  // The limit is the table's maximum and not the stored count, so a caller has to watch the count
  // itself.
  if (pos >= (list ? e->max : 1)) return 0;
  Device_slot& s = dev_slots[slot];
  // Byte entries: the 8-bit kinds, the status-code list and the poll priorities.
  if (e->kind == K_N8 || e->kind == K_LIST_N8 || item == 103 || item == 10) return *Sect_at(s, e->offset + size_t(pos));
  uint16_t v;
  // Elements are two bytes wide: position 3 lies 6 bytes after the entry's offset.
  std::memcpy(&v, Sect_at(s, e->offset + 2 * size_t(pos)), 2);
  return v;
}

// Walks pairs of tag and value until the end tag. The value is a single number or, for lists, the
// count of the words that follow. User files can't carry this section.
int Install_device_specific_info(int slot, const char* start, const char* end, int type) {
  if (type == SECT_USER) {
    Dev_print("Bad Install_device_specific_info!\n");
    return 128;
  }
  if (type == SECT_MOD && Dev_find(start, end, "<NO_DEVICE_SPECIFIC_MOD>")) return 0;
  static const char* const kStart = "<DEVICE_SPECIFIC_START>";
  static const char* const kEnd = "<DEVICE_SPECIFIC_END>";
  if (!start || !end) {
    Dev_print("Bad Install_device_specific_info!\n");
    return 128;
  }
  const char* st = Dev_find(start, dev_text_end, kStart);
  if (!st) {
    Dev_print("Bad %s!\n", kStart);
    return 128;
  }
  const char* en = Dev_find(st, dev_text_end, kEnd);
  if (!en) {
    Dev_print("Bad %s!\n", kEnd);
    return 128;
  }
  Device_slot& s = dev_slots[slot];
  // Only a modification clears list tails, since it overlays lists that the base file may have
  // filled further.
  const int clear = type == SECT_MOD;
  const char* p = st + std::strlen(kStart);
  while (p && p < en) {
    char tag[48] = "";
    const char* q = Get_word(tag, p, en, 40);
    if (!q) break;  // no tag before the end tag, or a tag longer than 40 characters
    p = q;
    int number = -1;
    // A tag is '<' and exactly four digits, whatever follows them: "<0103" gives entry 103.
    // Anything else leaves -1.
    if (tag[0] == '<' && std::strlen(tag) >= 5) {
      char digits[5] = {tag[1], tag[2], tag[3], tag[4], 0};
      bool ok = true;
      for (int i = 0; i < 4; ++i) ok = ok && digits[i] >= '0' && digits[i] <= '9';
      if (ok) number = Dev_num(digits);
    }
    char w[20] = "";
    // The first value is read before the entry is looked up, so an unknown tag and its value are
    // passed over together.
    q = Get_word(w, p, en, 15);
    if (!q) break;  // a tag without its value ends the section
    p = q;
    const Entry* e = Find_entry(number);
    if (!e) continue;  // unknown entry: skipped with its first value
    int32_t v = Dev_num(w);
    int read = 0;
    switch (e->kind) {
      case K_P: Sect_put16(s, e->offset, uint16_t(Parse_parm_number(w))); break;
      case K_N16: Sect_put16(s, e->offset, uint16_t(v)); break;
      case K_N8: *Sect_at(s, e->offset) = uint8_t(v); break;
      case K_LIST_P:
      case K_LIST_N16:
        p = Dev_read_list(e->kind == K_LIST_P ? 2 : 1, Sect_at(s, e->offset), v < 0 ? 0 : v, e->max, p, en, &read, clear);
        // The stored count is the number of words really read, which is lower than the count in
        // the file when the list was cut short or too long.
        if (e->count_offset != NONE) *Sect_at(s, e->count_offset) = uint8_t(read);
        break;
      case K_LIST_N8:
        p = Dev_read_list(0, Sect_at(s, e->offset), v < 0 ? 0 : v, e->max, p, en, &read, clear);
        if (e->count_offset != NONE) *Sect_at(s, e->count_offset) = uint8_t(read);
        break;
      case K_SPECIAL:
        if (number == 101) {
          Sect_put16(s, e->offset, uint16_t(v > 4 ? 4 : v));
        } else if (number == 103) {
          s.sp.num_status_codes = uint8_t(v);
          p = Dev_read_list(0, s.sp.status_mlc_codes, v < 0 ? 0 : v, 101, p, en, &read, clear);
        } else if (number == 10) {
          int c = v < 0 ? 0 : v;
          // Priorities belong to the poll list, so the list must already reach to its element c -
          // 1. For 12 priorities poll_index[11] must be set, which means that entry 1 has to come
          // before entry 10. Otherwise the rest of the line is skipped.
          if (c != 0 && (c > 50 || s.poll_index[c - 1] == 0)) {
            while (p && p < en && *p && *p != '\n') ++p;
            c = 0;
          }
          // With c 0 nothing is read, but in a modification the call still clears all 50
          // priorities.
          p = Dev_read_list(0, s.poll_priority, c, 50, p, en, &read, clear);
        } else if (number >= 129 && number <= 136) {
          uint16_t* list = reinterpret_cast<uint16_t*>(Sect_at(s, e->offset));
          p = Dev_read_list(1, list, v < 0 ? 0 : v, 8, p, en, &read, clear);
          *Sect_at(s, e->count_offset) = uint8_t(read);
          // The first two elements stay as read; from the third on they are file parameter numbers
          // and are mapped. With 4 words read, elements 2 and 3 change. A number above DEV_FPN_MAX
          // takes entry 0 of the map.
          for (int i = 2; i < read; ++i) list[i] = list[i] > DEV_FPN_MAX ? dev_fpn_map[0] : dev_fpn_map[list[i]];
        } else if (number == 169) {
          s.sp.eev_parm = uint16_t(Parse_parm_number(w));
          // An optional plain number follows on the same line.
          const char* r = p;
          while (r && r < en && *r == ' ') ++r;
          // Looking at the next character first keeps the following tag from being consumed when
          // the number is left out.
          if (r && r < en && *r >= '0' && *r <= '9') {
            char w2[20] = "";
            const char* q2 = Get_word(w2, r, en, 15);
            if (q2) {
              s.sp.eev_valve = uint16_t(Dev_num(w2));
              p = q2;
            }
          }
        }
        break;
    }
  }
  // Leaving the loop early also ends here with 0; the entries stored up to then remain valid.
  return 0;
}
