// Texts cut to their field. Included by the sources that use them.
#pragma once

// Formats into out (size bytes) like snprintf, for a text that its field cuts by design (a screen
// or report line, a fixed-size record): a longer text is cut at size - 1 bytes, never in the middle
// of a two-byte character. Returns the length written.
int Fit_format(char* out, int size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Fills the fixed field dst of n bytes of a record: the text, cut at n bytes, then NULs (no NUL
// when the text fills the field), as strncpy does.
void Copy_field(char* dst, const char* src, int n);
