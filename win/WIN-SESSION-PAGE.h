// The session page (html/sessionwin.htm): the session window of the desktop build as a page of the
// web root. The server keeps the output pane's text (what the session prints while the page's
// output is on); the page shows it as it grows, runs the command line and the pane's lines, and
// carries the window's menus.
#pragma once
#include <cstddef>
#include <string>

// Largest text the output pane holds, in characters; output that does not fit is dropped until a
// clear (the page says so while it is).
inline constexpr size_t SESSION_PANE_LIMIT = 32767;

// Makes the pane the session output's second screen. Call once at start.
void Session_pane_start();
// The pane's text (UTF-8: each output text converted from the display language's code page unless it
// already is UTF-8, carriage returns left out), its generation (changes whenever text other than at
// the end changes) and whether further output is dropped because the pane was full. Positions
// below, like the page's, count the text's characters as UTF-16 units.
std::string Session_pane_text();
unsigned Session_pane_generation();
bool Session_pane_suppressed();
// Appends a text as the session output does (nullptr clears the pane, as CLS does).
void Session_pane_append(const char* text);
// Empties the pane (Clear All Text) or deletes its text from pos on (Delete Text Cursor-To-End);
// both let output in again.
void Session_pane_clear();
void Session_pane_delete_to_end(size_t pos);
// Deletes the text of the line that holds pos (the pane's Esc); its line end stays.
void Session_pane_delete_line(size_t pos);
// Runs the pane's text from start to end (the selection; the caret's whole line when they are
// equal), followed by a line feed, as session commands with the pane as owner. here: the text
// after the command's last line is deleted first. The output lands at the end of the pane.
// Answers 1 when every command succeeded, 0 when one failed, -1 when the text is over 9,999
// characters ("Input Command(s) are Too Large", nothing runs) and -2 for an empty line.
int Session_pane_run(size_t start, size_t end, bool here);
// A command of the session window's menus (its code, win/WIN-MENUS.h); start and end are the
// pane's selection for the commands that use it. Answers 1 when done, 0 when the item does not
// exist here or does nothing in this program.
int Session_menu_command(int code, size_t start, size_t end);
// The check mark of an item of the session window's menus.
bool Session_menu_checked(int code);
// Whether an item of the session window's menus does something in this program (Load Brix, the
// screen tool's link, does not: the page greys it).
bool Session_menu_item_works(int code);
// Registers "/shell/session" and "/shell/menus" with the web server. Call once at start.
void Session_page_register();
