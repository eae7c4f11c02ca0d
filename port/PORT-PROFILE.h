// Settings-file access: the sectioned text files of key=value lines the desktop shell keeps its own
// settings in ("[Section]" headers, one "key=value" a line).
//
// Contract:
// - Section and key names compare without regard to case; a file, section or key that is missing
//   reads as the caller's default. Lines this layer does not understand (comments, blank lines,
//   keys nobody asks for) are kept as they are when the file is rewritten.
// - A file name without a folder lives in the settings folder (Profile_set_folder; default: the
//   program's working directory, which is its data directory).
// - Every write rewrites the whole file through a temporary file in the same folder and a rename,
//   so a crash leaves the old file or the new one, never a part of one. A failed write is reported
//   by the result only (the shell never shows it).
// - All calls are safe from any thread (one lock guards every file of this layer).
#pragma once
#include <cstdint>

// The shell's settings file and its main section. Modules below the shell that keep a setting
// there (a built-in code moved out of the program) read it through these names.
inline constexpr const char* PROFILE_SHELL_FILE = "VQA82.INI";
inline constexpr const char* PROFILE_SHELL_SECTION = "Win 74";

// Folder of settings files named without a folder; "" or nullptr means the working directory.
void Profile_set_folder(const char* folder);

// Integer value of key: a missing key gives def; a present value reads like the platform did:
// optional blanks and sign, then decimal digits (a value that is not a number reads as 0).
int32_t Profile_get_int(const char* file, const char* section, const char* key, int32_t def);

// Text value of key into out (at most size - 1 characters and a NUL, longer values are cut).
// A missing key copies def (nullptr counts as ""). Returns the number of characters in out.
// REQUIRES: out has room for size bytes, size >= 1.
int Profile_get_string(const char* file, const char* section, const char* key, const char* def,
                       char* out, int size);

// Writes key=value into section, replacing the key's line or adding it at the end of the section
// (the section is added at the end of the file when missing). Returns 1 when written, 0 on failure.
// REQUIRES: section, key and value hold no line feed; key holds no '='.
int Profile_write_string(const char* file, const char* section, const char* key, const char* value);
// The same for a decimal integer.
int Profile_write_int(const char* file, const char* section, const char* key, int32_t value);

// Removes the temporary file a write of file left when it was killed before its rename.
void Profile_remove_stale_temp(const char* file);
