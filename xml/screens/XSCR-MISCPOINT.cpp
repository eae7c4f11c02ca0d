// The settings of a misc point's board point on its Settings tab: the point the context's misc
// point refers to (Misc_point_number) read and written as the point's own parameters.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Point_alarms = 3;  // alarms a board point carries
}  // namespace

// Reads the line's parameter of the misc point's board point; nothing without a point.
void Line_fetch_misc_point(Line_record* line) {
  const int point = Misc_point_number(line);
  if (point == 0 || !line->context) return;
  Dimlist at;
  std::memcpy(at, line->context, sizeof at);
  at[DK_BPIDX] = point;
  int32_t* own = line->context;
  line->context = at;
  Line_fetch_context_point(line);
  line->context = own;
  if (line->pnum == anlg_alarm_count || line->pnum == digi_alarm_count) line->max = Point_alarms;
}

// Writes the line's value into the misc point's board point; refused without a point.
void Line_put_misc_point(Line_record* line) {
  const int point = Misc_point_number(line);
  if (point == 0) {
    Line_set_result(line, VAL);
    return;
  }
  int rc = TYPE;
  switch (line->type & ~0xFF) {
    case 0: {
      char text[DB_MAX_ELEM_SIZE + 1] = {};
      Copy_text(text, line->format_text, DB_MAX_ELEM_SIZE);
      rc = Scr_puts(text, line->pnum, BPINDEX, point);
      break;
    }
    case 256:
      if ((line->pnum == anlg_alarm_count || line->pnum == digi_alarm_count) &&
          (line->ival < 0 || line->ival > Point_alarms)) {
        rc = VAL;
        break;
      }
      rc = Scr_putval(line->ival, line->pnum, BPINDEX, point);
      break;
    case 512: rc = Scr_put_display_float(line->fval, line->pnum, BPINDEX, point); break;
    default: break;
  }
  Line_set_result(line, rc == AOK || rc == AOKDON ? 0 : rc);
}

// ---- Circuits of each suction group on the Control screen ---------------------------------------------
// The label phrase as a format of the group's position in its rack ("Circuits of group %d").
void Label_group_number(Line_record* line) {
  Format_phrase(line->format_text, int(sizeof line->format_text), line->dom, Mmi_display_language, int(line->width));
}
