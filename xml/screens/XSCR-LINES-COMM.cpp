// Lines of the communication screens stored line by line: the service messages, the service
// contacts, the secret codes (view access code and each access level's user, password, access code
// and first account code), the alarm connections (phone lines, network connections and the e-mail
// settings of the e-mail networks) and the alarm routing list of the output channels. The row
// layout is the one of XSCR-CATALOGUE.cpp (see Menu_line in xml/XSCR.h):
//   label phrase, width, value type (token), unit kind, option list, parameter, first index (bnum),
//   item (over), show-if, label function, value function, enter function, choice function, indent,
//   editable, refresh, authorization type.
// The rows of a repeated block are made by the small makers below, so each block is written once.
#include <array>
#include <cstddef>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Phones = 3, Networks = 2, Email_networks = 2, Recipients = 5, Schedules = 3, Contacts = 4,
              Messages = 10, Levels = 7;

// A heading: a label without a value.
constexpr Menu_line heading(int16_t phrase, uint16_t bnum, uint16_t over, uint16_t show, uint16_t label_fn,
                            uint8_t indent, uint32_t auth) {
  return {phrase, 0, 0, 0, 0, 0, bnum, over, show, label_fn, VF_NONE, EF_NONE, 0, indent, 0, 0, auth};
}
// A value at plain indexes (bnum, over): text (token 0), a choice of list (token 4), an integer (6),
// a time of day (9, in the time layout) or a day or holiday set (11, width the bits shown).
constexpr Menu_line value(int16_t phrase, uint8_t token, uint16_t list, uint16_t pnum, uint16_t bnum, uint16_t over,
                          uint16_t show, uint8_t indent, uint32_t auth, uint8_t refresh = 0, uint8_t width = 0,
                          uint16_t label_fn = LB_NONE, uint16_t item_fn = IT_NONE) {
  return {phrase, token == 9 ? Scr_time_of_day : width, token, 0, list, pnum, bnum, over, show, label_fn,
          VF_Line_fetch_value_at, EF_Line_put_value_at, item_fn, indent, 1, refresh, auth};
}
// The language a connection's alarms are sent in: the enabled languages and the one set.
constexpr Menu_line language(uint16_t bnum, uint16_t show, uint32_t auth) {
  return value(FPH_Language, 4, LIS_LANGUAGE, comm_alarm_language, bnum, 0, show, 1, auth, 0, 0, LB_NONE, IT_Choices_language);
}
// A secret at plain indexes: shown as the mask, written only when the sent text is no mask.
constexpr Menu_line secret(int16_t phrase, uint16_t pnum, uint16_t bnum, uint16_t over, uint16_t show, uint8_t indent,
                           uint32_t auth) {
  return {phrase, 0, 0, 0, 0, pnum, bnum, over, show, LB_NONE, VF_Line_fetch_secret, EF_Line_put_secret, 0, indent, 1, 0, auth};
}

template <size_t N>
struct Rows {
  Menu_line rows[N] = {};
  size_t n = 0;
  constexpr void add(const Menu_line& l) { rows[n++] = l; }
};

// ---- Messages: the ten service messages and the command that clears them ----------------------------
constexpr size_t Message_lines = 2 + Messages;
constexpr Rows<Message_lines> message_rows() {
  Rows<Message_lines> r;
  r.add(heading(FPH_P0075, 0, 0, SI_NONE, LB_NONE, 0, 0));
  for (uint16_t k = 1; k <= Messages; ++k)
    r.add(value(FPH_P0053, 0, 0, comm_service_msg, k, k, SI_NONE, 1, 0, 0, 0, LB_Label_phrase_number));
  r.add({FPH_P0052, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_NONE, EF_Line_put_clear_messages, 0, 0, 1, 1,
         0x80000000u});
  return r;
}

// ---- Contacts: the four service contacts ----------------------------------------------------------------
constexpr size_t Contact_lines = 4 * Contacts;
constexpr Rows<Contact_lines> contact_rows() {
  Rows<Contact_lines> r;
  for (uint16_t k = 1; k <= Contacts; ++k) {
    r.add(heading(FPH_P0051, 0, k, SI_NONE, LB_Label_phrase_number, 0, 0));
    r.add(value(FPH_Name, 0, 0, comm_contact_name, k, 0, SI_NONE, 1, 0));
    r.add(value(FPH_Number, 0, 0, comm_contact_phone, k, 0, SI_NONE, 1, 0));
    r.add(value(FPH_Address, 0, 0, comm_contact_address, k, 0, SI_NONE, 1, 0));
  }
  return r;
}

// ---- Secret: the view access code and the codes of the seven access levels ------------------------------
constexpr int16_t level_names[Levels] = {FPH_Supervisor, FPH_Complete_Sys, FPH_Refrig_All, FPH_Refrig_Set,
                                         FPH_HVAC_All,   FPH_HVAC_Set,     FPH_Alarms};
constexpr size_t Secret_lines = 2 + 5 * Levels;
constexpr Rows<Secret_lines> secret_rows() {
  Rows<Secret_lines> r;
  r.add(value(FPH_Require_view_access_code, 4, LIS_NO_YES, syst_auth_view_enable, 0, 0, SI_NONE, 0, Auth_users, 1));
  r.add(secret(FPH_P0070, syst_auth_view_password, 0, 0, SI_NONE, 1, Auth_users));
  for (uint16_t level = 1; level <= Levels; ++level) {
    r.add(heading(level_names[level - 1], 0, 0, SI_NONE, LB_NONE, 0, Auth_users));
    r.add(value(FPH_User_name, 0, 0, syst_auth_cs_name, level, 0, SI_NONE, 1, Auth_users));
    r.add(secret(FPH_Password, syst_auth_cs_pass, level, 0, SI_NONE, 1, Auth_users));
    r.add(secret(FPH_P0070, syst_auth_codes, level, 0, SI_NONE, 1, Auth_users));
    r.add(secret(FPH_P0071, syst_acct_codes, level, 1, SI_NONE, 1, Auth_users));
  }
  return r;
}

// ---- Connections: phone lines 1..3, network connections 4 and 5 and their e-mail networks 1 and 2 -------
// (the two networks the alarm routing offers as channels; connection 8 is the printer's, set on the
// Comm tab). A connection sends only inside one of its three time windows, so the phones and the
// networks each list their schedules.
constexpr size_t Schedule_lines = 5 * Schedules, Phone_lines = 8 + Schedule_lines, Network_lines = 9 + Schedule_lines,
                 Email_lines = 9 + Recipients;
constexpr size_t Connection_lines = 2 + Phones * Phone_lines + Networks * Network_lines + Email_networks * Email_lines;
// The schedules of connection n: each one's use while the connection is, its hours, days and holidays
// while it is used.
template <size_t N>
constexpr void add_schedules(Rows<N>& r, uint16_t n, uint16_t on) {
  for (uint16_t s = 1; s <= Schedules; ++s) {
    r.add(value(FPH_P0076, 4, LIS_PHONE_SCHEDULE_TYPE, comm_phone_sched_type, n, s, on, 1, Auth_alarms, 1, 0,
                LB_Label_phrase_number));
    const uint16_t sched = SI_Comm_sched_type_is_1;
    r.add(value(FPH_From, 9, 0, comm_phone_sched_start, n, s, sched, 2, Auth_alarms));
    r.add(value(FPH_To, 9, 0, comm_phone_sched_stop, n, s, sched, 2, Auth_alarms));
    r.add(value(FPH_Days, 11, 0, comm_phone_sched_days, n, s, sched, 2, Auth_alarms, 0, 7));
    r.add(value(FPH_Holidays, 11, 0, comm_phone_sched_hdays, n, s, sched, 2, Auth_alarms, 0, 8));
  }
}
// The date and time layouts and the language of connection n's alarms, then its schedules.
template <size_t N>
constexpr void add_formats_and_schedules(Rows<N>& r, uint16_t n, uint16_t on) {
  r.add(value(FPH_P0058, 4, LIS_DATE_TYPE, comm_phone_date_format, n, 0, on, 1, Auth_alarms));
  r.add(value(FPH_P0059, 4, LIS_TIME_TYPE, comm_phone_time_format, n, 0, on, 1, Auth_alarms));
  r.add(language(n, on, Auth_alarms));
  add_schedules(r, n, on);
}
constexpr Rows<Connection_lines> connection_rows() {
  Rows<Connection_lines> r;
  r.add(value(FPH_P0049, 6, 0, acfg_comm_num_phones, 0, 0, SI_Always_shown, 0, Auth_alarms, 1));
  r.add(value(FPH_P0050, 6, 0, acfg_comm_num_nets, 0, 0, SI_NONE, 0, Auth_alarms, 1));
  for (uint16_t n = 1; n <= Phones; ++n) {
    const uint16_t on = SI_Comm_phones_cover_bnum;
    r.add(heading(FPH_P0044, n, n, on, LB_Label_phrase_number, 0, Auth_alarms));
    r.add(value(FPH_Name, 0, 0, comm_phone_name, n, 0, on, 1, Auth_alarms));
    r.add(value(FPH_Number, 0, 0, comm_phone_number, n, 0, on, 1, Auth_alarms));
    r.add(value(FPH_P3397, 4, LIS_BAUD_RATE, comm_phone_baud, n, 0, on, 1, Auth_alarms));
    r.add(value(FPH_P0056, 0, 0, comm_phone_dial_command, n, 0, on, 1, Auth_alarms));
    add_formats_and_schedules(r, n, on);
  }
  for (uint16_t n = Phones + 1; n <= Phones + Networks; ++n) {
    const uint16_t on = SI_Comm_nets_cover_bnum;
    r.add(heading(FPH_P0045, n, uint16_t(n - Phones), on, LB_Label_phrase_number, 0, Auth_alarms));
    Menu_line type = value(FPH_Type, 4, LIS_ETHERNET_TYPE, comm_ethernet_type, n, 0, on, 1, Auth_alarms, 1);
    type.put_fn = EF_Line_put_ethernet_type;  // the port follows the type
    r.add(type);
    r.add(value(FPH_Name, 0, 0, comm_phone_name, n, 0, SI_Comm_net_type_set, 1, Auth_alarms));
    r.add(value(FPH_Address, 0, 0, comm_phone_number, n, 0, SI_Comm_net_type_set, 1, Auth_alarms));
    // The port shows for every type, since the type sets it (25 for e-mail).
    r.add(value(FPH_Port, 6, 0, comm_net_port, n, 0, on, 1, Auth_alarms));
    r.add(value(FPH_P0057, 0, 0, comm_phone_dial_delay_sp, n, 0, SI_Comm_net_type_set, 1, Auth_alarms));
    add_formats_and_schedules(r, n, on);
  }
  // The e-mail rows of network k (connection k + 3) while that connection sends e-mail; the server
  // settings are the site's, the recipients the network's own.
  for (uint16_t k = 1; k <= Email_networks; ++k) {
    const uint16_t on = SI_Comm_email_lines_on;
    r.add(heading(FPH_P0046, k, k, on, LB_NONE, 0, Auth_alarms));
    r.add(heading(FPH_P0047, k, 0, on, LB_NONE, 1, Auth_alarms));
    r.add(value(FPH_P2158, 4, LIS_NO_YES, acfg_email_srv_byname, k, 0, SI_Comm_email_server_type_on, 2, Auth_alarms, 1));
    r.add(value(FPH_P0054, 0, 0, acfg_email_server, k, 0, SI_Comm_email_server_name_on, 2, Auth_alarms));
    r.add(value(FPH_P0055, 0, 0, acfg_email_server_ip, k, 0, SI_Comm_email_server_address_on, 2, Auth_alarms));
    r.add(value(FPH_P2160, 4, LIS_NO_YES, acfg_email_use_auth, k, 0, on, 2, Auth_alarms, 1));
    r.add(value(FPH_User_name, 0, 0, acfg_email_username, k, 0, SI_Comm_email_auth_on, 2, Auth_alarms));
    r.add(secret(FPH_Password, acfg_email_password, k, 0, SI_Comm_email_auth_on, 2, Auth_alarms));
    r.add(heading(FPH_P0048, k, 0, on, LB_NONE, 1, Auth_alarms));
    for (uint16_t j = 1; j <= Recipients; ++j)
      r.add(value(FPH_P0074, 0, 0, acfg_email_send_to, k, j, on, 2, Auth_alarms, 0, 0, LB_Label_phrase_number));
  }
  return r;
}

// ---- Alarm routing: the repeat delays and one row per output channel ------------------------------------
// Each channel has two rows, one labelled with its user name and one with its fixed name; the
// "Show user names" setting chooses which one shows. The channels come in the order the parent-list
// context numbers them (relays A..E, front LED, buzzer, internal relay, phones, networks, printer),
// so that the fourth line and each channel line after it open the channel they show.
// The fixed-name row of channel c: a relay's letter, a phone's or network's number, or the name of
// the front LED, buzzer, printer or internal relay.
constexpr Menu_line fixed_name_row(uint16_t c) {
  int16_t phrase = 0;
  uint16_t label = LB_NONE;
  if (c <= 10) label = LB_Label_relay_letter;
  else if (c >= 13 && c <= 15) phrase = FPH_Phone_PCT_d, label = LB_Label_phone_number;
  else if (c >= 16 && c <= 19) phrase = FPH_Network_PCT_d, label = LB_Label_network_number;
  else phrase = c == 11 ? FPH_Front_LED : c == 12 ? FPH_Buzzer : c == 20 ? FPH_Printer : FPH_Int_relay;
  return {phrase, 0, 0, 0, 0, acfg_action_use, 0, c, SI_Alm_action_show_is_0, label, VF_Format_alarm_columns, EF_NONE,
          0, 0, 0, 0, Auth_alarms};
}
constexpr uint16_t route_channels[] = {1, 2, 3, 4, 5, 11, 12, 21, 13, 14, 15, 16, 17, 20};
constexpr size_t Route_lines = 7 + 2 * std::size(route_channels);
constexpr Rows<Route_lines> route_rows() {
  Rows<Route_lines> r;
  r.add(value(FPH_P0077, 4, LIS_NO_YES, acfg_action_show_what, 0, 0, SI_NONE, 0, Auth_alarms, 1));
  r.add({FPH_P0072, 0, 6, 0, 0, acfg_critical_repeat_dly, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value,
         EF_Line_put_value, 0, 0, 1, 0, Auth_alarms});
  r.add({FPH_P0073, 0, 6, 0, 0, acfg_severe_repeat_dly, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value,
         EF_Line_put_value, 0, 0, 1, 0, Auth_alarms});
  r.add({FPH_Component, 0, 0, 0, 0, 0, 0, 0, SI_NONE, LB_NONE, VF_Line_alarm_columns_header, EF_NONE, 0, 0, 0, 0, 0});
  for (uint16_t c : route_channels) {
    r.add({0, 0, 0, 0, 0, acfg_action_use, 0, c, SI_Alm_action_show_is_1, LB_Label_alarm_channel, VF_Format_alarm_columns,
           EF_NONE, 0, 0, 0, 0, Auth_alarms});
    r.add(fixed_name_row(c));
  }
  // The key of the action column: the action digits one to eight (the line's pnum names the phrase
  // it shows). It follows the channel lines, whose positions in the list name their channels.
  r.add({FPH_Action, 0, 0, 0, 0, FPH_P0042, 0, 0, SI_NONE, LB_NONE, VF_Line_phrase_text, EF_NONE, 0, 0, 0, 0, 0});
  // The alarm logger: whether alarms go to it and which output channel's action columns choose
  // them, and the unit it stands on.
  r.add({FPH_P1519, 0, 6, 0, 0, acfg_logger, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value,
         0, 0, 1, 0, Auth_alarms});
  r.add({FPH_P3139, 0, 6, 0, 0, acfg_logger_addr, 0, 0, SI_NONE, LB_NONE, VF_Line_fetch_value, EF_Line_put_value,
         0, 1, 1, 0, Auth_alarms});
  return r;
}

constexpr auto messages = message_rows();
constexpr auto contacts = contact_rows();
constexpr auto secrets = secret_rows();
constexpr auto connections = connection_rows();
constexpr auto routes = route_rows();
static_assert(messages.n == Message_lines && contacts.n == Contact_lines && secrets.n == Secret_lines &&
                  connections.n == Connection_lines && routes.n == Route_lines,
              "every row of a screen is filled");
}  // namespace

extern const Menu_line* const Scr_lines_messages = messages.rows;
extern const uint16_t Scr_lines_messages_count = uint16_t(messages.n);
extern const Menu_line* const Scr_lines_contacts = contacts.rows;
extern const uint16_t Scr_lines_contacts_count = uint16_t(contacts.n);
extern const Menu_line* const Scr_lines_secret = secrets.rows;
extern const uint16_t Scr_lines_secret_count = uint16_t(secrets.n);
extern const Menu_line* const Scr_lines_connections = connections.rows;
extern const uint16_t Scr_lines_connections_count = uint16_t(connections.n);
extern const Menu_line* const Scr_lines_routing = routes.rows;
extern const uint16_t Scr_lines_routing_count = uint16_t(routes.n);
