// The one rule for the form of a firmware path, shared by the file layer and the database folder.
#pragma once
#include <cstddef>

// Splits `work` in place at '/' and '\\' into at most `max_parts` parts; empty and "." parts
// vanish and ".." takes the previous part back. Answers the number of parts, or -1 when a ".."
// climbs above the start or the parts do not fit.
int Fs_split_path(char* work, const char** parts, int max_parts);

// The canonical form of a firmware path: "/" and its parts joined by "/" ("/" alone for the root;
// no empty, "." or ".." parts). A path beginning with a separator starts at the root, any other is
// taken from `base` (a canonical path; nullptr or "" for the root). Answers the length, or -1 with
// out empty when the path or the base names a drive ("c:..."), climbs above the root or does not
// fit `size` bytes with its NUL.
int Fs_canonical_path(char* out, size_t size, const char* base, const char* path);
