// Service lines of the networked nodes that start a generic node's configuration download or the
// upload of its settings. The line only starts the transfer (the device services send one message
// per answer, driven by the operator task); a refusal is reported through the line's outcome.
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
constexpr int Notice_busy = 6;
constexpr int Result_busy = 100;

// The generic node of board point `over` (its list index). A node that is not on line is stamped
// failed by the device service and nothing starts; the write itself still succeeds.
void start_node_transfer(Line_record* line, int for_init) {
  if (Gn_start_node_transfer(line->over, for_init) != GN_START_BUSY) return;
  char busy[Xml_text_max];
  Xml_phrase_text(MPH_Unit_Busy_Please_Try_Again_Lat, busy, sizeof busy - 1);
  Line_set_notice(line, Notice_busy, busy);
  Line_set_result(line, Result_busy);
}
}  // namespace

void Line_init_node(Line_record* line) { start_node_transfer(line, 1); }
void Line_upload_node(Line_record* line) { start_node_transfer(line, 0); }
