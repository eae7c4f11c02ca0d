// The alarm log and the alarm settings for the front end: the log summary and flags, the report
// texts of entries, acknowledging an entry, clearing the log, and the low and high alarm setpoints
// of pressure sensors.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-NOTICE.h"
#include "alarms/ALARMS.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
constexpr int kLogSlots = 250;

// Number of active entries among those in use, newest first.
int Active_count() {
  int n = 0;
  for (int k = 0; Alarm_log_slot(k) >= 0; k++)
    if (Fex_val(alog_status, Alarm_log_slot(k) + 1) == 1) n++;
  return n;
}

// The header of the summary and flag replies: active count, cursor, count.
void Log_header(uint8_t* d) {
  d[0] = uint8_t(Active_count());
  d[1] = uint8_t(Fex_val(alog_cursor));
  d[2] = uint8_t(Fex_val(alog_count));
}

int Summary(Fex_req& r) {
  uint8_t* d = r.data;
  Log_header(d);
  std::memset(d + 3, 0, 100);
  for (int k = 0; k < 100; k++) {
    const int s = Alarm_log_slot(k);
    if (s < 0) break;
    d[3 + k] = Fex_val(alog_status, s + 1) == 1 ? 1 : 0;
  }
  return 103;
}

// The report text of entry n in the front end's language (at most `room` characters kept).
int Report_text(char* out, int room, int n) {
  char text[2048] = {};
  const uint8_t saved = Alarm_text_language;
  Alarm_text_language = fex_lang;
  Alarm_report_text(text, n);
  Alarm_text_language = saved;
  std::snprintf(out, size_t(room), "%s", text);
  return int(std::strlen(text));
}
}  // namespace

int Fex_alarm_ack(Fex_req& r) {
  Debug_printf("FEX ALARM ACK\n");
  if (r.len < 3) return 0;
  const uint16_t code = Fex_get_be16(r.data);
  const int slot = r.data[2];
  if (code == 0 || slot >= kLogSlots || !Fex_may_change(r, FEX_CHANGE_ALARM_ACK, false, 0, 0)) return 0;
  Gl_putval(code, alog_acknowledge, slot + 1);
  Gl_putval(0, alog_alarm_warning);
  char line[16];
  std::snprintf(line, sizeof line, "%d", slot + 1);
  Write_notice(Fex_change_by(r), FPH_Alarm_Acknowledged, line, "");
  return 0;
}

int Fex_alarm_log(Fex_req& r) {
  if (r.len != 1) return 0;
  const int n = r.data[0];
  if (n == 0xFF) return Summary(r);
  if (n < 1 || n > kLogSlots) return 0;
  char* text = reinterpret_cast<char*>(r.data + 1);
  Report_text(text, FEX_DATA_MAX - 1, n);
  int len = int(std::strlen(text)) + 2;
  if (len == 103 || len == 203) r.data[len++] = 0;
  return len;
}

int Fex_alarm_status(Fex_req& r) {
  if (r.len != 1) return 0;
  if (r.data[0] == 0xFF) return Summary(r);
  if (r.data[0] == 0xFE && Fex_may_change(r, FEX_CHANGE_ALARM_CLEAR, false, 0, 0)) {
    Send_alarm_glcmd(4);
    Write_notice(Fex_change_by(r), FPH_Alarm_cleared, "", "");
  }
  return 0;
}

int Fex_alarm_flags(Fex_req& r) {
  if (r.len != 1 || r.data[0] != 0xFF) return 0;
  uint8_t* d = r.data;
  Log_header(d);
  // Only the flags that fit the 200 bytes after the header are sent; the bytes after the flags
  // keep what the frame held.
  const int count = d[2];
  for (int k = 0; k < count && 3 + k < 203; k++) d[3 + k] = Fex_val(alog_status, Alarm_log_slot(k) + 1) == 1 ? 1 : 0;
  for (int k = 0; k < count && 3 + count + k < 203; k++)
    d[3 + count + k] = Fex_val(alog_acknowledge, Alarm_log_slot(k) + 1) != 0 ? 1 : 0;
  return 203;
}

int Fex_alarm_report(Fex_req& r) {
  if (r.len == 1 && r.data[0] == 0xFF) return Fex_alarm_flags(r);
  if (r.len != 4) return 0;
  uint8_t* d = r.data;
  r.node = d[0];
  const int wanted = d[1];
  const int e[2] = {d[2], d[3]};
  std::memset(d + 4, 0, size_t(518 - (FEX_HEADER + 4)));
  d[1] = 0;
  int texts = 0;
  for (int i = 0; i < 2 && i < wanted; i++) {
    if (e[i] == 0 || e[i] > kLogSlots) return 1;
    char text[251];
    if (Report_text(text, sizeof text, e[i]) >= 251) return 2;
    if (!text[0]) continue;
    std::memcpy(d + 4 + 250 * texts, text, std::strlen(text));
    texts++;
    d[1] = uint8_t(texts);
  }
  return 250 * texts;
}

int Fex_alarm_setp(Fex_req& r) {
  uint8_t work[FEX_FRAME_SIZE];
  int out = 0;
  const bool debug = Fex_debug();
  for (int off = 0; off < r.len; off += 6) {
    const uint8_t* item = r.data + off;
    Bdpt bp;
    Fex_bdpt_kind(&bp, item + 1);
    if (bp.bpidx == 0) continue;
    if (debug)
      Debug_printf("FEX_ALM  ntype:%d node:%d mod:%d pt:%d\n", bp.kind, Fex_channel(bp), Fex_subaddr(bp), Fex_board(bp));
    int lo_ref = 0xFFFF, hi_ref = 0xFFFF;
    if (bp.kind == 2) {
      const int pnum = Fex_pval(boot_anlg_pnum, bp.bpidx);
      const int d1 = Fex_pval(boot_anlg_dim1, bp.bpidx), d2 = Fex_pval(boot_anlg_dim2, bp.bpidx);
      if (pnum == rfsg_sctn_psi) {
        lo_ref = Fex_val(almr_lo_suction_psi, d1), hi_ref = Fex_val(almr_hi_suction_psi, d1);
      } else if (pnum == rfcp_oil_psi) {
        lo_ref = Fex_val(almr_lo_oil_psi, d1, d2), hi_ref = Fex_val(almr_hi_oil_psi, d1, d2);
      } else if (pnum == rfcd_dsch_psi) {
        lo_ref = Fex_val(almr_lo_dsch_psi, d1), hi_ref = Fex_val(almr_hi_dsch_psi, d1);
      }
    }
    auto setpoint = [](int ref) { return ref == 0xFFFF ? 0 : Fex_raw(acfg_setpoint, ref + 1); };
    // The groups are gathered apart; more than fit the reply are refused below.
    if (out + 5 <= int(sizeof work)) {
      work[out] = item[0];
      Fex_be16(work + out + 1, uint32_t(setpoint(lo_ref)));
      Fex_be16(work + out + 3, uint32_t(setpoint(hi_ref)));
    }
    out += 5;
  }
  if (out > FEX_DATA_MAX) {
    Debug_printf("FEX_ALARM_SETP error\n");
    return 0;
  }
  std::memcpy(r.data, work, size_t(out));
  return out;
}
