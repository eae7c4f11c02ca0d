// The shell's menu tables and the texts of their items in the current language.
#include "win/WIN-MENUS.h"

#include <cstring>

#include "control/CONTROL.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "port/WIN-INI.h"
#include "service/SERVICE.h"
#include "port/WIN-SERVICES.h"
#include "win/WIN-BOARDS.h"
#include "win/WIN-MAIN.h"

namespace {

// The display window's menu bar, then its system menu.
constexpr Menu_entry Display_menu[] = {
    {ID_File, true, MENU_ALWAYS},
    {ID_Load_Files, false, MENU_MODE_82},
    {ID_Load_Database, false, MENU_MODE_82},
    {ID_Save_Database, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_Print_Screen, false, MENU_ALWAYS},
    {ID_Print_Points, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_Exit, false, MENU_ALWAYS},
    {ID_Edit, true, MENU_ALWAYS},
    {ID_Font, false, MENU_ALWAYS},
    {ID_Options, false, MENU_ALWAYS},
    {ID_View, true, MENU_ALWAYS},
    {ID_Small_Window, false, MENU_ALWAYS},
    {ID_Large_Window, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_Defrost_Map, false, MENU_ALWAYS},
    {ID_Simulator, true, MENU_MODE_74},
    {ID_Refrig_Task, false, MENU_MODE_74},
    {ID_HVAC_Task, false, MENU_MODE_74},
    {ID_Lighting_Task, false, MENU_MODE_74},
    {ID_Misc_Task, false, MENU_MODE_74},
    {0, false, MENU_MODE_74},
    {ID_RO_Board, false, MENU_MODE_74},
    {ID_SI_Board, false, MENU_MODE_74},
    {ID_OI_Board, false, MENU_MODE_74},
    {ID_16x_Controls, false, MENU_MODE_74},
    {ID_Auth, true, MENU_SIM_MENU},
    {ID_Make_it_so, false, MENU_SIM_MENU},
    {ID_System_Menu, true, MENU_ALWAYS},
    {ID_Restore, false, MENU_ALWAYS},
    {ID_Move, false, MENU_ALWAYS},
    {ID_Size, false, MENU_ALWAYS},
    {ID_Minimize, false, MENU_ALWAYS},
    {ID_Maximize, false, MENU_ALWAYS},
    {ID_Quit_, false, MENU_ALWAYS},
    {0, false, MENU_SESSION_MENU},
    {ID_Session, false, MENU_SESSION_MENU},
    {ID_About, false, MENU_SESSION_MENU},
};

// The session window's menu bar, then its system menu.
constexpr Menu_entry Session_menu[] = {
    {ID_File, true, MENU_ALWAYS},
    {ID_Load_Brix, false, MENU_ALWAYS},
    {ID_Merge_to_phrases_new, false, MENU_MODE_74},
    {0, false, MENU_ALWAYS},
    {ID_Close_, false, MENU_ALWAYS},
    {ID_Edit, true, MENU_ALWAYS},
    {ID_Clear_All_Text, false, MENU_ALWAYS},
    {ID_Delete_Text_Cursor_To_End, false, MENU_ALWAYS},
    {ID_Run, true, MENU_ALWAYS},
    {ID_Run__Output_at_Bottom_, false, MENU_ALWAYS},
    {ID_Run__Output_Here_, false, MENU_ALWAYS},
    {ID_Monitor, true, MENU_ALWAYS},
    {ID_Level__50___DB_Errors_Only, false, MENU_ALWAYS},
    {ID_Level_100___Most_DB_I_O___Errors, false, MENU_ALWAYS},
    {ID_Level_500___All__DB_I_O___Errors, false, MENU_ALWAYS},
    {ID_Stop_Database_Monitor, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_Monitor_Reads, false, MENU_ALWAYS},
    {ID_Monitor_Writes, false, MENU_ALWAYS},
    {ID_Monitor_OCTL_Parameter_Access, false, MENU_ALWAYS},
    {ID_Monitor_82_Upload, false, MENU_ALWAYS},
    {ID_Monitor_Global_Puts_received, false, MENU_ALWAYS},
    {ID_Monitor_LCD_Char_dimensions, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_PcPrintf_to_Session_Window, false, MENU_ALWAYS},
    {ID_PcPrintf_to_File_SIM74_OUT, false, MENU_ALWAYS},
    {ID_Window, true, MENU_ALWAYS},
    {ID_Win_Standard, false, MENU_ALWAYS},
    {ID_Win_640x480, false, MENU_ALWAYS},
    {ID_Win_320x240, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_AMX_640x480_Color, false, MENU_ALWAYS},
    {ID_AMX_320x240_Color, false, MENU_ALWAYS},
    {ID_AMX_320x240_Monochrome, false, MENU_ALWAYS},
    {0, false, MENU_ALWAYS},
    {ID_Color_Info, false, MENU_ALWAYS},
    {ID_Pixel_Info, false, MENU_ALWAYS},
    {ID_System_Menu, true, MENU_ALWAYS},
    {ID_Restore, false, MENU_ALWAYS},
    {ID_Move, false, MENU_ALWAYS},
    {ID_Size, false, MENU_ALWAYS},
    {ID_Minimize, false, MENU_ALWAYS},
    {ID_Maximize, false, MENU_ALWAYS},
    {ID_Close_, false, MENU_ALWAYS},
};

// A view on one of the constant tables above; it owns nothing, and entries stays valid for the
// whole run.
struct Menu_table {
  const Menu_entry* entries;
  int count;
};
// Any value other than MENU_SESSION gets the display table. The counts come from the arrays'
// sizes, so a row added to a table needs no change here.
Menu_table Table_of(int window) {
  if (window == MENU_SESSION) return {Session_menu, int(sizeof Session_menu / sizeof Session_menu[0])};
  return {Display_menu, int(sizeof Display_menu / sizeof Display_menu[0])};
}

// Evaluated afresh at each call, so the answer follows the current run mode and settings. An
// unlisted value counts as MENU_ALWAYS, and the "SimMenu" setting has no effect in run mode 82.
bool Condition_holds(int when) {
  switch (when) {
    case MENU_MODE_74: return unit_type != 82;
    case MENU_MODE_82: return unit_type == 82;
    case MENU_SIM_MENU: return unit_type != 82 && Ini_get_int("SimMenu", 0) != 0;
    case MENU_SESSION_MENU: return Ini_get_int("SessionMenu", 0) != 0;
    default: return true;
  }
}

// The range check comes first because the result indexes lang_info. A language number of
// LANG_COUNT or more falls back to 0, as does a two-byte language.
unsigned Shell_language() {
  const unsigned lang = Mmi_display_language < LANG_COUNT ? Mmi_display_language : 0;
  return lang_info[lang].two_byte ? 0 : lang;
}

// Splits at the first line feed only, so a help text may itself hold further ones. A text without
// a line feed gives "".
std::string Help_of(const char* text) {
  const char* lf = std::strchr(text, '\n');
  return lf ? std::string(lf + 1) : std::string();
}

// The Simulator menu's task items: the commands that start and stop each algorithm, and its run
// state (2 running), which the item's check mark shows whoever started or stopped it (the item,
// the console, the XML interface).
struct Task_item {
  int code;
  const char* start;
  const char* stop;
  // Asked at each use instead of being remembered here, so a start or stop made elsewhere shows at
  // the next call.
  int (*state)();
};
// Display_menu_command looks here only after finding the code in Display_menu, so a new task item
// needs a row in both tables.
constexpr Task_item Task_items[] = {{ID_Refrig_Task, "STARTR", "STOPR", Refr_start_state},
                                    {ID_HVAC_Task, "STARTH", "STOPH", Hvac_start_state},
                                    {ID_Lighting_Task, "STARTL", "STOPL", Lite_run_state},
                                    {ID_Misc_Task, "STARTB", "STOPB", Bool_run_state}};

// The board items and their views.
constexpr struct {
  // view is the index into Board_views and the argument of Board_toggle_view.
  int code, view;
} Board_items[] = {{ID_RO_Board, BOARD_RO}, {ID_SI_Board, BOARD_SI}, {ID_OI_Board, BOARD_OI}, {ID_16x_Controls, BOARD_16X}};

}  // namespace

// Does not test whether the item exists at present; a code in neither table is simply unchecked.
bool Display_menu_checked(int code) {
  for (const Task_item& t : Task_items)
    if (t.code == code) return t.state() == 2;
  for (const auto& b : Board_items)
    if (b.code == code) return Board_views[b.view].open;
  return false;
}

int Display_menu_command(int code) {
  // Stops a command whose item is hidden: in run mode 82 the Simulator popup is absent, so
  // ID_RO_Board gives 0 here and no view is toggled.
  if (!Menu_item_exists(MENU_DISPLAY, code)) return 0;
  for (const Task_item& t : Task_items) {
    if (t.code != code) continue;
    // Every state other than 2 sends the start command. The answer is 1 whatever the command's
    // outcome, since the item was handled here.
    Run_command_text(BOX_SESSION, t.state() == 2 ? t.stop : t.start);
    return 1;
  }
  for (const auto& b : Board_items)
    if (b.code == code) {
      Board_toggle_view(b.view);
      return 1;
    }
  // In run mode 82, or with "SaveRam" at 0, the item falls through to the 0 below. A SAVERAM
  // command that fails also answers 0.
  if (code == ID_Save_Database && unit_type != 82 && Ini_get_int("SaveRam", 0) != 0)
    return Run_command_text(BOX_SESSION, "SAVERAM") ? 1 : 0;
  return 0;
}

// The lower bound is included and the upper one is not. Code 0, the separator, is outside the
// range.
bool Is_menu_phrase(int code) { return code >= PHRASE_FIRST_MPH && code < LIST_FIRST; }

const char* Shell_phrase(int code) { return Get_phrase_in_lang(unsigned(code), Shell_language()); }

// A phrase outside the menu range comes back whole, line feeds included, because there a line feed
// does not mark a help line.
std::string Menu_text(int code) {
  const char* text = Shell_phrase(code);
  if (!Is_menu_phrase(code)) return text;
  const char* lf = std::strchr(text, '\n');
  return lf ? std::string(text, size_t(lf - text)) : std::string(text);
}

std::string Menu_help(int code) {
  if (!Is_menu_phrase(code)) return "";
  const unsigned lang = Shell_language();
  std::string help = Help_of(Get_phrase_in_lang(unsigned(code), lang));
  // The second lookup is skipped for language 0, where it would only repeat the first.
  if (help.empty() && lang != 0) help = Help_of(Get_phrase_in_lang(unsigned(code), 0));
  return help;
}

void Show_menu_help(int code) { Show_message(Menu_help(code).c_str()); }

// Walks the table in order, because an item belongs to the last popup row before it. Both that
// popup's condition and the item's own must hold. A code may stand in several rows, as ID_Close_
// does in the session table; one row that qualifies is enough.
bool Menu_item_exists(int window, int code) {
  const Menu_table t = Table_of(window);
  bool popup_shown = true;
  for (int i = 0; i < t.count; i++) {
    const Menu_entry& e = t.entries[i];
    // Updated before the comparison below, so a popup's own code is tested against its own
    // condition and not the previous popup's.
    if (e.popup) popup_shown = Condition_holds(e.when);
    // The test for a non-zero code keeps a search for 0 from matching a separator.
    if (e.code == code && code && popup_shown && Condition_holds(e.when)) return true;
  }
  return false;
}

std::string Menus_json(int window, bool (*checked)(int code), bool (*works)(int code)) {
  const Menu_table t = Table_of(window);
  // This is the display language as set, while the texts follow Shell_language; the two differ for
  // a two-byte language.
  std::string out = "{\"language\":" + std::to_string(int(Mmi_display_language)) + ",\"menus\":[";
  bool open = false, shown = false, first_item = true;
  for (int i = 0; i < t.count; i++) {
    const Menu_entry& e = t.entries[i];
    // A popup row first closes the popup written before it. In run mode 82 the Simulator row
    // closes View and leaves open false, so the hidden Auth row closes nothing and the system menu
    // starts cleanly.
    if (e.popup) {
      if (open) out += "]}";
      shown = Condition_holds(e.when);
      open = shown;
      if (!shown) continue;
      // The text ends in '[' only while no popup has been written; after a closed popup it ends in
      // '}', so a comma is due. Hidden popups thus leave no stray comma.
      out += std::string(out.back() == '[' ? "" : ",") + "{\"code\":" + std::to_string(e.code) +
             ",\"caption\":" + Shell_json_text(Menu_text(e.code).c_str()) +
             ",\"help\":" + Shell_json_text(Menu_help(e.code).c_str()) + ",\"items\":[";
      first_item = true;
      continue;
    }
    // Skipped before the comma is written. In run mode 74 the two load items of File are left out,
    // and Save Database becomes the first item without a leading comma.
    if (!shown || !Condition_holds(e.when)) continue;
    out += first_item ? "" : ",";
    first_item = false;
    // Separators take part in the comma handling above, being array elements like the items.
    if (!e.code) {
      out += "{\"sep\":true}";
      continue;
    }
    // Without a checked function the item is reported as unchecked; without a works function the
    // "works" field is left out.
    out += "{\"code\":" + std::to_string(e.code) + ",\"caption\":" + Shell_json_text(Menu_text(e.code).c_str()) +
           ",\"help\":" + Shell_json_text(Menu_help(e.code).c_str()) +
           ",\"checked\":" + (checked && checked(e.code) ? "true" : "false") +
           (works && !works(e.code) ? ",\"works\":false}" : "}");
  }
  // Closes the last popup, which has no following popup row to do it; if that popup was hidden,
  // nothing is open.
  if (open) out += "]}";
  return out + "]}";
}
