// Small desktop services: message boxes (which here print and answer by policy), starting external
// programs, file-kind tests.
#pragma once
#include <string>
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
// The window titles as last set (the display window's, the session window's): the pages show them
// as their captions and titles. Any thread.
std::string Win_display_title();
std::string Win_session_title();
// The caption of a box of that owner given without one: the window's title, or the maker's name
// for a box without owner.
std::string Win_box_caption(int owner);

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

// 1 for an existing folder (file that is not a folder), else 0.
int Is_folder(const char* path);
int Is_plain_file(const char* path);
