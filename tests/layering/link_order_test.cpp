// The modules stand on each other in the libraries too, not only in their includes: no module's
// library uses a symbol that only a module above it defines, and the front ends (the operator
// interface, the remote links, the XML interface and the service console) share no variable: none
// uses a global variable another of them defines. The libraries of this build tree are read with nm.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/source_text.h"
#include "tests/test_paths.h"

namespace {
using source_text::Lines;

// The global symbols of one library: those it defines (with nm's kind letter) and those it uses
// without defining them in the same object file.
struct Library {
  std::map<std::string, char> defined;
  std::set<std::string> used;
};

// Reads the portable output of `nm -P -g` (lines "name kind [value size]", archive member headers
// ending in ':' skipped).
Library Read_nm(const std::string& text) {
  Library lib;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, kind;
    if (!(words >> name >> kind) || kind.size() != 1 || name.back() == ':') continue;
    const char k = kind[0];
    if (k == 'U') lib.used.insert(name);
    else if (k != 'w' && k != 'v') lib.defined.emplace(name, k);
  }
  for (const auto& d : lib.defined) lib.used.erase(d.first);
  return lib;
}

std::string Run_nm(const std::string& archive) {
  return source_text::Command_output("nm -P -g '" + archive + "' 2>/dev/null");
}

std::string Demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && d ? d.get() : name;
}

// Kinds of nm that name a variable (initialised, zeroed, read-only, small or weak data, unique).
bool Is_variable(char kind) { return std::string("DBRGSVu").find(kind) != std::string::npos; }

const std::set<std::string> Front_ends = {"Mmi", "remote", "xml", "service"};

// A use the rules allow: the module, the symbol (as demangled) and why.
struct Allowed {
  const char* module;
  const char* symbol;
  const char* reason;
};
// No use needs an exception today. A row names the module, the symbol and the reason, for example
// {"remote", "some_flag", "set by the link task before the panel starts"}; a row no use needs any
// more fails the test, so the list stays short.
const std::vector<Allowed> Allow_list = {};

// "module uses symbol (of module): rule" for every use that breaks a rule and that the allow-list
// does not name; libraries in the order of the modules, from the bottom. A symbol defined by several
// libraries (an inline function, a template) counts as the lowest one's.
std::vector<std::string> Link_findings(const std::vector<std::pair<std::string, Library>>& libs,
                                       const std::vector<Allowed>& allow, std::vector<std::string>* unused_rows) {
  std::map<std::string, size_t> owner;
  for (size_t i = 0; i < libs.size(); ++i)
    for (const auto& d : libs[i].second.defined) owner.emplace(d.first, i);
  std::vector<bool> row_used(allow.size(), false);
  std::vector<std::string> found;
  for (size_t i = 0; i < libs.size(); ++i) {
    const std::string& module = libs[i].first;
    for (const std::string& s : libs[i].second.used) {
      const auto o = owner.find(s);
      if (o == owner.end() || o->second == i) continue;
      const std::string& by = libs[o->second].first;
      const char kind = libs[o->second].second.defined.at(s);
      std::string rule;
      if (o->second > i) rule = "a symbol of a module above";
      else if (Front_ends.count(module) && Front_ends.count(by) && Is_variable(kind)) rule = "a variable of another front end";
      if (rule.empty()) continue;
      const std::string name = Demangled(s);
      bool allowed = false;
      for (size_t a = 0; a < allow.size(); ++a)
        if (module == allow[a].module && name == allow[a].symbol) allowed = row_used[a] = true;
      if (!allowed) found.push_back(module + " uses " + name + " (of " + by + "): " + rule);
    }
  }
  if (unused_rows)
    for (size_t a = 0; a < allow.size(); ++a)
      if (!row_used[a]) unused_rows->push_back(std::string(allow[a].module) + " " + allow[a].symbol);
  std::sort(found.begin(), found.end());
  return found;
}

// The libraries of this build tree, "module=path|" each, in the modules' order.
TEST(LinkOrder, NoLibraryUsesAModuleAboveOrAnotherFrontEndsVariables) {
  const auto archives = source_text::Module_archives(MODULE_ARCHIVES);
  ASSERT_GE(archives.size(), 15u) << MODULE_ARCHIVES;
  std::vector<std::pair<std::string, Library>> libs;
  for (const auto& [module, path] : archives) {
    Library lib = Read_nm(Run_nm(path));
    // Every module defines something; an empty reading is nm failing, not a clean library.
    ASSERT_FALSE(lib.defined.empty()) << "nm read nothing of " << path;
    libs.emplace_back(module, std::move(lib));
  }
  std::vector<std::string> stale;
  const std::vector<std::string> found = Link_findings(libs, Allow_list, &stale);
  EXPECT_TRUE(found.empty()) << Lines(found);
  EXPECT_TRUE(stale.empty()) << "allow-list rows no use needs:\n" << Lines(stale);
}

// The check names what it is meant to name: libraries read from nm's text, with a use of an upper
// module's function, a front end reading another's variable, a front end calling another's function
// (allowed: the order decides), an inline function defined below as well, and an allowed row.
TEST(LinkOrder, CheckNamesTheUpwardUseAndTheSharedVariable) {
  const std::string low_nm =
      "libfw_low.a[A.o]:\n"
      "Low_fn T 0 10\n"
      "_Z6inlinev W 0 4\n"
      "Up_fn U\n"
      "Weak_ref w\n";
  const std::string mmi_nm =
      "libfw_Mmi.a[B.o]:\n"
      "cur_dim B 0 920\n"
      "Offered_fn T 0 10\n"
      "table_of_rows R 0 40\n"
      "Up_fn T 10 10\n"
      "_Z6inlinev W 0 4\n"
      "Low_fn U\n";
  const std::string xml_nm =
      "libfw_xml.a[C.o]:\n"
      "cur_dim U\n"
      "table_of_rows U\n"
      "Offered_fn U\n"
      "_Z6inlinev U\n"
      "Own_fn T 0 4\n"
      "libfw_xml.a[D.o]:\n"
      "Own_fn U\n";
  const std::vector<std::pair<std::string, Library>> libs = {
      {"low", Read_nm(low_nm)}, {"Mmi", Read_nm(mmi_nm)}, {"xml", Read_nm(xml_nm)}};
  std::vector<std::string> stale;
  EXPECT_EQ(Link_findings(libs, {}, &stale),
            (std::vector<std::string>{"low uses Up_fn (of Mmi): a symbol of a module above",
                                      "xml uses cur_dim (of Mmi): a variable of another front end",
                                      "xml uses table_of_rows (of Mmi): a variable of another front end"}));
  const std::vector<Allowed> allow = {{"xml", "table_of_rows", "read by the web screens"},
                                      {"xml", "gone_flag", "no longer used"}};
  EXPECT_EQ(Link_findings(libs, allow, &stale),
            (std::vector<std::string>{"low uses Up_fn (of Mmi): a symbol of a module above",
                                      "xml uses cur_dim (of Mmi): a variable of another front end"}));
  EXPECT_EQ(stale, (std::vector<std::string>{"xml gone_flag"}));
}
}  // namespace
