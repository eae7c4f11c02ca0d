// Functions of the communication screens: the alarm output channel rows of the routing list (their
// two labels and the action columns), the secret lines (passwords and access codes, which a screen
// shows as a mask and never reads back in the clear) and the command that clears the service
// messages.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr char Secret_mask[] = "*****";
constexpr int Service_messages = 10;

// The channel a routing row names: its over, or the context's output channel.
int row_channel(const Line_record* line) {
  if (line->over) return line->over;
  return line->context ? int(line->context[DK_AACMP]) : 0;
}

bool only_stars(const char* text) {
  if (!text[0]) return false;
  for (const char* p = text; *p; ++p)
    if (*p != '*') return false;
  return true;
}
}  // namespace

bool Scr_secret_parameter(int pnum) {
  switch (pnum) {
    case syst_auth_cs_pass:
    case syst_auth_codes:
    case syst_acct_codes:
    case syst_auth_view_password:
    case acfg_email_password: return true;
    default: return false;
  }
}

// The user-name label of a channel row: the usage text of channels 1..12, the connection's name
// for 13..20; a channel without a name of its own shows its fixed name.
void Label_alarm_channel(Line_record* line) {
  const int b = row_channel(line);
  char text[Xml_text_max] = "";
  if (b >= 1 && b < 13) Db_gets(text, acfg_action_use, b);
  else if (b >= 13 && b <= 20) Db_gets(text, comm_phone_name, b - 12);
  if (text[0] == '\0') Channel_name_text(text, b);
  line->type = 0;
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}

// The fixed names of the channel rows: relays by letter, phones and networks by their number within
// their kind.
void Label_relay_letter(Line_record* line) {
  std::snprintf(line->format_text, sizeof line->format_text, "%s %c", Get_phrase(FPH_Relay),
                char('A' + row_channel(line) - 1));
}
void Label_phone_number(Line_record* line) {
  Format_phrase(line->format_text, int(sizeof line->format_text), line->dom, Mmi_display_language, row_channel(line) - 12);
}
void Label_network_number(Line_record* line) {
  Format_phrase(line->format_text, int(sizeof line->format_text), line->dom, Mmi_display_language, row_channel(line) - 15);
}

// The header of the action columns, aligned as the channel rows' values are.
void Line_alarm_columns_header(Line_record* line) {
  const char* action = Get_phrase(FPH_Action);
  const char* del = Get_phrase(FPH_Del);
  const char* dur = Get_phrase(FPH_Dur);
  auto gap = [](const char* s, int width) {
    const int g = width - int(std::strlen(s));
    return g > 0 ? g : 0;
  };
  std::snprintf(line->format_text, sizeof line->format_text, "%s%*s%s%*s%s%*s%s", action, gap(action, 10), "", del,
                gap(del, 5), "", dur, gap(dur, 5), "", Get_phrase(FPH_Stop));
  line->type = 0;
}

// A secret shows as the mask whatever it holds; the line carries no value of its own.
void Line_fetch_secret(Line_record* line) {
  line->type = 0;
  line->ival = 0;
  Copy_text(line->format_text, Secret_mask, sizeof line->format_text - 1);
}

// A new secret at the line's plain indexes. The mask sent back unchanged keeps the stored secret; a
// code must be all digits and within the parameter's limits.
void Line_put_secret(Line_record* line) {
  const char* text = line->format_text;
  if (only_stars(text)) return;
  if (!Scr_secret_parameter(line->pnum)) {
    Line_set_result(line, VAL);
    return;
  }
  int rc;
  if (line->pnum == syst_auth_cs_pass || line->pnum == acfg_email_password) {
    rc = Db_call_words(line->pnum, {int(line->bnum), int(line->over)}, [&](auto... w_) { return Scr_puts(text, line->pnum, w_...); });
  } else {
    if (!text[0] || std::strlen(text) > 10 || std::strspn(text, "0123456789") != std::strlen(text)) {
      Line_set_result(line, VAL);
      return;
    }
    int32_t v;
    if (!Xval_parse_int(text, &v)) {
      Line_set_result(line, VAL);
      return;
    }
    rc = Db_call_words(line->pnum, {int(line->bnum), int(line->over)}, [&](auto... w_) { return Scr_putval(v, line->pnum, w_...); });
  }
  Line_set_result(line, rc == AOK || rc == AOKDON ? 0 : rc);
}

// Empties the ten service messages.
void Line_put_clear_messages(Line_record* line) {
  for (int k = 1; k <= Service_messages; ++k) {
    const int rc = Scr_puts("", comm_service_msg, k);
    if (rc != AOK && rc != AOKDON) {
      Line_set_result(line, rc);
      return;
    }
  }
}
