// Ids that have names are written by name. The sources use seven kinds of ids: catalogue item ids
// (XI_, from the rows of xml/XVAL-TABLE.cpp), XML keyword ids (Kw::, from the keyword table of
// xml/XML-KEYWORDS.cpp), task ids (kernel/KERN-TASK.h), message function codes (FC_,
// kernel/KERN-FCODES.h), the operator interface's display codes, the value forms of the write
// door (FORM_, Database/DB-WRITE.h) and phrase numbers and option-list codes (FPH_, MPH_, LIS_,
// kernel/PHRASE-IDS.h). This test reads the sources and fails on a bare number of one of those kinds in a case label
// or an == / != comparison where such ids are compared, as the argument of a call that takes one
// (Xval_geti(item, ...), Node_send(dest, code, ...), Run_put_code(code), ...), in a table of item
// ids, in a task id or function code set or declared by hand, a keyword id passed to the request's
// slots, a keyword constant declared again, a display code's family bound, a write's form and a
// phrase or list constant declared again. Data tables are read too: a phrase, list or screen code in
// a table column of that kind (a member named phrase, list, title, screen, ... of the row's struct)
// and a display code declared under a name of a file's own in the operator interface or the web
// screens. A function that passes one of its parameters on to a call that takes an id (or stores it
// in a member that holds one) takes that id too, so its calls are read as well: a file's own helpers
// in that file, the helpers a header declares everywhere; a number in a branch of a conditional
// argument counts as passed. The places the allow-list names stand with their reasons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "tests/layering/source_text.h"
#include "tests/test_paths.h"

namespace {
namespace fs = std::filesystem;
using source_text::Lines;
using source_text::Read_file;

// The text with comments, string and character literals blanked (line breaks kept), so that a
// number in a comment or a text is not taken for code.
std::string Code_only(const std::string& s) {
  std::string out = s;
  size_t i = 0;
  const size_t n = s.size();
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < n) {
    if (s.compare(i, 2, "//") == 0) {
      const size_t e = s.find('\n', i);
      blank(i, e == std::string::npos ? n : e);
      i = e == std::string::npos ? n : e;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t e = s.find("*/", i + 2);
      const size_t end = e == std::string::npos ? n : e + 2;
      blank(i, end);
      i = end;
    } else if (s[i] == '"' || s[i] == '\'') {
      const char q = s[i];
      size_t j = i + 1;
      while (j < n && s[j] != q && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      blank(i + 1, j);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Another bare use of a kind: a pattern whose group 1 holds the number (every number of it when
// `list`), looked for on the lines that hold `hint`.
struct Form {
  const char* hint;
  std::regex pattern;
  bool list;
};
// A call that takes an id of the kind as its argument `arg` (from 0).
struct Call {
  const char* function;
  int arg;
};
// One kind of id: where it is compared and how a comparison of it reads, its other bare forms and
// the calls that take it; the file that names the kind is not read for it.
struct Kind {
  const char* name;
  std::regex files;     // relative paths where the kind is compared
  std::regex subject;   // a switch subject or comparison operand that holds an id of the kind
  long low, high;       // the numbers that are ids of the kind
  std::regex used_in;   // relative paths where its other forms and calls are looked for
  std::vector<Form> forms;
  std::vector<Call> calls;
  const char* named_in;  // the file that gives the kind its names ("" none), not read for it
};

// A phrase or list constant declared by hand: a name that begins with prefix (then name characters
// of the given class) set to a number (of the given pattern; a list name only to a list code).
Form Phrase_constant(const char* prefix, const char* name = "[A-Za-z0-9_]", const char* number = R"(\d+)") {
  return {prefix,
          std::regex(std::string(R"(\b)") + prefix + name + R"(*\s*=\s*()" + number + R"()\s*[,;}])"), false};
}

// clang-format off
const std::vector<Kind>& Kinds() {
  static const std::regex xml_files(R"(^xml/.*\.(cpp|h)$)"), any_module(R"(^[A-Za-z]+/.*\.(cpp|h)$)");
  static const std::vector<Kind> kinds = {
      {"item", std::regex(R"(^xml/(XVAL-[A-Z]+|tree/XTREE-[A-Z0-9-]+)\.cpp$)"), std::regex(R"(^(r->id|id|item)$)"),
       1, 9999, xml_files,
       // A table of item ids.
       {{"_items", std::regex(R"(\b(?:int|int16_t|uint16_t|int32_t)\s+\w*_items\s*\[\s*\]\s*=\s*\{([^}]*)\})"), true},
        // A leaf row of the tree: element, code, then the item.
        {"XT_", std::regex(R"(\{\s*(?:"[^"]*"|nullptr)\s*,\s*"[^"]*"\s*,\s*(\d+)\s*,\s*XT_)"), false},
        // An item's limit row (item, parameter, text) and its kind-routed row (item, field, kinds).
        {"{", std::regex(R"(\{\s*(\d+)\s*,\s*[a-z]\w*\s*,\s*(?:true|false)\s*\})"), false},
        {"KINDS", std::regex(R"(\{\s*(\d+)\s*,\s*\d+\s*,\s*KINDS\()"), false}},
       {{"Xval_gets", 0}, {"Xval_geti", 0}, {"Xval_getf", 0}, {"Xval_puts", 0}, {"Xval_puti", 0}, {"Xval_putf", 0},
        {"Xval_put_refusal", 0}, {"Xval_can_write", 0}, {"Xval_item_info", 0}, {"Xval_int_limit", 0},
        {"Xval_float_limit", 0}, {"Xval_find_row", 0}, {"Xval_audit_title", 0}, {"Xval_audit_object", 0},
        {"Xml_item_flags", 0}, {"Xval_level_may_write", 1}, {"Xval_add_int_setpoint", 1},
        {"Xval_add_float_setpoint", 1}, {"Xt_read_item", 1}, {"Xt_write_item", 1}, {"Xt_write_refusal", 0},
        {"Xs_write_whole_float", 1}, {"Xs_setpoint_leaf", 4}, {"Xval_alarm_geti", 0}, {"Xval_alarm_getf", 0},
        {"Xval_owner_gets", 0}, {"Xval_owner_geti", 0}, {"Xval_xml_tag_get", 3}, {"Xval_xml_tag_geti", 2},
        {"Xval_xml_tag_units", 2}, {"Xval_xml_tag_param", 2}, {"Xval_xml_tag_write", 2}, {"Xval_net_status_text", 2}},
       "xml/XVAL-TABLE.cpp"},
      {"keyword", xml_files, std::regex(R"(^(kw|keyword|action_id)$)"), 1, 999, xml_files,
       {{"slot", std::regex(R"((?:Xml_slot_\w+\(\s*\w+\s*,|slot\[)\s*(\d+)\s*[\)\]])"), false},
        {"K_", std::regex(R"(\bK_[A-Z0-9_]+\s*=\s*(\d+))"), false}},
       {},
       "xml/XML-KEYWORDS.cpp"},
      {"task", any_module, std::regex(R"(^(local|\w*task\w*)$)"), 200, 263, any_module,
       // A task id declared again or set by hand, or added to a unit's address.
       {{"ask", std::regex(R"(\b\w*(?:task|Task)\w*\s*=\s*(\d+)\b)"), false},
        {"TASK", std::regex(R"(\b(?!DK_)\w*TASK\w*\s*=\s*(\d+)\b)"), false},
        {"256", std::regex(R"(\b\w*(?:addr|node)\w*\s*\*\s*256\s*\+\s*(\d+)\b)"), false},
        {"<<", std::regex(R"(\b\w*(?:addr|node)\w*\s*<<\s*8\s*\|\s*(\d+)\b)"), false}},
       {{"ajsend", 0}, {"ajsenw", 0}, {"Release_buffer", 1}, {"Send_to_gateway", 1}, {"Count_sent_msg", 1},
        {"Count_timer_msg", 1}, {"Count_msg_received", 0}, {"Stamp_task_entry", 0}, {"Task_row_of", 0},
        {"Set_task_entry", 0}, {"Send_timer_msg", 1}},
       "kernel/KERN-TASK.h"},
      {"function code", any_module, std::regex(R"(^(\w+(->|\.))*(function_code|fc)$)"), 1, 65535, any_module,
       // A message's code set by hand.
       {{"function_code", std::regex(R"(\bfunction_code\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*[;,}])"), false},
        {"fc", std::regex(R"((?:\.fc|\bfc)\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*[;,}])"), false},
        {"constexpr", std::regex(R"(\b\w*(?:FC_|Fc)\w*\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*[;,}])"), false}},
       {{"Node_send", 1}, {"Fill_task_msg", 1}, {"Send_task_msg", 4}, {"Send_task_msg_ex", 4},
        {"Send_task_msg_c20", 5}, {"Send_task_msg_bcast", 4}, {"Send_to_user_connections", 0},
        {"Gateway_send_msg", 0}, {"Offl_send_reply", 1}, {"Send_driver", 0}, {"Fill_node_request", 0},
        {"Show_service_pin_box", 1}},
       "kernel/KERN-FCODES.h"},
      // The operator interface's display codes of functions, run by code or checked against the
      // bounds of a family.
      // A screen code is compared where the open screen's code (Screen_code(), or a local that
      // holds it) or a local link is compared; a local link is set by code too.
      {"display code", any_module, std::regex(R"(^(Screen_code(_of)?\(.*\)|link)$)"), 3988, 8398, any_module,
       {{"code", std::regex(R"(\bcode\s*(?:<=|>=|<|>)\s*(\d+)\b)"), false},
        {"link", std::regex(R"((?:^|[^\w.>])link\s*=\s*(\d+)\s*;)"), false}},
       {{"Mmi_code_function", 0}, {"Mmi_code_condition", 0}, {"Mmi_code_key", 0}, {"Eval_cond_code", 0},
        {"Run_get_code", 0}, {"Run_put_code", 0}, {"Run_sublist_code", 0}, {"Run_init_code", 0},
        {"Run_key_code", 0}, {"Run_page_code", 0}, {"Generic_put", 0}},
       ""},
      // The value forms of a write through the write door (Write_value).
      {"write form", std::regex(R"(^Database/DB-WRITE\.cpp$)"), std::regex(R"(^(\w+\.)?form$)"), 0, 6, any_module,
       {{"form", std::regex(R"(\b\w+\.form\s*=\s*(\d+)\b)"), false}},
       {{"write_item", 2}},
       ""},
      // Phrase numbers and option-list codes: passed to a lookup or a notice by number, declared again
      // under a name of the phrase or list kind, or set in a request's phrase member by number.
      {"phrase", std::regex("^$"), std::regex("^$"), 1, 4637, any_module,
       {Phrase_constant("P_", "[A-Z0-9_]"), Phrase_constant("PH_"), Phrase_constant("Ph_"), Phrase_constant("Phrase_"),
        {"PHRASE_", std::regex(R"(\bPHRASE_(?!\w*(?:COUNT|FIRST|LAST|MAX|SIZE|LINES))\w*\s*=\s*(\d+)\s*[,;}])"), false},
        Phrase_constant("FPH_"), Phrase_constant("MPH_"), Phrase_constant("L_", "[A-Za-z0-9_]", "4[3-6]\\d\\d"),
        Phrase_constant("LIS_", "[A-Za-z0-9_]", "4[3-6]\\d\\d"), Phrase_constant("LIST_", "[A-Za-z0-9_]", "4[3-6]\\d\\d"),
        Phrase_constant("List_", "[A-Za-z0-9_]", "4[3-6]\\d\\d"),
        {"_phrase", std::regex(R"((?:\.|->)\w+_phrase\s*=\s*(\d\d+)\s*[,;}])"), false}},
       {{"Get_phrase", 0}, {"Get_phrase_in_lang", 0}, {"Get_phrase_width_mark", 0}, {"Copy_phrase_in_lang", 1},
        {"Get_list_record", 0}, {"Get_list_phrase_id", 0}, {"Get_list_phrase", 0}, {"Get_list_phrase_in_lang", 0},
        {"Find_list_value", 0}, {"Format_phrase_checked", 2}, {"Xval_log_change", 0}, {"Xval_log_float_change", 0},
        {"Show_message_phrase", 0}, {"Line_record_notice", 1}},
       "kernel/PHRASE-IDS.h"},
  };
  return kinds;
}
// clang-format on

long Number(const std::string& t) { return std::stol(t, nullptr, 0); }

int Line_of(const std::string& text, size_t pos) {
  return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n'));
}

bool Is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The argument `arg` (from 0) of the call whose '(' is at open, trimmed; "" when it has fewer.
std::string Call_argument(const std::string& code, size_t open, int arg) {
  int depth = 0, at = 0;
  size_t from = open + 1;
  for (size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if ((c == ',' && depth == 0) || c == ')' || c == ';') {
      if (at == arg) {
        std::string a = code.substr(from, i - from);
        const size_t b = a.find_first_not_of(" \t\n"), l = a.find_last_not_of(" \t\n");
        return b == std::string::npos ? "" : a.substr(b, l - b + 1);
      }
      if (c != ',') return "";
      ++at;
      from = i + 1;
    }
  }
  return "";
}

// The switches of a text: the body's first and last position and the subject.
struct Switch {
  size_t body, end;
  std::string subject;
};
std::vector<Switch> Switches(const std::string& code) {
  std::vector<Switch> out;
  for (size_t at = code.find("switch"); at != std::string::npos; at = code.find("switch", at + 6)) {
    if ((at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))) continue;
    size_t i = code.find_first_not_of(" \t\n", at + 6);
    if (i == std::string::npos || code[i] != '(') continue;
    const size_t open = ++i;
    int depth = 1;
    while (i < code.size() && depth) depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0, ++i;
    std::string subject = code.substr(open, i - 1 - open);
    const size_t b = subject.find_first_not_of(" \t\n"), l = subject.find_last_not_of(" \t\n");
    subject = b == std::string::npos ? "" : subject.substr(b, l - b + 1);
    const size_t body = code.find('{', i);
    if (body == std::string::npos) continue;
    size_t e = body + 1;
    depth = 1;
    while (e < code.size() && depth) depth += code[e] == '{' ? 1 : code[e] == '}' ? -1 : 0, ++e;
    out.push_back({body, e, subject});
  }
  return out;
}

// The subject of the innermost switch whose body holds pos, "" when none.
std::string Switch_subject(const std::vector<Switch>& switches, size_t pos) {
  const Switch* best = nullptr;
  for (const Switch& s : switches)
    if (s.body < pos && pos < s.end && (!best || s.body > best->body)) best = &s;
  return best ? best->subject : "";
}

// ---- Ids in data tables ---------------------------------------------------------------------------
// The position of the brace that closes the one at open (the text's end when none).
size_t Closing_brace(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    else if (code[i] == '}' && --depth == 0) return i;
  }
  return code.size();
}

// The parts of a list separated by commas outside brackets, trimmed.
std::vector<std::string> Top_level_parts(const std::string& list) {
  std::vector<std::string> out;
  int depth = 0;
  std::string cur;
  auto push = [&] {
    const size_t b = cur.find_first_not_of(" \t\n"), l = cur.find_last_not_of(" \t\n");
    out.push_back(b == std::string::npos ? "" : cur.substr(b, l - b + 1));
    cur.clear();
  };
  for (char c : list) {
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
    if (c == ',' && depth == 0) push();
    else cur += c;
  }
  push();
  return out;
}

// The data members of each struct the text defines, in order (member functions, static and nested
// declarations left out).
using Struct_members = std::map<std::string, std::vector<std::string>>;
Struct_members Structs(const std::string& code) {
  Struct_members out;
  static const std::regex head(R"(\bstruct\s+(\w+)\s*(?::[^{;]*)?\{)"),
      skip(R"(^(static|using|friend|enum|struct|typedef|constexpr|template)\b)"),
      access(R"(\b(public|private|protected)\s*:)"), init(R"(=[^,]*)"), extent(R"(\[[^\]]*\]|:\s*\d+)"),
      word(R"([A-Za-z_]\w*)");
  if (code.find("struct") == std::string::npos) return out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator(); ++it) {
    const size_t open = size_t(it->position() + it->length()) - 1, close = Closing_brace(code, open);
    std::string flat;  // the body with nested braces dropped (a member function's body ends its declaration)
    int depth = 0;
    for (size_t i = open + 1; i < close; ++i) {
      if (code[i] == '{') ++depth;
      else if (code[i] == '}') depth -= 1, flat += depth == 0 ? ";" : "";
      else if (depth == 0) flat += code[i];
    }
    std::vector<std::string>& members = out[(*it)[1]];
    std::stringstream decls(flat);
    for (std::string d; std::getline(decls, d, ';');) {
      d = std::regex_replace(d, access, "");
      const size_t b = d.find_first_not_of(" \t\n");
      if (b == std::string::npos || d.find('(') != std::string::npos || std::regex_search(d.substr(b), skip)) continue;
      for (std::string part : Top_level_parts(std::regex_replace(d, init, ""))) {
        part = std::regex_replace(part, extent, "");
        std::string last;
        for (auto w = std::sregex_iterator(part.begin(), part.end(), word); w != std::sregex_iterator(); ++w)
          last = (*w)[0];
        if (!last.empty()) members.push_back(last);
      }
    }
  }
  return out;
}

// The structs of the headers, which tables in any file may use (set by the scan before it reads the
// files); a file's own structs take precedence.
Struct_members& Header_structs() {
  static Struct_members structs;
  return structs;
}

// A table column that holds ids: its kind and the numbers that are such ids.
struct Id_column {
  const char* kind;
  long low, high;
};
bool Id_column_of(const std::string& member, Id_column& out) {
  static const std::regex phrase(R"(^(phrase|\w+_phrase|title|label|object2?)$)"),
      list(R"(^(list|list_code|\w+_list|dom)$)"), screen(R"(^(screen|\w+_screen)$)"), item(R"(^(item|\w+_item)$)");
  if (std::regex_match(member, phrase)) return out = {"phrase", 1, 4637}, true;
  if (std::regex_match(member, list)) return out = {"phrase", 4312, 4637}, true;
  if (std::regex_match(member, screen)) return out = {"display code", 7092, 7846}, true;
  if (std::regex_match(member, item)) return out = {"item", 1, 9999}, true;
  return false;
}

// The column of a member that holds ids, a field's link (the screen it leads to) among them.
bool Member_column(const std::string& member, Id_column& out) {
  if (member == "link") return out = {"display code", 3988, 8398}, true;
  return Id_column_of(member, out);
}

struct Table_id {
  std::string kind, number;
  size_t pos;
};
// The bare ids in the id columns of the tables a text initialises: an array of rows or one row of a
// struct it or a header defines, positional or designated.
std::vector<Table_id> Table_ids(const std::string& code) {
  Struct_members structs = Header_structs();
  for (auto& [name, members] : Structs(code)) structs[name] = members;
  std::vector<Table_id> out;
  static const std::regex digits(R"(\d+)"), designated(R"(^\.(\w+)\s*=\s*([\s\S]*)$)");
  for (const auto& [name, members] : structs) {
    bool any = false;
    Id_column col;
    for (const std::string& m : members) any = any || Id_column_of(m, col);
    if (!any || code.find(name) == std::string::npos) continue;
    static std::map<std::string, std::regex> tables;  // one compiled pattern a struct
    auto found = tables.find(name);
    if (found == tables.end())
      found = tables.emplace(name, std::regex("\\b" + name + R"(\s+(?:const\s+)?\w+\s*(\[[^\]]*\])?\s*=?\s*\{)")).first;
    const std::regex& table = found->second;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), table); it != std::sregex_iterator(); ++it) {
      const size_t open = size_t(it->position() + it->length()) - 1, close = Closing_brace(code, open);
      std::vector<std::pair<size_t, std::string>> rows;
      if ((*it)[1].matched) {
        for (size_t r = code.find('{', open + 1); r < close; r = code.find('{', Closing_brace(code, r) + 1)) {
          const size_t e = Closing_brace(code, r);
          rows.emplace_back(r, code.substr(r + 1, e - r - 1));
        }
      } else {
        rows.emplace_back(open, code.substr(open + 1, close - open - 1));
      }
      for (const auto& [pos, row] : rows) {
        const std::vector<std::string> cells = Top_level_parts(row);
        for (size_t k = 0; k < cells.size(); ++k) {
          std::string member = k < members.size() ? members[k] : "", value = cells[k];
          std::smatch d;
          if (std::regex_match(cells[k], d, designated)) member = d[1], value = d[2];
          if (!std::regex_match(value, digits) || !Id_column_of(member, col)) continue;
          const long v = std::stol(value);
          if (v >= col.low && v <= col.high) out.push_back({col.kind, value, pos});
        }
      }
    }
  }
  return out;
}

// Display codes declared under a file's own name in the operator interface and the web screens:
// each belongs in kernel/KERN-DCODES.h (or kernel/PHRASE-IDS.h for a list or message phrase) under its
// code name. A constant whose name says it is a size, a count or a parameter is no code.
std::vector<Table_id> Declared_codes(const std::string& file, const std::string& code) {
  std::vector<Table_id> out;
  static const std::regex files(R"(^(Mmi|xml)/.*\.(cpp|h)$)"),
      statement(R"(\bconstexpr\s+(?:unsigned|int|uint16_t|int16_t|uint32_t|int32_t|long)\s+([^;(]*);)"),
      declarator(R"(\b([A-Za-z_]\w*)\s*=\s*(\d+)\s*(?:,|$))"),
      quantity(R"((MAX|SIZE|COUNT|ROWS|PNUM|[Mm]ax|[Ss]ize|[Cc]ount|pnum|field))");
  if (!std::regex_match(file, files) || file == "kernel/KERN-DCODES.h" || code.find("constexpr") == std::string::npos)
    return out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), statement); it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[1];
    for (auto d = std::sregex_iterator(body.begin(), body.end(), declarator); d != std::sregex_iterator(); ++d) {
      const long v = std::stol((*d)[2]);
      if (v >= 3988 && v <= 8398 && !std::regex_search((*d)[1].str(), quantity))
        out.push_back(
            {v <= 4637 ? "phrase" : "display code", (*d)[2], size_t(it->position((1))) + size_t(d->position())});
    }
  }
  return out;
}

// ---- Calls that take an id --------------------------------------------------------------------------
// A function that takes an id of a kind as its argument `arg` (from 0): the kinds' own calls, and
// every function that passes one of its parameters on to such a call (or stores it in a member that
// holds such ids), found in the sources.
struct Id_call {
  std::string kind, function;
  int arg;
  bool operator<(const Id_call& o) const { return std::tie(kind, function, arg) < std::tie(o.kind, o.function, o.arg); }
};

// The position of the '(' after the name at `at` when it is a call or definition of exactly that
// name, npos otherwise.
size_t Call_open(const std::string& code, size_t at, const std::string& name) {
  const size_t end = at + name.size();
  if ((at > 0 && Is_word_char(code[at - 1])) || end >= code.size() || Is_word_char(code[end])) return std::string::npos;
  const size_t open = code.find_first_not_of(" \t\n", end);
  return open != std::string::npos && code[open] == '(' ? open : std::string::npos;
}

// The bare numbers an argument passes: the whole argument, or a branch of a conditional (a branch
// in parentheses or itself a conditional too); a number inside an index or a call is not passed.
std::vector<std::string> Bare_numbers(std::string arg) {
  static const std::regex whole(R"(^(0x[0-9A-Fa-f]+|\d+)$)");
  auto trim = [](std::string t) {
    const size_t b = t.find_first_not_of(" \t\n"), l = t.find_last_not_of(" \t\n");
    return b == std::string::npos ? std::string() : t.substr(b, l - b + 1);
  };
  arg = trim(arg);
  // Parentheses around the whole argument.
  while (arg.size() >= 2 && arg.front() == '(' && arg.back() == ')') {
    int depth = 0;
    size_t i = 0;
    for (; i < arg.size(); ++i) {
      depth += arg[i] == '(' ? 1 : arg[i] == ')' ? -1 : 0;
      if (depth == 0) break;
    }
    if (i != arg.size() - 1) break;
    arg = trim(arg.substr(1, arg.size() - 2));
  }
  if (std::regex_match(arg, whole)) return {arg};
  // The top-level '?' and the ':' that belongs to it.
  int depth = 0, nested = 0;
  size_t question = std::string::npos, colon = std::string::npos;
  for (size_t i = 0; i < arg.size() && colon == std::string::npos; ++i) {
    const char c = arg[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (depth == 0 && c == '?') (question == std::string::npos ? question = i : ++nested);
    else if (depth == 0 && c == ':' && question != std::string::npos && !(i + 1 < arg.size() && arg[i + 1] == ':') &&
             !(i > 0 && arg[i - 1] == ':'))
      nested ? --nested : colon = i;
  }
  if (colon == std::string::npos) return {};
  std::vector<std::string> out = Bare_numbers(arg.substr(question + 1, colon - question - 1));
  for (std::string& n : Bare_numbers(arg.substr(colon + 1))) out.push_back(std::move(n));
  return out;
}

// The name an expression passes, without a conversion around it ("uint16_t(code)" passes code).
std::string Passed_name(const std::string& arg) {
  static const std::regex cast(R"(^(?:(?:static_cast<[\w: ]+>|u?int\d+_t|unsigned|int|long)\s*\(\s*(\w+)\s*\)|\(\s*[\w: ]+\)\s*(\w+)|(\w+))$)");
  std::smatch m;
  if (!std::regex_match(arg, m, cast)) return "";
  return m[1].matched ? m[1] : m[2].matched ? m[2] : m[3];
}

// A function the text defines: its name, its parameters' names and its body.
struct Definition {
  std::string name;
  std::vector<std::string> params;
  size_t body, end;
};
std::vector<Definition> Definitions(const std::string& code) {
  static const std::regex head(R"(\b([A-Za-z_]\w*)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:noexcept\s*)?\{)"),
      keyword(R"(^(if|for|while|switch|catch|return|sizeof|decltype)$)"), name(R"(([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?$)");
  std::vector<Definition> out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator(); ++it) {
    if (std::regex_match((*it)[1].str(), keyword) || (*it)[2].length() == 0) continue;
    Definition d{(*it)[1], {}, size_t(it->position() + it->length()) - 1, 0};
    d.end = Closing_brace(code, d.body);
    for (std::string p : Top_level_parts((*it)[2])) {
      p = p.substr(0, p.find('='));
      std::smatch m;
      d.params.push_back(std::regex_search(p, m, name) ? m[1].str() : "");
    }
    out.push_back(std::move(d));
  }
  // A macro with parameters: its replacement text, continued lines included, is its body.
  static const std::regex macro(R"(#\s*define\s+([A-Za-z_]\w*)\(([^()]*)\))");
  if (code.find("define") == std::string::npos) return out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), macro); it != std::sregex_iterator(); ++it) {
    Definition d{(*it)[1], {}, size_t(it->position() + it->length()), 0};
    d.end = d.body;
    for (;;) {
      const size_t e = code.find('\n', d.end);
      const size_t last = e == std::string::npos ? std::string::npos : code.find_last_not_of(" \t", e - 1);
      if (e == std::string::npos || last == std::string::npos || code[last] != '\\') {
        d.end = e == std::string::npos ? code.size() : e;
        break;
      }
      d.end = e + 1;
    }
    for (const std::string& p : Top_level_parts((*it)[2])) d.params.push_back(p);
    out.push_back(std::move(d));
  }
  return out;
}

// The members that hold ids, when a function stores its parameter in one (a field's link is the
// screen it leads to).
const char* Member_kind(const std::string& member) {
  Id_column col;
  return Member_column(member, col) ? col.kind : nullptr;
}

// The calls the definitions of a text add to `known`: a parameter passed on as an id argument of a
// known call, or stored in an id member, makes the function take an id there. Repeated until no
// more are found, so a helper of a helper counts too.
std::set<Id_call> Derived_calls(const std::string& code, const std::vector<Definition>& defs, std::set<Id_call> known) {
  static const std::regex store(R"((?:\.|->)\s*(\w+)\s*=\s*([^;]+);)"),
      leaf_row(R"(\{\s*(?:"[^"]*"|nullptr)\s*,\s*"[^"]*"\s*,\s*\(?\s*(\w+)\s*\)?\s*,)");
  std::set<Id_call> added;
  for (bool more = true; more;) {
    more = false;
    for (const Definition& d : defs) {
      const std::string body = code.substr(d.body, d.end - d.body);
      auto take = [&](const std::string& kind, const std::string& passed) {
        for (size_t i = 0; i < d.params.size(); ++i)
          if (!d.params[i].empty() && passed == d.params[i]) {
            const Id_call c{kind, d.name, int(i)};
            if (known.insert(c).second) added.insert(c), more = true;
          }
      };
      for (const Id_call& c : std::vector<Id_call>(known.begin(), known.end()))
        for (size_t at = body.find(c.function); at != std::string::npos; at = body.find(c.function, at + 1)) {
          const size_t open = Call_open(body, at, c.function);
          if (open != std::string::npos) take(c.kind, Passed_name(Call_argument(body, open, c.arg)));
        }
      // A parameter in the item column of a leaf row of the tree (element, code, item).
      if (body.find('"') != std::string::npos)
        for (auto it = std::sregex_iterator(body.begin(), body.end(), leaf_row); it != std::sregex_iterator(); ++it)
          take("item", (*it)[1]);
      if (body.find('=') == std::string::npos) continue;
      for (auto it = std::sregex_iterator(body.begin(), body.end(), store); it != std::sregex_iterator(); ++it)
        if (const char* kind = Member_kind((*it)[1])) take(kind, Passed_name((*it)[2]));
    }
  }
  return added;
}

// The kinds' own calls that apply in a file.
std::set<Id_call> Kind_calls(const std::string& file) {
  std::set<Id_call> out;
  for (const Kind& k : Kinds())
    if (file != k.named_in && std::regex_search(file, k.used_in))
      for (const Call& c : k.calls) out.insert({k.name, c.function, c.arg});
  return out;
}

// The calls of functions other files can call (declared in a header) that take an id, found by the
// scan before it reads the files one by one.
std::set<Id_call>& Exported_calls() {
  static std::set<Id_call> calls;
  return calls;
}

// Every call that takes an id in a file: the kinds' own, the exported helpers' and those of the
// functions the file defines.
std::vector<Id_call> Id_calls_of(const std::string& file, const std::string& code) {
  std::set<Id_call> known = Kind_calls(file);
  known.insert(Exported_calls().begin(), Exported_calls().end());
  const std::set<Id_call> local = Derived_calls(code, Definitions(code), known);
  known.insert(local.begin(), local.end());
  return {known.begin(), known.end()};
}

// The bare ids stored in a member that holds ids or compared with one: `F().link = 7675` (every
// branch of a conditional stored), `rows[n].phrase == 4422`. A designated initialiser is a table's
// (Table_ids); a number below 10 is a flag or a count, no id.
std::vector<Table_id> Member_ids(const std::string& code) {
  std::vector<Table_id> out;
  static const std::regex number_first(R"(^\s*(0x[0-9A-Fa-f]+|\d+)\b)");
  auto push = [&](const std::string& member, const std::string& number, size_t pos) {
    Id_column col;
    if (!Member_column(member, col)) return;
    const long v = std::stol(number, nullptr, 0);
    if (v >= 10 && v >= col.low && v <= col.high) out.push_back({col.kind, number, pos});
  };
  for (size_t eq = code.find('='); eq != std::string::npos; eq = code.find('=', eq + 1)) {
    const bool equal = eq + 1 < code.size() && code[eq + 1] == '=', unequal = eq > 0 && code[eq - 1] == '!';
    if (!equal && !unequal && eq > 0 && std::strchr("<>=+-*/%&|^", code[eq - 1])) continue;
    // The member on the left: a name after '.' or "->" that follows an object (a name, ')' or ']').
    size_t e = code.find_last_not_of(" \t\n", unequal ? eq - 2 : eq - 1);
    if (e == std::string::npos || !Is_word_char(code[e])) continue;
    size_t b = e;
    while (b > 0 && Is_word_char(code[b - 1])) --b;
    const size_t dot = b > 0 ? code.find_last_not_of(" \t\n", b - 1) : std::string::npos;
    if (dot == std::string::npos || dot == 0 || !(code[dot] == '.' || (code[dot] == '>' && code[dot - 1] == '-')))
      continue;
    const size_t object = code.find_last_not_of(" \t\n", code[dot] == '.' ? dot - 1 : dot - 2);
    if (object == std::string::npos || !(Is_word_char(code[object]) || code[object] == ')' || code[object] == ']'))
      continue;
    const std::string member = code.substr(b, e - b + 1);
    if (equal || unequal) {
      std::smatch m;
      const std::string rest = code.substr(eq + (equal ? 2 : 1), 24);
      if (std::regex_search(rest, m, number_first)) push(member, m[1], b);
      if (equal) ++eq;
      continue;
    }
    size_t end = eq + 1;
    for (int depth = 0; end < code.size() && !(depth == 0 && (code[end] == ';' || code[end] == ',')); ++end) {
      if (code[end] == '(' || code[end] == '[' || code[end] == '{')
        ++depth;
      else if (code[end] == ')' || code[end] == ']' || code[end] == '}')
        --depth;
      if (depth < 0) break;
    }
    for (const std::string& n : Bare_numbers(code.substr(eq + 1, end - eq - 1))) push(member, n, b);
  }
  return out;
}

// The screens a page's link leads to set by number: `Next_page() = 7403` or `Prev_page() = ...`,
// every branch of a conditional (0 is no page).
std::vector<Table_id> Page_links(const std::string& code) {
  std::vector<Table_id> out;
  static const std::regex link(R"(\b(?:Next|Prev)_page\(\)\s*=(?!=))");
  if (code.find("_page()") == std::string::npos) return out;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), link); it != std::sregex_iterator(); ++it) {
    const size_t from = size_t(it->position() + it->length());
    size_t end = from;
    for (int depth = 0; end < code.size() && !(depth == 0 && (code[end] == ';' || code[end] == ',')); ++end) {
      if (code[end] == '(' || code[end] == '[' || code[end] == '{') ++depth;
      else if (code[end] == ')' || code[end] == ']' || code[end] == '}') --depth;
      if (depth < 0) break;
    }
    for (const std::string& n : Bare_numbers(code.substr(from, end - from)))
      if (Number(n) != 0) out.push_back({"display code", n, size_t(it->position())});
  }
  return out;
}

// "kind file number (line n)" for every bare id in the source text of file (path relative to the
// root), in the order of the kinds and, within a kind, of case labels, comparisons, other forms and
// calls. A kind is looked for in case labels and comparisons in its files only; its other forms
// and its calls everywhere but in the file that names it.
std::vector<std::string> Bare_ids(const std::string& file, const std::string& text) {
  const std::string code = Code_only(text);
  const std::vector<Switch> switches = Switches(code);
  static const std::regex case_label(R"(\bcase\s+(0x[0-9A-Fa-f]+|\d+)\s*:)");
  static const std::regex compare(
      R"(([A-Za-z_][\w\.\->]*)\s*(?:==|!=)\s*(0x[0-9A-Fa-f]+|\d+)\b|\b(0x[0-9A-Fa-f]+|\d+)\s*(?:==|!=)\s*([A-Za-z_][\w\.\->]*))");
  static const std::regex number(R"(\b(0x[0-9A-Fa-f]+|\d+)\b)"), signed_number(R"((-?)\b(0x[0-9A-Fa-f]+|\d+)\b)");
  // The open screen's code compared: a call of Screen_code() (or Screen_code_of()), and the locals
  // the file sets to one, read as the call.
  static const std::regex screen_call(R"(\bScreen_code(?:_of)?\((?:[^()]|\([^()]*\))*\))"),
      screen_compare(R"(\bScreen_code(?:_of)?\((?:[^()]|\([^()]*\))*\)\s*(?:==|!=)\s*(0x[0-9A-Fa-f]+|\d+)\b|)"
                     R"(\b(0x[0-9A-Fa-f]+|\d+)\s*(?:==|!=)\s*Screen_code(?:_of)?\()"),
      screen_local(R"(\b(\w+)\s*=\s*Screen_code(?:_of)?\((?:[^()]|\([^()]*\))*\)\s*[;,])"),
      order(R"(([A-Za-z_]\w*(?:\((?:[^()]|\([^()]*\))*\))?)\s*(?:<=|>=|<|>)\s*(0x[0-9A-Fa-f]+|\d+)\b|)"
            R"(\b(0x[0-9A-Fa-f]+|\d+)\s*(?:<=|>=|<|>)\s*([A-Za-z_]\w*(?:\((?:[^()]|\([^()]*\))*\))?))");
  std::set<std::string> screen_locals;
  for (size_t at = code.find("Screen_code"); at != std::string::npos; at = code.find("Screen_code", at + 1)) {
    const size_t b = code.rfind('\n', at), start = b == std::string::npos ? 0 : b + 1, e = code.find('\n', at);
    const std::string line = code.substr(start, e == std::string::npos ? e : e - start);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), screen_local); it != std::sregex_iterator(); ++it)
      screen_locals.insert((*it)[1]);
  }
  auto subject_of = [&](const std::string& subject) {
    const bool screen = screen_locals.count(subject) || std::regex_match(subject, screen_call);
    return screen ? std::string("Screen_code()") : subject;
  };
  // Each candidate once: its form (0 case label, 1 comparison, 2 other, 3 call), subject (the kind's
  // name for forms 2 and 3), number, position.
  struct Candidate {
    int form;
    std::string subject, number;
    size_t pos;
  };
  std::vector<Candidate> candidates;
  // Line by line, each pattern only on the lines that can hold it (the whole text at once is slow).
  for (size_t at = 0; at < code.size();) {
    size_t end = code.find('\n', at);
    if (end == std::string::npos) end = code.size();
    const std::string line = code.substr(at, end - at);
    if (line.find("case") != std::string::npos)
      for (auto it = std::sregex_iterator(line.begin(), line.end(), case_label); it != std::sregex_iterator(); ++it) {
        const size_t pos = at + size_t(it->position());
        candidates.push_back({0, subject_of(Switch_subject(switches, pos)), (*it)[1], pos});
      }
    if (line.find("==") != std::string::npos || line.find("!=") != std::string::npos) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), compare); it != std::sregex_iterator(); ++it) {
        const bool left = (*it)[1].matched;
        candidates.push_back(
            {1, subject_of(left ? (*it)[1] : (*it)[4]), left ? (*it)[2] : (*it)[3], at + size_t(it->position())});
      }
      if (line.find("Screen_code") != std::string::npos)
        for (auto it = std::sregex_iterator(line.begin(), line.end(), screen_compare); it != std::sregex_iterator();
             ++it)
          candidates.push_back(
              {1, "Screen_code()", (*it)[1].matched ? (*it)[1] : (*it)[2], at + size_t(it->position())});
    }
    // A bound of a range of screens: the open screen's code (or a local holding it) ordered against
    // a number.
    if ((line.find('<') != std::string::npos || line.find('>') != std::string::npos) &&
        (line.find("Screen_code") != std::string::npos || !screen_locals.empty()))
      for (auto it = std::sregex_iterator(line.begin(), line.end(), order); it != std::sregex_iterator(); ++it) {
        const bool left = (*it)[1].matched;
        const std::string subject = subject_of(left ? (*it)[1] : (*it)[4]);
        if (subject == "Screen_code()")
          candidates.push_back({1, subject, left ? (*it)[2] : (*it)[3], at + size_t(it->position())});
      }
    for (const Kind& k : Kinds()) {
      if (file == k.named_in || !std::regex_search(file, k.used_in)) continue;
      for (const Form& f : k.forms) {
        if (line.find(f.hint) == std::string::npos) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), f.pattern); it != std::sregex_iterator(); ++it) {
          const size_t pos = at + size_t(it->position());
          if (!f.list) {
            candidates.push_back({2, k.name, (*it)[1], pos});
            continue;
          }
          const std::string numbers = (*it)[1];
          for (auto n = std::sregex_iterator(numbers.begin(), numbers.end(), signed_number);
               n != std::sregex_iterator(); ++n)
            if (!(*n)[1].matched || (*n)[1].length() == 0) candidates.push_back({2, k.name, (*n)[2], pos});
        }
      }
    }
    at = end + 1;
  }
  std::vector<Candidate> calls;  // in the order they stand in the text
  for (const Id_call& c : Id_calls_of(file, code)) {
    for (size_t at = code.find(c.function); at != std::string::npos; at = code.find(c.function, at + 1)) {
      const size_t open = Call_open(code, at, c.function);
      if (open == std::string::npos) continue;
      for (const std::string& n : Bare_numbers(Call_argument(code, open, c.arg))) calls.push_back({3, c.kind, n, at});
    }
  }
  std::stable_sort(calls.begin(), calls.end(), [](const Candidate& a, const Candidate& b) { return a.pos < b.pos; });
  candidates.insert(candidates.end(), calls.begin(), calls.end());
  for (const Table_id& t : Table_ids(code)) candidates.push_back({2, t.kind, t.number, t.pos});
  for (const Table_id& t : Member_ids(code)) candidates.push_back({2, t.kind, t.number, t.pos});
  for (const Table_id& t : Declared_codes(file, code)) candidates.push_back({2, t.kind, t.number, t.pos});
  for (const Table_id& t : Page_links(code)) candidates.push_back({2, t.kind, t.number, t.pos});
  std::vector<std::string> found;
  for (const Kind& k : Kinds()) {
    const bool compared = std::regex_search(file, k.files);
    for (int form = 0; form < 4; ++form)
      for (const Candidate& c : candidates) {
        if (c.form != form) continue;
        if (form >= 2 ? c.subject != k.name : !compared || !std::regex_match(c.subject, k.subject)) continue;
        if (form >= 2 && (file == k.named_in || !std::regex_search(file, k.used_in))) continue;
        const long v = Number(c.number);
        if (v < k.low || v > k.high) continue;
        std::string f = std::string(k.name) + " " + file + " " + std::to_string(v) + " (line " +
                        std::to_string(Line_of(code, c.pos)) + ")";
        // Once a line: a constant of a phrase name is also a code declared by hand.
        if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(std::move(f));
      }
  }
  return found;
}

// Every bare id under root's module folders (the sources of the program, not its tests).
std::vector<std::string> Scan(const fs::path& root) {
  std::vector<std::string> found;
  std::vector<fs::path> files;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string dir = top.path().filename().string();
    if (!top.is_directory() || dir == "tests" || dir == "bench" || dir == "fuzz" || dir == "tools" ||
        dir == "data" || dir[0] == '.' || dir.rfind("build", 0) == 0)
      continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path())) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
  }
  for (const fs::path& f : files)
    if (f.extension() == ".h")
      for (auto& [name, members] : Structs(Code_only(Read_file(f)))) Header_structs()[name] = members;
  // The helpers that take an id, over all files at once (a helper may pass its parameter to one
  // another file defines); those a header declares are called from other files too.
  struct Text {
    std::string file, code;
    std::vector<Definition> defs;
  };
  std::string headers;
  std::vector<Text> texts;
  for (const fs::path& f : files) {
    std::string code = Code_only(Read_file(f));
    std::vector<Definition> defs = Definitions(code);
    texts.push_back({fs::relative(f, root).generic_string(), std::move(code), std::move(defs)});
    if (f.extension() == ".h") headers += texts.back().code;
  }
  std::set<Id_call> known;
  for (bool more = true; more;) {
    more = false;
    for (const Text& t : texts) {
      std::set<Id_call> in_file = Kind_calls(t.file);
      in_file.insert(known.begin(), known.end());
      for (const Id_call& c : Derived_calls(t.code, t.defs, in_file)) {
        bool declared = false;
        for (size_t h = headers.find(c.function); h != std::string::npos && !declared; h = headers.find(c.function, h + 1))
          declared = Call_open(headers, h, c.function) != std::string::npos;
        if (declared && known.insert(c).second) more = true;
      }
    }
  }
  Exported_calls() = known;
  for (const fs::path& f : files) {
    const std::string rel = fs::relative(f, root).generic_string();
    for (std::string& b : Bare_ids(rel, Read_file(f))) found.push_back(std::move(b));
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The allow-list: "<kind words> <file> <number> <reason>" a line ('#' starts a comment line); each
// entry stands for every bare use of that number of that kind in that file, "*" for every number.
struct Allowed {
  std::string key;  // "kind file number"
  std::string reason;
};
std::vector<Allowed> Read_allow(const fs::path& path) {
  std::vector<Allowed> out;
  std::ifstream in(path);
  static const std::regex row(R"(^(item|keyword|task|function code|display code|write form|phrase) (\S+) (\d+|\*) (.+)$)");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::smatch m;
    if (std::regex_match(line, m, row)) out.push_back({m[1].str() + " " + m[2].str() + " " + m[3].str(), m[4]});
    else out.push_back({"", line});
  }
  return out;
}

std::string Key_of(const std::string& finding) { return finding.substr(0, finding.find(" (line ")); }

TEST(BareIds, NoneOutsideTheAllowList) {
  const fs::path root = SOURCE_ROOT;
  const std::vector<Allowed> allow = Read_allow(root / "tests" / "layering" / "bare_ids_allow.txt");
  std::set<std::string> keys;
  for (const Allowed& a : allow) {
    EXPECT_FALSE(a.key.empty()) << "allow-list line not \"<kind> <file> <number> <reason>\": " << a.reason;
    keys.insert(a.key);
  }
  const std::vector<std::string> found = Scan(root);
  std::vector<std::string> bare;
  std::set<std::string> used;
  for (const std::string& f : found) {
    const std::string key = Key_of(f), any = key.substr(0, key.rfind(' ')) + " *";
    if (keys.count(key)) used.insert(key);
    else if (keys.count(any)) used.insert(any);
    else bare.push_back(f);
  }
  EXPECT_TRUE(bare.empty()) << "bare ids where their names belong (kind, file, number):\n" << Lines(bare);
  std::vector<std::string> stale;
  for (const Allowed& a : allow)
    if (!a.key.empty() && !used.count(a.key)) stale.push_back(a.key);
  EXPECT_TRUE(stale.empty()) << "allow-list entries that match nothing any more (remove them):\n" << Lines(stale);
}

// The scan finds what it is meant to find and nothing else: each kind's bare number in a case label,
// a comparison and the other bare forms, and none of them written by name, in a comment or text,
// outside the kind's files or its range.
TEST(BareIds, ScanNamesEachBareIdAndNothingElse) {
  const std::string item_file = R"(int f(const Xval_row* r, int id) {
  switch (id) {
    case 553: return 1;            // bare
    case XI_COND_NAME_NAME_DISPLAY: return 2;
  }
  switch (Xml_context.circuit_kind) { case 5: return 3; }  // not an item
  if (r->id == 1103 || id != XI_ALARM_NAME) return 4;      // 1103 bare
  return id == 0 ? 5 : 0;   // "id == 7" in a comment; 0 is no item
})";
  EXPECT_EQ(Bare_ids("xml/XVAL-TEST.cpp", item_file),
            (std::vector<std::string>{"item xml/XVAL-TEST.cpp 553 (line 3)", "item xml/XVAL-TEST.cpp 1103 (line 7)"}));
  EXPECT_TRUE(Bare_ids("xml/XFMT-TEST.cpp", item_file).empty())
      << "items are compared in the catalogue's and tree's files";

  const std::string fc_file = R"(void g(Task_msg* msg, int fc) {
  switch (msg->function_code) {
    case 0x8005: break;
    case FC_PARAMS: case 828: break;
  }
  if (fc == 790 || msg->function_code != FC_TIME_SET || fc == 0) return;
  const char* t = "function_code == 805";
})";
  EXPECT_EQ(Bare_ids("remote/X.cpp", fc_file),
            (std::vector<std::string>{"function code remote/X.cpp 32773 (line 3)",
                                      "function code remote/X.cpp 828 (line 4)",
                                      "function code remote/X.cpp 790 (line 6)"}));

  const std::string task_file = R"(int h(int local, int dest_task) {
  switch (local) { case DBIF: case 201: return 1; case 7: return 2; }
  return dest_task == 244 || 200 != dest_task;
})";
  EXPECT_EQ(Bare_ids("kernel/X.cpp", task_file),
            (std::vector<std::string>{"task kernel/X.cpp 201 (line 2)", "task kernel/X.cpp 244 (line 3)",
                                      "task kernel/X.cpp 200 (line 3)"}));

  const std::string keyword_file = R"(constexpr int K_AUTH = 82;
int k(Xml_slots* slots) {
  if (Xml_slot_set(slots, Kw::acct) && Xml_slot_set(slots, 81)) return slots->slot[17].set;
  return 0;
})";
  EXPECT_EQ(Bare_ids("xml/XCMD-X.cpp", keyword_file),
            (std::vector<std::string>{"keyword xml/XCMD-X.cpp 82 (line 1)", "keyword xml/XCMD-X.cpp 81 (line 3)",
                                      "keyword xml/XCMD-X.cpp 17 (line 3)"}));
}

// The calls, tables and hand-set values of each kind: a bare id passed where the call takes one (a
// call over two lines too), a table of item ids (-1 and 0 are no items), a task id or function code
// declared or set by hand, a display code run by number or a family bound, a write's form; the
// same written by name, a number in another argument, a code computed from others, and the file
// that names a kind are not reported. Phrase numbers and list codes: passed to a lookup or a notice,
// declared under a phrase or list name, set in a request's phrase member.
TEST(BareIds, ScanNamesBareIdsInCallsTablesAndSends) {
  const std::string xml_file = R"(int f(Xml_node* h, int32_t* v) {
  Xval_geti(404, v); Xval_geti(XI_CIRC_TYPE, v);
  if (Xval_level_may_write(3,
                           1011)) return Xt_write_item(h, 409, XT_FLOAT);
  Xval_log_change(3272, "x", "", "", 0, 0);    // a phrase, not an item
  return write_item(iw, Write_elem_dims(r->pnum, dims), 5, stored, nullptr);
}
constexpr int Change_items[] = {409, XI_SETPOINT, 0, -1};
)";
  EXPECT_EQ(Bare_ids("xml/XSVC-TEST.cpp", xml_file),
            (std::vector<std::string>{"item xml/XSVC-TEST.cpp 409 (line 8)", "item xml/XSVC-TEST.cpp 404 (line 2)",
                                      "item xml/XSVC-TEST.cpp 1011 (line 3)", "item xml/XSVC-TEST.cpp 409 (line 4)",
                                      "write form xml/XSVC-TEST.cpp 5 (line 6)",
                                      "phrase xml/XSVC-TEST.cpp 3272 (line 5)"}));

  const std::string send_file = R"(constexpr uint8_t kMmiTask = 201;
void g(Task_msg* msg, Write_req& w) {
  msg->function_code = 853;
  Fill_msg(msg, {.fc = 790, .src = this_unit_addr * 256 + 217, .dest = this_unit_addr << 8 | DBIF});
  Node_send(dest, 848, 0, nullptr, 0, seq, 3, 2);
  Node_send(dest, FC_NODE_TQ, 848, nullptr, 0, seq, 3, 2);
  int fc = 513 + width;        // a format code computed, not a message's
  Release_buffer(msg, 205);
  w.form = 2;
  if (code < 6533 || code > 6989) Run_put_code(6554);
  Run_put_code(PUF_SAVE);
}
)";
  EXPECT_EQ(Bare_ids("devices/X.cpp", send_file),
            (std::vector<std::string>{
                "task devices/X.cpp 201 (line 1)", "task devices/X.cpp 217 (line 4)", "task devices/X.cpp 205 (line 8)",
                "function code devices/X.cpp 853 (line 3)", "function code devices/X.cpp 790 (line 4)",
                "function code devices/X.cpp 848 (line 5)", "display code devices/X.cpp 6533 (line 10)",
                "display code devices/X.cpp 6989 (line 10)", "display code devices/X.cpp 6554 (line 10)",
                "write form devices/X.cpp 2 (line 9)"}));
  EXPECT_TRUE(Bare_ids("kernel/KERN-FCODES.h", "constexpr int FC_TIME_SET = 790; int fc = 5;").empty());

  const std::string phrase_file = R"(namespace {
constexpr int16_t P_NAME = 2370, P_STATUS = FPH_Status, Rows = 12;
constexpr uint16_t List_units = 4499;  // "Units"
enum { PH_ERROR = 1373 };
}
void h(Line_record* line, int n) {
  copy(line->text, Get_list_phrase(4499, n), 21);
  Line_record_notice(line, 4031, "");
  Show_message_phrase(FPH_Operation_Successful);
  Get_phrase(n + 1);
  request.denied_phrase = 4031;
  request.success_phrase = FPH_Operation_Successful;
  const char* t = Get_phrase(P_NAME);  // Get_phrase(12) in a comment is none
}
)";
  EXPECT_EQ(Bare_ids("xml/XSCR-TEST.cpp", phrase_file),
            (std::vector<std::string>{"phrase xml/XSCR-TEST.cpp 2370 (line 2)", "phrase xml/XSCR-TEST.cpp 4499 (line 3)",
                                      "phrase xml/XSCR-TEST.cpp 1373 (line 4)", "phrase xml/XSCR-TEST.cpp 4031 (line 11)",
                                      "phrase xml/XSCR-TEST.cpp 4499 (line 7)", "phrase xml/XSCR-TEST.cpp 4031 (line 8)"}));
  EXPECT_TRUE(Bare_ids("kernel/PHRASE-IDS.h", "enum Phrase_id : uint16_t {\n  FPH_Name = 2370,\n};").empty());

  const std::string write_door = R"(int op(int form) {
  switch (form) { case 0: return 1; case WRITE_FORM_TEXT: return 2; }
  return form == 6;
})";
  EXPECT_EQ(Bare_ids("Database/DB-WRITE.cpp", write_door),
            (std::vector<std::string>{"write form Database/DB-WRITE.cpp 0 (line 2)",
                                      "write form Database/DB-WRITE.cpp 6 (line 3)"}));
}
// Data tables: a phrase, list or screen code in a column of that kind (positional, a single row or
// designated), a display code declared under a file's own name in the operator interface, a phrase
// constant under a PHRASE_ name; names, other columns, zero, a step, a size and a parameter are not.
TEST(BareIds, ScanNamesIdsInDataTablesAndFileConstants) {
  const std::string file = R"(struct Scan_row {
  uint8_t first, last;
  uint16_t phrase, phrase_step;
  int16_t list;
  uint16_t screen;
  int count() const { return last - first; }
};
constexpr Scan_row rows[] = {
    {0, 0, 2610, 1, 0, 0},
    {2, 2, FPH_OI, 4312, LIS_RELAY, SCN_01_0312},
};
constexpr Scan_row one{4, 4, 0, 2, 4391, 7187};
const Scan_row two = {.first = 5, .phrase = 3312};
constexpr unsigned GATEWAY_FILE_LIST = 7688, LIST_VIEW_LINES = 24, DEVICE_LIST_ROWS = 5700;
constexpr int PHRASE_USER_DEF = 3748;
)";
  EXPECT_EQ(Bare_ids("Mmi/X.cpp", file),
            (std::vector<std::string>{"display code Mmi/X.cpp 7187 (line 12)", "display code Mmi/X.cpp 7688 (line 14)",
                                      "phrase Mmi/X.cpp 3748 (line 15)", "phrase Mmi/X.cpp 2610 (line 9)",
                                      "phrase Mmi/X.cpp 4391 (line 12)", "phrase Mmi/X.cpp 3312 (line 13)"}));
  EXPECT_EQ(Bare_ids("control/X.cpp", file).size(), 5u) << "codes declared by hand are read in Mmi/ and xml/ only";
}

// Ids stored in a member that holds them or compared with one, in any module: a field's link (every
// branch of a conditional, over lines too) and a local link, a phrase or list member, a table's
// item column; the open screen's code compared, through Screen_code() or a local set to it; a
// designated initialiser is the table's, a comparison is no store, and a flag below 10, another
// local variable, a number computed and a name are not reported. Item columns and the tag
// accessors' owner ids are read in xml/ only.
TEST(BareIds, ScanNamesIdsStoredInOrComparedWithIdMembers) {
  const std::string file = R"(void f(int type, unsigned s) {
  if (type == 1) F().link = 7606;
  global_v_fld->link = s == SCN_12_0600 ? 7743
                       : s == 7786      ? (type ? 7787 : SCN_12_0512)
                                        : SCN_01_0312;
  if (out[n].phrase == 4422) out[n].phrase = LIS_ALARM_LINE_ENABLE;
  if (f && f->phrase != 668 && f->link == SCN_01_0312) st->all_phrase = 1;
  int link = 7326;
  F().link = Base_screen() + 2;
  Row r = {.first = 5, .phrase = 3312};
  if (Screen_code() == 7598 || SCN_12_0700 != Screen_code()) link = SCN_12_0700;
  unsigned open = Screen_code_of(current_screen.screen), other = 7501;
  if (open != 7599 && other == 7502 && Screen_code() == SCN_12_0701) return;
  switch (open) { case 7805: break; }
}
)";
  EXPECT_EQ(Bare_ids("Mmi/X.cpp", file),
            (std::vector<std::string>{"display code Mmi/X.cpp 7805 (line 14)", "display code Mmi/X.cpp 7598 (line 11)",
                                      "display code Mmi/X.cpp 7599 (line 13)", "display code Mmi/X.cpp 7326 (line 8)",
                                      "display code Mmi/X.cpp 7606 (line 2)", "display code Mmi/X.cpp 7743 (line 3)",
                                      "display code Mmi/X.cpp 7787 (line 3)", "phrase Mmi/X.cpp 4422 (line 6)",
                                      "phrase Mmi/X.cpp 668 (line 7)"}));
  const std::string owners = R"(struct Owner {
  int value_item, total_item;
  int flags;
};
constexpr Owner Rack = {307, XI_RACK_XML_TAGS_TOTAL, 8};
bool g(char* text) { return Xval_xml_tag_get("prodtemp1", 0, text, 520); }
)";
  EXPECT_EQ(
      Bare_ids("xml/tree/XTREE-X.cpp", owners),
      (std::vector<std::string>{"item xml/tree/XTREE-X.cpp 307 (line 5)", "item xml/tree/XTREE-X.cpp 520 (line 6)"}));
  EXPECT_TRUE(Bare_ids("control/X.cpp", owners).empty()) << "item ids are read in xml/ only";
}

// Helpers that take an id: a parameter passed on to a call that takes one (through a conversion,
// and through a helper of a helper) or stored in a field's link makes the helper's calls checked,
// conditional branches included (nested too); a helper's other parameters, a number computed or
// used as an index, and a same-named function of another file are not.
TEST(BareIds, ScanFollowsParametersIntoHelpers) {
  const std::string file = R"(namespace {
void Link(unsigned code) { global_v_fld->link = uint16_t(code); }
const char* Ph(unsigned n) { return Get_phrase(n); }
const char* Ph_at(int row, unsigned phrase) { return Ph(phrase) + row; }
}
void f(bool on, int row) {
  Link(7130);
  Link(on ? 0 : 7136);
  Link(SCN_01_0209);
  Set_text(Ph(on ? 2642 : 2584));
  Set_text(Ph_at(12, 1042));
  Set_text(Ph(row + 12));
  Set_text(Ph(rec[on ? 21 : 20] ? 941 : (row == 22 ? 1186 : 1187)));
}
)";
  EXPECT_EQ(Bare_ids("Mmi/X.cpp", file),
            (std::vector<std::string>{"display code Mmi/X.cpp 7130 (line 7)", "display code Mmi/X.cpp 7136 (line 8)",
                                      "phrase Mmi/X.cpp 2642 (line 10)", "phrase Mmi/X.cpp 2584 (line 10)",
                                      "phrase Mmi/X.cpp 1042 (line 11)", "phrase Mmi/X.cpp 941 (line 13)",
                                      "phrase Mmi/X.cpp 1186 (line 13)", "phrase Mmi/X.cpp 1187 (line 13)"}));
  EXPECT_TRUE(Bare_ids("service/Y.cpp", "void g() { Link(7130); Ph(2642); }").empty())
      << "another file's Link and Ph are its own";
}
// The tree's leaf rows name their items: a number in the item column of a leaf row (element, code,
// item; in a table of rows, one row, or a variadic group's rows), in a table's `item` column (the
// load-shed values, a group's own values), or passed to a macro that puts its parameter into a
// row's item column (a helper of such a macro too); names, 0 (no item) and an offset from a name
// are not reported. Items are read in xml/ only.
TEST(BareIds, ScanNamesItemsOfTheTreesLeafRows) {
  const std::string file = R"(struct Leaf {
  const char* element;
  const char* code;
  int16_t item;
  char type;
};
struct Shed_value {
  int pnum;
  int item;
};
#define ROWS_AT(b)                          \
  {"value", "val", (b), XT_FLOAT},          \
  {"eng_units", "e_u", (b) + 1, XT_INT}
#define ONE_LEAF(name, item) constexpr Leaf name[] = {{"id", "id", item, XT_INT}}
#define AIR(b) ROWS_AT(b), {"list_id", "l_id", (b) + 2, XT_TEXT}
constexpr Leaf leaves[] = {
    {"name_display", "n_d", 1104, XT_TEXT},
    {"value", "val", XI_ALARM_VALUE, XT_FLOAT},
    {nullptr, "", 0, XT_INT},
    ROWS_AT(681),
    ROWS_AT(XI_HVAC_RETURN_AIR_VALUE),
};
ONE_LEAF(id_leaf, 520);
constexpr Leaf air[] = {AIR(698)};
XT_LEAF_GROUP(cutin, "cutin", "CI", nullptr, {"setpoint", "set", 251, XT_INT});
void f() { Leaf total{"total", "tl", 395, XT_INT}; }
constexpr Shed_value sheds[] = {{lshd_start_time, 1009}, {lshd_stop_time, XI_LOAD_SHED_STATS_END_EPOCH_TIME}};
)";
  EXPECT_EQ(Bare_ids("xml/tree/XTREE-X.cpp", file),
            (std::vector<std::string>{
                "item xml/tree/XTREE-X.cpp 1104 (line 17)", "item xml/tree/XTREE-X.cpp 251 (line 25)",
                "item xml/tree/XTREE-X.cpp 395 (line 26)", "item xml/tree/XTREE-X.cpp 1009 (line 27)",
                "item xml/tree/XTREE-X.cpp 681 (line 20)", "item xml/tree/XTREE-X.cpp 520 (line 23)",
                "item xml/tree/XTREE-X.cpp 698 (line 24)"}));
  EXPECT_TRUE(Bare_ids("control/X.cpp", file).empty()) << "item ids are read in xml/ only";
}

// The items' limit rows (item, parameter, text) and kind-routed rows (item, field, kinds, ...) name
// their items too; other rows of three are not item rows.
TEST(BareIds, ScanNamesItemsOfTheLimitAndRouteRows) {
  const std::string file = R"(const Xval_limit_row limits[] = {
    {6, syst_utc_time_zone_offset, false},
    {XI_SITE_NAME_DISPLAY, syst_store_name, true},
};
const Xval_route_row routes[] = {
    {409, 1, KINDS(0), rfct_target_temp, DT_F2DEGF, 0, 0},
    {XI_CIRC_TARGET, 1, KINDS(2, 4), rf16_temp_target_sp, DT_F2DEGF, 0, 0},
};
const Pair pairs[] = {{3, 4, 5}, {7, 8, KIND(1)}};
)";
  EXPECT_EQ(Bare_ids("xml/XVAL-X.cpp", file),
            (std::vector<std::string>{"item xml/XVAL-X.cpp 6 (line 2)", "item xml/XVAL-X.cpp 409 (line 6)"}));
}

// A screen range is bounded by name: the open screen's code (Screen_code(), or a local set to it)
// ordered against a number, either side; a page's link set by number (every branch of a
// conditional). Another variable's bound, a shift, 0 (no page) and names are not reported.
TEST(BareIds, ScanNamesScreenRangesAndPageLinks) {
  const std::string file = R"(void f(int k) {
  const unsigned screen = Screen_code_of(current_screen.screen);
  if (screen >= 7738 && screen <= SCN_09_0903) k = 1;
  if (7530 <= Screen_code() && k < 7533 && (k >> 2) > 3) k = 2;
  if (Screen_code() > SCN_04_0402 || k > 4000) k = 3;
  Next_page() = k == 2 || k == 3 ? 7404 : SCN_02_1016;
  Prev_page() = 7277;
  if (k) return Next_page() = 0, 0;
  Next_page() = k ? SCN_01_1033 : Db_getval(rfcd_target_mode, 1) == 1 ? 7259 : 0;
}
)";
  EXPECT_EQ(Bare_ids("Mmi/X.cpp", file),
            (std::vector<std::string>{"display code Mmi/X.cpp 7738 (line 3)", "display code Mmi/X.cpp 7530 (line 4)",
                                      "display code Mmi/X.cpp 7404 (line 6)", "display code Mmi/X.cpp 7277 (line 7)",
                                      "display code Mmi/X.cpp 7259 (line 9)"}));
}
}  // namespace
