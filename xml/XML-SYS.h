// The XML core's seam to the kernel and database services it reads: the display language and the
// language table, phrases and option lists, code-page conversion, the display unit settings, the
// largest-reply parameter and date formatting. Private to the xml module.
#pragma once
#include <cstdarg>
#include <cstdint>

int Xsys_display_language();
void Xsys_set_display_language(int lang);
char Xsys_lang_code(int row);          // code letter of lang_info row 0..14
const char* Xsys_lang_short(int row);  // "Eng", "Spa", ...
int Xsys_lang_cp_group(int row);       // 0 Latin, 1 Cyrillic, 2 Central European
int Xsys_language_index_of_name(const char* name);  // 15 when none

// Display unit settings: syst_mmiunits_pres, _temp, _lite, _time, _date; lite_photo_database_def.
int Xsys_units_pres();
int Xsys_units_temp();
int Xsys_units_lite();
int Xsys_units_time();
int Xsys_units_date();
int Xsys_lite_photo_base();
// anlg_value_type of the analog point the address words name (BPINDEX and the index, a reference
// holder and its indexes, ...); ap is left unconsumed.
int Xsys_anlg_value_type(va_list ap);
int Xsys_value_type_of_pnum(int pnum);  // value-type row of a parameter, -1 without definition

uint32_t Xsys_web_max_xml_size();
void Xsys_store_web_max_xml_size(uint32_t n);

int Xsys_copy_phrase(char* out, int phrase, int lang, int n);
int Xsys_list_phrase_id(int list, int value);      // 0 outside the list
bool Xsys_list_has(int list, int value);           // value inside the list's range
int Xsys_copy_text_mb(char* dst, const char* src, int max);  // never ends with a lone lead byte
int Xsys_convert_to_utf8(char* buf, int len, int cap, int group);
int Xsys_convert_from_utf8(char* buf, int len, int cap);

// Date and time of seconds since 1970 in the web-version layout.
void Xsys_format_epoch(char* out, int size, uint32_t secs, int date_format, int time_format);
