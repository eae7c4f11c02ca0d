// The controller's own user administration on the configuration screens: the authorization levels
// (names and right bits) and the user accounts (name, password, level, browser language), the
// choice list of the level names and the one routine that removes a user.
//
// Both lists are shown only to a user whose rights include user administration: over XML the
// rights of the request's user (established from its codes), on the panel those of the level
// signed in on the controller's connection.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int User_slots = 23;              // user slots the database holds
constexpr int Users_listed = 20;            // users this list lets the count reach
constexpr int Level_slots = 7;
constexpr int Free_slot_level = 2;
// Upper limit of a level's right bits (the parameter's own): an open limit would refuse every write.
constexpr int32_t Rights_max = 16777215;

// A password is never shown: one '*' per character stands for it.
void userlists_masked(char* out, int size, const char* secret) {
  int n = int(std::strlen(secret));
  if (n > size - 1) n = size - 1;
  std::memset(out, '*', size_t(n));
  out[n] = '\0';
}

int level_count() {
  int n = Db_getval(syst_auth_cs_level_count);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > Level_slots ? Level_slots : n;
}

int user_count() {
  int n = Db_getval(syst_auth_cs_count);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > User_slots ? User_slots : n;
}

// Writes user slot `to` from slot `from`, or the free-slot values when from is 0.
void copy_user(int to, int from) {
  char name[DB_MAX_ELEM_SIZE + 1] = "", pass[DB_MAX_ELEM_SIZE + 1] = "";
  int32_t level = Free_slot_level, lang = 0;
  if (from) {
    Db_gets(name, syst_auth_cs_name, from);
    Db_gets(pass, syst_auth_cs_pass, from);
    level = Db_getval(syst_auth_cs_level, from);
    lang = Db_getval(syst_auth_cs_lang, from);
  } else {
    Copy_text(name, Get_phrase(FPH_Name), DB_MAX_ELEM_SIZE);
    Db_default_password(pass, sizeof pass);
  }
  Scr_puts(name, syst_auth_cs_name, to);
  Scr_puts(pass, syst_auth_cs_pass, to);
  Scr_putval(level, syst_auth_cs_level, to);
  Scr_putval(lang, syst_auth_cs_lang, to);
}
}  // namespace

uint32_t Current_auth_bits() {
  if (Xml_request_flag) {
    // The request's user: its access level row's rights (no user, no rights).
    const int row = (Xml_session_word >> 8) - 1;
    return Xml_session_word == 0 || row < 0 || row >= 7 ? 0 : Scr_row_rights(row);
  }
  const int conn = this_uconn >= 1 && this_uconn <= 4 ? this_uconn : 1;
  const int32_t level = Db_getval(syst_auth_level, conn);
  if (Db_last_status != AOK || level < 0 || level >= Level_slots) return 0;
  const int32_t bits = Db_getval(syst_auth_cs_level_bits, int(level) + 1);
  return Db_last_status == AOK ? uint32_t(bits) : 0;
}

// Type 515: the number of levels, then each level's name and rights.
int Build_auth_level_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!(Current_auth_bits() & Auth_users)) return 0;
  const int n = level_count();
  int i = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%d", n);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Number_of_authorization_types), text, "", EF_Line_put_value, IT_NONE,
                0, 0, 6, syst_auth_cs_level_count, 0, 0, 1, 1, n, 0.0, 3, Level_slots, 0, ctx, 0, Auth_users);
  for (int j = 0; j < n && i < Scr_lines_max - 4; ++j) {
    char label[80], name[DB_MAX_ELEM_SIZE + 1] = "";
    std::snprintf(label, sizeof label, "%s %d", Get_phrase(FPH_Level), j + 1);
    Db_gets(name, syst_auth_cs_level_name, j + 1);
    const bool first = j == 0;
    Add_menu_line(lines, i++, table, label, name, "", first ? EF_NONE : EF_Line_put_value_at, IT_NONE, 0, 0, 0,
                  syst_auth_cs_level_name, uint16_t(j + 1), 0, first ? 0 : 1, 0, 0, 0.0, 0, 0, 0, ctx, 0, Auth_users);
    const int32_t bits = Db_getval(syst_auth_cs_level_bits, j + 1);
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Settings), Get_phrase(first ? FPH_All : FPH_Change), "",
                  first ? EF_Line_put_none : EF_Line_put_value_at, IT_NONE, 0, 0, 6, syst_auth_cs_level_bits,
                  uint16_t(j + 1), 0, first ? 0 : 1, 0, bits, 0.0, 0, Rights_max, 1, ctx, 0, Auth_users);
  }
  return i;
}

// Type 516: the number of users, then each user's name, password, level and browser language and,
// for every user but the first, the line that removes the user.
int Build_user_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!(Current_auth_bits() & Auth_users)) return 0;
  const int n = user_count();
  int i = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%d", n);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Number_of_users), text, "", EF_Line_put_value, IT_NONE, 0, 0, 6,
                syst_auth_cs_count, 0, 0, 1, 1, n, 0.0, 1, Users_listed, 0, ctx, 0, Auth_users);
  for (int j = 0; j < n && i < Scr_lines_max - 4; ++j) {
    const int u = j + 1;
    const bool first = j == 0;
    char label[80], value[DB_MAX_ELEM_SIZE + 1] = "";
    std::snprintf(label, sizeof label, "%s %d", Get_phrase(FPH_User), u);
    Db_gets(value, syst_auth_cs_name, u);
    Add_menu_line(lines, i++, table, label, value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 0, syst_auth_cs_name,
                  uint16_t(u), 0, 1, 0, 0, 0.0, 0, 0, 0, ctx, 0, Auth_users);
    char secret[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(secret, syst_auth_cs_pass, u);
    userlists_masked(value, sizeof value, secret);
    std::memset(secret, 0, sizeof secret);
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Password), value, "", EF_Line_put_password, IT_NONE, 0, 0, 0,
                  syst_auth_cs_pass, uint16_t(u), 0, 1, 0, 0, 0.0, 0, 0, 1, ctx, 0, Auth_users);
    const int32_t level = Db_getval(syst_auth_cs_level, u);
    value[0] = '\0';
    Db_gets(value, syst_auth_cs_level_name, int(level) + 1);
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Level), value, "", first ? EF_Line_put_none : EF_Line_put_value,
                  IT_Level_choices, 0, 0, 5, syst_auth_cs_level, 0, uint16_t(u), first ? 0 : 1, 0, level, 0.0, 0, 255, 1,
                  ctx, 0, Auth_users);
    int32_t lang = Db_getval(syst_auth_cs_lang, u);
    if (Db_last_status != AOK || lang < 0 || lang >= LANG_COUNT) lang = 0;
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Browser_language), Get_list_phrase(LIS_LANGUAGE, lang), "",
                  EF_Line_put_value_at, IT_NONE, LIS_LANGUAGE, 0, 4, syst_auth_cs_lang, uint16_t(u), 0, 1, 0, lang, 0.0,
                  0, 255, 1, ctx, 0, Auth_users);
    if (!first)
      Add_menu_line(lines, i++, table, Get_phrase(FPH_Press_to_remove_user), " ", "", EF_Line_put_remove_user, IT_NONE,
                    0, 0, 0, 0, 0, uint16_t(u), 0, 1, 0, 0.0, 0, 0, 1, ctx, 0, Auth_users | Auth_confirm);
  }
  return i;
}

void Line_put_none(Line_record*) {}

// A new password for the user's slot. The list shows a password as stars, so a text of stars only
// (the shown value sent back unchanged) keeps the password.
void Line_put_password(Line_record* line) {
  const char* p = line->format_text;
  while (*p == '*') ++p;
  if (*p == '\0' && line->format_text[0] != '\0') return;
  Line_put_value_at(line);
}

// Removes user `over`: the later users move down one slot each (name, password, level, language),
// the last slot in use is freed and the count drops by one. The first user is never removed.
void Line_put_remove_user(Line_record* line) {
  const int n = user_count();
  const int r = line->over;
  if (r < 2 || r > n) {
    Line_set_result(line, VAL);
    return;
  }
  for (int u = r + 1; u <= n; ++u) copy_user(u - 1, u);
  copy_user(n, 0);
  Scr_putval(n - 1, syst_auth_cs_count);
}

// The names of the authorization levels 1 .. syst_auth_cs_level_count (values from 0).
void Level_choices(Line_record*, Phrase_list_item* item) {
  const int n = level_count();
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
  for (int k = 0; k < n; ++k) {
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, syst_auth_cs_level_name, k + 1);
    Copy_text(item->texts[k], name, int(sizeof item->texts[k]) - 1);
  }
}
