// The defrost map: every circuit's defrosts of one day as bars on a 24-hour time line, with a
// histogram of how many circuits defrost in each minute and a line at the current time. On this
// platform it is a picture (PNG) on the page html/defmap.htm, its rows' labels beside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int DEFMAP_MINUTES = 1440;
constexpr int DEFMAP_MAX_STARTS = 12;

struct Defmap_entry {
  int rack, sg, ct;         // 0-based
  int duration;             // minutes
  int per_day;              // defrosts a day (at most 12)
  int type;                 // defrost type (list 4386: 4 Electric)
  int first_case;           // first case number
  int starts[DEFMAP_MAX_STARTS];   // minutes of the day
};

struct Defmap_state {
  std::vector<Defmap_entry> entries;
  uint8_t count[DEFMAP_MINUTES];   // defrosts running in each minute (held at 255)
  int max_count;
  int rack_filter;                 // 0 all racks, else the rack number
  int type_filter;                 // 0 all defrosts, 1 electric only
  int first_row;                   // scroll position
};
extern Defmap_state Defmap;

// Counts the minutes from start up to, not including, start + duration. A defrost that runs past
// midnight goes on at the start of the same day's table (the map shows one day, every day alike).
void Defmap_count_defrost(Defmap_state& m, int start, int duration);
// Rebuilds the entries and the minute table from the database with the map's filters. Answers the
// number of entries.
int Build_defrost_map();
// The picture's size held to the map's limits (200..2000 by 150..1500 pixels), and the rows that
// fit a picture of that height.
int Defmap_clamp_width(int width);
int Defmap_clamp_height(int height);
int Defmap_rows_fit(int height);
// The rack filter's list: "All Controls", then one item per existing rack: its pack controller's
// description when the rack is run by one, else the rack's text, else "Controllers".
std::vector<std::string> Defmap_rack_items();
// The map as a PNG picture of width x height pixels (chart, bars, hour lines, current-time line,
// histogram); row labels are left to the page (Defmap_json gives their positions).
std::string Render_defrost_map(int width, int height);
// The entries, labels, rows and layout of the last rendering as JSON for the page, with the filters
// as they stand, the rack filter's items and the hour labels ("%02d:00" every three hours, at their
// x positions above the chart).
std::string Defmap_json(int width, int height);
// A double click on the map's row (an index into the entries): the circuit's rack, group and
// circuit become the operator interface's context, its first case the case context, and the
// circuit's screen (by its kind) opens on the display. False when the row is no entry or the
// circuit's kind has no screen.
bool Defmap_open_circuit(int row);
