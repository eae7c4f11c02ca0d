// One name, one thing. A function's name is defined in one place: no two files define an external
// function of one name (the overloads of one file are one set), no file-local helper takes the
// name of a function another file exports, and file-local helpers of one name in two files are the
// same function (same parameters, same code size), not two that behave differently. The module
// libraries of this build tree are read with nm, as the link test reads them. A function is
// declared in one header, and a .cpp declares no function another file defines (it includes the
// header that declares it): the sources are read for that. The allow-list names the places that
// stand with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/source_text.h"
#include "tests/test_paths.h"

namespace {
namespace fs = std::filesystem;
using source_text::Lines;
using source_text::Read_file;

// One function of a library: its file, its signature as nm prints it demangled, its code size and
// whether it is external.
struct Function {
  std::string file, signature;
  unsigned long size;
  bool external;
};

// The name of a function without its parameters; "" for what the rules do not look at: members,
// functions of named namespaces, templates, operators, lambdas and the compiler's and library's own.
std::string Base_name(const std::string& demangled) {
  std::string s = demangled;
  const std::string anon = "(anonymous namespace)::";
  for (size_t at; (at = s.find(anon)) != std::string::npos;) s.erase(at, anon.size());
  // A return type the demangler writes before the name (decltype(auto) of a template) is skipped.
  if (s.rfind("decltype", 0) == 0) {
    int depth = 0;
    size_t i = std::strlen("decltype");
    for (; i < s.size(); ++i)
      if (s[i] == '(') ++depth;
      else if (s[i] == ')' && --depth == 0) break;
    s = i + 2 < s.size() ? s.substr(i + 2) : "";
  }
  const size_t open = s.find('(');
  if (open == std::string::npos || open == 0) return "";
  const std::string base = s.substr(0, open);
  if (base[0] == '_' || base.find_first_of(":<> {") != std::string::npos || base.rfind("operator", 0) == 0) return "";
  return base;
}

// Reads `nm -P -C -S` of one library: "name kind value size" lines, member headers "lib.a[file.o]:".
// Text symbols only (T external, t file-local); the module is prefixed to each member's file.
std::vector<Function> Read_nm(const std::string& module, const std::string& text) {
  std::vector<Function> out;
  std::istringstream in(text);
  std::string file;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 4 && line.compare(line.size() - 4, 4, ".o]:") == 0) {
      const size_t open = line.rfind('[');
      file = module + "/" + line.substr(open + 1, line.size() - open - 5);
      continue;
    }
    // From the right: size, value, kind, then the name (which may hold blanks).
    const size_t s3 = line.rfind(' ');
    const size_t s2 = s3 == std::string::npos || s3 == 0 ? std::string::npos : line.rfind(' ', s3 - 1);
    const size_t s1 = s2 == std::string::npos || s2 == 0 ? std::string::npos : line.rfind(' ', s2 - 1);
    if (s1 == std::string::npos || s2 - s1 != 2 || (line[s1 + 1] != 't' && line[s1 + 1] != 'T')) continue;
    const std::string name = line.substr(0, s1);
    if (Base_name(name).empty()) continue;
    out.push_back({file, name, std::stoul(line.substr(s3 + 1), nullptr, 16), line[s1 + 1] == 'T'});
  }
  return out;
}

std::string Run_nm(const std::string& archive) {
  return source_text::Command_output("nm -P -C -S --defined-only '" + archive + "' 2>/dev/null");
}

std::string Signature_of(const std::string& demangled) {
  const size_t open = demangled.find('(');
  return open == std::string::npos ? "" : demangled.substr(open);
}

// "rule name: detail" for every function that breaks a rule, sorted:
//   external   an external function name defined in two files
//   shadow     a file-local function named as a function another file exports
//   differs    file-local functions of one name in two files with other parameters or code
std::vector<std::string> Symbol_findings(const std::vector<Function>& functions) {
  std::map<std::string, std::vector<const Function*>> by_name;
  for (const Function& f : functions) by_name[Base_name(f.signature)].push_back(&f);
  std::vector<std::string> found;
  for (const auto& [name, defs] : by_name) {
    std::set<std::string> exporters, locals, local_shapes;
    for (const Function* f : defs) {
      if (f->external) {
        exporters.insert(f->file);
      } else {
        locals.insert(f->file);
        local_shapes.insert(Signature_of(f->signature) + " " + std::to_string(f->size));
      }
    }
    auto join = [](const std::set<std::string>& s) {
      std::string t;
      for (const std::string& x : s) t += (t.empty() ? "" : ", ") + x;
      return t;
    };
    if (exporters.size() > 1) found.push_back("external " + name + ": " + join(exporters));
    std::set<std::string> shadowing;
    for (const std::string& l : locals)
      if (!exporters.empty() && !(exporters.size() == 1 && exporters.count(l))) shadowing.insert(l);
    if (!shadowing.empty())
      found.push_back("shadow " + name + ": " + join(shadowing) + " (exported by " + join(exporters) + ")");
    if (locals.size() > 1 && local_shapes.size() > 1) found.push_back("differs " + name + ": " + join(locals));
  }
  return found;
}

// ---- The sources: declarations at namespace scope -----------------------------------------------

// The text with comments, strings and character literals blanked, then every brace pair's inside
// removed (innermost first), so that only the declarations of the file's top level stay.
std::string Top_level(const std::string& s) {
  std::string code = s;
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    if (s.compare(i, 2, "//") == 0) {
      const size_t e = std::min(s.find('\n', i), n);
      std::fill(code.begin() + long(i), code.begin() + long(e), ' ');
      i = e;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t e = std::min(s.find("*/", i + 2) == std::string::npos ? n : s.find("*/", i + 2) + 2, n);
      std::fill(code.begin() + long(i), code.begin() + long(e), ' ');
      i = e;
    } else if (s[i] == '"' || s[i] == '\'') {
      size_t j = i + 1;
      while (j < n && s[j] != s[i] && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      std::fill(code.begin() + long(i) + 1, code.begin() + long(std::min(j, n)), ' ');
      i = j + 1;
    } else if (s[i] == '#') {  // a preprocessor line
      const size_t e = std::min(s.find('\n', i), n);
      std::fill(code.begin() + long(i), code.begin() + long(e), ' ');
      i = e;
    } else {
      ++i;
    }
  }
  std::string out;
  int depth = 0;
  for (char c : code) {
    if (c == '{') {
      if (depth++ == 0) out += "{}";
    } else if (c == '}') {
      depth = std::max(0, depth - 1);
    } else if (depth == 0) {
      out += c == '\n' ? ' ' : c;
    }
  }
  return out;
}

// The function a top-level statement declares or defines ("" when it is none): a type, then the
// name, then the parameters, and nothing but qualifiers after them. File-local ones (static) are "".
std::string Declared_function(std::string statement) {
  const size_t b = statement.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  statement = statement.substr(b);
  for (const char* word : {"extern ", "inline ", "constexpr ", "[[nodiscard]] "})
    while (statement.rfind(word, 0) == 0) statement = statement.substr(std::strlen(word));
  if (statement.rfind("static ", 0) == 0 || statement.rfind("typedef ", 0) == 0 || statement.rfind("using ", 0) == 0 ||
      statement.rfind("template", 0) == 0 || statement.rfind("friend ", 0) == 0)
    return "";
  const size_t open = statement.find('(');
  if (open == std::string::npos) return "";
  size_t e = open;
  while (e > 0 && statement[e - 1] == ' ') --e;
  size_t s = e;
  while (s > 0 && (std::isalnum(static_cast<unsigned char>(statement[s - 1])) || statement[s - 1] == '_')) --s;
  const std::string name = statement.substr(s, e - s);
  const std::string type = statement.substr(0, s);
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) ||
      type.find_first_not_of(' ') == std::string::npos)
    return "";
  for (char c : type)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::string(" _:<>*&,").find(c) != std::string::npos))
      return "";
  if (type.find("::") != std::string::npos && type.back() == ':') return "";  // a member defined outside its class
  int depth = 0;
  size_t close = std::string::npos;
  for (size_t i = open; i < statement.size(); ++i) {
    depth += statement[i] == '(' ? 1 : statement[i] == ')' ? -1 : 0;
    if (depth == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) return "";
  std::string rest = statement.substr(close + 1);
  for (const char* word : {"const", "noexcept", "override", " "})
    for (size_t at; (at = rest.find(word)) != std::string::npos;) rest.erase(at, std::strlen(word));
  return rest.empty() ? name : "";
}

// The functions a file declares (ends with ';') and defines (ends with a body) at its top level.
void Declarations(const std::string& text, std::set<std::string>* declared, std::set<std::string>* defined) {
  const std::string top = Top_level(text);
  size_t from = 0;
  for (size_t i = 0; i < top.size(); ++i) {
    const bool body = top.compare(i, 2, "{}") == 0;
    if (top[i] != ';' && !body) continue;
    const std::string name = Declared_function(top.substr(from, i - from));
    if (!name.empty()) (body ? defined : declared)->insert(name);
    from = i + (body ? 2 : 1);
    if (body) ++i;
  }
}

// "header name: h1, h2" for a function declared in two headers and "prototype name: file.cpp
// (defined in ...)" for a .cpp declaring a function another file defines; files relative to root.
std::vector<std::string> Source_findings(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::set<std::string>> in_headers, defined_in, declared_in_cpp;
  for (const auto& [file, text] : files) {
    std::set<std::string> declared, defined;
    Declarations(text, &declared, &defined);
    const bool header = file.size() > 2 && file.compare(file.size() - 2, 2, ".h") == 0;
    for (const std::string& d : declared) (header ? in_headers : declared_in_cpp)[d].insert(file);
    for (const std::string& d : defined) defined_in[d].insert(file);
  }
  std::vector<std::string> found;
  for (const auto& [name, headers] : in_headers)
    if (headers.size() > 1) {
      std::string t;
      for (const std::string& h : headers) t += (t.empty() ? "" : ", ") + h;
      found.push_back("header " + name + ": " + t);
    }
  for (const auto& [name, cpps] : declared_in_cpp) {
    const auto d = defined_in.find(name);
    if (d == defined_in.end()) continue;
    for (const std::string& cpp : cpps)
      if (!d->second.count(cpp))
        found.push_back("prototype " + name + ": " + cpp + " (defined in " + *d->second.begin() + ")");
  }
  return found;
}

// The sources of the program (the module folders, not the tests), relative to root.
std::map<std::string, std::string> Module_sources(const fs::path& root, const std::vector<std::string>& modules) {
  std::map<std::string, std::string> out;
  for (const std::string& m : modules)
    for (const auto& e : fs::recursive_directory_iterator(root / m)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
        out[fs::relative(e.path(), root).generic_string()] = Read_file(e.path());
    }
  return out;
}

// The allow-list: "<rule> <name> <reason>" a line ('#' starts a comment line); an entry stands for
// every finding of that rule and name.
std::map<std::string, std::string> Read_allow(const fs::path& path, std::vector<std::string>* bad) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  static const std::regex row(R"(^(external|shadow|differs|header|prototype) (\S+) (.+)$)");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::smatch m;
    if (std::regex_match(line, m, row))
      out[m[1].str() + " " + m[2].str()] = m[3];
    else
      bad->push_back(line);
  }
  return out;
}

std::string Key_of(const std::string& finding) { return finding.substr(0, finding.find(':')); }

TEST(OneDefinition, EveryNameIsOneFunctionOutsideTheAllowList) {
  const fs::path root = SOURCE_ROOT;
  const auto archives = source_text::Module_archives(MODULE_ARCHIVES);
  ASSERT_GE(archives.size(), 15u) << MODULE_ARCHIVES;
  std::vector<Function> functions;
  std::vector<std::string> modules;
  for (const auto& [module, path] : archives) {
    std::vector<Function> f = Read_nm(module, Run_nm(path));
    ASSERT_FALSE(f.empty()) << "nm read nothing of " << path;
    functions.insert(functions.end(), f.begin(), f.end());
    modules.push_back(module);
  }
  std::vector<std::string> found = Symbol_findings(functions);
  for (std::string& f : Source_findings(Module_sources(root, modules))) found.push_back(std::move(f));
  std::vector<std::string> bad;
  const auto allow = Read_allow(root / "tests" / "layering" / "one_definition_allow.txt", &bad);
  EXPECT_TRUE(bad.empty()) << "allow-list lines not \"<rule> <name> <reason>\":\n" << Lines(bad);
  std::vector<std::string> left;
  std::set<std::string> used;
  for (const std::string& f : found) {
    if (allow.count(Key_of(f)))
      used.insert(Key_of(f));
    else
      left.push_back(f);
  }
  std::sort(left.begin(), left.end());
  EXPECT_TRUE(left.empty()) << "names of two things (rule name: where):\n" << Lines(left);
  std::vector<std::string> stale;
  for (const auto& a : allow)
    if (!used.count(a.first)) stale.push_back(a.first);
  EXPECT_TRUE(stale.empty()) << "allow-list entries that match nothing any more (remove them):\n" << Lines(stale);
}

// The rules name what they are meant to name: nm's text of two libraries with a name exported by
// two files, a helper named as another file's export, helpers of one name that differ and helpers
// that are one copy, an overload set of one file, members, templates (also behind a decltype(auto)
// return type) and the library's own left alone.
TEST(OneDefinition, SymbolRulesNameEachCase) {
  const std::string low =
      "libfw_low.a[A.cpp.o]:\n"
      "Get_num(int, int, int) T 0 20\n"
      "Fs_creat(char const*, int) T 20 10\n"
      "Fs_creat(Mem_file*, int) T 30 10\n"
      "(anonymous namespace)::Put16(unsigned char*, unsigned int) t 40 8\n"
      "(anonymous namespace)::fill() t 48 8\n"
      "decltype(auto) Pass<fill()::{lambda(auto:1)#1}>(int, fill()::{lambda(auto:1)#1}&&) t 4c 30\n"
      "Klass::method(int) T 50 4\n"
      "std::vector<int>::size() const W 0 4\n"
      "libfw_low.a[B.cpp.o]:\n"
      "(anonymous namespace)::Put16(unsigned char*, unsigned int) t 0 8\n"
      "(anonymous namespace)::fill() t 8 12\n"
      "decltype(auto) Pass<Put16()::{lambda(auto:1)#1}>(int, Put16()::{lambda(auto:1)#1}&&) t 14 40\n"
      "Swap(Task_msg*) t 20 6\n";
  const std::string high =
      "libfw_high.a[C.cpp.o]:\n"
      "Get_num(int, int, int*) T 0 20\n"
      "Swap(Task_msg*) T 20 6\n"
      "(anonymous namespace)::Klass_helper(int) t 26 4\n";
  std::vector<Function> all = Read_nm("low", low);
  const std::vector<Function> h = Read_nm("high", high);
  all.insert(all.end(), h.begin(), h.end());
  std::vector<std::string> found = Symbol_findings(all);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found,
            (std::vector<std::string>{"differs fill: low/A.cpp, low/B.cpp", "external Get_num: high/C.cpp, low/A.cpp",
                                      "shadow Swap: low/B.cpp (exported by high/C.cpp)"}));
}

// The source rules: a function declared in two headers, a .cpp declaring another file's function,
// and what is no such declaration (a .cpp's own forward declaration, a static or file-local one, a
// member, a function pointer, a variable set by a call, a macro row, a definition).
TEST(OneDefinition, SourceRulesNameEachCase) {
  const std::map<std::string, std::string> files = {
      {"kernel/A.h", "#pragma once\nvoid Xml_free(void* p);\nint Smon_task(Task_msg* msg);  // SMON\n"},
      {"xml/B.h", "#pragma once\nvoid Xml_free(void* p);\nstruct S { int Smon_task(int); };\n"},
      {"kernel/A.cpp", "void Xml_free(void* p) { std::free(p); }\nint Smon_task(Task_msg* msg) {\n  return 0;\n}\n"},
      {"actions/C.cpp",
       "#include \"x.h\"\nint Act_dbsy_bdpt_num(int pnum, const Db_word* w);\nstatic int Helper(int);\n"
       "namespace {\nint Smon_task(Task_msg*);\n}\nint (*Hook)(int) = nullptr;\nconst bool loaded = (Compose(), "
       "true);\n"
       "ROW(Act_x, 3);\nint Own(int);\nint Own(int a) { return a; }\n/* int Xml_free(void*); */\n"},
      {"Database/D.cpp", "int Act_dbsy_bdpt_num(int pnum, const Db_word* w) {\n  return pnum;\n}\n"},
  };
  std::vector<std::string> found = Source_findings(files);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found,
            (std::vector<std::string>{"header Xml_free: kernel/A.h, xml/B.h",
                                      "prototype Act_dbsy_bdpt_num: actions/C.cpp (defined in Database/D.cpp)"}));
}
}  // namespace
