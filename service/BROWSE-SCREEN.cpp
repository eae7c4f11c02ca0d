// The screen browser's list: one line per operator screen from a given screen key on, with a
// heading for the terminal's list page (the start screen's counts, link, entry and exit functions)
// or a dated heading for the session listing; and the stepping between screens and screen groups.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"

namespace {
int Key_of(const Screen_record& s) { return s.group * 10000 + s.number; }
const char* Access_name(int access) {
  static const char* const names[] = {"GEN", "SET", "CFG"};
  return access >= 0 && access < 3 ? names[access] : "???";
}

// Appends to a bounded text; false once the text is full.
struct Text {
  char* at;
  char* end;  // last byte, kept for the NUL
  void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (at >= end) return;
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(at, size_t(end - at + 1), format, ap);
    va_end(ap);
    if (n > 0) at += n < end - at ? n : end - at;
  }
};
}  // namespace

int Step_screen(int key, int step, bool by_group, bool group_first) {
  // The first screen at or after the key; stepping back starts from the one before it.
  int code = Find_screen_by_number(key);
  const bool exact = code >= 0;
  int at = (exact ? code : ~code) - SCREEN_CODE_FIRST;
  if (step < 0) at = (at - 1 + SCREEN_COUNT) % SCREEN_COUNT;
  else if (exact || at >= SCREEN_COUNT) at = (at + (exact ? 1 : 0)) % SCREEN_COUNT;
  if (!by_group) return Key_of(Mmi_screen_table[at]);
  const int from_group = Mmi_screen_table[exact ? code - SCREEN_CODE_FIRST : at].group;
  if (step > 0) {
    // The first screen of the next group.
    while (Mmi_screen_table[at].group == from_group && at != SCREEN_COUNT - 1) at++;
    if (Mmi_screen_table[at].group == from_group) at = 0;
    return Key_of(Mmi_screen_table[at]);
  }
  // Back past the whole group: the last screen of the previous group, or its first.
  while (Mmi_screen_table[at].group == from_group && at != 0) at--;
  if (Mmi_screen_table[at].group == from_group) at = SCREEN_COUNT - 1;
  if (group_first) {
    const int g = Mmi_screen_table[at].group;
    while (at > 0 && Mmi_screen_table[at - 1].group == g) at--;
  }
  return Key_of(Mmi_screen_table[at]);
}

int Format_screen_list(char* out, int cursor, int key, int max_lines, int size) {
  if (!out || size < 1) return 0;
  out[0] = 0;
  Text t{out, out + size - 1};
  if (cursor < 0) {
    Clock_rec c{};
    Secs_to_clock(&c, Clock_to_secs(nullptr));
    t.put("\nVQC74 Screens - %02d/%02d/%02d %02d:%02d", c.month, c.day, c.year % 100, c.hour, c.minute);
  } else {
    t.put("\aH%02d-%04d\a", key / 10000, key % 10000);
  }
  int code = Find_screen_by_number(key);
  if (code < 0) {
    if (cursor >= 0) return int(t.at - out);
    code = ~code <= SCREEN_CODE_LAST ? ~code : SCREEN_CODE_FIRST;
  }
  const int start = code - SCREEN_CODE_FIRST;
  if (cursor >= 0) {
    const Screen_record& s = Mmi_screen_table[start];
    char link[16] = "-------";
    if (const Screen_record* l = Get_screen_record(s.next_page))
      std::snprintf(link, sizeof link, "%02d-%04d", l->group, l->number);
    char entry[1024], exit_fn[1024];
    t.put(" F:%-3d V:%-3d Dn:%s Ref:%1d %s\n", s.fixed_count, s.var_count, link, s.refresh_u, Access_name(s.access));
    t.put("En: %.36s\n", Get_mmi_code_text(entry, s.init_code));
    t.put("Ex: %.36s\n", Get_mmi_code_text(exit_fn, s.page_code));
    t.put("%s", "________________________________________");
  }
  t.put("\n");
  int lines = 0;  // every line of the text, its heading included
  for (const char* c = out; c < t.at; ++c) lines += *c == '\n';
  int at = start;
  do {
    if (t.end - t.at < 41 || lines >= max_lines) break;
    const Screen_record& s = Mmi_screen_table[at];
    t.put("%02d-%04d %-25.25s R%1d %s\n", s.group, s.number, s.title ? s.title : "", s.refresh_u, Access_name(s.access));
    lines++;
    at = (at + 1) % SCREEN_COUNT;
  } while (at != start);
  return int(t.at - out);
}
