// The line forms the refrigeration tables are written in (XSCR-LINES-REFR*.cpp): a setting of the
// object the request's context chose, a yes/no setting, a heading, a live value of a status screen,
// and the fixed-size array a table is filled into. The row layout is the one of XSCR-CATALOGUE.cpp
// (see Menu_line in xml/XSCR.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace scr_refr {
// A line that shows and writes the element of pnum at the context (a time of day, token 9, in the
// time layout unless a width is given).
constexpr Menu_line value(int16_t label, uint8_t token, uint8_t unit, uint16_t list, uint16_t pnum, uint16_t show,
                          uint8_t indent, uint8_t refresh = 0, uint16_t over = 0, uint8_t width = 0,
                          uint16_t put = EF_Line_put_value) {
  return {label, width || token != 9 ? width : Scr_time_of_day, token, unit, list, pnum, 0, over, show, LB_NONE,
          VF_Line_fetch_value, put, IT_NONE, indent, 1, refresh, Auth_refrigeration};
}
// A yes/no setting that opens the lines below it, so the client reloads after a change.
constexpr Menu_line flag(int16_t label, uint16_t pnum, uint16_t show, uint8_t indent, uint16_t over = 0) {
  return value(label, 4, 0, LIS_NO_YES, pnum, show, indent, 1, over);
}
// A yes/no setting that opens nothing.
constexpr Menu_line yes_no(int16_t label, uint16_t pnum, uint16_t show, uint8_t indent) {
  return value(label, 4, 0, LIS_NO_YES, pnum, show, indent);
}
constexpr Menu_line heading(int16_t label, uint16_t show, uint8_t indent, uint16_t over = 0, uint16_t label_fn = LB_NONE) {
  return {label, 0, 0, 0, 0, 0, 0, over, show, label_fn, VF_NONE, EF_NONE, IT_NONE, indent, 0, 0, Auth_refrigeration};
}
// A live value of the status screens (read only); a time of day in the time layout.
constexpr Menu_line status(int16_t label, uint8_t token, uint8_t unit, uint16_t list, uint16_t pnum, uint16_t bnum,
                           uint16_t show, uint16_t value_fn, uint8_t indent = 0, uint16_t over = 0,
                           uint16_t label_fn = LB_NONE) {
  return {label, token == 9 ? Scr_time_of_day : uint8_t(0), token, unit, list, pnum, bnum, over, show, label_fn, value_fn,
          EF_NONE, IT_NONE, indent, 0, 0, 0};
}
// The reading of the analog input that parameter `point` designates for the object.
constexpr Menu_line reading(int16_t label, uint16_t point, uint16_t show, uint8_t indent = 0) {
  return status(label, 0, 0, 0, anlg_current_value, point, show, VF_Line_point_value, indent);
}

template <size_t N>
struct Lines {
  std::array<Menu_line, N> a{};
  size_t n = 0;
  constexpr void add(const Menu_line& l) { a[n++] = l; }
};
}  // namespace scr_refr
