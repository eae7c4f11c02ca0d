// Data of the phrase module made at build time from data/lng (see data/lng/mklng.py): the language
// archive carried in the program, the name blocks of the display codes and the option lists.
// Internal to the kernel's phrase files; other modules use kernel/KERN-PHRASE.h.
#pragma once
#include <cstdint>

#include "kernel/KERN-PHRASE.h"

extern const uint8_t Lng_zip_bytes[];
extern const int32_t Lng_zip_size;
// NUL-separated names in code order: phrases 0..4311, lists 4312..4637, and the function and icon
// codes 4638..7091 followed by 7847..8398 (the screens are named from their records instead).
extern const char Mmi_phrase_name_block[];
extern const char Mmi_list_name_block[];
extern const char Mmi_function_name_block[];
// One record per list code 4312..4637.
extern const Phrase_list Phrase_lists[];

// ---- State shared by the phrase files (kernel/PHRASE-*.cpp) ----
// Slot (language, phrase); every slot points to a NUL-terminated text once the table is built.
extern const char* phrase_table[LANG_COUNT][PHRASE_COUNT];
// The text-update area and its free position.
extern char text_update_area[TEXT_UPDATE_AREA];
extern char* text_update_free;
extern char* text_update_start;  // free position when the start-up step ended
// Builds the tables when no one has yet (lookups reached before the start-up step).
void Ensure_phrase_tables();
