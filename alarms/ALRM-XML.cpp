// XML alarm messages: a network dial channel of type Xml sends one <alarm> element per due entry
// over TCP to its receiver and waits for <ack ref="N"/> echoing the entry's reference number.
// Unacknowledged messages are retried from the 15-second timer of ALRM until the retry count is
// spent; a message that is given up is recorded as not delivered and not sent again.
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "port/WIN-NET.h"

namespace {

// Connection k serves dial channel k + 3, so channels 3 to 6 map to 0 to 3. Database rows count
// from 1: channel 3 is row 4 of the comm_ settings but row 1 of the acfg_xmlrcv_ settings.
constexpr int XML_CONNS = 4;
// A retry count of this value is not decremented, so such a message is repeated until it is
// acknowledged or dropped.
constexpr int32_t RETRY_FOREVER = 2147483647;

// Owner of one TCP socket.
struct Tcp_socket {
  int fd = -1;
  ~Tcp_socket() { Close(); }
  // Resetting fd makes a second Close harmless. Keep one owner per descriptor: a copy of this
  // struct would close the same one again.
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

struct Xml_conn {
  // Follows the channel type; Xml_dial and the retry tick skip a connection while this is 0.
  int enabled = 0;
  // While 1, Xml_dial starts no other entry on this connection.
  int retry_pending = 0;
  int reference = 0;
  // Zero-based log slot; database calls add 1.
  int entry = 0;
  int state = 0;   // 0 closed, 2 connected
  Tcp_socket sock;
  uint32_t addr = 0;   // network order
  uint16_t port = 0;
  int32_t last_try = 0;
  // Goes below zero when the message is given up, see Xml_retry_tick.
  int32_t retries_left = 0;
  // Holds the longest plain acknowledgement: 10 characters of head, up to 10 digits and 3 of tail
  // make 23.
  char rx[32] = {};
  int received = 0;
  // Sent as xmitNum. Xml_dial restarts it for each new entry, and it rises once per established
  // connection.
  int transmissions = 0;
};
Xml_conn Conns[XML_CONNS];

int Channel_type(int channel) { return Db_getval(comm_ethernet_type, channel + 1); }

void Receiver_of(int channel, uint32_t* addr, uint16_t* port) {
  char text[DB_REQ_TEXT] = {};
  Db_gets(text, comm_phone_number, channel + 1);
  *addr = 0;
  // A text that does not parse yields address 0, whatever the parser left in the variable.
  if (Parse_ip_addr(text, addr) != 0) *addr = 0;
  *port = uint16_t(Db_getval(comm_net_port, channel + 1));
}

// Drops any pending message and leaves the connection disabled; the caller sets enabled
// afterwards.
void Conn_init(Xml_conn& c, int channel) {
  c.sock.Close();
  c.enabled = 0;
  c.retry_pending = 0;
  c.reference = 0;
  c.entry = 0;
  c.state = 0;
  Receiver_of(channel, &c.addr, &c.port);
  c.last_try = 0;
  c.retries_left = 0;
  std::memset(c.rx, 0, sizeof c.rx);
  c.received = 0;
  c.transmissions = 0;
}

void Conn_close(Xml_conn& c) {
  c.sock.Close();
  c.state = 0;
}

// Tab and line breaks become character references because an XML parser would turn them into
// spaces inside an attribute, and the present reading is sent as one. The apostrophe can stay, as
// the attributes use double quotes.
std::string Escaped(const char* s) {
  std::string out;
  for (; *s; s++) {
    switch (*s) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#x9;"; break;
      case '\n': out += "&#xA;"; break;
      case '\r': out += "&#xD;"; break;
      default: out += *s;
    }
  }
  return out;
}

std::string Db_text_of(int pnum) {
  char t[DB_REQ_TEXT] = {};
  Db_gets(t, pnum);
  return t;
}

void Date_time_of(uint32_t secs, char* date, char* time) {
  // Zero means the event has no time, so its elements stay empty instead of showing a date made
  // from 0.
  if (secs == 0) {
    date[0] = time[0] = 0;
    return;
  }
  Format_alarm_date(date, secs, Db_getval(syst_mmiunits_date));
  Format_alarm_time(time, secs, Db_getval(syst_mmiunits_time));
}

// High byte and low byte of the word, joined by a dash: 0x0203 gives "2-3". With system_as_99 a
// zero high byte replaces both parts, so 0x0005 gives "99-1" rather than "0-5".
std::string Account_text(int word, bool system_as_99) {
  int h = (word >> 8) & 0xff, l = word & 0xff;
  if (system_as_99 && h == 0) {
    h = 99;
    l = 1;
  }
  char t[16];
  std::snprintf(t, sizeof t, "%d-%d", h, l);
  return t;
}

// Records a delivery of the entry on the dial channel (the receiver confirmed it).
void Record_delivery(int slot, int d) {
  const int e = slot + 1, ch = d + 1;
  const int32_t now = Alarm_now();
  Db_putval(1, alog_dial_status, e, ch);
  // A cleared entry has its own status and time. The general dial time is filled in only if still
  // empty, so the time of an earlier delivery made while the alarm was active survives.
  if (Db_getval(alog_status, e) == 0) {
    Db_putval(1, alog_dial_status_c, e, ch);
    Db_putval(now, alog_secs_dialed_c, e, ch);
    if (Db_getval(alog_secs_dialed, e, ch) == 0) Db_putval(now, alog_secs_dialed, e, ch);
  } else {
    Db_putval(now, alog_secs_dialed, e, ch);
  }
  Db_putval(0, alog_dial_flags, e, ch);
}

// A message that was given up: the entry is not sent again on the channel, but it is recorded as
// not delivered (no delivery time, its notices not confirmed).
void Record_given_up(int slot, int d) {
  const int e = slot + 1, ch = d + 1;
  Db_putval(1, alog_dial_status, e, ch);
  if (Db_getval(alog_status, e) == 0) Db_putval(1, alog_dial_status_c, e, ch);
  Db_putval(0, alog_dial_flags, e, ch);
}

// Loops because send may accept only part of the data. Returns false on the first real error, when
// part of the message may already be out.
bool Send_all(int fd, const char* data, size_t len) {
  size_t done = 0;
  while (done < len) {
    // Without MSG_NOSIGNAL, writing to a connection the receiver has closed would raise SIGPIPE,
    // which ends the process by default.
    const ssize_t n = ::send(fd, data + done, len - done, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace

// Builds the element in three parts and returns its length, or -1 if it does not fit in size
// bytes. Names and values follow Alarm_text_language as it stands at the call; k only selects the
// connection whose transmission count is reported.
int Xml_alarm_msg(int slot, int k, char* out, int size) {
  const int e = slot + 1;
  const int n = Db_getval(alog_lookup, e);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int cfg = Db_getval(alog_config_index, e);
  // Only a configured entry has a usable configuration row. All others get kind 0xff and point 0,
  // which also makes them system alarms below.
  const bool configured = d && d->status_pnum == 0 && cfg >= 0 && cfg < ALARM_CFG_SLOTS;
  const int kind = configured ? Db_getval(acfg_node_type, cfg + 1) : 0xff;
  const int point = configured ? Db_getval(acfg_bpindex, cfg + 1) : 0;
  const bool system = !d || d->cls == 12 || kind == 0xff;
  char name[64], device[DB_REQ_TEXT + 8] = "", addr[32] = "", cls[96] = "", setting[128], ack[96];
  Alarm_bpidx_name(name, n, slot, Alarm_text_language);
  int node = 0, mod = 0, pt = 0;
  // System alarms carry this unit's own address, and their device name, node, module and point
  // stay empty or 0.
  if (system) {
    std::snprintf(addr, sizeof addr, "%d", this_unit_addr);
    std::snprintf(cls, sizeof cls, "%s", Get_phrase_out(FPH_System_Alarms));
  } else {
    Bpidx_name_text(device, point, kind, Alarm_text_language);
    Bdpt_addr_or_stars(addr, kind, point);
    if (point != 0) {
      Bdpt bp;
      Bdpt_decode(&bp, kind, point);
      node = bp.addr;
      mod = bp.module;
      pt = bp.point;
    }
    Alarm_point_desc(cls, cfg, n);
  }
  if (configured) Alarm_value_text(setting, cfg, n, point, Alarm_text_language);
  else Alarm_value_text(setting, 0, n, 0, Alarm_text_language);
  const int ackw = Db_getval(alog_acknowledge, e);
  const uint32_t t_trip = uint32_t(Db_getval(alog_secs_tripped, e)), t_man = uint32_t(Db_getval(alog_secs_man_cleared, e)),
                 t_ack = uint32_t(Db_getval(alog_secs_acked, e)), t_clr = uint32_t(Db_getval(alog_secs_cleared, e));
  char od[16], ot[16], cd[16], ct[16], ad[16], at[16], id[16], it[16];
  Date_time_of(t_trip, od, ot);
  Date_time_of(t_man, cd, ct);
  // The acknowledge date is shown only if the entry is acknowledged, and the inactive date only if
  // it is no longer active. The epoch elements further down send the stored times without these
  // conditions.
  Date_time_of(ackw ? t_ack : 0, ad, at);
  Date_time_of(Db_getval(alog_status, e) == 0 ? t_clr : 0, id, it);
  if (ackw) {
    char who[64];
    Alarm_ack_text(who, slot, 3, Alarm_text_language);
    Fit_format(ack, sizeof ack, "%s (%s)  %s %s", Get_phrase_out(FPH_Yes), who, ad, at);
  } else {
    std::snprintf(ack, sizeof ack, "%s", "No");
  }
  const int status = Db_getval(alog_status, e);
  const int level = Alarm_entry_level(slot);
  const char* severity = level == 4 ? "Critical" : level == 3 ? "Severe" : "Normal";
  // Values: the trip value and the present reading with the unit of the point.
  int u = 0, vt = 15;
  char tv[32], cv[64];
  if (configured && (kind == 2 || kind == 3)) {
    // Sets both the unit index and vt, which the two value calls then use, so trip value and
    // reading come out in the same form.
    u = Db_get_units(&vt, anlg_current_value, BPINDEX, point);
    std::snprintf(tv, sizeof tv, "%.1f", Alarm_value_of_row(slot, vt, 0));
    std::snprintf(cv, sizeof cv, "%.1f", Alarm_value_of_row(point, vt, 2));
  } else if (configured) {
    // The trip value is stored in tenths: 215 is sent as "21.5".
    std::snprintf(tv, sizeof tv, "%.1f", Alarm_get_tenths(alog_trip_value, e) / 10.0);
    Alarm_reading_form(cv, -(slot + 1), 0, 0);
  } else {
    std::snprintf(tv, sizeof tv, "%s", Get_phrase_out(status ? FPH_Trip : FPH_OK));
    std::snprintf(cv, sizeof cv, "%s", Get_phrase_out(status ? FPH_Trip : FPH_OK));
  }
  const char* units = Get_xml_unit_name(u);
  const bool acked = ackw != 0, man = t_man != 0;
  // 2 is acknowledged and either still active or without a manual clear time; 3 is acknowledged,
  // inactive and having both clear times; everything else is 1. An entry that is not acknowledged
  // is therefore 1 even after it clears.
  const int listed = (acked && (status || !man)) ? 2 : (acked && t_clr && man) ? 3 : 1;
  char ip[32];
  std::snprintf(ip, sizeof ip, "127.0.0.1:%s", Web_port_text);
  const std::string store = Escaped(Db_text_of(syst_store_name).c_str());
  const std::string unit = Escaped(Db_text_of(syst_vqc74_name).c_str());
  const std::string id1 = Escaped(Db_text_of(syst_store_id1).c_str()), id2 = Escaped(Db_text_of(syst_store_id2).c_str());
  const std::string clr_acct = man ? Account_text(Db_getval(alog_cleared_by, e), true) : "";
  const std::string ack_acct = acked ? Account_text(ackw, false) : "";
  char action[16];
  std::snprintf(action, sizeof action, "%d", Db_getval(alog_action, e));
  const Xml_conn& c = Conns[k < 0 || k >= XML_CONNS ? 0 : k];
  // The temporary strings from Escaped live until the end of the whole call, so their c_str()
  // pointers stay valid while snprintf reads them.
  int len = std::snprintf(
      out, size_t(size),
      "<alarm><ref>%d</ref><storeName>%s</storeName><unitNumber>%d</unitNumber><unitName>%s</unitName>"
      "<deviceName>%s</deviceName><deviceModel>%s</deviceModel><nodetype>%d</nodetype><node>%d</node><mod>%d</mod>"
      "<point>%d</point><addr>%s</addr><class>%s</class><class_id>%d</class_id><level_id>%d</level_id>"
      "<lookup_id>%d</lookup_id><name>%s</name><name_id>%d</name_id><device_id>%s</device_id><status>%s</status>"
      "<action>%s</action><acked_clearable>%d</acked_clearable>",
      Db_getval(web_alog_ref_num, e), store.c_str(), this_unit_addr, unit.c_str(), Escaped(device).c_str(), "", kind,
      node, mod, pt, addr, cls[0] ? Escaped(cls).c_str() : "", d ? d->cls : 0, d ? d->check : 0, n,
      Escaped(name).c_str(), n == ALARM_GENERIC ? Db_getval(alog_arg2, e) - 1 : 0, "", status ? "Active" : "Cleared",
      Escaped(action).c_str(), (t_trip != 0 && status && !man) ? 1 : 0);
  // snprintf returns the length it needed, without the terminator. A result equal to size was
  // therefore already cut, and a cut element must not be sent.
  if (len < 0 || len >= size) return -1;
  int more = std::snprintf(out + len, size_t(size - len),
                           "<value parval=\"%s\" units=\"%s\" units_index=\"%d\">%s</value>"
                           "<current_value parval=\"%s\" units=\"%s\" units_index=\"%d\">%s</current_value>",
                           tv, units, u, tv, Escaped(cv).c_str(), units, u, Escaped(cv).c_str());
  if (more < 0 || more >= size - len) return -1;
  len += more;
  more = std::snprintf(
      out + len, size_t(size - len),
      "<setting>%s</setting><acknowledgement>%s</acknowledgement><occurDate>%s</occurDate><occurTime>%s</occurTime>"
      "<clearDate>%s</clearDate><clearTime>%s</clearTime><epoch>%d</epoch><epoch_cleared>%d</epoch_cleared>"
      "<severity>%s</severity><ipAddr>%s</ipAddr><macAddr>%s</macAddr><storeId1>%s</storeId1><storeId2>%s</storeId2>"
      "<xmitNum>%d</xmitNum><routingAction>%d</routingAction><active_state>%d</active_state>"
      "<acked_state>%d</acked_state><cleared_state>%d</cleared_state><ackDate>%s</ackDate><ackTime>%s</ackTime>"
      "<epoch_acked>%d</epoch_acked><ackUserAcct>%s</ackUserAcct><inactiveDate>%s</inactiveDate>"
      "<inactiveTime>%s</inactiveTime><epoch_inactive>%d</epoch_inactive><clearUserAcct>%s</clearUserAcct>"
      "<listed_as>%d</listed_as><alm_lang>%d</alm_lang><ref_tag_id>%s</ref_tag_id></alarm>",
      Escaped(setting).c_str(), ack, od, ot, cd, ct, int32_t(t_trip), int32_t(t_man), severity, ip, "", id1.c_str(),
      id2.c_str(), c.transmissions, Db_getval(alog_action, e), status ? 1 : 0, acked ? 1 : 0, man ? 1 : 0, ad, at,
      int32_t(t_ack), ack_acct.c_str(), id, it, int32_t(t_clr), clr_acct.c_str(), listed, Alarm_text_language, "");
  if (more < 0 || more >= size - len) return -1;
  return len + more;
}

// Returns 1 for a complete match, 0 if more bytes are needed, -1 for malformed text and -2 for
// another reference. With reference 57, <ack ref="57"/> gives 1, while <ack ref="5 gives 0 because
// the number may go on. Bytes after the closing bracket are ignored.
int Xml_ack_parse(int k) {
  Xml_conn& c = Conns[k];
  static const char head[] = "<ack ref=\"";
  int i = 0;
  for (; i < 10; i++) {
    if (i >= c.received) return 0;
    if (c.rx[i] != head[i]) return -1;
  }
  int digits = 0;
  int64_t value = 0;
  for (;; i++) {
    if (i >= c.received) return 0;
    const char ch = c.rx[i];
    if (ch == '"') break;
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
    // Checked after every digit, so the 64-bit value cannot overflow however many digits arrive.
    if (value > 2147483647) return -1;
    digits++;
  }
  // An empty reference must not pass as number 0.
  if (digits == 0) return -1;
  i++;
  if (i >= c.received) return 0;
  if (c.rx[i] != '/') return -1;
  i++;
  if (i >= c.received) return 0;
  if (c.rx[i] != '>') return -1;
  return value == c.reference ? 1 : -2;
}

// Reads what the receiver sent (waiting at most wait_ms) and checks the acknowledgement.
int Xml_ack_receive(int k, int wait_ms) {
  Xml_conn& c = Conns[k];
  if (c.state != 2 || c.sock.fd < 0) return 0;
  pollfd p{c.sock.fd, POLLIN, 0};
  ssize_t n = 0;
  // New bytes go behind those already held, so a reply split over several reads is put together.
  // There is always room, because a full buffer is emptied below. poll also wakes on a hangup,
  // where recv returns 0 or less.
  if (poll(&p, 1, wait_ms) > 0) n = ::recv(c.sock.fd, c.rx + c.received, sizeof c.rx - size_t(c.received), MSG_DONTWAIT);
  // The connection stays open, so a late acknowledgement can still be read on a later tick.
  if (n <= 0) {
    Info_log_add(24);
    return 0;
  }
  c.received += int(n);
  // Drop what comes before the first '<'.
  int lt = 0;
  while (lt < c.received && c.rx[lt] != '<') lt++;
  std::memmove(c.rx, c.rx + lt, size_t(c.received - lt));
  c.received -= lt;
  const int r = Xml_ack_parse(k);
  if (r != 1) {
    c.retry_pending = 1;
    // A wrong reply is discarded so that the next one starts clean; an incomplete one is kept
    // unless it fills the buffer.
    if (r < 0 || c.received >= int(sizeof c.rx)) c.received = 0;
    Info_log_add(23);
    return 0;
  }
  const int d = k + 3;
  // Only notices at 1 move to 2, confirmed; those with another value are not touched.
  for (int pn : {int(alog_off_sent), int(alog_acked_sent), int(alog_cleared_sent)})
    if (Db_getval(pn, c.entry + 1, d + 1) == 1) Db_putval(2, pn, c.entry + 1, d + 1);
  c.retry_pending = 0;
  c.received = 0;
  Conn_close(c);
  return 1;
}

// Sends one message; 1 when the receiver acknowledged it.
static int Xml_send_alarm(int k, int slot) {
  Xml_conn& c = Conns[k];
  // Each attempt uses a new connection. The old descriptor must be closed before fd is
  // overwritten, or it would leak.
  if (c.state == 2) Conn_close(c);
  c.sock.fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (c.sock.fd < 0) return 0;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = c.addr;
  sa.sin_port = htons(c.port);
  if (::connect(c.sock.fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    Info_log_add(12);
    Conn_close(c);
    return 0;
  }
  // Xml_ack_receive reads only in state 2, so this has to be set before the call at the end.
  c.state = 2;
  c.reference = Db_getval(web_alog_ref_num, slot + 1);
  c.entry = slot;
  // Leftover bytes from an earlier attempt must not be joined to the new reply.
  c.received = 0;
  // Counted before the message is built, so the first one carries xmitNum 1.
  c.transmissions++;
  // One buffer shared by all connections; its content lasts only until the next send.
  static char msg[8192];
  const int len = Xml_alarm_msg(slot, k, msg, int(sizeof msg));
  if (len < 0 || !Send_all(c.sock.fd, msg, size_t(len))) {
    Info_log_add(22);
    Conn_close(c);
    return 0;
  }
  // Blocks the caller for up to one second.
  return Xml_ack_receive(k, 1000);
}

void Xml_dial(int channel, int slot) {
  if (channel < 3 || channel > 6 || slot < 0 || slot >= ALARM_LOG_SIZE) return;
  const int k = channel - 3;
  Xml_conn& c = Conns[k];
  if (!c.enabled) return;   // set up by the next channel refresh; the entry stays due
  int lang = Db_getval(comm_alarm_language, channel + 1);
  const uint8_t kept = Alarm_text_language;
  // The message texts read this global, so it is switched to the channel's language and put back
  // before returning. Values above 14 fall back to 0.
  Alarm_text_language = uint8_t(lang > 14 ? 0 : lang);
  // If the dialer is busy or a message is still pending here, nothing is sent or recorded for this
  // entry.
  if (!Dial_busy() && !c.retry_pending) {
    Dial_set_busy(true);
    c.transmissions = 0;
    // Counter 1 rises when a dial starts and counter 2 when it ends, acknowledged or not.
    Db_putval(Db_getval(tcnt_route_xml, 1) + 1, tcnt_route_xml, 1);
    if (Xml_send_alarm(k, slot)) {
      Record_delivery(slot, channel);
      Info_log_add(27);
    } else {
      // The retry delay runs from the end of this first attempt.
      c.last_try = Alarm_now();
      c.retries_left = Db_getval(acfg_xmlrcv_retry_count, k + 1);
      c.retry_pending = 1;
    }
    Db_putval(Db_getval(tcnt_route_xml, 2) + 1, tcnt_route_xml, 2);
    Dial_set_busy(false);
  }
  Alarm_text_language = kept;
}

// Brings the connections in line with the channel settings, where type 2 is Xml. A changed address
// or port reinitialises the connection, which also drops its pending message.
void Xml_channel_refresh() {
  for (int k = 0; k < XML_CONNS; k++) {
    const int channel = k + 3;
    Xml_conn& c = Conns[k];
    const bool is_xml = Channel_type(channel) == 2;
    if (c.enabled) {
      if (is_xml) {
        uint32_t a;
        uint16_t p;
        Receiver_of(channel, &a, &p);
        if (a != c.addr || p != c.port) {
          Conn_init(c, channel);
          c.enabled = 1;
        }
      } else {
        // A pending flag may stay set here; the tick ignores it while disabled, and enabling again
        // goes through Conn_init, which clears it.
        Conn_close(c);
        c.enabled = 0;
      }
    } else if (is_xml) {
      Conn_init(c, channel);
      c.enabled = 1;
    }
  }
}

// Looks for a late acknowledgement first, then resends if the delay has passed, then charges the
// retry count.
void Xml_retry_tick() {
  for (int k = 0; k < XML_CONNS; k++) {
    Xml_conn& c = Conns[k];
    if (!c.enabled || !c.retry_pending) continue;
    const int channel = k + 3;
    if (Xml_ack_receive(k, 0) == 1) {
      Record_delivery(c.entry, channel);
      continue;
    }
    bool sent = false;
    const int32_t now = Alarm_now();
    // The comparison is strict: with a last try at 100 and a delay of 60, the message is due from
    // 161.
    if (c.last_try + Db_getval(acfg_xmlrcv_retry_dly, k + 1) < now && c.retries_left > 0) {
      if (Xml_send_alarm(k, c.entry)) {
        Record_delivery(c.entry, channel);
        Info_log_add(27);
        c.retry_pending = 0;
        sent = true;
      }
    }
    // After a success last_try is unchanged and the delay still counts as passed, so the sent flag
    // keeps a delivered message from being charged.
    if (!sent && c.last_try + Db_getval(acfg_xmlrcv_retry_dly, k + 1) < now) {
      c.last_try = now;
      if (c.retries_left != RETRY_FOREVER) c.retries_left--;
      // With a count of 2, two due ticks resend and leave 1 and 0; the third sends nothing,
      // reaches -1 and gives up. The last resend thus gets a full delay for its reply, and a count
      // of 0 means no resend.
      if (c.retries_left < 0) {
        Record_given_up(c.entry, channel);
        c.retry_pending = 0;
        Conn_close(c);
        Info_log_add(24);
      }
    }
  }
}

void Alarm_xml_ack_tick() {
  // Refreshing first means a message for a changed receiver is dropped before a retry could go
  // out.
  Xml_channel_refresh();
  Xml_retry_tick();
}

// Stops the retries but leaves open sockets alone; the next send on a connection closes its old
// one.
void Alarm_xml_queue_clear() {
  for (Xml_conn& c : Conns) c.retry_pending = 0;
}

int Xml_conn_retry_pending(int k) { return (k >= 0 && k < XML_CONNS) ? Conns[k].retry_pending : 0; }
// Xml_dial sends nothing after this until the next refresh initialises and enables the Xml
// channels again.
void Xml_conn_forget() {
  for (int k = 0; k < XML_CONNS; k++) {
    Conn_close(Conns[k]);
    Conns[k].enabled = 0;
    Conns[k].retry_pending = 0;
  }
}
