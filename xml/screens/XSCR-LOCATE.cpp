// Locating a networked node: the configuration screen asks the user to press the node's service pin
// and sends the node the request, through the operator task's one pending node request so that the
// panel reports the answer or the time-out.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-FCODES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;

namespace {
constexpr uint16_t SERVICE_PIN_COUNTDOWN = 601;
constexpr uint8_t REQUEST_SERVICE_PIN = 1;

// The name of the node a holder designates at the line's context.
void locate_node_name(char* out, int size, const Line_record* line, int holder) {
  Bdpt bp{};
  out[0] = 0;
  if (!line->context || Db_get_bdpt(&bp, holder, DIMLIST, line->context) != AOK || bp.bpidx == 0) return;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, octl_name, BPINDEX, int(bp.bpidx));
  Copy_text(out, name, size - 1);
}

// The name of the drive node n (0..24 compressors, 25..36 condensers, above: HVAC fans).
void drive_name(char* out, int size, int n) {
  int holder, a, b = 0;
  if (n <= 24) holder = rfcp_kwd_comp, a = n / 2 + 1, b = n % 2;
  else if (n <= 36) holder = rfcd_kwd_cond, a = n - 24;
  else holder = hvfn_inv_kwd, a = n - 36;
  Bdpt bp{};
  out[0] = 0;
  const int rc = b ? Db_get_bdpt(&bp, holder, a, b) : Db_get_bdpt(&bp, holder, a);
  if (rc != AOK || bp.bpidx == 0) return;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, octl_name, BPINDEX, int(bp.bpidx));
  Copy_text(out, name, size - 1);
}

// Phrase 4169 with the name, its first line break turned into a blank.
void pin_text(char* out, int size, const char* name, unsigned lang) {
  out[0] = 0;
  Format_phrase(out, size, MPH_Press_the_service_pin_located, lang, name);
  if (char* nl = std::strchr(out, '\n')) *nl = ' ';
}
}  // namespace

void Request_service_pin(Line_record* line, int n, int fc, int node_type, int sub_type, char* message) {
  if (line->context) Mmi_select_context(line->context);
  Node_request_rec& r = Node_request;
  r.busy = 0;
  r.timeout_phrase = MPH_Operation_Failed_Time_out;
  r.denied_phrase = MPH_Operation_Failed_Input_denied;
  r.success_phrase = FPH_Operation_Successful;
  r.fc = uint16_t(fc);
  r.source = uint16_t(this_unit_addr << 8 | MMIT);
  r.dest = uint16_t(this_74_addr << 8 | (n & 0xFF));
  r.seq = Next_msg_seq();
  r.reply_ticks = SERVICE_PIN_COUNTDOWN;
  r.refresh_ticks = 0;
  r.mode = 0;
  r.kind = REQUEST_SERVICE_PIN;
  r.busy = 1;
  Task_msg* msg = Wait_for_buffer(0);
  Fill_task_msg(msg, r.fc, r.source, r.dest, 0, r.seq, 2, 0, nullptr, 0);
  Route_task_msg(msg);

  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (node_type == 12 || node_type == 15 || (node_type == 16 && sub_type == 1))
    Db_gets(name, hvac_unit_name, ctx_at(line, DK_AH));
  else if (node_type == 16) locate_node_name(name, int(sizeof name), line, rfgn_addr);
  else if (node_type == 8) drive_name(name, int(sizeof name), n);
  else if (node_type == 6) locate_node_name(name, int(sizeof name), line, emon_addr);
  else if (node_type == 7) locate_node_name(name, int(sizeof name), line, lite_panel_addr);
  if (message) pin_text(message, int(sizeof(Line_outcome::message)), name, Xml_language);
}

namespace {
// The message of the line's outcome (null when the line is written outside write_list).
char* outcome_text(Line_record* line) { return line->out ? line->out->message : nullptr; }
}  // namespace

void Line_locate_lighting_panel(Line_record* line) {
  if (line->context) line->context[DK_LP] = line->bnum;
  Line_set_notice(line, 1, "");
  Request_service_pin(line, ctx_at(line, DK_LP), FC_LOCATE_PANEL, 7, 0, outcome_text(line));
}

void Line_locate_meter(Line_record* line) {
  if (line->context) line->context[DK_EM] = line->bnum;
  Line_set_notice(line, 2, "");
  Request_service_pin(line, ctx_at(line, DK_EM), FC_LOCATE_METER, 6, 0, outcome_text(line));
}

// The unit's controller is asked by the function code of its description's kind; a unit without a
// controller or description sends nothing.
void Line_locate_hvac_unit(Line_record* line) {
  Line_set_notice(line, 3, "");
  Bdpt bp{};
  if (!line->context || Db_get_bdpt(&bp, hvgn_addr, DIMLIST, line->context) != AOK || bp.bpidx == 0) return;
  const int32_t file = Db_getval(octl_generic_file_idx, BPINDEX, int(bp.bpidx));
  line->context[DK_DFILE] = Db_last_status == AOK ? file : 0;
  if (file < 1 || file > DEV_SLOTS) return;
  const int slot = int(file);  // the description checks take the slot number, 1-based
  int fc = 0;
  if (Is_distech_DT0012xx_slot(slot)) fc = FC_PIN_DT0012;
  if (Is_distech_DT000Axx_slot(slot)) fc = FC_PIN_DT000A;
  if (Is_munters_slot(slot)) fc = FC_PIN_MUNTERS;
  if (Is_lennox_slot(slot)) fc = FC_PIN_LENNOX;
  if (fc == 0) return;
  Request_service_pin(line, bp.addr, fc, 16, 1, outcome_text(line));
}
