// Database start-up and the version banner, as the supervisor task calls them.
// (Db_startup is in Database/IMG-STARTUP.cpp; the banner in Database/DICT-SERVICES.cpp.)
#pragma once

// Brings the database into a usable state once at start; returns the path taken (0 keep,
// 1 convert, 2 clear, 3 load, 4 restore).
int Db_startup();
// Formats the version banner (at most 40 characters).
void Build_version_banner();
// Draws the banner on display line 23 and prints it to the diagnostic output.
void Show_version_banner();
// The banner text.
const char* Version_banner();
