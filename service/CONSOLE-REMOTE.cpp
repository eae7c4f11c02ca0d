// CONSOLE-REMOTE.cpp -- session commands that make another unit do something: file transfers with
// the controller (FILECMD), parameter reads (READ74), remote command lines (RUN74), the controller's
// reset (RESET74) and the parameter file (SAVEPARAMS, LOADPARAMS). Each builds one message and
// routes it; the receiving tasks do the work and report their results themselves.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"
#include "service/CONSOLE.h"

namespace {
// Turns a command line into a message for a task or for a node behind the controller. Each command
// checks its whole line before it sends, so a refused line sends nothing. File, parameter and
// remote command requests go through Remote_send; the 16X and RTC field commands use the node send
// calls, and RESET74 calls the reset request directly. Addresses are 16 bits, with the unit in the
// high byte and a task or node in the low byte. A true result says nothing about how the receiver
// fared.
constexpr int FILE_PATH_LIMIT = 260;

// The caller obtains the buffer and gives it up here: once the message is routed, no command
// touches m again.
void Remote_send(Task_msg* m, int fc, uint16_t src, uint16_t dst, int answer, const void* data, int len) {
  Fill_task_msg(m, uint16_t(fc), src, dst, 0, 0, 3, uint8_t(answer), data, len);
  Route_task_msg(m);
}

// Parameter numbers 1000..9999 and THRU between two of them (sent as 99); false for a syntax error.
bool Parse_param_list(Console_reader& r, std::string first, std::vector<uint16_t>& words) {
  std::string t = first;
  bool prev_thru = false;
  for (; !t.empty(); t = Reader_next_token(r)) {
    if (Upper(t) == "THRU") {
      // THRU needs a number before it and, through prev_thru, one after it: "4900 THRU 4999"
      // becomes 4900, 99, 4999. The 99 cannot be mistaken for a parameter, since those start at
      // 1000.
      if (words.empty() || prev_thru) return false;
      words.push_back(99);
      prev_thru = true;
      continue;
    }
    int32_t v;
    // The count is tested for numbers only, yet it bounds THRU too: a THRU stored as word 256
    // still needs a number after it, and that number is refused here. An accepted list therefore
    // has at most 255 words, or 510 bytes.
    if (!Parse_decimal_text(t, v) || v < 1000 || v > 9999 || words.size() >= 255) return false;
    words.push_back(uint16_t(v));
    prev_thru = false;
  }
  return !words.empty() && !prev_thru;
}

// Puts the low byte first whatever the byte order of the host: 4900 (0x1324) becomes 0x24, 0x13.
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
// The networked controller kind of a field command: node type 4 for the case controllers ("16X"),
// 5 for the rooftop controllers ("RTC").
struct Octl_cmd {
  int node_type;
  const char* kind;
};
// Command_word tells which command is running, so one read and one write function serve both kinds
// of node. A word without "16X" counts as RTC.
Octl_cmd Octl_kind() { return std::strstr(Command_word, "16X") ? Octl_cmd{4, "16X"} : Octl_cmd{5, "RTC"}; }

bool Field_index_valid(int node_type, int idx) {
  const Octl_node_desc& d = Octl_node_descs[node_type];
  // The range test has to come first, because idx is then used to look up the field. A field is
  // usable only when it maps to a parameter number other than 0 that the database knows.
  if (idx < 0 || idx >= d.field_count) return false;
  const int pn = Octl_field_param(node_type, idx);
  return pn != 0 && Db_pidx(pn) >= 0;
}

// The rest of the line with every ',' as a blank, read as tokens.
std::vector<std::string> Comma_tokens(Console_reader& r) {
  std::string rest = Reader_rest(r);
  for (char& c : rest)
    if (c == ',') c = ' ';
  // Reader_init_text keeps a pointer and copies nothing, so rest must stay alive until the line
  // has been read from it.
  Console_reader sub;
  Reader_init_text(sub, rest.c_str());
  std::vector<std::string> out;
  if (!Reader_read_line(sub)) return out;
  for (std::string t = Reader_next_token(sub); !t.empty(); t = Reader_next_token(sub)) out.push_back(t);
  return out;
}

// Asks one node for up to 22 fields; further tokens are ignored. The message leaves only after the
// loop, so a single bad index refuses the whole request.
bool Octl_read(Console_reader& r) {
  const Octl_cmd k = Octl_kind();
  // Moves token_pos onto the address, where Reader_rest starts inside Comma_tokens. Without this
  // call the list would begin with the token read before it.
  Reader_next_token(r);
  const std::vector<std::string> t = Comma_tokens(r);
  int32_t addr = 0;
  if (t.size() < 2 || !Parse_decimal_text(t[0], addr)) {
    Console_box("Syntax:  %s  addr  param1  [ param2 .. param%d ]", Command_word, 22);
    return false;
  }
  if (addr < 1 || addr > 99) {
    Console_box("Invalid %s address:  %s", k.kind, t[0].c_str());
    return false;
  }
  // Room for the worst case of 22 indexes at two bytes each.
  uint8_t data[2 * 22];
  int len = 0;
  for (size_t i = 1; i < t.size() && i <= 22; i++) {
    int32_t idx = 0;
    if (!Parse_decimal_text(t[i], idx) || !Field_index_valid(k.node_type, idx)) {
      Console_box("Invalid %s parameter:  %s", k.kind, t[i].c_str());
      return false;
    }
    if (idx < 254) {
      data[len++] = uint8_t(idx);
    } else {
      // An index from 254 up takes two bytes, 254 and the remainder: 300 goes out as 254, 46.
      // Smaller indexes are their own byte, so a leading 254 marks the long form.
      data[len++] = 254;
      data[len++] = uint8_t(idx - 254);
    }
  }
  const uint16_t src = uint16_t(this_unit_addr << 8 | DBIF), dst = uint16_t(this_74_addr << 8 | addr);
  // The answer is announced before the request is sent, so that it cannot come in unexpected.
  Dbif_expect_field_answer(k.node_type == 4 ? FC_NODE_16X : FC_NODE_RT, dst);
  if (k.node_type == 4) Send_octl_long(dst, data, uint8_t(len), src, 1);
  else
    Send_task_msg_c20(dst, data, uint8_t(len), src, 1, FC_NODE_RT);
  return true;
}

// Converts a typed value to the form the field is stored in and sends it to one node. The '=' must
// be a token of its own, as in "5 12 = 40". Text and record fields may use more of the line than
// the one value token.
bool Octl_write(Console_reader& r) {
  const Octl_cmd k = Octl_kind();
  const std::string rest = Reader_rest(r);
  Reader_next_token(r);
  const std::vector<std::string> t = Comma_tokens(r);
  if (t.size() < 4 || t[2] != "=") {
    Console_box("Syntax:  %s  address  param_num  =  value\n", Command_word);
    return false;
  }
  int32_t addr = 0, idx = 0;
  if (!Parse_decimal_text(t[0], addr) || addr < 1 || addr > 99) {
    Console_box("Invalid %s address:  %s", k.kind, t[0].c_str());
    return false;
  }
  if (!Parse_decimal_text(t[1], idx) || !Field_index_valid(k.node_type, idx) || Octl_field_size(k.node_type, idx) <= 0) {
    Console_box("Invalid %s parameter:  %s", k.kind, t[1].c_str());
    return false;
  }
  const int size = Octl_field_size(k.node_type, idx);
  // Without a field table the storage type is unknown, and -1 avoids reading through a null
  // pointer.
  const int storage = Octl_node_descs[k.node_type].fields ? Octl_node_descs[k.node_type].fields[idx].storage_type : -1;
  // The zero fill matters: it terminates a text value, which is copied without its final zero, and
  // pads short character fields of a record.
  uint8_t value[64] = {};
  int kind = storage;
  if (storage == OCTL_ST_LONG) {
    int32_t v;
    if (!Parse_decimal_text(t[3], v)) {
      Console_box("Invalid value:  %s", t[3].c_str());
      return false;
    }
    std::memcpy(value, &v, 4);
  } else if (storage == OCTL_ST_TEXT) {
    // The rest of the line from the value token, cut at the first line end or tab.
    const size_t at = rest.find(t[3]);
    std::string text = at == std::string::npos ? t[3] : rest.substr(at);
    text = text.substr(0, text.find_first_of("\r\n\t"));
    // The length must stay below the field size to leave room for the final zero: a field of 10
    // bytes takes 9 characters.
    if (int(text.size()) >= size || text.size() >= sizeof value) {
      Console_box("Invalid value:  %s", t[3].c_str());
      return false;
    }
    std::memcpy(value, text.c_str(), text.size());
  } else if (storage == OCTL_ST_RECORD) {
    const Arr_desc* d = Db_arr_fields(Octl_field_param(k.node_type, idx));
    // The loop below writes at offsets taken from the descriptor, so the record has to fit the 64
    // bytes of value.
    if (!d || size > int(sizeof value)) {
      Console_box("Invalid value:  %s (cannot interpret array)", t[3].c_str());
      return false;
    }
    for (int f = 0; f < d->nflds; f++) {
      const Arr_fld& fld = d->flds[f];
      // Field f takes token 3 + f, so the values stand in the descriptor's order. A missing token
      // becomes an empty string: the number parsers refuse it, while a character field (bkind 5)
      // accepts it and stays zero.
      const std::string tok = size_t(3 + f) < t.size() ? t[3 + f] : std::string();
      if (fld.bkind == 2) {
        double v;
        if (!Parse_real_text(tok, v)) return Console_box("Invalid value:  %s", tok.c_str()), false;
        Put_arr_fld_fval(float(v), value, &fld);
      } else if (fld.bkind == 5) {
        const size_t n = std::min<size_t>(tok.size(), fld.len);
        if (fld.offset + n <= sizeof value) std::memcpy(value + fld.offset, tok.c_str(), n);
      } else {
        int32_t v;
        if (!Parse_decimal_text(tok, v)) return Console_box("Invalid value:  %s", tok.c_str()), false;
        Put_arr_fld_val(v, value, &fld);
      }
    }
  } else {
    double v;
    if (!Parse_real_text(t[3], v)) {
      Console_box("Invalid value:  %s", t[3].c_str());
      return false;
    }
    const float fv = float(v);
    std::memcpy(value, &fv, 4);
    // value now holds a float whatever the field's own storage type is, and Append_octl must be
    // told so to read it correctly.
    kind = OCTL_VK_FLOAT;
  }
  uint8_t payload[OCTL_MAX_PAYLOAD] = {};
  const int len = Append_octl(kind, payload, 0, k.node_type, idx, value);
  // No payload means nothing is sent; this failure returns without a box.
  if (len <= 0) return false;
  // The low byte carries the node address, 1 to 99, where other messages have a task: controller 2
  // and node 15 give 0x020F.
  const uint16_t src = uint16_t(this_unit_addr << 8 | DBIF), dst = uint16_t(this_74_addr << 8 | addr);
  if (k.node_type == 4) Send_octl(dst, payload, uint8_t(len), src, 0);
  else
    Send_task_msg(dst, payload, uint8_t(len), src, FC_NODE_RT, 0, 0);
  return true;
}
}  // namespace

bool Cmd_read16x(Console_reader& r) { return Octl_read(r); }
bool Cmd_readrtc(Console_reader& r) { return Octl_read(r); }
bool Cmd_write16x(Console_reader& r) { return Octl_write(r); }
bool Cmd_writertc(Console_reader& r) { return Octl_write(r); }

// Starts a file operation by a message from this unit's DBIF task to itself. The operation travels
// as the step number in the first data byte, and kOps pairs each command word with its step and
// answer setting.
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
  // RENAME (step 21) alone reads a second name. DIR (step 13) alone may go without a first one,
  // and then sends an empty string.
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
  // The other commands wait for a buffer; this one gives up if it gets none. It comes after all
  // the checks, so a refused command never holds a buffer.
  if (!Get_buffer(0, &m)) {
    Debug_printf("ERROR unable to get buffer\n");
    return false;
  }
  // Four leading bytes, the step and three zeros, then up to two names of 260 characters with
  // their final zeros: 4 + 2 * 261 = 526 bytes.
  uint8_t data[4 + 2 * (FILE_PATH_LIMIT + 1)] = {uint8_t(found->step), 0, 0, 0};
  int len = 4;
  std::memcpy(data + len, name.c_str(), name.size() + 1);
  len += int(name.size()) + 1;
  if (found->step == 21) {
    std::memcpy(data + len, name2.c_str(), name2.size() + 1);
    len += int(name2.size()) + 1;
  }
  const uint16_t self = uint16_t(this_unit_addr << 8 | DBIF);
  Remote_send(m, FC_FILE_COMMAND_REPLY, self, self, found->answer, data, len);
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
  // A number below 10 is the unit to ask and is taken off the line; otherwise this_74_addr is
  // asked. Parameter numbers start at 1000, so 12 stays in the list and is refused there.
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
  Remote_send(Wait_for_buffer(0), FC_LOCAL_REQUEST, uint16_t(this_unit_addr << 8 | DBIF), uint16_t(node << 8 | DBIF), 2,
       bytes.data(), int(bytes.size()));
  return true;
}

bool Cmd_run74(Console_reader& r) {
  const std::string t = Reader_next_token(r);
  // Reader_rest starts at the token just read, so text holds the remote command with its
  // arguments, spaced and quoted as typed.
  std::string text = t.empty() ? std::string() : Reader_rest(r);
  // The final zero is sent too, so the text itself may have at most MSG_DATA_SIZE - 1 characters.
  if (text.size() + 1 > MSG_DATA_SIZE) {
    Console_box("Error:  RUN74 command + args exceeds max of %d chars", MSG_DATA_SIZE);
    return false;
  }
  if (text.empty() || Upper(t) == "HELP") {
    Debug_printf("%s", kRun74Help);
    return true;
  }
  Remote_send(Wait_for_buffer(0), FC_REMOTE_COMMAND, uint16_t(this_unit_addr << 8 | DBIF),
              uint16_t(this_74_addr << 8 | OFFL), 2, text.c_str(), int(text.size()) + 1);
  return true;
}

bool Cmd_reset74(Console_reader& r) {
  const std::string t = Reader_next_token(r);
  // Only the first character of the argument counts; without an argument a zero byte is passed.
  Request_hardware_reset(t.empty() ? '\0' : t[0], 12);
  return true;
}

// Sends a request without data to the DBIF task of this unit, or of the controller when 740 is
// given. Anything else on the line is a syntax error.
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
  Remote_send(Wait_for_buffer(0), FC_LOAD_PARAMS, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(node << 8 | DBIF), 0,
              nullptr, 0);
  return true;
}

bool Cmd_saveparams(Console_reader& r) {
  std::string t = Reader_next_token(r);
  int node = this_unit_addr;
  // 740 lies below the lowest parameter number, so it cannot be meant as one. The comparison is by
  // text: 0740 stays in the list and is refused.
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
  Remote_send(Wait_for_buffer(0), FC_SAVE_PARAMS, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(node << 8 | DBIF), 0,
       bytes.data(), int(bytes.size()));
  return true;
}
