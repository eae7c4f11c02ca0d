// Settings files of the desktop shell: sectioned "key=value" text files, read on every call and
// rewritten whole through a temporary file and a rename.
#include "port/PORT-PROFILE.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reads and edits sectioned key=value files with no cache between calls. A read loads the lines
// through Read_lines and lets Find_value pick the first match; a write loads them too, changes or
// inserts one line, and hands them all to Write_lines. The lock covers the folder and file work,
// and the helpers rely on their caller holding it, since taking this mutex twice in one thread is
// not allowed.
std::mutex profile_lock;
std::string profile_folder;

// Call with the lock held, as it reads profile_folder. A name containing a slash is used as it
// stands, so it bypasses the settings folder.
std::string Profile_path(const char* file) {
  std::string name = file ? file : "";
  if (profile_folder.empty() || name.find('/') != std::string::npos) return name;
  std::string path = profile_folder;
  if (path.back() != '/') path += '/';
  return path + name;
}

// Bytes are cast to unsigned char because tolower is undefined for negative values other than EOF;
// b must not be null.
bool Profile_same_nocase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace((unsigned char)s[b])) ++b;
  while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The file's lines without their line ends; an unreadable file is empty.
std::vector<std::string> Read_lines(const std::string& path) {
  std::vector<std::string> lines;
  // A regular file only: a FIFO or device of that name would block the read without end.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return lines;
  struct stat st;
  // Checked on the open descriptor rather than the path, so the file tested is the very one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return lines;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // From here the stream owns fd and fclose closes it; only when fdopen fails must fd be closed by
  // hand.
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return lines;
  }
  std::string cur;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      // Drops the carriage return of a CRLF line end, so a rewritten file ends its lines with a
      // plain line feed.
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += (char)c;
    }
  }
  // Keeps a last line that has no line end.
  if (!cur.empty()) {
    if (cur.back() == '\r') cur.pop_back();
    lines.push_back(cur);
  }
  std::fclose(f);
  return lines;
}

// "[name]" -> name; other lines -> false.
bool Section_name(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  // Text after the first closing bracket is ignored: "[ Main ] x" names the section "Main".
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// "key=value" -> key and value (both trimmed); comment lines and lines without '=' -> false.
bool Key_line(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') return false;
  // Split at the first '=', so "a=b=c" is key "a" with value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

// Finds the value of key in section; false when absent.
bool Find_value(const std::vector<std::string>& lines, const char* section, const char* key,
                std::string& value) {
  // Keys ahead of the first header never match. When a section name occurs twice, both parts are
  // searched in file order.
  bool in_section = false;
  std::string name, k, v;
  for (const std::string& line : lines) {
    if (Section_name(line, name)) {
      in_section = Profile_same_nocase(name, section);
      continue;
    }
    if (in_section && Key_line(line, k, v) && Profile_same_nocase(k, key)) {
      value = v;
      return true;
    }
  }
  return false;
}

// The target is replaced only by the final rename, after every earlier step succeeded; on failure
// the temporary file is removed and the old file stays.
bool Write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // Interrupted before anything was written: try again. A short write likewise goes on from
      // done.
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += (size_t)n;
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

}  // namespace

// Takes the lock so that it cannot delete the temporary file of a write under way in another
// thread of this program.
void Profile_remove_stale_temp(const char* file) {
  std::lock_guard<std::mutex> guard(profile_lock);
  ::unlink((Profile_path(file) + ".tmp").c_str());
}

void Profile_set_folder(const char* folder) {
  std::lock_guard<std::mutex> guard(profile_lock);
  profile_folder = folder ? folder : "";
}

int32_t Profile_get_int(const char* file, const char* section, const char* key, int32_t def) {
  std::string value;
  {
    std::lock_guard<std::mutex> guard(profile_lock);
    if (!Find_value(Read_lines(Profile_path(file)), section, key, value)) return def;
  }
  const char* p = value.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = (*p++ == '-');
  int64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    // Also keeps v * 10 far from overflowing 64 bits, however many digits follow.
    if (v > 0xFFFFFFFFLL) v = 0xFFFFFFFFLL;  // keeps the wrap of a 32-bit reader bounded
  }
  // Wraps modulo 2^32: "3000000000" gives -1294967296, and anything from "4294967295" up gives -1.
  // Digits stop at the first other character, so "12ab" gives 12.
  return (int32_t)(uint32_t)(neg ? -v : v);
}

int Profile_get_string(const char* file, const char* section, const char* key, const char* def,
                       char* out, int size) {
  if (!out || size < 1) return 0;
  std::string value;
  bool found;
  {
    std::lock_guard<std::mutex> guard(profile_lock);
    found = Find_value(Read_lines(Profile_path(file)), section, key, value);
  }
  if (!found) value = def ? def : "";
  // Leaves room for the NUL: size 4 and value "abcdef" give "abc" and 3; size 1 gives an empty
  // text.
  size_t n = value.size() < (size_t)(size - 1) ? value.size() : (size_t)(size - 1);
  std::memcpy(out, value.data(), n);
  out[n] = 0;
  return (int)n;
}

// Refuses a line feed, which would split the entry into two lines, and '=' in the key, which would
// be read back as a shorter key.
int Profile_write_string(const char* file, const char* section, const char* key, const char* value) {
  if (!file || !section || !key || !value) return 0;
  if (std::strchr(section, '\n') || std::strchr(key, '\n') || std::strchr(key, '=') ||
      std::strchr(value, '\n'))
    return 0;
  // Held from the read to the rename, so two threads writing different keys cannot undo each
  // other's change.
  std::lock_guard<std::mutex> guard(profile_lock);
  std::string path = Profile_path(file);
  std::vector<std::string> lines = Read_lines(path);
  std::string entry = std::string(key) + "=" + value;
  bool in_section = false;
  // Blank lines do not move it, so a new key goes ahead of the gap before the next header. For
  // "[A]", "x=1", "", "[B]", adding y to A inserts at index 2, right after x=1. It stays -1 when
  // the section is missing.
  long section_end = -1;  // index after the last line of the wanted section
  std::string name, k, v;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Section_name(lines[i], name)) {
      if (in_section) break;
      in_section = Profile_same_nocase(name, section);
      if (in_section) section_end = (long)i + 1;
      continue;
    }
    if (!in_section) continue;
    if (Key_line(lines[i], k, v) && Profile_same_nocase(k, key)) {
      // The whole line is replaced, so the key takes the caller's spelling and any spacing around
      // '=' goes.
      lines[i] = entry;
      return Write_lines(path, lines) ? 1 : 0;
    }
    if (!Trim(lines[i]).empty()) section_end = (long)i + 1;
  }
  if (section_end < 0) {
    // Sets the new section off with a blank line unless the file is empty or already ends in one.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    std::string head(1, '[');  // built by appends: GCC 12 flags "[" + std::string(...) with -Wrestrict
    head += section;
    head += ']';
    lines.push_back(head);
    lines.push_back(entry);
  } else {
    lines.insert(lines.begin() + section_end, entry);
  }
  return Write_lines(path, lines) ? 1 : 0;
}

int Profile_write_int(const char* file, const char* section, const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", (int)value);
  return Profile_write_string(file, section, key, text);
}
