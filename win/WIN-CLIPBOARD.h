// The program's own clipboard (the desktop's clipboard does not exist here) and the display code
// page conversions it uses.
#pragma once
#include <cstdint>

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
