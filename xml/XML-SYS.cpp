// The XML core's seam to the kernel and database services (see XML-SYS.h): the display language
// and the language table, phrases and option lists, code pages, the unit settings of the database
// and the date formatter.
#include "xml/XML-SYS.h"

#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "xml/XML.h"

int Xsys_display_language() { return Mmi_display_language <= 14 ? Mmi_display_language : 0; }
void Xsys_set_display_language(int lang) {
  Mmi_display_language = static_cast<uint8_t>((lang >= 0 && lang < LANG_COUNT) ? lang : 0);
  text_display_group = lang_info[Mmi_display_language].group;
}
char Xsys_lang_code(int row) { return (row >= 0 && row < LANG_COUNT) ? lang_info[row].code : 0; }
const char* Xsys_lang_short(int row) { return (row >= 0 && row < LANG_COUNT) ? lang_info[row].short_name : ""; }
int Xsys_lang_cp_group(int row) { return (row >= 0 && row < LANG_COUNT) ? lang_info[row].group : 0; }
int Xsys_language_index_of_name(const char* name) { return Language_index_of_name(name); }

// Unit settings; a value outside the setting's codes (an image without defaults) reads as the
// stored unit.
int Xsys_units_pres() { return Db_getval(syst_mmiunits_pres) == 2 ? 2 : 1; }
int Xsys_units_temp() { return Db_getval(syst_mmiunits_temp) == 4 ? 4 : 3; }
int Xsys_units_lite() {
  int v = Db_getval(syst_mmiunits_lite);
  return (v == 25 || v == 5) ? v : 20;
}
int Xsys_units_time() { return Db_getval(syst_mmiunits_time) == 1 ? 1 : 0; }
int Xsys_units_date() {
  int v = Db_getval(syst_mmiunits_date);
  return (v >= 0 && v <= 5) ? v : 0;
}
int Xsys_lite_photo_base() {
  int v = Db_getval(lite_photo_database_def);
  return (v == 25 || v == 5) ? v : 20;
}
// The unit tables live with the database's conversions.
int Anlg_type_units_code(int value_type) { return Db_anlg_unit_of_value_type(value_type); }
int Units_code_row(int code) { return Unit_type_of_code(code); }
int Xsys_anlg_value_type(va_list ap) {
  va_list aq;
  va_copy(aq, ap);
  Db_word work[DB_WORK_WORDS];
  int32_t v = 0;
  Db_get_core(OP_Db_getval, 4, &v, anlg_value_type, &aq, work);
  va_end(aq);
  return v;
}
int Xsys_value_type_of_pnum(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  return d ? d->value_type : -1;
}

// Largest serialised reply since start, kept in the database (0 to 2^31 - 1).
uint32_t Xsys_web_max_xml_size() {
  int32_t v = Db_getval(web_max_xml_size);
  return v > 0 ? static_cast<uint32_t>(v) : 0;
}
void Xsys_store_web_max_xml_size(uint32_t n) {
  Db_putval(static_cast<int32_t>(n > INT32_MAX ? INT32_MAX : n), web_max_xml_size);
}

int Xsys_copy_phrase(char* out, int phrase, int lang, int n) {
  if (n <= 0) return 0;
  // Copy_phrase_in_lang needs max + 1 bytes.
  return Copy_phrase_in_lang(out, static_cast<unsigned>(phrase), static_cast<unsigned>(lang), n - 1);
}
int Xsys_list_phrase_id(int list, int value) { return Get_list_phrase_id(static_cast<unsigned>(list), value); }
bool Xsys_list_has(int list, int value) {
  const Phrase_list* l = Get_list_record(static_cast<unsigned>(list));
  return l && value >= l->first && value < l->first + l->count;
}
int Xsys_copy_text_mb(char* dst, const char* src, int max) { return Copy_text_mb(dst, src, max); }
int Xsys_convert_to_utf8(char* buf, int len, int cap, int group) { return Convert_to_utf8(buf, len, cap, group); }
int Xsys_convert_from_utf8(char* buf, int len, int cap) { return Convert_from_utf8(buf, len, cap); }

void Xsys_format_epoch(char* out, int size, uint32_t secs, int date_format, int time_format) {
  Clock_rec rec{};
  Secs_to_clock(&rec, secs);
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 17, date_format, time_format);
  std::snprintf(out, size, "%s", text);
}
