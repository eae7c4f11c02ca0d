// Splitting a path into its parts, shared by the file layer and the database folder rule.
#pragma once

// Splits `work` in place at '/' and '\\' into at most `max_parts` parts; empty and "." parts
// vanish and ".." takes the previous part back. Answers the number of parts, or -1 when a ".."
// climbs above the start or the parts do not fit.
int Fs_split_path(char* work, const char** parts, int max_parts);
