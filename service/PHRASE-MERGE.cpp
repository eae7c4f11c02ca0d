// The phrase table merge: the translators' changes between "phrases.bse" (the table the update was
// made from) and "phrases.upd" (the update they returned) are applied to "phrases.tbl" (the table
// built into the program), giving "phrases.new"; every decision is written to "phrases.log". Only
// foreign texts are merged: the English texts and the phrase list come from "phrases.tbl", and
// phrases that only the update has are reported, not added. Reads and writes only the data folder
// (its top or its "mmi" folder).
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"

namespace {

constexpr long WORK_BUFFER = 4194304;
constexpr size_t RAW_LINE_MAX = 330;

// A text of the update: its mark is set once it is found new or changed against the base.
struct Upd_text {
  bool given = false;
  bool marked = false;
  std::string text;
};
using Upd_slots = std::array<Upd_text, LANG_COUNT>;
struct Unknown_phrase {
  std::string id;
  Upd_slots slots;
};

std::string Text_trimmed_right(std::string s) {
  const size_t end = s.find_last_not_of(" \t\r\n\v\f");
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// The foreign text of a raw line: the rest after the language code (or the "..." of a continuation
// line) and one blank, without trailing white space.
std::string Raw_text(const std::string& raw) {
  std::string rest = raw.size() > 3 ? raw.substr(3) : "";
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return Text_trimmed_right(rest);
}

// Every two-byte UTF-8 sequence of a code point 80..FF becomes the UTF-8 form of its plain
// replacement (a degree sign for the ordinal marks, '2' for the superscript two, ...).
std::string Plain_symbols(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    const unsigned char c = (unsigned char)s[i];
    if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
      const unsigned cp = ((c & 0x1Fu) << 6) | ((unsigned char)s[i + 1] & 0x3Fu);
      const unsigned plain = Plain_char_of(uint8_t(cp));
      if (plain < 0x80) out += char(plain);
      else out += char(0xC0 | (plain >> 6)), out += char(0x80 | (plain & 0x3F));
      i++;
    } else {
      out += char(c);
    }
  }
  return out;
}

// Gives a line to the checker (which changes its copy in place); raw gets the line as read, cut
// to the raw length kept.
int Check_line(Phrase_check& st, const std::string& whole, std::string& raw) {
  raw = whole.substr(0, RAW_LINE_MAX);
  std::vector<char> line(whole.begin(), whole.end());
  line.push_back(0);
  return Check_phrase_file(&st, line.data());
}

bool Has_comment(const std::string& s) { return s.find("//") != std::string::npos; }
std::string Comment_of(const std::string& s) {
  const size_t at = s.find("//");
  return at == std::string::npos ? "" : s.substr(at);
}

// One pass over a phrase file: its lines through the checker.
struct Phrase_file {
  std::vector<std::string> lines;
  bool Load(const std::string& path) {
    const Fs_handle h = Fs_open(path.c_str(), FS_O_RDONLY);
    if (h < 0) return false;
    std::string all;
    char buf[4096];
    for (int n; (n = Fs_read(h, buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
    Fs_close(h);
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find('\n', at);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      at = end + 1;
    }
    return true;
  }
};

struct Merge {
  std::string dir_shown;  // "" or "..\\mmi\\" in the messages
  std::string dir_path;   // "" or "/mmi/" for the file layer
  Fs_handle log = -1, out = -1;
  std::vector<Upd_slots> upd = std::vector<Upd_slots>(PHRASE_COUNT);
  std::vector<bool> changed = std::vector<bool>(PHRASE_COUNT, false);
  std::vector<Unknown_phrase> unknown;
  int counts[LANG_COUNT] = {};

  std::string Shown(const char* name) const { return dir_shown + name; }
  std::string Path(const char* name) const { return dir_path + name; }

  void Log(const std::string& text) {
    if (log >= 0) Fs_write(log, text.data(), int(text.size()));
  }
  void Logf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    std::string text(size_t(n > 0 ? n : 0), '\0');
    va_start(ap, format);
    std::vsnprintf(text.data(), text.size() + 1, format, ap);
    va_end(ap);
    Log(text);
  }
  // A stop: the message to the log (once it exists), the session and a message box; every file
  // opened so far is closed.
  void Stop(const std::string& text, bool to_log) {
    if (to_log) Log(text);
    Print_and_box(text.c_str());
    Close();
  }
  void Close() {
    if (out >= 0) Fs_close(out), out = -1;
    if (log >= 0) Fs_close(log), log = -1;
  }

  // The code of an ID: the code after the previous phrase's when its name is the ID without its
  // prefix, else the code the name table gives (0 when unknown).
  static int Code_of(const char* id, int previous) {
    if (previous + 1 < PHRASE_COUNT && std::strlen(id) > 4 &&
        !std::strcmp(Mmi_code_name(unsigned(previous + 1)), id + 4))
      return previous + 1;
    const int code = Find_mmi_code(id);
    return code > 0 && code < PHRASE_COUNT ? code : 0;
  }
  Upd_slots* Slots_of_unknown(const std::string& id) {
    for (Unknown_phrase& u : unknown)
      if (u.id == id) return &u.slots;
    return nullptr;
  }

  bool Parse_error(const char* name, const Phrase_check& st) {
    char text[400];
    std::snprintf(text, sizeof text, "\nERROR parsing %s%s, line %d:\n%s\n", dir_shown.c_str(), name, st.line_number, st.message);
    Stop(text, true);
    return false;
  }

  bool Pass_update(Phrase_file& f);
  bool Pass_base(Phrase_file& f);
  bool Pass_table(Phrase_file& f);
  void Write_update_text(const char* id, int lang, const std::string& text, const std::string& table_lines);
  bool Write(const std::string& text) { return out >= 0 && Fs_write(out, text.data(), int(text.size())) == int(text.size()); }
};

// Pass 1: the update's texts, per phrase and language.
bool Merge::Pass_update(Phrase_file& f) {
  Phrase_check st{};
  st.copy_option = 1;
  st.update_option = 1;
  Upd_slots* slots = nullptr;
  int previous = 0;
  bool skipping = false;  // a "Dan" or "Swe" line and its "..." lines
  f.lines.push_back("");
  std::string raw;
  for (const std::string& whole : f.lines) {
    if (skipping && whole.compare(0, 3, "...") == 0) {
      st.line_number++;
      continue;
    }
    skipping = false;
    const int kind = Check_line(st, whole, raw);
    if (kind < 0) {
      if (st.state == 2 && !std::strncmp(st.message, "Invalid text at front of line", 29) &&
          (raw.compare(0, 3, "Dan") == 0 || raw.compare(0, 3, "Swe") == 0)) {
        skipping = true;
        continue;
      }
      return Parse_error("phrases.upd", st);
    }
    if (kind == 1) {
      const int code = Code_of(st.id, previous);
      if (code) {
        previous = code;
        slots = &upd[size_t(code)];
      } else {
        unknown.push_back({st.id, {}});
        slots = &unknown.back().slots;
      }
    } else if (kind == 2 && slots) {
      const int lang = st.language;
      Upd_text& t = (*slots)[size_t(lang)];
      const bool first = st.lines_per_lang[lang] == 1;
      if (lang == 0) {
        t.text = first ? std::string(st.text_copy) : t.text + st.text_copy;
      } else {
        const bool cont = raw.compare(0, 3, "...") == 0;
        std::string text = Plain_symbols(Raw_text(raw));
        if (first && text.compare(0, 3, "...") == 0 && (text.size() == 3 || text[3] == ' '))
          text = text.size() > 4 ? '\n' + text.substr(4) : std::string("\n");
        t.text = first && !cont ? text : t.text + "\n" + text;
      }
      t.given = true;
      t.marked = false;
    }
  }
  return true;
}

// Pass 2: the base against the update; marks what the update adds or changes.
bool Merge::Pass_base(Phrase_file& f) {
  Phrase_check st{};
  st.copy_option = 1;
  Upd_slots* slots = nullptr;
  int code = 0, previous = 0, errors = 0;
  std::array<std::string, LANG_COUNT> base;
  std::array<bool, LANG_COUNT> base_given{};
  f.lines.push_back("");
  std::string raw;
  for (const std::string& whole : f.lines) {
    const int kind = Check_line(st, whole, raw);
    if (kind < 0) return Parse_error("phrases.bse", st);
    if (kind == 1) {
      base = {};
      base_given = {};
      code = Code_of(st.id, previous);
      slots = nullptr;
      if (code) {
        previous = code;
        for (const Upd_text& t : upd[size_t(code)])
          if (t.given) slots = &upd[size_t(code)];
      } else {
        slots = Slots_of_unknown(st.id);
      }
    } else if (kind == 2 && slots) {
      const int lang = st.language;
      const bool first = st.lines_per_lang[lang] == 1;
      if (lang == 0) {
        base[0] = first ? std::string(st.text_copy) : base[0] + st.text_copy;
        base_given[0] = true;
      } else if ((*slots)[size_t(lang)].given) {
        const bool cont = raw.compare(0, 3, "...") == 0;
        base[size_t(lang)] = first && !cont ? Raw_text(raw) : base[size_t(lang)] + "\n" + Raw_text(raw);
        base_given[size_t(lang)] = true;
      }
    } else if (kind == 3 && slots) {
      Upd_slots& u = *slots;
      const std::string id = st.id;
      if (!u[0].given && base_given[0]) u[0].text = base[0], u[0].given = true;
      if (!base_given[0] || u[0].text != base[0]) {
        char text[200];
        std::snprintf(text, sizeof text, !base_given[0] ? "\nERROR: %s Eng text not found in %s%s\n" : "\nERROR: %s Eng text in %s%s differs from upd\n",
                      id.c_str(), dir_shown.c_str(), "phrases.bse");
        Log(text);
        Session_printf("%s", text);
        errors++;
      } else {
        for (int lang = 1; lang < LANG_COUNT; lang++) {
          Upd_text& t = u[size_t(lang)];
          if (!t.given) continue;
          const std::string& b = base[size_t(lang)];
          const bool added = !base_given[size_t(lang)], differs = !added && b != t.text;
          if (!added && !differs) continue;
          t.marked = true;
          const char* lname = lang_info[lang].short_name;
          if (code) {
            changed[size_t(code)] = true;
            if (added && Has_comment(t.text))
              Logf("\n*** %s %s was added with a comment in upd ***\n*** upd: %s\n", id.c_str(), lname, t.text.c_str());
            else if (differs && (Has_comment(b) != Has_comment(t.text) || (Has_comment(b) && Comment_of(b) != Comment_of(t.text))))
              Logf("\n*** %s %s comment changed in upd ***\n*** bse: %s\n*** upd: %s\n", id.c_str(), lname, b.c_str(), t.text.c_str());
          } else if (added) {
            Logf("\n*** %s not in tbl, but %s added to upd ***\n*** upd: %s\n", id.c_str(), lname, t.text.c_str());
          } else {
            Logf("\n*** %s not in tbl, but %s changed in upd ***\n*** bse: %s\n*** upd: %s\n", id.c_str(), lname, b.c_str(), t.text.c_str());
          }
        }
      }
      slots = nullptr;
    }
  }
  if (errors) {
    char text[200];
    std::snprintf(text, sizeof text, "\n%d ERROR%s logged while reading %s%s\n", errors, errors > 1 ? "S" : "", dir_shown.c_str(), "phrases.bse");
    Stop(text, true);
    return false;
  }
  return true;
}

void Merge::Write_update_text(const char* id, int lang, const std::string& text, const std::string& table_lines) {
  if (text.empty()) {
    if (!table_lines.empty())
      Logf("\n*** %s %s blanked in upd, deleting tbl entry ***\n*** deleted from tbl: %s\n", id, lang_info[lang].short_name, table_lines.c_str());
    return;
  }
  std::string w = lang_info[lang].short_name;
  size_t at = 0;
  for (bool first = true;; first = false) {
    size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!first) w += "...";
    if (!line.empty()) w += " " + line;
    w += "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  Write(w);
}

// Pass 3: the table, written to the new file with the marked update texts.
bool Merge::Pass_table(Phrase_file& f) {
  Phrase_check st{};
  st.copy_option = 1;
  int code = 0;
  std::string eng, eng_raw;
  bool eng_given = false, pending = false;
  std::array<std::string, LANG_COUNT> raw_lines;
  f.lines.push_back("");
  std::string raw;
  for (size_t i = 0; i < f.lines.size(); i++) {
    const std::string& whole = f.lines[i];
    const int kind = Check_line(st, whole, raw);
    if (kind < 0) return Parse_error("phrases.tbl", st);
    if (kind == 1) {
      const int next = Code_of(st.id, code);
      if (next != code + 1) {
        char text[400];
        std::snprintf(text, sizeof text, "\nERROR: %s in %s%s is not in same order as in memory.\nTo merge, %s must be exact file built into win740.exe\n",
                      st.id, dir_shown.c_str(), "phrases.tbl", "phrases.tbl");
        Stop(text, true);
        return false;
      }
      code = next;
      eng.clear();
      eng_raw.clear();
      eng_given = false;
      raw_lines = {};
      pending = true;
      continue;
    }
    if (kind == 2) {
      const int lang = st.language;
      if (lang == 0) {
        eng = st.lines_per_lang[0] == 1 ? std::string(st.text_copy) : eng + st.text_copy;
        eng_given = true;
        eng_raw += (eng_raw.empty() ? "" : "\n") + raw;
      } else {
        raw_lines[size_t(lang)] += (raw_lines[size_t(lang)].empty() ? "" : "\n") + raw;
      }
      continue;
    }
    if (kind == 3 && pending) {
      pending = false;
      const std::string id = st.id;
      Upd_slots& u = upd[size_t(code)];
      if (changed[size_t(code)] && u[0].text != eng)
        Logf("\n*** Eng text differs, Foreign updated; verify %s ***\n*** bse: %s\n*** tbl: %s\n", id.c_str(), u[0].text.c_str(), eng.c_str());
      if (!eng_given) {
        char text[200];
        std::snprintf(text, sizeof text, "\nERROR: Eng not found for %s in %s%s.\n", id.c_str(), dir_shown.c_str(), "phrases.tbl");
        Stop(text, true);
        return false;
      }
      Write(id + "\n" + eng_raw + "\n");
      if (eng_raw[0] != 'A') {
        for (int pos = 1; pos < LANG_COUNT; pos++) {
          const int lang = lang_info[pos].list_order;
          const std::string& tbl = raw_lines[size_t(lang)];
          const Upd_text& t = u[size_t(lang)];
          if (!changed[size_t(code)]) {
            if (!tbl.empty()) Write(tbl + "\n");
          } else if (tbl.empty()) {
            if (t.marked && !t.text.empty()) {
              counts[lang]++;
              Logf("%s: add %s\n", lang_info[lang].short_name, id.c_str());
              Write_update_text(id.c_str(), lang, t.text, tbl);
            }
          } else if (t.marked) {
            counts[lang]++;
            Logf("%s: chg %s\n", lang_info[lang].short_name, id.c_str());
            Write_update_text(id.c_str(), lang, t.text, tbl);
          } else {
            Write(tbl + "\n");
          }
        }
      }
    }
    // Every other line (the signature, headers, blank and comment lines) is copied, the line that
    // ends a phrase after the phrase; the final empty line added above is not.
    if (i + 1 < f.lines.size()) Write(whole + "\n");
  }
  return true;
}

}  // namespace

void Merge_phrase_updates() {
  if (!Phrases_loaded()) {
    Print_and_box("cannot merge to phrases.new until MMI Initialization is done\n");
    return;
  }
  Merge m;
  Phrase_file upd_file;
  if (!upd_file.Load("phrases.upd")) {
    m.dir_shown = "..\\mmi\\";
    m.dir_path = "/mmi/";
    if (!upd_file.Load(m.Path("phrases.upd"))) {
      char text[200];
      std::snprintf(text, sizeof text, "ERROR: could not open %s or %s\n", "phrases.upd", m.Shown("phrases.upd").c_str());
      return m.Stop(text, false);
    }
  }
  const long size = Fs_file_size(m.Path("phrases.upd").c_str());
  if (size * 3 > WORK_BUFFER) {
    char text[300];
    std::snprintf(text, sizeof text, "ERROR: temp_buf[%d] is less that 3 times the size of %s (%d)\n", int(WORK_BUFFER),
                  m.Shown("phrases.upd").c_str(), int(size));
    return m.Stop(text, false);
  }
  Phrase_file bse_file;
  if (!bse_file.Load(m.Path("phrases.bse"))) return m.Stop("ERROR: could not open " + m.Shown("phrases.bse") + "\n", false);
  m.log = Fs_open_create(m.Path("phrases.log").c_str(), FS_O_WRONLY | FS_O_TRUNC);
  if (m.log < 0) return m.Stop("ERROR: could not create " + m.Shown("phrases.log") + "\n", false);
  m.Logf("%c%c%c(this file must begin with 3 UTF-8 indicator bytes: 0xEF 0xBB 0xBF)\n\n", 239, 187, 191);

  if (!m.Pass_update(upd_file) || !m.Pass_base(bse_file)) return;
  Phrase_file tbl_file;
  if (!tbl_file.Load(m.Path("phrases.tbl"))) return m.Stop("\nERROR: could not open " + m.Shown("phrases.tbl") + "\n", true);
  m.out = Fs_open_create(m.Path("phrases.new").c_str(), FS_O_WRONLY | FS_O_TRUNC);
  if (m.out < 0) return m.Stop("\nERROR: could not create " + m.Shown("phrases.new") + "\n", true);
  if (!m.Pass_table(tbl_file)) return;
  Fs_close(m.out);
  m.out = -1;

  std::string summary = "\nMerged phrases.bse/upd to phrases.tbl/new.\nSee " + m.Shown("phrases.log") +
                        " for details.\nNumber of altered phrases in " + m.Shown("phrases.new") + ":\n";
  for (int pos = 1; pos < LANG_COUNT; pos++) {
    const int lang = lang_info[pos].list_order;
    char line[32];
    std::snprintf(line, sizeof line, "  %s: %d\n", lang_info[lang].short_name, m.counts[lang]);
    summary += line;
  }
  m.Log("\n******************\n" + summary);
  Session_printf("%s", summary.c_str());
  m.Close();
}
