// Dial-out channels: eight channels (three modem, four network, one printer) deliver alarm-log
// entries one transmission at a time, driven by the routing timer of ALRM.
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"

namespace {
int Current_channel = 0;
}  // namespace

int Get_dial_channel() { return Current_channel; }
void Dial_out_tick() {}
void Alrm_hang_timer() {}
void Dial_timer_end() {}
void Remote_dial_event(int event) { (void)event; }
void Printer_dial_event(int event) { (void)event; }
void Alarm_xml_ack_tick() {}
void Alarm_xml_queue_clear() {}
void Alarm_cfg_reset() {}
char* Alarm_report_text(char* out, int n) {
  (void)n;
  out[0] = 0;
  return out;
}
