// The list builder of the web configuration screens: a menu table turned into line records for the
// selection context of a request (static rows through their show-if, label and value functions, or
// a special list through its builder), the line formatter, the choice lists of the enumerated
// lines, the alarm-log count the alarm lists share, and Put_data.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

Line_record Scr_lines[Scr_lines_max];
Phrase_list_item Scr_items[Scr_items_max];
// Zero-based page that Scr_entry_on_page tests entries against; it has no effect on a list that
// fits on one page.
int Scr_build_page = 0;
// Scr_entry_on_page sets this only for a list longer than one page; a shorter list leaves the
// value as it was.
int Scr_page_count = 0;

namespace {
constexpr int Conversion_base = 64;            // sensor types above this name a conversion factor

// The flag byte of the controller address list: the inverse of the web flag of its last build.
// Nothing reads it; it is kept because the stored table carries it.
uint8_t controller_address_flag = 1;

// A null source counts as empty text. size is the whole destination buffer; one byte of it is held
// back for the terminator.
void copy(char* dst, const char* src, int size) { Copy_text(dst, src ? src : "", size - 1); }

bool lead_byte(unsigned char c) { return char_info[c].cls >= CHAR_CLASS_LEAD; }

// Removes trailing '?', '.' and ':' from the label part of name (from position start), unless the
// character before one is a two-byte lead byte.
void trim_label(char* name, int start) {
  int n = int(std::strlen(name));
  while (n > start) {
    char c = name[n - 1];
    if (c != '?' && c != '.' && c != ':') break;
    // The second byte of a two-byte character can have the same code as one of these marks, and
    // cutting it would leave half a character. The test against start keeps the look-back out of
    // the indentation.
    if (n - 2 >= start && lead_byte(static_cast<unsigned char>(name[n - 2]))) break;
    name[--n] = '\0';
  }
}

// name := indentation of the level + label (cut to the field), trimmed.
void set_name(Line_record* line, int level, const char* label) {
  char indent[8];
  Line_indent_text(indent, level);
  // Trimming stops at this position, so a label made up only of marks becomes empty while its
  // indentation stays.
  int start = int(std::strlen(indent));
  std::snprintf(line->name, sizeof line->name, "%s%s", indent, label ? label : "");
  trim_label(line->name, start);
}

// The unit text of a unit kind as Add_menu_line takes it (kind 15 in Celsius reads "°K").
void add_line_units(char* out, int kind) {
  out[0] = '\0';
  if (kind == 0) return;
  int item = kind;
  // Kinds 1 and 3 choose between two items by the stored pressure and temperature settings, and
  // kind 20 uses its stored setting as the item number. A kind not handled here is itself the item
  // number in LIS_UNITS.
  if (kind == 1) item = Db_getval(syst_mmiunits_pres) == 1 ? 1 : 2;
  else if (kind == 3) item = Db_getval(syst_mmiunits_temp) == 3 ? 3 : 4;
  else if (kind == 15) {
    if (Db_getval(syst_mmiunits_temp) != 3) {
      // 0xB0 is the degree sign in a single-byte character set. The hex escape ends before K
      // because K is no hex digit; a letter from A to F in its place would be read as part of the
      // escape.
      copy(out, "\xB0K", 21);
      return;
    }
    item = 3;
  } else if (kind == 20) item = Db_getval(syst_mmiunits_lite);
  copy(out, Get_list_phrase(LIS_UNITS, item), 21);
}

void no_data_line(const Menu_table* table, Line_record* lines, int32_t* ctx) {
  Add_menu_line(lines, 0, table, Get_phrase(FPH_No_data_or_not_authorized), " ", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0,
                0, 0, 0, ctx, 0, 0);
}

// Index of the point a sensor-type or input-type line describes: bnum 0 entry over of list_mmi_bp
// (from 0), bnum 1 entry over of list_bpindex (from 1), else parameter bnum at (context, over).
int32_t type_line_point(const Line_record* line) {
  int32_t e = 0;
  if (line->bnum == 0) {
    // over counts from 0 here but the database entry from 1, so over 0 reads entry 1; the bnum 1
    // case below passes over unchanged.
    e = Db_getval(list_mmi_bp, int(line->over) + 1);
  } else if (line->bnum == 1) {
    e = Db_getval(list_bpindex, int(line->over));
  } else if (line->context) {
    e = Db_getval(line->bnum, LDIMLIST, line->context, int(line->over));
  }
  // The status belongs to the read made above. If no branch read anything, e is still 0, so the
  // result is 0 whatever an earlier call left in the status. is_calculated_point rejects 0.
  return Db_last_status == AOK ? e : 0;
}

// Byte k of the point-information entry of analog (or digital) point e.
int point_info_byte(int e, bool digital, int k) {
  uint8_t rec[8] = {};
  // A failed read gives 0 for the byte, which makes is_calculated_point answer false because it
  // needs byte 6 to be nonzero.
  if (Db_geta(rec, dbsy_point_info, digital ? BPC_DIGI + 1 : BPC_ANLG + 1, e) != AOK) return 0;
  return rec[k];
}

bool is_calculated_point(int e, bool digital) {
  return e >= 1 && e <= 255 && point_info_byte(e, digital, 4) == 0 && point_info_byte(e, digital, 6) != 0;
}

}  // namespace

char* Line_indent_text(char* out, int level) {
  static const char* const indents[5] = {"", "  ", "    ", "      ", "       "};
  // out must hold 8 bytes: the deepest indentation is 7 spaces plus the terminator. A level
  // outside 0 to 4 shows as "xx " instead of reading past the table.
  copy(out, level >= 0 && level <= 4 ? indents[level] : "xx ", 8);
  return out;
}

// Returns 1 when it looked up a phrase for ival, and 0 with format_text untouched when the list is
// unknown or ival lies outside it.
int Line_list_phrase(Line_record* line, unsigned list_code) {
  const Phrase_list* rec = Get_list_record(list_code);
  if (!rec) return 0;
  // The phrase array starts at the list's first value. With first 1 and count 3, values 1 to 3
  // pass and value 3 takes phrase[2]; this check must come before the subtraction is used as an
  // index.
  if (line->ival < rec->first || line->ival >= rec->first + rec->count) return 0;
  copy(line->format_text, Get_phrase(rec->phrase[line->ival - rec->first]), sizeof line->format_text);
  return 1;
}

void Pad_line_value(const Menu_table* table, Line_record* line) {
  // The underscores go into this copy, so line->value stays empty and only line_text shows the
  // entry field.
  char shown[sizeof line->value];
  copy(shown, line->value, sizeof shown);
  if (shown[0] == '\0' && line->token == 0 && line->eda == 1) {
    // An empty editable text line shows one underscore less than the number Db_text gives, held
    // between 0 and 50: 21 gives 20 underscores, 0 gives none.
    int n = Db_text(10, line->pnum) - 1;
    if (n < 0) n = 0;
    if (n > 50) n = 50;
    std::memset(shown, '_', size_t(n));
    shown[n] = '\0';
  }
  int least = table ? table->label_width : 0;
  Fit_text_pair(line->line_text, line->name, shown, 71, least, 0);
}

void Add_menu_line(Line_record* lines, int index, const Menu_table* table, const char* label, const char* value,
                   const char* title, uint16_t put_fn, uint16_t item_fn, uint16_t list_code, uint16_t item_first,
                   uint8_t token, uint16_t pnum, uint16_t bnum, uint16_t over, uint8_t eda, uint8_t refresh,
                   int32_t ival, double fval, int32_t min, int32_t max, uint8_t indent, int32_t* ctx,
                   uint8_t unit_kind, uint32_t authtype) {
  // An index outside the array is dropped silently, so a builder may count past the end.
  // Build_menu_lines cuts the returned count to match.
  if (!lines || index < 0 || index >= Scr_lines_max) return;
  // The record is put together locally and stored last, so label, value and title may point into
  // lines[index] itself.
  Line_record r;
  std::memset(&r, 0, sizeof r);
  // Token 7 lines get type 512, which Format_line_value prints with one decimal; the types for two
  // to four decimals are not set here.
  r.type = token == 0 ? 0 : token == 7 ? 512 : 256;
  set_name(&r, indent, label);
  copy(r.value, value, sizeof r.value);
  copy(r.msgtitle, title, sizeof r.msgtitle);
  r.put_fn = put_fn;
  r.item_fn = item_fn;
  // dom carries the list code that Format_line_value and Build_phrase_list_items look up; 0 lets
  // them fall back to the parameter's own list.
  r.dom = list_code;
  r.item_first = item_first;
  r.token = token;
  r.pnum = pnum;
  r.bnum = bnum;
  r.over = over;
  r.eda = eda;
  r.refresh = refresh;
  r.ival = ival;
  r.fval = fval;
  r.min = min;
  r.max = max;
  r.ind = indent;
  r.context = ctx;
  r.unit_kind = unit_kind;
  r.authtype = authtype;
  Pad_line_value(table, &r);
  // Units are added after the padding, so they follow the fitted text instead of taking part in
  // the fit. Both appends are cut at the end of their buffers.
  if (unit_kind != 0) {
    add_line_units(r.units, unit_kind);
    size_t n = std::strlen(r.line_text);
    std::snprintf(r.line_text + n, sizeof r.line_text - n, "%s", r.units);
    n = std::strlen(r.value);
    std::snprintf(r.value + n, sizeof r.value - n, "%s", r.units);
  }
  lines[index] = r;
}

// Writes the text of the current value to format_text. A token without a case, such as 0, leaves
// the text already there, which Put_data relies on for text lines.
void Format_line_value(Line_record* line) {
  char* out = line->format_text;
  const size_t size = sizeof line->format_text;
  switch (line->token) {
    case 6:
      if (line->units[0]) std::snprintf(out, size, "%d %s", line->ival, line->units);
      else std::snprintf(out, size, "%d", line->ival);
      break;
    case 7: {
      // Type 514 gives two decimals, 515 three, 516 four and any other type one, so 3.14159 reads
      // "3.14" under 514 and "3.1" under 512.
      int places = line->type == 514 ? 2 : line->type == 515 ? 3 : line->type == 516 ? 4 : 1;
      if (line->units[0]) std::snprintf(out, size, "%-1.*f %s", places, line->fval, line->units);
      else std::snprintf(out, size, "%-1.*f", places, line->fval);
      break;
    }
    case 8: {
      Bdpt bp;
      Bdpt_decode_num(&bp, 255, uint32_t(line->ival) & 0xFFFF);
      Bdpt_addr_text(&bp);
      copy(out, bp.text, int(size));
      break;
    }
    case 9: {
      Clock_rec rec;
      std::memset(&rec, 0, sizeof rec);
      // Up to width 8 the value is a time of day written as hours times 100 plus minutes: 1345
      // becomes 13 and 45. A wider field holds seconds.
      if (line->width <= 8) {
        rec.hour = uint8_t(line->ival / 100);
        rec.minute = uint8_t(line->ival % 100);
      } else {
        // The replacement for 0 is stored in the line, so ival stays changed after formatting.
        if (line->ival == 0) line->ival = int32_t(Clock_to_secs(nullptr));
        Secs_to_clock(&rec, uint32_t(line->ival));
      }
      char text[FORMAT_DATE_TIME_MAX];
      Format_date_time(text, &rec, line->width, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
      copy(out, text, int(size));
      break;
    }
    case 10: {
      // The sign is printed separately and the digits come from the magnitude: -130 reads
      // "-01:30", and 0 reads "+00:00".
      int v = line->ival < 0 ? -line->ival : line->ival;
      std::snprintf(out, size, "%c%02d:%02d", line->ival < 0 ? '-' : '+', v / 100, v % 100);
      break;
    }
    case 11: {
      unsigned letters = line->dom ? line->dom : line->width == 7 ? unsigned(FPH_SMTWRFA) : unsigned(FPH_P0042);
      Format_mask_text(out, line->ival, line->width, Get_phrase(letters));
      break;
    }
    case 12: {
      std::snprintf(out, size, "%d", line->ival);
      // Each character of the number becomes a star, a minus sign included, so the length still
      // shows: 1234 gives "****".
      for (char* p = out; *p; ++p) *p = '*';
      break;
    }
    case 4:
    case 5: {
      // Sensor and input type lines name calculated points and conversion factors.
      if (line->dom == LIS_ANALOG_SENSOR) {
        if (line->pnum == anlg_value_type) {
          int32_t e = type_line_point(line);
          // Calculated points are tested before the conversion factors, so such a point reads as
          // calculated with its unit whatever its stored sensor type is.
          if (is_calculated_point(e, false)) {
            std::snprintf(out, size, "%s (%s)", Get_phrase(FPH_Calc),
                          Get_list_phrase(LIS_UNITS, Db_get_units(nullptr, anlg_current_value, BPINDEX, int(e)) & 0xFF));
            return;
          }
        }
        if (line->ival > Conversion_base) {
          char name[64] = "";
          // Conversion names count from 1 above the base: value 65 reads name 1.
          Db_gets(name, mis_conv_name, int(line->ival - Conversion_base));
          copy(out, name, int(size));
          return;
        }
      } else if (line->dom == LIS_ON_OFF_INPUT_TYPE && line->pnum == digi_value_type) {
        if (is_calculated_point(type_line_point(line), true)) {
          copy(out, Get_phrase(FPH_Calc), int(size));
          return;
        }
      }
      // The line's own list code wins. Without one, token 4 uses the list of its parameter, and
      // token 5 has either the stored level names or a computed list.
      if (line->dom != 0) {
        Line_list_phrase(line, line->dom);
      } else if (line->token == 4) {
        Line_list_phrase(line, unsigned(Db_list_id_of_pnum(line->pnum, 1)));
      } else if (line->pnum == syst_auth_cs_level) {
        char name[64] = "";
        if (Db_gets(name, syst_auth_cs_level_name, int(line->ival) + 1) == AOK) copy(out, name, int(size));
      } else {
        Scr_format_computed_list(line);
      }
      break;
    }
    default: break;
  }
}

// Returns the number of lines filled, at least 1 for a valid table and array unless stated by a
// null argument, because an empty or refused list becomes the no-data line. a and b matter only to
// the special lists.
int Build_menu_lines(const Menu_table* table, int32_t* ctx, Line_record* lines, int a, int b, int flag) {
  if (!table || !lines) return 0;
  // The hook runs first because it prepares stored data, such as a node's parameter list, that the
  // check and the lines may read.
  if (Scr_hook_fn hook = Scr_hook_function(table->build_hook)) hook(ctx);
  if (table->enable_check) {
    Scr_show_fn check = Scr_show_function(table->enable_check);
    std::memset(&lines[0], 0, sizeof lines[0]);
    lines[0].context = ctx;
    if (check && !check(&lines[0])) {
      no_data_line(table, lines, ctx);
      return 1;
    }
  }
  if (!table->lines) {
    int n = Build_special_list(table, ctx, lines, a, b);
    if (table->count == 563) controller_address_flag = flag == 0 ? 1 : 0;
    if (n <= 0) {
      no_data_line(table, lines, ctx);
      return 1;
    }
    return n > Scr_lines_max ? Scr_lines_max : n;
  }
  return Build_sub_table_lines(table, ctx, lines);
}

int Build_sub_table_lines(const Menu_table* table, int32_t* ctx, Line_record* lines) {
  if (!table || !lines) return 0;
  if (!table->lines) {
    no_data_line(table, lines, ctx);
    return 1;
  }
  int i = 0;
  // Every row is tried (a table may hold more rows than a list shows lines: rows repeated per object
  // that only the objects present show); the lines stop at Scr_lines_max.
  for (int j = 0; j < table->count && i < Scr_lines_max; ++j) {
    const Menu_line& row = table->lines[j];
    Line_record& r = lines[i];
    // A hidden row does not advance i, so the next row reuses this record and must find it
    // cleared.
    std::memset(&r, 0, sizeof r);
    r.context = ctx;
    r.pnum = row.pnum;
    r.bnum = row.bnum;
    r.over = row.over;
    r.width = row.width;
    r.token = row.token;
    r.unit_kind = row.unit_kind;
    r.authtype = row.authtype;
    if (row.show_if) {
      Scr_show_fn show = Scr_show_function(row.show_if);
      // The show function can use only the fields set above; dom, the indentation, the edit flag
      // and the enter function are still 0 at this point.
      if (!show || !show(&r)) continue;
    }
    r.ind = row.indent;
    r.eda = row.editable;
    r.refresh = row.refresh;
    r.put_fn = row.put_fn;
    r.item_fn = row.item_fn;
    r.label_phrase = uint16_t(row.label_phrase);
    char indent[8];
    Line_indent_text(indent, row.indent);
    int start = int(std::strlen(indent));
    if (Scr_line_fn label = Scr_label_function(row.label_fn)) {
      // A label function finds its phrase number in dom for the length of this call and answers in
      // format_text. dom gets its real meaning, the list code, further down.
      r.dom = uint16_t(row.label_phrase);
      r.format_text[0] = '\0';
      label(&r);
      Fit_format(r.name, sizeof r.name, "%s%s", indent, r.format_text);
      r.format_text[0] = '\0';
    } else {
      std::snprintf(r.name, sizeof r.name, "%s%s", indent, Get_phrase(uint16_t(row.label_phrase)));
    }
    trim_label(r.name, start);
    r.dom = row.list_code;
    // Limits start fully open for the value function to narrow. Anything a label function left in
    // these fields is overwritten here.
    r.min = INT32_MIN;
    r.max = INT32_MAX;
    r.ival = 0;
    r.fval = 0.0;
    r.units[0] = '\0';
    if (Scr_line_fn value = Scr_value_function(row.value_fn)) {
      r.format_text[0] = '\0';
      value(&r);
      // A value function either writes its own text or sets only the number and leaves the text
      // empty, in which case the token decides the format.
      if (r.format_text[0] == '\0') Format_line_value(&r);
      copy(r.value, r.format_text, sizeof r.value);
    }
    Pad_line_value(table, &r);
    ++i;
  }
  if (i == 0) {
    no_data_line(table, lines, ctx);
    return 1;
  }
  return i;
}

// Fills one item per line that offers choices and returns how many. item.line points back to the
// line, since lines without choices make the two indexes drift apart.
int Build_phrase_list_items(int count, Line_record* lines, int32_t* ctx, Phrase_list_item* items) {
  (void)ctx;
  int j = 0;
  for (int i = 0; i < count && i < Scr_lines_max && j < Scr_items_max; ++i) {
    Line_record& line = lines[i];
    Phrase_list_item& item = items[j];
    // These fields are written before it is known whether the line gets an item; j moves only when
    // it does, so a skipped line's entry is overwritten by the next.
    item.line = uint16_t(i);
    item.mapped = 0;
    if (line.token != 4 && line.token != 5) continue;
    if (line.item_fn) {
      if (Xml_request_flag && Scr_choice_is_device_types(line.item_fn)) continue;
      if (Scr_choice_fn fn = Scr_choice_function(line.item_fn)) fn(&line, &item);
      ++j;
      continue;
    }
    if (line.token == 5) continue;
    unsigned code = line.dom ? line.dom : unsigned(Db_list_id_of_pnum(line.pnum, 1));
    const Phrase_list* rec = Get_list_record(code);
    if (!rec) continue;
    int n = rec->count;
    int conversions = 0;
    if (code == LIS_ANALOG_SENSOR) {
      conversions = Db_getval(mis_conv_count);
      if (Db_last_status != AOK || conversions < 0) conversions = 0;
      // The list is stretched to the base so that conversion names follow it. With three
      // conversions n is 67; if the list starts at 1, values 65 to 67 take names 1 to 3.
      n = conversions + Conversion_base;
    }
    if (n > Scr_choices_max) {
      Debug_printf("TOO MANY PHRASELIST ITEMS! %d\n", int(code));
      n = Scr_choices_max;
    }
    item.count = uint16_t(n);
    item.first = rec->first;
    for (int k = 0; k < n; ++k) {
      int value = rec->first + k;
      const char* text = "";
      char name[64] = "";
      if (code == LIS_ANALOG_SENSOR) {
        // Values between the end of the phrase list and the base keep an empty text, so position k
        // still stands for value first + k.
        if (value <= Conversion_base && k < rec->count) text = Get_phrase(rec->phrase[k]);
        else if (value > Conversion_base) {
          Db_gets(name, mis_conv_name, value - Conversion_base);
          text = name;
        }
      } else if (k < rec->count) {
        text = Get_phrase(rec->phrase[k]);
      }
      Copy_text(item.texts[k], text, 61);
    }
    ++j;
  }
  return j;
}

// entry counts from 0. If a page held 20 entries, 45 entries would make 3 pages, and page 1 would
// show entries 20 to 39.
bool Scr_entry_on_page(int entry, int total) {
  if (total > Scr_page_entries) {
    Scr_page_count = (total + Scr_page_entries - 1) / Scr_page_entries;
    return entry >= Scr_build_page * Scr_page_entries && entry < (Scr_build_page + 1) * Scr_page_entries;
  }
  return true;
}

int Count_alarm_log_entries(int mode) {
  int count = Db_getval(alog_count);
  int pos = Db_getval(alog_cursor) - 1;
  // The log is a ring of 250 slots walked backwards from the one before the cursor. pos counts
  // from 0 and slot from 1: cursor 1 starts at slot 1 and goes on to slot 250, while cursor 0
  // starts at slot 250.
  if (pos < 0) pos = 249;
  // The cap keeps the walk to one round, so no slot is counted twice.
  if (count > 250) count = 250;
  int n = 0;
  for (int k = 0; k < count; ++k, pos = pos == 0 ? 249 : pos - 1) {
    const int slot = pos + 1;
    const Alarm_def_rec* def = Alarm_def_of(Db_getval(alog_lookup, slot));
    const int cfg = Db_getval(alog_config_index, slot);
    // Leaves out entries that have no definition, or one without a status parameter, when their
    // configuration's enable value is 255. cfg counts from 0 and the stored table from 1.
    if ((!def || def->status_pnum == 0) && cfg >= 0 && cfg < ALARM_CFG_SLOTS && Db_getval(acfg_enable, cfg + 1) == 255)
      continue;
    bool acked = Db_getval(alog_acknowledge, slot) != 0;
    bool cleared = Db_getval(alog_secs_cleared, slot) != 0;
    bool reset = Db_getval(alog_secs_man_cleared, slot) != 0;
    bool active = Db_getval(alog_status, slot) != 0;
    // Mode 255 counts entries acknowledged, cleared and reset; 254 those acknowledged but still
    // active or not reset; any other mode those not acknowledged. Each condition adds 0 or 1.
    if (mode == 255) n += acked && cleared && reset;
    else if (mode == 254) n += acked && (active || !reset);
    else n += !acked;
  }
  return n;
}

namespace {
// The writer of a Put_data change: the line's enter function, then the change line of its record.
struct Put_data_write {
  Line_record* line;
  char text[160];
};
int put_data_writer(void* ctx) {
  Put_data_write& pd = *static_cast<Put_data_write*>(ctx);
  Line_record* line = pd.line;
  Line_outcome out;
  // When the enter function does not succeed, its result is handed back and the change text stays
  // empty.
  if (Scr_run_enter(Scr_enter_function(line->put_fn), line, &out) != 0) return out.result;
  pd.text[0] = '\0';
  // Secret parameters and the level bits leave the change text empty, so their values do not reach
  // the record.
  if (!Scr_secret_parameter(line->pnum) && line->pnum != syst_auth_cs_level_bits) {
    Format_line_value(line);
    // value still holds the text from before the change, while format_text was just made from the
    // new one, which gives "old -> new".
    std::snprintf(pd.text, sizeof pd.text, "%s -> %s", line->value, line->format_text);
  }
  return AOK;
}
}  // namespace

// The token decides which field of the request counts. It is put into the line before the write,
// because the enter function takes its new value from there; an unknown token returns without
// writing.
void Put_data(Line_record* line, const Put_data_request* change) {
  switch (line->token) {
    case 0: copy(line->format_text, change->text, sizeof line->format_text); break;
    case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 12: case 13: line->ival = change->ival; break;
    case 7: line->fval = change->fval; break;
    default:
      Debug_printf("unknown token in Put_data()");
      return;
  }
  // One write of the door under the panel's user, recorded once with the notice lines.
  Put_data_write pd{line, ""};
  Write_req w;
  w.elem.pnum = line->pnum;
  w.by = Audit_panel_user();
  w.writer = put_data_writer;
  w.ctx = &pd;
  w.record = RECORD_LINES;
  for (int i = 0; i < 4; ++i) w.lines[i] = change->notice[i];
  // The text is still empty here; put_data_writer fills it while the write runs, so pd has to live
  // until Write_value returns.
  w.lines[4] = pd.text;
  Write_value(w);
}

bool Line_rights_allow(int row, uint32_t authtype) {
  // A row outside 0 to 6 is refused even for a line that is open to every user.
  if (row < 0 || row >= 7) return false;
  // Bit 31 only asks the client to confirm first; it is no right of its own, so a line that
  // carries nothing else is open to every user, as a line with no bits is.
  authtype &= 0x7FFFFFFFu;
  if (authtype == 0) return true;
  // One shared bit is enough: a line with bits 6 is open to a row whose rights are 2.
  return (authtype & Scr_row_rights(row)) != 0;
}
