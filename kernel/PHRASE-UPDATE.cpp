// Text updates: a translator's file in the phrase-file syntax that replaces phrases of the languages
// other than English, read once at the operator interface's start.
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/PHRASE-DATA.h"

#include <cstdio>
#include <cstring>

long text_update_version = 2244;
int text_update_changes[LANG_COUNT];

namespace {

Line_reader update_reader;
Phrase_check update_check;

// Replaces the slot of `lang` for `phrase` with the pending text when it differs; an empty pending
// text brings back the English text. Returns true when the slot changed.
bool Close_pending(int phrase, int lang, char* pending) {
  const char*& slot = phrase_table[lang][phrase];
  const char* english = phrase_table[0][phrase];
  if (pending[0] == 0) {
    bool differed = !slot || strcmp(slot, english) != 0;
    slot = english;
    return differed;
  }
  if (slot && strcmp(slot, pending) == 0) return false;  // unchanged: the text is not kept
  slot = pending;
  text_update_free = pending + strlen(pending) + 1;
  return true;
}

}  // namespace

char* Text_update_file_name(char* out, long number) {
  if (number < 1 || number > 99999)
    out[0] = 0;
  else
    snprintf(out, 16, "tx%02ld_%03ld.upd", number / 1000, number % 1000);
  return out;
}

char* Text_update_path(char* out, long number) {
  char name[16];
  if (Text_update_file_name(name, number)[0] == 0)
    out[0] = 0;
  else
    snprintf(out, 18, ".\\%s", name);
  return out;
}

void Check_text_update_file() {
  char path[18];
  Text_update_path(path, text_update_version);
  long size = path[0] ? Fs_file_size(path) : -1;
  uint32_t time = size != 0 && size != -1 ? Fs_file_time(path) : 0;
  // This unit's row of the connection values; a controller whose connection number is not set
  // yet is connection 1.
  int row = this_uconn;
  if (row < 1 || row > 4) row = unit_type == 74 ? 1 : 0;
  if (row == 0) return;
  Sdb_put(SPN(syst_uconn_vals), static_cast<int32_t>(time), row, 3);
  Sdb_put(SPN(syst_uconn_vals), static_cast<int32_t>(size), row, 4);
}

void Apply_text_updates() {
  Ensure_phrase_tables();
  char path[18];
  Text_update_path(path, text_update_version);
  if (!path[0]) return;
  Fs_handle file = Fs_open(path, FS_O_RDONLY);
  if (file == -1) return;

  memset(text_update_changes, 0, sizeof text_update_changes);
  memset(&update_check, 0, sizeof update_check);
  Init_line_reader(&update_reader, file, nullptr);
  int phrase = 0;
  char* pending = nullptr;
  int pending_lang = LANG_NONE;
  char* const limit = text_update_area + TEXT_UPDATE_AREA - TEXT_UPDATE_MARGIN;
  char empty_line[1];
  bool last_pass = false;

  for (;;) {
    char* line;
    if (Read_line(&update_reader) > 0) {
      line = update_reader.line;
      size_t n = strlen(line);
      while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    } else {
      if (last_pass) break;
      last_pass = true;  // one more empty line closes the last phrase
      empty_line[0] = 0;
      line = empty_line;
    }
    int result = Check_phrase_file(&update_check, line);
    if (result < 0) {
      Debug_printf("ERROR parsing Text Updates, line %d:\n%s\n", update_check.line_number, update_check.message);
      break;
    }
    const int lang = update_check.language;
    const bool continuation = result == 2 && lang < LANG_COUNT && update_check.lines_per_lang[lang] > 1;
    if (result == 1) {
      pending = nullptr;
      pending_lang = LANG_NONE;
      ++phrase;
      if (phrase >= PHRASE_COUNT || strcmp(Mmi_code_name(phrase), update_check.id + 4) != 0) {
        phrase = Find_mmi_code(update_check.id);
        if (phrase >= PHRASE_COUNT) phrase = 0;
      }
    } else if (result == 3 || (result == 2 && !continuation)) {
      if (pending && phrase != 0 && Close_pending(phrase, pending_lang, pending)) ++text_update_changes[pending_lang];
      pending = nullptr;
      pending_lang = LANG_NONE;
    }
    if (update_check.state == 2 && result == 2 && phrase != 0 && lang != 0 && lang < LANG_COUNT) {
      char* cursor;
      if (!continuation) {
        if (text_update_free > limit) {
          Debug_printf("ERROR: Out of room for Text Updates.\n");
          break;
        }
        pending = text_update_free;
        pending_lang = lang;
        pending[0] = 0;
        cursor = pending;
      } else if (pending) {
        cursor = pending + strlen(pending);  // continue over the NUL
      } else {
        continue;
      }
      Append_text(&cursor, update_check.text ? update_check.text : "", limit);
    }
  }
  Fs_close(file);

  bool any = false;
  for (int lang = 0; lang < LANG_COUNT; ++lang) any = any || text_update_changes[lang] != 0;
  if (any) {
    Debug_printf("Text Update changes:\n");
    for (int pos = 1; pos < LANG_COUNT; ++pos) {
      int lang = lang_info[pos].list_order;
      if (lang >= LANG_COUNT || text_update_changes[lang] == 0) continue;
      Debug_printf("  %s: %d\n", lang_info[lang].short_name, text_update_changes[lang]);
      if (lang == Mmi_display_language && current_screen.update < 4) current_screen.update = 4;
    }
  }
  Check_text_update_file();
}
