// Private to the device library: helpers shared by its installers.
#pragma once
#include <cstdint>

#include "devices/DEVICES.h"

// End of the text now in the file buffer (searches for section tags run to it).
extern const char* dev_text_end;
// File-to-row map of parameter numbers (entry n = n; entry 0 = 0).
extern uint16_t dev_fpn_map[DEV_FPN_MAX + 1];
void Dev_init_fpn_map();
// Decimal value of a field (0 when it holds no number), clamped to 32 bits.
int32_t Dev_num(const char* text);
// Position of key in [from, to), or nullptr.
const char* Dev_find(const char* from, const char* to, const char* key);
// Debug line, progress step.
void Dev_print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Reads one counted list of a device-specific entry (see Install_device_specific_info).
// kind: 0 bytes, 1 16-bit numbers, 2 mapped parameter numbers.
const char* Dev_read_list(int kind, void* dest, int c, int m, const char* pos, const char* end, int* out_read,
                          int clear);
// 1 when a modification block or user file (types 0 and 2) holds the section's no-change marker.
bool Dev_no_mod(int type, const char* start, const char* end, const char* marker);
// A section: its start tag searched from `from`, its end tag after it, both before `to`.
struct Dev_section {
  const char* start;  // start tag, nullptr when missing
  const char* end;    // end tag, nullptr when missing
  const char* row;    // after the count row
  char count_text[64];
};
// Finds the tags and reads the count row (at most 15 characters). Answers 1 with the count,
// 0 when a tag is missing, -1 when the count field is empty; with report set these failures print
// "Bad <start> or <end>!" and "Bad <start>!".
int Dev_open_section(Dev_section* sec, const char* from, const char* to, const char* tag_start, const char* tag_end,
                     int32_t* count, int report);
// The opening of an install function's section: the section, its rows after the count row (p, up
// to the end tag en) and its count.
struct Dev_install {
  Dev_section sec;
  const char* p;
  const char* en;
  int32_t count;
};
// Nothing to install (0) when a modification block or user file holds the no_mod marker;
// otherwise the section between tag_start and tag_end, searched from start up to `to`, opened
// with its count read (1), or refused (128) when a tag or the count row is missing, which is
// reported as Dev_open_section does.
int Dev_install_open(Dev_install* in, int type, const char* start, const char* end, const char* to,
                     const char* no_mod, const char* tag_start, const char* tag_end);

// A parameter's value in storage units (tenths for the float class) at the given indexes.
int32_t Node_raw(int pnum, int i1, int i2 = 1, int i3 = 1);
// Element k (1-based) of a parameter over nbase (1 or 2) object indexes and one element index.
// A dictionary row without the element dimension holds element 1 only; the others read 0.
int32_t Node_elem(int pnum, int nbase, int a, int b, int k);
// HHMM to minutes of the day.
inline int32_t Hhmm_minutes(int32_t v) { return v / 100 * 60 + v % 100; }
// The trace switches of field-coded traffic and database writes are both on.
bool Node_init_trace();
// Stamps the download result of the node with list index li (time now, status).
void Node_stamp_init(int li, int ok);
// The notice that opens a download: "Initialize <type name>" over "Addr:<node> <name>".
void Show_addr_notice(const char* type_name, int node, const char* name);
