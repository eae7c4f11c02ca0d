// Small desktop services: message boxes (which here print and answer by policy), starting external
// programs, file-kind tests.
#pragma once
#include <cstdint>

// Message-box types, as the shell's callers give them: buttons in bits 0-3, icon class in bits
// 4-7, default button in bits 8-11.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};
// Answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Owners of a box; the caption follows the owner.
enum Box_owner : int {
  BOX_NO_OWNER = 0,  // caption: the maker's name
  BOX_DISPLAY = 1,   // caption: the display window's title
  BOX_SESSION = 2,   // caption: the session window's title (the session's command line or output)
};

// Window titles used as captions (set by the program entry; defaults "Sim 740" and
// "Sim 740 (SESSION)"). Texts are copied (cut to 127 characters).
void Win_set_titles(const char* display_title, const char* session_title);

// A message box without a screen: formats the text (at most 2,019 characters, longer text is cut),
// splits an "@caption\nbody" text into caption and body, prints "<caption>: <body>" through
// Session_printf and answers without waiting: the box's default button (MB_DEFBUTTONn picks the
// n-th button of the type; IDOK for MB_OK). Callers that need another answer pass the default
// they want; there is no one to press a button.
int Win_message_box(int owner, unsigned type, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Prints the text through Session_printf, then the same text (leading line feeds skipped) as a
// box without owner with the stop icon.
void Print_and_box(const char* text);

// Starts argv[0] (searched along the path) with argv[1..] (argv ends with nullptr) and does not
// wait. Returns 0, or the error number after printing "ERROR attempting \"%s\":\n  " and the
// error's text ("Arg list exceeds 1024 bytes\n", "File or Path not found\n",
// "File is not executable\n", "Not enough memory\n" or "errno = %d\n").
int Exec_program(const char* const* argv);

// The shell's database folder: "WIN74.RAM" and the state files live there. It is a path of the
// file layer (the root is the program's data directory), and one rule holds for every use: the
// start-up word LOADDBPATH, the session command CD, SAVERAM, KILLRAM, the start-up restore and the
// state files. Default "./" (the data directory itself); once set it has the canonical form
// "/part/part/" (from the root, '/' separators, always ending in '/').
inline constexpr int DB_PATH_SIZE = 288;
extern char szDbPath[DB_PATH_SIZE];

// Canonical form of a folder path: a path beginning with a separator starts at the root, any other
// is taken from `base` (a canonical folder or "./"); '/' and '\' both separate, "." parts vanish
// and ".." parts climb. Writes "/part/part/" (at most DB_PATH_SIZE - 1 characters) and answers 1;
// answers 0 with out empty when the path names a drive ("c:..."), climbs above the root or is too
// long. REQUIRES: out holds DB_PATH_SIZE bytes.
int Db_folder_path(char* out, const char* base, const char* path);
// 1 when the canonical folder exists in the data directory as a folder.
int Db_folder_exists(const char* folder);
// Makes `path` (taken from the current database folder) the database folder when it is an existing
// folder inside the data directory: 1. Otherwise 0 and szDbPath stays as it was.
int Change_db_path(const char* path);
// The file-layer path of a file of the database folder: szDbPath followed by `name`. 1 when name is
// a plain file name (no separator, not "." or "..") and the path stays inside the data directory;
// 0 otherwise (out empty). REQUIRES: out holds size bytes.
int Db_path_file(char* out, int size, const char* name);

// ---- Clipboard ----------------------------------------------------------------------------------
// The clipboard of this program (the desktop's clipboard does not exist here): copies made with
// Copy_text_to_clipboard are what Paste_text_from_clipboard gives back, as Unicode text. Safe from
// any thread.
inline constexpr int CLIPBOARD_MAX = 2000;
// Converts at most 2,000 bytes of the display text and puts the result on the clipboard (emptied
// first). Returns true.
bool Copy_text_to_clipboard(const char* display_text);
// Converts at most 2,000 characters of the clipboard's text into out (at most size - 1 bytes and a
// NUL; a double-byte character that does not fit whole is left out). An empty clipboard gives "".
// Returns the number of bytes written. REQUIRES: out holds size bytes, size >= 1.
int Paste_text_from_clipboard(char* out, int size);
// Display code page of the current language <-> UTF-16, through the display character table: a
// double-byte display character (lead and trail byte) is one wide character and back; CR LF becomes
// one LF; a lead byte at the end of the text ends the conversion with a CR; a wide character
// without a display code becomes a CR. Return the number of units written.
// REQUIRES: out of Display_to_unicode holds length units; out of Unicode_to_display 2 x count bytes.
int Display_to_unicode(uint16_t* out, const char* text, int length);
int Unicode_to_display(char* out, const uint16_t* text, int count);

// 1 for an existing folder (file that is not a folder), else 0.
int Is_folder(const char* path);
int Is_plain_file(const char* path);
