// The defrost map: entries and minute table from the database, and the picture of the day.
#include "win/WIN-DEFMAP.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "actions/ACTIONS.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT-PNG.h"
#include "remote/FEX-INT.h"
#include "win/WIN-MAIN.h"

// The one map shared by the picture, the page's JSON and the opening of a circuit.
// Render_defrost_map and Defmap_json each rebuild the entries and minute counts from the database
// first, using the rack and type filters held here, and both lay out the chart with the same
// function so that their positions agree. Defmap_open_circuit does not rebuild: its row is an
// index into the entries of the last build.
Defmap_state Defmap;

namespace {

constexpr int TYPE_ELECTRIC = 4;
// Chart insets (left, top, right, bottom) and the row height of a 12-pixel font.
constexpr int INSET_L = 10, INSET_T = 30, INSET_R = 20, INSET_B = 70, TEXT_H = 12, ROW_H = TEXT_H + 4;

// Palette of the picture.
enum : uint8_t { C_FACE, C_WINDOW, C_SHADOW, C_HIST, C_ODD, C_EVEN, C_RED, C_TEXT, C_COUNT };
// One colour for each value of the enum above, in the same order, because the pixels hold those
// values as indexes.
const uint32_t Palette[C_COUNT] = {0xD4D0C8, 0xFFFFFF, 0x404040, 0xF4F0E8, 0x808080, 0x0A246A, 0xFF0000, 0x000000};

// Answers start number n, counted from 1 like the group and circuit, as hours times 100 plus
// minutes. Scheduled starts take a longer path: the circuit's first node gives the schedule
// number, and the schedule gives the time. A missing node or schedule gives 0.
int32_t Defmap_start_time(int32_t start_pnum, int g, int c, int n) {
  if (start_pnum == DB_PN(gsp_sched_ontime)) {
    const int32_t node = Db_getval(DB_PN(rfgn_addr), g, c, 1);
    const int32_t sched = node > 0 ? Db_getval(DB_PN(octl_gsp_defrost), BPINDEX, int(node)) : 0;
    return sched > 0 ? Db_getval(start_pnum, int(sched), n) : 0;
  }
  const Parm_def* def = Db_parm_def(start_pnum);
  if (!def) return 0;
  // A parameter with three dimensions has a place for each start. One with fewer holds a single
  // time, so later starts give 0.
  if (def->ndims >= 3) return Db_getval(start_pnum, g, c, n);
  return n == 1 ? Db_getval(start_pnum, g, c) : 0;   // one start only
}

// The circuit's type decides which parameter holds its number of cases. Types 3 and 4 have none,
// and a type not listed counts as one case. Build_defrost_map adds the result to its running case
// number.
int Cases_of_circuit(int g, int c) {
  switch (Db_getval(DB_PN(rfct_type), g, c)) {
    case 0: return Db_getval(DB_PN(rfct_num_of_sensors_per_circ), g, c);
    case 2: return Db_getval(DB_PN(rf16_num_of_vqc161s_in_circ), g, c);
    case 3: case 4: return 0;
    case 5: return Db_getval(DB_PN(rfdc_num_of_dc_in_circ), g, c);
    case 6: return Db_getval(DB_PN(rfgn_num_of_gn_in_circ), g, c);
    default: return 1;
  }
}

struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  // The clipping lets callers draw past the edges without a check of their own; unclipped, such a
  // write would leave the pixel buffer.
  void Fill(int x0, int y0, int x1, int y1, uint8_t c) {   // [x0, x1) x [y0, y1), clipped
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) px[size_t(y) * w + x] = c;
  }
  // Here x1 is included in the line, while Fill leaves out its right and lower bounds, hence the +
  // 1.
  void Hline(int x0, int x1, int y, uint8_t c) { Fill(x0, y, x1 + 1, y + 1, c); }
  void Vline(int x, int y0, int y1, uint8_t c, bool dotted = false) {
    // A dotted line sets the even picture rows only, so dotted lines next to each other stay in
    // step wherever they start.
    for (int y = y0; y <= y1; y++)
      if (!dotted || (y & 1) == 0) Fill(x, y, x + 1, y + 1, c);
  }
  void Frame(int x0, int y0, int x1, int y1, uint8_t c) {
    Hline(x0, x1, y0, c), Hline(x0, x1, y1, c), Vline(x0, y0, y1, c), Vline(x1, y0, y1, c);
  }
};

struct Layout {
  int left, top, right, bottom, rows_fit, hour_w, label_w, x0;
};
Layout Lay(int width, int height) {
  Layout l;
  l.left = INSET_L, l.top = INSET_T, l.right = width - INSET_R, l.bottom = height - INSET_B;
  l.rows_fit = std::max(0, (l.bottom - l.top) / ROW_H);
  const int chart_w = l.right - l.left;
  // At least 90 pixels are kept for the labels, and what 24 whole-pixel hours leave over goes to
  // them as well. For a width of 800 the chart is 770 wide, an hour is 680 / 24 = 28 and the
  // labels get 770 - 672 = 98.
  l.hour_w = std::max(1, (chart_w - 90) / 24);
  l.label_w = chart_w - 24 * l.hour_w;
  // Measured from the chart's left edge, not the picture's, so users add left to it. Hour 24 falls
  // 10 pixels right of the chart, still inside the right inset of 20.
  l.x0 = l.label_w + 10;
  return l;
}

}  // namespace

void Defmap_count_defrost(Defmap_state& m, int start, int duration) {
  // The second remainder is for negative starts, since % keeps the sign: -30 becomes
  // DEFMAP_MINUTES - 30. A start past the day's end wraps round in the same way.
  start = ((start % DEFMAP_MINUTES) + DEFMAP_MINUTES) % DEFMAP_MINUTES;
  // With the length held to one day, a single defrost counts each minute at most once.
  duration = std::min(std::max(duration, 0), DEFMAP_MINUTES);
  for (int k = 0; k < duration; k++) {
    const int minute = (start + k) % DEFMAP_MINUTES;
    // The count stops at 255 instead of wrapping to 0, and the maximum follows the stored count.
    if (m.count[minute] < 255) m.count[minute]++;
    m.max_count = std::max(m.max_count, int(m.count[minute]));
  }
}

// Builds everything anew and answers the number of entries. Loop indexes count from 0 while
// database elements count from 1, hence the + 1 in the calls.
int Build_defrost_map() {
  Defmap_state& m = Defmap;
  m.entries.clear();
  std::memset(m.count, 0, sizeof m.count);
  m.max_count = 0;
  const int racks = Db_getval(DB_PN(refr_num_of_racks));
  int first_case = 1;
  // Rack numbers may have gaps, so the loop runs until it has met as many existing racks as the
  // count says, or has tried all 12. With racks 1 and 3 the count is 2 and rack 2 is passed over.
  for (int k = 0, seen = 0; seen < racks && k < 12; k++) {
    if (!Db_getval(DB_PN(refr_rack_exists), k + 1)) continue;
    // Counted before the rack filter, so that a filtered rack still brings the loop nearer its
    // end.
    seen++;
    if (m.rack_filter > 0 && m.rack_filter != k + 1) continue;
    const int groups = Db_getval(DB_PN(refr_num_of_sctn_grps_per_rack), k + 1);
    for (int l = 0; l < groups && l < 12; l++) {
      const int g = Db_getval(DB_PN(refr_sctn_grp_index), k + 1, l + 1) - 1;
      // An empty place in the rack's list holds 0, which has become -1 here.
      if (g < 0) continue;
      const int circuits = Db_getval(DB_PN(rfct_num_of_circuits), g + 1);
      for (int c = 0; c < circuits && c < 99; c++) {
        int32_t kind = 0, per_day = 0, minutes = 0, start_pnum = 0;
        Circuit_defrost_times(g, c, &kind, &per_day, &minutes, &start_pnum);
        // Circuits without a defrost get no row. Type filter 1 keeps the electric ones only.
        if (per_day >= 1 && !(m.type_filter == 1 && kind != TYPE_ELECTRIC)) {
          Defmap_entry e{};
          e.rack = k, e.sg = g, e.ct = c, e.duration = minutes, e.type = kind, e.first_case = first_case;
          // Held to the size of the starts array, which the loop below fills.
          e.per_day = std::min<int>(per_day, DEFMAP_MAX_STARTS);
          for (int n = 0; n < e.per_day; n++) {
            const int32_t t = Defmap_start_time(start_pnum, g + 1, c + 1, n + 1);
            // Turns a clock number into a minute of the day: 1430 gives 14 * 60 + 30 = 870.
            e.starts[n] = int((t / 100) * 60 + t % 100);
            Defmap_count_defrost(m, e.starts[n], e.duration);
          }
          m.entries.push_back(e);
        }
        // Stands outside the test above, so a circuit without a row still moves the case number
        // on.
        first_case += Cases_of_circuit(g + 1, c + 1);
      }
    }
  }
  if (m.first_row > int(m.entries.size())) m.first_row = 0;
  return int(m.entries.size());
}

int Defmap_clamp_width(int width) { return std::clamp(width, 200, 2000); }
int Defmap_clamp_height(int height) { return std::clamp(height, 150, 1500); }
// The number of rows depends on the height alone, so any width will do. At a height of 500 the
// chart is 400 high and holds 25 rows of 16.
int Defmap_rows_fit(int height) { return Lay(200, Defmap_clamp_height(height)).rows_fit; }

std::vector<std::string> Defmap_rack_items() {
  // The first item is the choice of all racks; the existing racks follow in ascending order.
  std::vector<std::string> out{Get_phrase(FPH_All_Controls)};
  const int racks = Db_getval(DB_PN(refr_num_of_racks));
  for (int k = 1, seen = 0; seen < racks && k <= 12; k++) {
    if (!Db_getval(DB_PN(refr_rack_exists), k)) continue;
    seen++;
    char text[DB_REQ_TEXT] = "";
    const int g = Db_getval(DB_PN(refr_sctn_grp_index), k, 1);
    const int node = g > 0 ? Db_getval(DB_PN(rfgn_pack), g) : 0;
    // An enabled pack with a node assigned gives the node's description; otherwise the text comes
    // from refr_oil_type. If that is empty too, the general phrase stands in.
    if (Db_getval(DB_PN(refr_pack_enable), k) && node > 0) Db_gets(text, DB_PN(octl_description), BPINDEX, node, 1);
    else Db_gets(text, DB_PN(refr_oil_type), k);
    out.push_back(text[0] ? text : Get_phrase(FPH_Controllers));
  }
  return out;
}

std::string Render_defrost_map(int width, int height) {
  // The size is limited before the pixel buffer is allocated, which bounds it at 2000 by 1500
  // bytes.
  width = Defmap_clamp_width(width);
  height = Defmap_clamp_height(height);
  Build_defrost_map();
  const Layout l = Lay(width, height);
  Canvas cv{width, height, std::vector<uint8_t>(size_t(width) * height, C_FACE)};
  cv.Fill(l.left, l.top, l.right, l.bottom, C_WINDOW);
  cv.Frame(l.left, l.top, l.right, l.bottom, C_SHADOW);
  const int day_w = 24 * l.hour_w;
  for (int r = 1; r <= l.rows_fit; r++) {
    // This is the line below the row; the bar stands on it and reaches up TEXT_H + 2 pixels.
    const int line = l.top + r * ROW_H;
    cv.Hline(l.left, l.right, line, C_SHADOW);
    const int idx = Defmap.first_row + r - 1;
    if (idx >= int(Defmap.entries.size())) continue;
    const Defmap_entry& e = Defmap.entries[size_t(idx)];
    for (int n = 0; n < e.per_day; n++) {
      // A bar past midnight is drawn in two parts: up to the day's end and from its start.
      const int s = e.starts[n] % DEFMAP_MINUTES, end = s + e.duration;
      // Neighbouring suction groups get different colours, by odd and even index.
      const uint8_t c = e.sg % 2 ? C_ODD : C_EVEN;
      // Multiplying before dividing keeps the precision of integers. At 28 pixels an hour the day
      // is 672 wide and a noon start lies 336 from its beginning. The extra pixel at the right
      // keeps even the shortest bar visible.
      cv.Fill(l.left + l.x0 + s * day_w / DEFMAP_MINUTES, line - TEXT_H - 2,
              l.left + l.x0 + 1 + std::min(end, DEFMAP_MINUTES) * day_w / DEFMAP_MINUTES, line, c);
      if (end > DEFMAP_MINUTES)
        cv.Fill(l.left + l.x0, line - TEXT_H - 2, l.left + l.x0 + 1 + (end - DEFMAP_MINUTES) * day_w / DEFMAP_MINUTES, line, c);
    }
  }
  for (int h = 0; h <= 24; h++) {
    const int x = l.left + l.x0 + h * l.hour_w;
    // Each hour has a dotted line, and every third hour a solid one over it that also rises above
    // the chart. Hour 24 gets only the short mark on top.
    if (h < 24) cv.Vline(x, l.top + 4, l.bottom - 3, C_SHADOW, true);
    if (h % 3 == 0) cv.Vline(x, l.top - 4, h == 24 ? l.top : l.bottom, C_SHADOW);
  }
  // Histogram.
  const int hx0 = l.left + l.x0, hx1 = l.right, hy0 = l.bottom + 10, hy1 = height - 10;
  cv.Frame(hx0, hy0, hx1, hy1, C_SHADOW);
  // Whole pixels for each defrost, so the tallest column fits the 50-pixel box: a maximum of 4
  // gives 12 pixels each. The test avoids a division by zero when nothing defrosts.
  const int vscale = Defmap.max_count ? std::max(1, (hy1 - hy0) / Defmap.max_count) : 2;
  for (int m = 0; m < DEFMAP_MINUTES; m++)
    if (Defmap.count[m])
      cv.Fill(hx0 + m * (hx1 - hx0) / DEFMAP_MINUTES + 1, hy1 - Defmap.count[m] * vscale,
              hx0 + (m + 1) * (hx1 - hx0) / DEFMAP_MINUTES + 1, hy1, C_HIST);
  // Drawn after the columns, which would otherwise cover the lines.
  for (int h = 0; h < 24; h++) cv.Vline(hx0 + h * l.hour_w, hy0, hy1, C_SHADOW, h % 3 != 0);
  // Current time.
  const int now = Db_getval(DB_PN(syst_current_day_min)) % DEFMAP_MINUTES;
  const int xn = l.left + l.x0 + now * l.hour_w / 60 + 1;
  cv.Vline(xn, l.top - 4, l.bottom, C_RED);
  // A square of 5 by 5 pixels centred on the red line, just above it.
  cv.Fill(xn - 2, l.top - 11, xn + 3, l.top - 6, C_RED);
  cv.Vline(hx0 + now * (hx1 - hx0) / DEFMAP_MINUTES + 1, hy0, hy1, C_RED);
  std::string png;
  Port_png_encode(cv.px.data(), width, height, 8, Palette, C_COUNT, &png);
  return png;
}

std::string Defmap_json(int width, int height) {
  Build_defrost_map();
  // The same limits and layout as in Render_defrost_map, so for the same size the positions given
  // here match the picture.
  const Layout l = Lay(Defmap_clamp_width(width), Defmap_clamp_height(height));
  std::string out = "{\"rackFilter\":" + std::to_string(Defmap.rack_filter) + ",\"typeFilter\":" +
                    std::to_string(Defmap.type_filter) + ",\"racks\":[";
  const std::vector<std::string> racks = Defmap_rack_items();
  for (size_t i = 0; i < racks.size(); i++) out.append(i ? "," : "").append(Shell_json_text(racks[i].c_str()));
  // The hour labels of every third hour: left of their line by three characters of the 12-pixel
  // font (about 6 pixels each), above the chart.
  out += "],\"hours\":[";
  for (int h = 0; h <= 24; h += 3) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d:00", h);
    out += (h ? ",{\"text\":\"" : "{\"text\":\"") + std::string(label) + "\",\"x\":" +
           std::to_string(l.left + l.x0 + h * l.hour_w - 3 * 6 + 2) + ",\"y\":" + std::to_string(l.top - TEXT_H - 8) + "}";
  }
  // The window's caption: the controller's name and "Defrost Map".
  char unit[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(unit, syst_vqc74_name);
  const std::string caption = std::string(unit) + " " + Get_phrase(FPH_Defrost_Map);
  out += "],\"title\":" + Shell_json_text(caption.c_str()) + ",\"types\":[" + Shell_json_text(Get_phrase(FPH_All_Defrost)) + "," +
                    Shell_json_text(Get_phrase(FPH_Electric)) + "],\"allRacks\":" + Shell_json_text(Get_phrase(FPH_All_Controls)) + ",\"rowHeight\":" + std::to_string(ROW_H) + ",\"top\":" + std::to_string(l.top) +
                    ",\"left\":" + std::to_string(l.left) + ",\"rowsFit\":" + std::to_string(l.rows_fit) +
                    ",\"firstRow\":" + std::to_string(Defmap.first_row) + ",\"max\":" + std::to_string(Defmap.max_count) +
                    ",\"hourW\":" + std::to_string(l.hour_w) + ",\"labelW\":" + std::to_string(l.label_w) + ",\"tip\":{";
  // The tooltip's texts: rack, defrosts per day, duration, minutes, time, scheduled.
  static constexpr struct { const char* key; int phrase; } tip[] = {
      {"rack", 2958}, {"perDay", 1043}, {"duration", 1238}, {"minutes", 2283}, {"time", 3622}, {"scheduled", 3179}};
  for (size_t i = 0; i < sizeof tip / sizeof tip[0]; i++)
    out += (i ? ",\"" : "\"") + std::string(tip[i].key) + "\":" + Shell_json_text(Get_phrase(tip[i].phrase));
  out += "},\"count\":[";
  for (int m = 0; m < DEFMAP_MINUTES; m++) {
    if (m) out += ',';
    out += std::to_string(Defmap.count[m]);
  }
  out += "],\"entries\":[";
  // The order is that of the map's rows, so the page can hand an entry's position back to
  // Defmap_open_circuit.
  for (size_t i = 0; i < Defmap.entries.size(); i++) {
    const Defmap_entry& e = Defmap.entries[i];
    char label[128] = "";
    Sg_name_by_key(label, e.sg + 1, e.ct + 1);
    char rack_id[DB_REQ_TEXT] = "";
    // The entry counts racks from 0, while the database and the page count from 1.
    Db_gets(rack_id, DB_PN(refr_racks_id), e.rack + 1);
    if (i) out += ',';
    out += "{\"label\":";
    out += Shell_json_text(label);
    out += ",\"rack\":" + std::to_string(e.rack + 1);
    out += ",\"rackId\":";
    out += Shell_json_text(rack_id);
    out += ",\"duration\":" + std::to_string(e.duration);
    out += ",\"perDay\":" + std::to_string(e.per_day);
    out += ",\"starts\":[";
    for (int n = 0; n < e.per_day; n++) {
      if (n) out += ',';
      out += std::to_string(e.starts[n]);
    }
    out += "]}";
  }
  return out + "]}";
}

bool Defmap_open_circuit(int row) {
  if (row < 0 || row >= int(Defmap.entries.size())) return false;
  const Defmap_entry& e = Defmap.entries[size_t(row)];
  // The rack whose suction-group list holds the entry's group.
  int rack = 0;
  // Stops at the first rack that lists the group; without one, the method answers false before any
  // context is changed.
  for (int k = 1; k <= 12 && !rack; k++) {
    if (!Db_getval(DB_PN(refr_rack_exists), k)) continue;
    const int groups = Db_getval(DB_PN(refr_num_of_sctn_grps_per_rack), k);
    for (int l = 1; l <= groups && l <= 12; l++)
      if (Db_getval(DB_PN(refr_sctn_grp_index), k, l) == e.sg + 1) rack = k;
  }
  if (!rack) return false;
  cur_dim[DK_RK] = rack;
  cur_dim[DK_SG] = e.sg + 1;
  cur_dim[DK_CT] = e.ct + 1;
  Reset_screen_stack();
  Prepare_evaporator_list();
  // The current evaporator is a single byte, so a larger case number is held at 255 instead of
  // wrapping.
  current_evaporator = uint8_t(std::clamp(e.first_case, 0, 255));
  unsigned screen = 0;
  // The circuit's type picks its screen. It is read again here, since the entry's own type is the
  // kind of defrost.
  switch (Db_getval(DB_PN(rfct_type), e.sg + 1, e.ct + 1)) {
    case 0: screen = 7139; break;
    case 2: screen = 7144; break;
    case 4: screen = 7160; break;
    case 5: screen = 7153; break;
    default: return false;   // a circuit kind without a screen: the context only
  }
  Open_linked_screen(screen);
  Update_mmi_screen();
  Refresh_lcd();
  return true;
}
