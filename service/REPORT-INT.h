// Internals of the system report shared by its two files (service/REPORT-*.cpp).
#pragma once
#include <cstdint>

#include "kernel/KERNEL.h"

// The report's text: each put appends at the end, and never past the buffer (the text is cut at
// size - 1 characters and always ended by a NUL).
struct Report {
  char* buf;
  int size;
  int len = 0;
  void put(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void heading(int phrase) { put("%s:\r\n", Get_phrase(unsigned(phrase))); }
  void separator() { put("%s\r\n", "-----------------------------------------------------------"); }
};

inline const char* P(int phrase) { return Get_phrase(unsigned(phrase)); }
inline const char* L(int list, int value) { return Get_list_phrase(unsigned(list), value); }

// A clock record in a date-time layout with the configured date order and hour format (rec null:
// now); a stored time of day (hours x 100 + minutes) in layout 7; a parameter element as text (its
// number for a parameter that holds a number). out: at least Xml_text_max bytes.
char* Report_date_time(char* out, const Clock_rec* rec, int layout);
char* Report_time_of_day(char* out, int hhmm);
char* Report_param_text(char* out, int pnum, int i);

// The sections after the lighting section: the five I/O point sections and Controllers; the
// separator, Scanned Devices and Device Detail; the separator and the Audit Trail; the separator
// and the Alarms.
void Report_points(Report& r);
void Report_devices(Report& r);
void Report_audit(Report& r);
void Report_alarms(Report& r);
