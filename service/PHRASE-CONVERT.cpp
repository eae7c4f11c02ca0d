// The phrase table converter: reads "phrases.tbl" in the older format (every language line repeats
// the phrase ID and holds its text as a quoted string) and writes "phrases.new" in the translators'
// syntax (an ID line, "Eng" or "All" and the foreign lines, "..." for continued lines, "|" for the
// width mark), in the current language order, without the dropped language, with untranslated
// entries marked. Prints how many phrases each language has translated, missing and not needed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flash/FLASH.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERNEL.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"
#include "service/SERVICE.h"

namespace {
// The older format's languages in their order; the last one is dropped.
constexpr const char* OLD_LANGS[8] = {"Eng", "Spa", "Por", "Ger", "Fre", "Dut", "Chi", "Jap"};
constexpr int OLD_COUNT = 8, DROPPED = 7;
const std::string RULER =
    "// " + std::string(40, '*') + " \"....5...10...15...20...25...30...35.\\n\"";

std::string Trimmed_right(std::string s, const char* chars = " \t\r\n") {
  const size_t end = s.find_last_not_of(chars);
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// The input as lines, with a cursor on the current one.
struct Source {
  std::vector<std::string> lines;
  size_t at = 0;
  bool end() const { return at >= lines.size(); }
  const std::string& line() const { return lines[at]; }
};

// The tokens of a line: blank-separated, "|" one of its own, a quoted string one token (a quote
// after a backslash does not end it). Each token with its end position in the line.
struct Token {
  std::string text;
  size_t end;
};
std::vector<Token> Tokens(const std::string& line) {
  std::vector<Token> out;
  size_t p = 0;
  while (true) {
    while (p < line.size() && std::strchr(" \t\r\n\v\f", line[p])) ++p;
    if (p >= line.size()) break;
    const size_t start = p;
    if (line[p] == '|') {
      ++p;
    } else {
      char quote = 0;
      while (p < line.size()) {
        const char c = line[p];
        if (!quote && (std::strchr(" \t\r\n\v\f|", c))) break;
        if (c == '"' && (p == start || line[p - 1] != '\\')) quote = quote ? 0 : c;
        ++p;
      }
    }
    out.push_back({line.substr(start, p - start), p});
  }
  return out;
}
std::string First_token(const std::string& line) {
  const std::vector<Token> t = Tokens(line);
  return t.empty() ? "" : t[0].text;
}

bool Is_comment_or_blank(const std::string& line) {
  const std::string t = First_token(line);
  return t.empty() || t.rfind("//", 0) == 0;
}

// Appends a blank, the string's characters (a backslash before a quote dropped, a final "\n"
// escape dropped), the rest of the line after the closing quote without trailing blanks, and a line
// end. A token that is no quoted string appends only the line end: false.
bool Take_quoted_text(std::string& out, const std::string& line, const Token& tok) {
  const std::string& t = tok.text;
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') {
    out += "\n";
    return false;
  }
  std::string body;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (t[i] == '\\' && t[i + 1] == '"') continue;
    body += t[i];
  }
  if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\\n") == 0) body.resize(body.size() - 2);
  out += " " + body + Trimmed_right(line.substr(tok.end), " \t") + "\n";
  return true;
}

// Reads blank and comment lines up to the next other line (left current) or the end; appends each
// comment line (after one empty line when blank lines came first) to out, ruler lines left out.
// Answers whether a ruler line was seen.
bool Collect_comment_lines(std::string& out, Source& src) {
  bool ruler = false, blank = false;
  for (; !src.end() && Is_comment_or_blank(src.line()); ++src.at) {
    const std::string line = Trimmed_right(src.line());
    if (First_token(line).empty()) {
      blank = true;
      continue;
    }
    if (line.rfind(RULER, 0) == 0) {
      ruler = true;
      continue;
    }
    if (blank) out += "\n";
    blank = false;
    out += line + "\n";
  }
  return ruler;
}

// The text of an entry up to its comment or width mark, without trailing blanks and line ends.
std::string Bare(const std::string& text) {
  std::string t = text.substr(0, std::min(text.find("//"), text.find('|')));
  return Trimmed_right(t);
}

struct Converter {
  std::string in_path, out_path, id, lang = "Eng";
  Source src;
  int counts[OLD_COUNT][2] = {};  // translated, not needed

  bool Fail(const std::string& text) {
    Console_box("%s", text.c_str());
    return false;
  }
  bool Syntax() {
    return Fail("BAD PHRASE SYNTAX when reading file " + in_path + "\n   lang=" + lang + "  id=" + id +
                "\nAborting the creation of file " + out_path + ".\n");
  }
  // A language's text from the current line on: its string, its continuation lines. Comments
  // between a line and its continuation are an error; those after it are left in `after`.
  bool Take_text(std::string& text, std::string& after, bool& ruler, int string_token) {
    std::vector<Token> t = Tokens(src.line());
    if (int(t.size()) <= string_token || !Take_quoted_text(text, src.line(), t[size_t(string_token)])) return false;
    ++src.at;
    ruler = Collect_comment_lines(after, src);
    while (!src.end() && First_token(src.line()) == "...") {
      if (!after.empty()) return false;
      t = Tokens(src.line());
      text += "...";
      if (t.size() < 2 || !Take_quoted_text(text, src.line(), t[1])) return false;
      ++src.at;
      ruler = Collect_comment_lines(after, src) || ruler;
    }
    return true;
  }
  // The width mark on the English text's last continuation line: '|' 39 characters after "...".
  bool Mark_width(std::string& text) {
    const size_t last = text.rfind("\n...", text.size() - 2);
    if (last == std::string::npos) return false;
    const size_t from = last + 4;
    std::string seg = text.substr(from, text.size() - 1 - from);
    const size_t comment = seg.find(" //");
    std::string body = Trimmed_right(seg.substr(0, comment), " \t");
    if (body.size() > 37) return false;
    std::string marked = body + std::string(39 - body.size(), ' ') + "|";
    if (comment != std::string::npos) marked += seg.substr(comment);
    text = text.substr(0, from) + marked + "\n";
    return true;
  }

  bool Phrase(Fs_handle out) {
    std::vector<Token> t = Tokens(src.line());
    lang = "Eng";
    id = t.size() > 1 ? t[1].text : "";
    if (id.size() > 39)
      return Fail("BAD PHRASE ID (too long) when reading file " + in_path + "\n   lang=Eng  id=" + id +
                  "\nAborting the creation of file " + out_path + ".\n");
    std::string w = id + "\n";
    std::string eng, after;
    bool ruler = false;
    if (!Take_text(eng, after, ruler, 2)) return Syntax();
    const std::string bare = Bare(eng);
    if (Trimmed_right(bare, " \t\r\n.").empty()) return Syntax();
    if (ruler && !Mark_width(eng))
      return Fail("...35.\\n comment problem when reading file " + in_path + "\n   lang=Eng  id=" + id +
                  "\nAborting the creation of file " + out_path + ".\n");
    const std::string next = src.end() ? "" : First_token(src.line());
    if (next.empty() || next == "Eng") {
      w += "All" + eng;
      for (auto& c : counts) c[1]++;
      w += after;
      return Write(out, w);
    }
    if (!after.empty()) return Syntax();
    w += "Eng" + eng;
    counts[0][0]++;

    std::string texts[OLD_COUNT];
    bool present[OLD_COUNT] = {};
    int expected = 1;
    std::string tail;
    while (!src.end() && expected < OLD_COUNT) {
      const std::string name = First_token(src.line());
      int idx = -1;
      for (int k = 1; k < OLD_COUNT; ++k)
        if (name == OLD_LANGS[k]) idx = k;
      if (idx < 0) break;
      lang = name;
      if (idx < expected)
        return Fail("LANGUAGE SEQUENCE ERROR when reading file " + in_path + "\n   lang=" + name + "  id=" + id +
                    "\nAborting the creation of file " + out_path + ".\n");
      if (!tail.empty()) return Syntax();
      for (int k = expected; k < idx; ++k) present[k] = true;  // a missing entry: its name only
      t = Tokens(src.line());
      if (t.size() < 2 || t[1].text != id)
        return Fail("Phrase ID error when reading file " + in_path + "\n   Eng ID = " + id + "    " + name +
                    " ID = " + (t.size() > 1 ? t[1].text : "") + "\nAborting the creation of file " + out_path +
                    ".\n");
      std::string text;
      bool unused = false;
      if (!Take_text(text, tail, unused, 2)) return Syntax();
      expected = idx + 1;
      const std::string b = Bare(text);
      if (b.empty() && text.find("//") == std::string::npos && text.find('|') == std::string::npos) {
        present[idx] = false;  // an empty text: no entry
        continue;
      }
      present[idx] = true;
      if (b == Bare(eng)) {
        const size_t c = text.find("//");
        texts[idx] = c == std::string::npos ? "\n" : " " + Trimmed_right(text.substr(c)) + "\n";
        counts[idx][1]++;
      } else if (b.empty()) {
        texts[idx] = text;  // only a comment: still to translate
      } else {
        texts[idx] = text;
        counts[idx][0]++;
      }
    }
    for (int k = expected; k < OLD_COUNT; ++k) present[k] = true;
    for (int pos = 0; pos < LANG_COUNT; ++pos) {
      const Lang_info& li = lang_info[lang_info[pos].list_order];
      if (std::strcmp(li.short_name, "Eng") == 0) continue;
      for (int k = 1; k < OLD_COUNT; ++k) {
        if (k == DROPPED || std::strcmp(OLD_LANGS[k], li.short_name) != 0 || !present[k]) continue;
        w += std::string(li.short_name) + (texts[k].empty() ? "\n" : texts[k]);
      }
    }
    w += tail;
    return Write(out, w);
  }
  static bool Write(Fs_handle out, const std::string& text) {
    return Fs_write(out, text.data(), int(text.size())) == int(text.size());
  }
};
}  // namespace

bool Convert_phrase_table() {
  Converter cv;
  cv.in_path = "phrases.tbl";
  Fs_handle in = Fs_open(cv.in_path.c_str(), FS_O_RDONLY);
  if (in < 0) {
    cv.in_path = "/mmi/phrases.tbl";
    in = Fs_open(cv.in_path.c_str(), FS_O_RDONLY);
  }
  if (in < 0) return cv.Fail("ERROR: Could not open phrases.tbl or ..\\mmi\\phrases.tbl");
  std::string all;
  char buf[4096];
  for (int n; (n = Fs_read(in, buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
  Fs_close(in);
  if (all.compare(0, 3, "\xEF\xBB\xBF") != 0)
    return cv.Fail("ERROR: 1st 3 bytes of " + cv.in_path + " must be UTF8 signature EF BB BF");
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    cv.src.lines.push_back(line);
    at = end + 1;
  }
  cv.out_path = cv.in_path.substr(0, cv.in_path.size() - 3) + "new";
  const Fs_handle out = Fs_open_create(cv.out_path.c_str(), FS_O_WRONLY | FS_O_TRUNC);
  if (out < 0) return cv.Fail("Cannot (re)create file " + cv.out_path + " - maybe it is write-protected");
  Source& src = cv.src;
  bool ok = true;
  for (; ok && !src.end() && First_token(src.line()) != "Eng"; ++src.at) ok = Converter::Write(out, src.line() + "\n");
  bool first = true;
  while (ok && !src.end() && !First_token(src.line()).empty()) {
    if (!first) ok = Converter::Write(out, "\n");
    first = false;
    if (First_token(src.line()) != "Eng") {
      cv.lang = First_token(src.line());
      ok = cv.Syntax();
      break;
    }
    ok = ok && cv.Phrase(out);
  }
  Fs_close(out);
  if (!ok) return false;
  const int phrases = cv.counts[0][0] + cv.counts[0][1];
  Debug_printf("Converted phrases.tbl to %s.\n                  need translated  not needed\n"
               "Lang  translated  (entry missing)  (All/bare)\n----  ----------  ---------------  ----------\n",
               cv.out_path.c_str());
  for (int k = 0; k < OLD_COUNT; ++k) {
    if (k == DROPPED) {
      Debug_printf("%s   (deleted)\n", OLD_LANGS[k]);
      continue;
    }
    Debug_printf("%s %9d %13d %14d\n", OLD_LANGS[k], cv.counts[k][0], phrases - cv.counts[k][0] - cv.counts[k][1],
                 cv.counts[k][1]);
  }
  return true;
}

bool Cmd_phrconvert(Console_reader&) { return Convert_phrase_table(); }
