// The shell's menus as data: every menu item and popup is a message phrase (display codes 3988 to
// 4311) whose text is "caption" or "caption\nhelp line", and whose code is the item's command
// identifier. The pages of the shell draw their menu bars from these tables in the current
// display language, so a language change re-texts them.
#pragma once
#include <string>

// Command identifiers (= phrase codes) of the menu items.
inline constexpr int ID_File = 4311;
inline constexpr int ID_Load_Files = 4301;
inline constexpr int ID_Load_Database = 4300;
inline constexpr int ID_Save_Database = 4299;
inline constexpr int ID_Print_Screen = 4298;
inline constexpr int ID_Print_Points = 4297;
inline constexpr int ID_Exit = 4296;
inline constexpr int ID_Edit = 4295;
inline constexpr int ID_Font = 4218;
inline constexpr int ID_Options = 4230;
inline constexpr int ID_View = 4294;
inline constexpr int ID_Small_Window = 4293;
inline constexpr int ID_Large_Window = 4292;
inline constexpr int ID_Defrost_Map = 4291;
inline constexpr int ID_Simulator = 4290;
inline constexpr int ID_Refrig_Task = 4289;
inline constexpr int ID_HVAC_Task = 4288;
inline constexpr int ID_Lighting_Task = 4287;
inline constexpr int ID_Misc_Task = 4286;
inline constexpr int ID_RO_Board = 4238;
inline constexpr int ID_SI_Board = 4240;
inline constexpr int ID_OI_Board = 4229;
inline constexpr int ID_16x_Controls = 4239;
inline constexpr int ID_Auth = 4285;
inline constexpr int ID_Make_it_so = 4283;
inline constexpr int ID_Restore = 4282;
inline constexpr int ID_Move = 4280;
inline constexpr int ID_Size = 4279;
inline constexpr int ID_Minimize = 4278;
inline constexpr int ID_Maximize = 4277;
inline constexpr int ID_Quit_ = 4271;
inline constexpr int ID_Session = 4269;
inline constexpr int ID_About = 4268;
inline constexpr int ID_System_Menu = 4267;
inline constexpr int ID_Load_Brix = 4266;
inline constexpr int ID_Merge_to_phrases_new = 4265;
inline constexpr int ID_Close_ = 4264;
inline constexpr int ID_Clear_All_Text = 4284;
inline constexpr int ID_Delete_Text_Cursor_To_End = 4261;
inline constexpr int ID_Run = 4245;
inline constexpr int ID_Run__Output_at_Bottom_ = 4244;
inline constexpr int ID_Run__Output_Here_ = 4243;
inline constexpr int ID_Monitor = 4241;
inline constexpr int ID_Level__50___DB_Errors_Only = 4236;
inline constexpr int ID_Level_100___Most_DB_I_O___Errors = 4235;
inline constexpr int ID_Level_500___All__DB_I_O___Errors = 4234;
inline constexpr int ID_Stop_Database_Monitor = 4232;
inline constexpr int ID_Monitor_Reads = 4231;
inline constexpr int ID_Monitor_Writes = 4227;
inline constexpr int ID_Monitor_OCTL_Parameter_Access = 4222;
inline constexpr int ID_Monitor_82_Upload = 4221;
inline constexpr int ID_Monitor_Global_Puts_received = 4220;
inline constexpr int ID_Monitor_LCD_Char_dimensions = 4219;
inline constexpr int ID_PcPrintf_to_Session_Window = 4217;
inline constexpr int ID_PcPrintf_to_File_SIM74_OUT = 4216;
inline constexpr int ID_Window = 4215;
inline constexpr int ID_Win_Standard = 4214;
inline constexpr int ID_Win_640x480 = 4213;
inline constexpr int ID_Win_320x240 = 4210;
inline constexpr int ID_AMX_640x480_Color = 4209;
inline constexpr int ID_AMX_320x240_Color = 4203;
inline constexpr int ID_AMX_320x240_Monochrome = 4194;
inline constexpr int ID_Color_Info = 4192;
inline constexpr int ID_Pixel_Info = 4166;

// An item of a menu table: a command (or, with popup set, a popup whose items follow up to the
// next popup), a separator (code 0), and the run-mode and settings conditions under which the
// item exists.
enum Menu_item_when { MENU_ALWAYS = 0, MENU_MODE_74 = 1, MENU_MODE_82 = 2, MENU_SIM_MENU = 3, MENU_SESSION_MENU = 4 };
struct Menu_entry {
  int code;      // phrase code, 0 for a separator
  bool popup;    // begins a popup of the menu bar
  int when;      // Menu_item_when
};
enum Shell_window { MENU_DISPLAY = 0, MENU_SESSION = 1 };

// True for a menu phrase code (3988..4311).
bool Is_menu_phrase(int code);
// The phrase in the shell's language: the current display language, or English when that
// language's record marks shell texts as English (the two-byte language).
const char* Shell_phrase(int code);
// The caption of a menu phrase (the text before its first line feed); other codes: the whole text.
std::string Menu_text(int code);
// The help line of a menu phrase: the text after its first line feed in the shell's language, or,
// when that has none and the language is not English, the English help line; "" otherwise.
std::string Menu_help(int code);
// Shows a menu item's help line on the display's message line (a highlighted item).
void Show_menu_help(int code);
// The menu bar and the system menu of a window as JSON for its page: the language, and for each
// popup its code, caption, help line and items (code, caption, help, checked; separators as
// {"sep":true}), only the items that exist in this run mode and with these settings.
// checked(code) answers the item's check mark; works(code), when given, whether the item does
// something here (an item that does not carries "works":false and is greyed).
std::string Menus_json(int window, bool (*checked)(int code), bool (*works)(int code) = nullptr);
// Whether an item of the window's menus exists now (run mode, "SimMenu", "SessionMenu").
bool Menu_item_exists(int window, int code);

// The display window's check marks: a board item while its view is open, a task item while its
// algorithm runs.
bool Display_menu_checked(int code);
// A display-window command that runs here: the four task items (the session command that stops
// the algorithm when it runs, else the one that starts it), the four board items (open or close the view) and
// Save Database with "SaveRam" set in run mode 74 (the image file). Answers 1 when it ran, 0 when
// the page carries the item out itself (another page, the print and exit commands).
int Display_menu_command(int code);
