// Private to the text, zip and file modules: formatted debug lines.
#pragma once

// Formats and writes one debug line (no newline added). Never uses its result as a format.
void Text_debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
