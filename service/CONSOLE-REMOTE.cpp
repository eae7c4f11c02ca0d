// CONSOLE-REMOTE.cpp -- session commands that make another unit do something: file transfers with
// the controller (FILECMD), parameter reads (READ74), remote command lines (RUN74), the controller's
// reset (RESET74) and the parameter file (SAVEPARAMS, LOADPARAMS). Each builds one message and
// routes it; the receiving tasks do the work and report their results themselves.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-STATUS.h"
#include "kernel/KERNEL.h"
#include "service/CONSOLE.h"

namespace {
constexpr int FILE_PATH_LIMIT = 260;

// A pool-0 buffer, waiting one tick at a time until one is free. Header zeroed.
Task_msg* Wait_buffer() {
  Task_msg* m = nullptr;
  while (!Get_buffer(0, &m)) {
    m = nullptr;
    Task_delay(0, 0, 1);
  }
  std::memset(m, 0, MSG_HEADER_SIZE);
  return m;
}

void Send(Task_msg* m, int fc, uint16_t src, uint16_t dst, int answer, const void* data, int len) {
  Fill_task_msg(m, uint16_t(fc), src, dst, 0, 0, 3, uint8_t(answer), data, len);
  Route_task_msg(m);
}

// Parameter numbers 1000..9999 and THRU between two of them (sent as 99); false for a syntax error.
bool Parse_param_list(Console_reader& r, std::string first, std::vector<uint16_t>& words) {
  std::string t = first;
  bool prev_thru = false;
  for (; !t.empty(); t = Reader_next_token(r)) {
    if (Upper(t) == "THRU") {
      if (words.empty() || prev_thru) return false;
      words.push_back(99);
      prev_thru = true;
      continue;
    }
    int32_t v;
    if (!Parse_decimal_text(t, v) || v < 1000 || v > 9999 || words.size() >= 255) return false;
    words.push_back(uint16_t(v));
    prev_thru = false;
  }
  return !words.empty() && !prev_thru;
}

std::vector<uint8_t> Words_bytes(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> b;
  for (uint16_t w : words) {
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(w >> 8));
  }
  return b;
}

const char* kRead74Syntax =
    "Syntax:  READ74  [ address ]  param_num(s)..\n        - parameter numbers must be between 1000 and 9999\n"
    "        - \"xxxx THRU yyyy\" sub-series requests are allowed\n"
    "        - only is.local & is.independent params will actually be read\n"
    "          (but all parm_.. and [PARAM] parameters will be ignored)\n"
    "        Example:  READ74  4900  THRU  4999\n";
const char* kSaveSyntax =
    "Syntax:  SAVEPARAMS  [740]  param_num(s)..\n        - parameter numbers must be between 1000 and 9999\n"
    "        - \"xxxx THRU yyyy\" sub-series requests are allowed\n        - non-existent pnums are ignored\n"
    "        - saves parameter(s) from DB to file params.p74\n        Example:  SAVEPARAMS  9000  THRU  9156\n";
const char* kLoadSyntax = "Syntax:  LOADPARAMS  [740]\n        (load parameter(s) to DB from file params.p74)\n";

const char* kRun74Help =
    "RUN74 command [args..]  (run a command on the 740)\n"
    "Allowable RUN74 commands:\n"
    " RUN74 FILECMD DEL    wildcards  [basedir]   (delete file(s))\n"
    " RUN74 FILECMD DIR   [wildcards  [basedir]]  (directory listing)\n"
    " RUN74 FILECMD MD     dirname         (make directory)\n"
    " RUN74 FILECMD RD     dirname         (remove dir; dir must be empty)\n"
    " RUN74 FILECMD REN    oldname newname (rename and/or move file)\n"
    " RUN74 FILECMD UNZIP  zipfilename  [wildcards  [destdir]]    (unzip file(s))\n"
    " RUN74 FILECMD ZDIR   zipfilename  [wildcards]  (dir list of zipped file(s))\n"
    " RUN74 FILECMD ZIP    zipfilename  [wildcards  [basedir]]      (zip file(s))\n"
    " RUN74 READHIST       first_page  num_of_pages  (read history pages)\n"
    " RUN74 TEST VIEW      (show View Output buffer from connected 74)\n"
    " RUN74 TEST ...       (other temporary test commands for developers)\n"
    "FILECMD names files relative to the database folder of the controller (changed with CD);\n"
    "names that leave that folder are refused. Wildcards may use '\\' or '/', '*' stops at a\n"
    "directory separator, '**' spans subdirectories, the default is '**', and several patterns\n"
    "are separated by '|', not blanks. ZIP and UNZIP keep relative paths and timestamps.\n"
    "READHIST reads history pages to the PC (pages 1 to 600 are RAM pages, 2001 and up archive\n"
    "pages), for example RUN74 READHIST 598 12 reads pages 598 to 600 and 2001 to 2009.\n";
}  // namespace

bool Cmd_filecmd(Console_reader& r) {
  if (Console_run_mode() != 82) {
    Console_box("FILECMD may only be run from the VQA 82\n");
    return false;
  }
  const std::string op = Upper(Reader_next_token(r));
  struct Op {
    const char* word;
    int step, answer;
  };
  static constexpr Op kOps[] = {{"WRITE", 3, 0}, {"DELETE", 18, 0}, {"READ", 8, 1}, {"DIR", 13, 1}, {"RENAME", 21, 0}};
  if (op.empty()) {
    Debug_printf("ERRO missing command\n");
    return false;
  }
  const Op* found = nullptr;
  for (const Op& o : kOps)
    if (op == o.word) found = &o;
  if (!found) {
    Debug_printf("Invalid command format.");
    return false;
  }
  const std::string name = Reader_next_token(r);
  const std::string name2 = found->step == 21 ? Reader_next_token(r) : std::string();
  if ((name.empty() && found->step != 13) || (found->step == 21 && name2.empty())) {
    Debug_printf("ERROR filename missing\n");
    return false;
  }
  if (name.size() > FILE_PATH_LIMIT || name2.size() > FILE_PATH_LIMIT) {
    Debug_printf("filepath exceeds limit of %d\n", FILE_PATH_LIMIT);
    return false;
  }
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) {
    Debug_printf("ERROR unable to get buffer\n");
    return false;
  }
  uint8_t data[4 + 2 * (FILE_PATH_LIMIT + 1)] = {uint8_t(found->step), 0, 0, 0};
  int len = 4;
  std::memcpy(data + len, name.c_str(), name.size() + 1);
  len += int(name.size()) + 1;
  if (found->step == 21) {
    std::memcpy(data + len, name2.c_str(), name2.size() + 1);
    len += int(name2.size()) + 1;
  }
  const uint16_t self = uint16_t(this_unit_addr << 8 | 200);
  std::memset(m, 0, MSG_HEADER_SIZE);
  Send(m, 863, self, self, found->answer, data, len);
  return true;
}

bool Cmd_read74(Console_reader& r) {
  if (Console_run_mode() != 82) {
    Console_box("READ74 may only be run from the VQA 82\n");
    return false;
  }
  std::string t = Reader_next_token(r);
  int node = this_74_addr;
  int32_t v = 0;
  if (!t.empty() && (!Parse_decimal_text(t, v) || v < 10)) {
    node = v;
    t = Reader_next_token(r);
  }
  std::vector<uint16_t> words;
  if (!Parse_param_list(r, t, words)) {
    Console_box("%s", kRead74Syntax);
    return false;
  }
  const std::vector<uint8_t> bytes = Words_bytes(words);
  Send(Wait_buffer(), 831, uint16_t(this_unit_addr << 8 | 200), uint16_t(node << 8 | 200), 2, bytes.data(),
       int(bytes.size()));
  return true;
}

bool Cmd_run74(Console_reader& r) {
  const std::string t = Reader_next_token(r);
  std::string text = t.empty() ? std::string() : Reader_rest(r);
  if (text.size() + 1 > MSG_DATA_SIZE) {
    Console_box("Error:  RUN74 command + args exceeds max of %d chars", MSG_DATA_SIZE);
    return false;
  }
  if (text.empty() || Upper(t) == "HELP") {
    Debug_printf("%s", kRun74Help);
    return true;
  }
  Send(Wait_buffer(), 826, uint16_t(this_unit_addr << 8 | 200), uint16_t(this_74_addr << 8 | OFFL), 2, text.c_str(),
       int(text.size()) + 1);
  return true;
}

bool Cmd_reset74(Console_reader& r) {
  const std::string t = Reader_next_token(r);
  Request_hardware_reset(t.empty() ? '\0' : t[0], 12);
  return true;
}

bool Cmd_loadparams(Console_reader& r) {
  std::string t = Reader_next_token(r);
  int node = this_unit_addr;
  if (t == "740") {
    node = this_74_addr;
    t = Reader_next_token(r);
  }
  if (!t.empty()) {
    Console_box("%s", kLoadSyntax);
    return false;
  }
  Send(Wait_buffer(), 903, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(node << 8 | 200), 0, nullptr, 0);
  return true;
}

bool Cmd_saveparams(Console_reader& r) {
  std::string t = Reader_next_token(r);
  int node = this_unit_addr;
  if (t == "740") {
    node = this_74_addr;
    t = Reader_next_token(r);
  }
  std::vector<uint16_t> words;
  if (!Parse_param_list(r, t, words)) {
    Console_box("%s", kSaveSyntax);
    return false;
  }
  const std::vector<uint8_t> bytes = Words_bytes(words);
  Send(Wait_buffer(), 902, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(node << 8 | 200), 0, bytes.data(),
       int(bytes.size()));
  return true;
}
