// Session commands that read and write parameters element by element (the GET and PUT families),
// find and check board points, look up definition indexes, set the console's dimension indexes
// and the monitor levels.
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

// One index per dimension kind, changed by the DIMLIST command and read by GET and PUT lines that
// name DIMLIST. Its address is handed to the parameter engine as a selector, so its size must
// match Dimlist.
int32_t Console_dimlist[230];
static_assert(sizeof(Dimlist) == sizeof Console_dimlist, "one index per dimension kind");

namespace {
// The position of a letter is its form number: B 0, W 1, F 2, T 3, I 4, S 5, A 6. The decoders
// also add it to an operation code, so the order must follow the operation codes and the form
// cases in Cmd_put_family.
constexpr const char* FORM_LETTERS = "BWFTISA";
constexpr int SELECTORS_MAX = 255;  // selector words after the parameter number
constexpr int SELECTORS_MIN = 13;   // the list is completed with zeros to this many words

// Element indexes start at 1. Filling the list at program start makes DIMLIST usable before an
// index has been set.
struct Console_dimlist_init {
  Console_dimlist_init() {
    for (int32_t& v : Console_dimlist) v = 1;
  }
} dimlist_init;

// Board-point kind record by name (any case); in-use records only. -1 when none.
int Bp_kind_by_name(const std::string& name) {
  for (int k = 0; k < NUM_BP_KINDS; ++k) {
    const char* n = Bp_kind[k].name;
    // Comparing the lengths first keeps the character loop inside both names, and an empty name
    // can match no record.
    if (!n || !*n || name.size() != std::strlen(n)) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::toupper((unsigned char)name[i]) == std::toupper((unsigned char)n[i]);
    if (same) return k;
  }
  return -1;
}

// Decoded command word: operation, value form, family.
struct Word_op {
  // `form` is the position in FORM_LETTERS. `single` marks the words ending in VAL and PUTDEFAULT,
  // which work on one element whatever count the address gives.
  int op;
  int form;
  bool single;
};

// GETVAL and GETFVAL are compared whole first, because the letter test further down would take
// GETFVAL for GETF.
bool Decode_get(const char* w, Word_op& d) {
  if (!std::strcmp(w, "GETVAL")) return d = {OP_Db_getval, 4, true}, true;
  if (!std::strcmp(w, "GETFVAL")) return d = {OP_Db_getfval, 2, true}, true;
  if (!std::strncmp(w, "GET", 3)) {
    char c = w[3];
    // The bare GET means the integer form. It must be caught here: strchr finds the closing zero
    // of the letter string too and would give form 7.
    if (!c) return d = {OP_Db_geti, 4, false}, true;
    const char* p = std::strchr(FORM_LETTERS, c);
    if (!p) return false;
    int f = (int)(p - FORM_LETTERS);
    // Relies on the operation codes following each other in letter order: GETW is OP_Db_getb + 1
    // with form 1.
    return d = {OP_Db_getb + f, f, false}, true;
  }
  // What remains is taken as AGET or CGET, with the form letter at index 4. A word that does not
  // begin with A counts as the C kind, so the command table must send no other words here.
  bool a = w[0] == 'A';
  char c = w[4];
  int base_b = a ? OP_Db_agetb : OP_Db_cgetb;  // b, f, i in this order
  if (!c || c == 'I') return d = {base_b + 2, 4, false}, true;
  if (c == 'B') return d = {base_b, 0, false}, true;
  if (c == 'F') return d = {base_b + 1, 2, false}, true;
  return false;
}

bool Decode_put(const char* w, Word_op& d) {
  struct Exact {
    const char* word;
    int op, form;
  };
  // These words are compared whole before the prefixes are tried; otherwise PUTFVAL would pass as
  // PUTF, and GLPUTFVAL as GLPUTF.
  static constexpr Exact exact[] = {
      {"PUTVAL", OP_Db_putval, 4},     {"PUTFVAL", OP_Db_putfval, 2},
      {"FORCEVAL", OP_Db_forceval, 4}, {"PUTDEFAULT", OP_Db_putdefault, 4},
      {"GLPUTVAL", OP_Gl_putval, 4},   {"GLPUTFVAL", OP_Gl_putfval, 2},
      {"74PUTVAL", OP_Db74_putval, 4}, {"74PUTFVAL", OP_Db74_putfval, 2},
  };
  for (const Exact& e : exact)
    if (!std::strcmp(w, e.word)) return d = {e.op, e.form, true}, true;
  // `first` is the byte operation of the family and `plen` the index of the form letter. GLPUTW
  // gives OP_Gl_putb, letter W at index 5, and so operation OP_Gl_putb + 1 with form 1. A word
  // with neither prefix is read as a plain PUT.
  int first, plen;
  if (!std::strncmp(w, "GLPUT", 5))
    first = OP_Gl_putb, plen = 5;
  else if (!std::strncmp(w, "74PUT", 5))
    first = OP_Db74_putb, plen = 5;
  else
    first = OP_Db_putb, plen = 3;
  char c = w[plen];
  // Without a letter the form is integer, the same operation as with I.
  if (!c) return d = {first + 4, 4, false}, true;
  const char* p = std::strchr(FORM_LETTERS, c);
  if (!p) return false;
  int f = (int)(p - FORM_LETTERS);
  return d = {first + f, f, false}, true;
}

// The parameter number and the element selector words of a GET or PUT line.
struct Call_address {
  int pnum = 0;
  std::vector<Db_word> words;  // selector words, completed to SELECTORS_MIN with zeros
  int bplist_count = -1;       // the count given after BPLIST or BPILIST
  size_t equals_pos = std::string::npos;  // PUT: position of the '=' token in the line
};

// Reads the parameter number and selectors. put: a token that begins with '=' ends them and
// DIMLIST does not end the list. Returns false on a syntax error.
bool Read_address(Console_reader& r, bool put, Call_address& a) {
  std::string t = Reader_next_token(r);
  std::string u = Upper(t);
  int32_t v;
  // The four names stand for the generic numbers 0 to 3; Counting_pidx turns such a number into a
  // real parameter with the help of the first selector.
  if (u == "BP_NUM") a.pnum = 0;
  else if (u == "BP_TAG") a.pnum = 1;
  else if (u == "BP_VAL") a.pnum = 2;
  else if (u == "BP_NAME") a.pnum = 3;
  else if (Parse_decimal_text(t, v)) a.pnum = v;
  else return false;
  auto numeric = [&](int32_t& out) { return Parse_decimal_text(Reader_next_token(r), out); };
  for (;;) {
    t = Reader_next_token(r);
    if (t.empty()) break;
    if (put && t[0] == '=') {
      // Without an '=' this stays npos, which Cmd_put_family refuses for every word but
      // PUTDEFAULT.
      a.equals_pos = r.token_pos;
      break;
    }
    if ((int)a.words.size() >= SELECTORS_MAX) return false;
    // The point lists, BPINDEX and the names of point kinds count only as the first selector.
    // Further along the line they are syntax errors.
    bool first = a.words.empty();
    u = Upper(t);
    if (Parse_decimal_text(t, v)) {
      a.words.push_back(v);
    } else if (u == "ALL") {
      a.words.push_back(ALL);
    } else if (u == "RANGE") {
      int32_t lo, hi;
      if (!numeric(lo) || !numeric(hi)) return false;
      // One RANGE takes three words: RANGE 2 5 is stored as the marker, 2 and 5.
      a.words.insert(a.words.end(), {RANGE, lo, hi});
    } else if (u == "DIMLIST") {
      a.words.push_back(DIMLIST);
      // The word holds the address of the list and not a copy of its indexes, so Db_word must be
      // wide enough for a pointer.
      a.words.push_back((Db_word)Console_dimlist);
      // For a GET the dimension list completes the address. For a PUT reading must go on, since
      // the '=' still has to be found.
      if (!put) break;
    } else if (u == "DIMLIST_OVERRIDE") {
      int32_t logical;
      if (!numeric(logical)) return false;
      a.words.insert(a.words.end(), {LDIMLIST, (Db_word)Console_dimlist, logical});
      if (!put) break;
    } else if (first && (u == "BPLIST" || u == "BPILIST")) {
      int32_t n;
      // The marker and the count take two words themselves, so at most 253 points keep the list
      // within 255.
      if (!numeric(n) || n < 0 || n > SELECTORS_MAX - 2) return false;
      a.words.insert(a.words.end(), {BPILIST, n});
      // Element_count returns this number directly and does not parse the address again.
      a.bplist_count = n;
      for (int32_t i = 0; i < n; ++i) {
        if (!numeric(v)) return false;
        a.words.push_back(v);
      }
    } else if (first && u == "BPINDEX") {
      // The next word must be ALL, RANGE with two numbers, or a single index; a missing word falls
      // through to the syntax error.
      a.words.push_back(BPINDEX);
      std::string b = Upper(Reader_next_token(r));
      if (b == "ALL") {
        a.words.push_back(ALL);
      } else if (b == "RANGE") {
        int32_t lo, hi;
        if (!numeric(lo) || !numeric(hi)) return false;
        a.words.insert(a.words.end(), {RANGE, lo, hi});
      } else if (Parse_decimal_text(b, v)) {
        a.words.push_back(v);
      } else {
        return false;
      }
    } else if (first && Bp_kind_by_name(t) >= 0) {
      // The name is replaced by the number of its record, so typing the name or that number gives
      // the same selector.
      a.words.push_back(Bp_kind_by_name(t));
    } else {
      return false;
    }
  }
  while (a.words.size() < (size_t)SELECTORS_MIN) a.words.push_back(0);
  return true;
}

// The definition whose dimensions and element size count for the call.
int Counting_pidx(const Call_address& a) {
  // Reading words[0] below is valid even when no selector was typed, because Read_address fills
  // the list up to 13 words. The result is -1 for an unknown parameter, and callers must test for
  // it.
  int pnum = a.pnum;
  if (pnum >= 0 && pnum <= 4) pnum = Db_resolve_generic(pnum, (int32_t)a.words[0]);
  int pidx = pnum > 4 ? Db_pidx(pnum) : -1;
  // For such a parameter the first selector is itself looked up as a parameter number. If it is
  // known, its definition supplies the element size and limits; otherwise the first definition
  // stays.
  if (pidx >= 0 && Parm_defs[pidx].bp_role == BPR_ARRAY) {
    int via = Db_pidx((int)a.words[0]);
    if (via >= 0) pidx = via;
  }
  return pidx;
}

// Number of elements the address names (the engine's own count; 1 when it cannot tell).
int32_t Element_count(const Call_address& a) {
  if (a.bplist_count >= 0) return a.bplist_count;
  // The address is parsed from a scratch copy, which leaves the typed selectors in `a` as they are
  // for the real call.
  Db_word work[DB_WORK_WORDS] = {};
  for (size_t i = 0; i < a.words.size() && i < (size_t)DB_WORK_WORDS; ++i) work[i] = a.words[i];
  Db_argsrc src;
  Db_argsrc_init(&src, nullptr, work);
  Db_addr addr;
  if (Db_addr_parse(&addr, a.pnum, &src) == AOK && addr.count > 0) return addr.count;
  return 1;
}

// `work` must have room for DB_WORK_WORDS entries. Unused entries become zero, and selectors
// beyond that size are left out.
void Fill_work(const Call_address& a, Db_word* work) {
  std::memset(work, 0, sizeof(Db_word) * DB_WORK_WORDS);
  for (size_t i = 0; i < a.words.size() && i < (size_t)DB_WORK_WORDS; ++i) work[i] = a.words[i];
}

constexpr const char* GET_SYNTAX =
    "Syntax:  [A|C]GET[B|W|F|T|I|S|A]  param_num  dimension_info..         or   GET[F]VAL"
    "           param_num  dimension_info..\n";
constexpr const char* PUT_SYNTAX =
    "Syntax:     [GL|74]PUT[B|W|F|T|I|S|A]  param_num  dimen_info.. = value(s)\n"
    "         or [GL|74]PUT[F]VAL           param_num  dimen_info.. = value\n"
    "         or         FORCEVAL           param_num  dimen_info.. = value\n"
    "         or        PUTDEFAULT          param_num  dimen_info..";
}  // namespace

// Decodes the word, reads the address, fetches into the work buffer and lets Db_trace_call print
// the outcome. A read the engine refuses still returns true, with its status in the trace; false
// means a syntax error.
bool Cmd_get_family(Console_reader& r) {
  Word_op d;
  if (!Decode_get(Command_word, d)) {
    Console_box("%s", GET_SYNTAX);
    return false;
  }
  Call_address a;
  if (!Read_address(r, false, a)) {
    Console_box("Syntax:  %s  param_num  dimension_info..", Command_word);
    return false;
  }
  Db_word work[DB_WORK_WORDS];
  Fill_work(a, work);
  // Clears what an earlier command left in the buffer, so it cannot appear in the trace as fetched
  // data.
  std::memset(Console_work_buffer, 0, 4096);
  int result = Db_get_core(d.op, d.form, Console_work_buffer, a.pnum, nullptr, work);
  char suffix[32] = "";
  // For the AGET and CGET words the call returns the point index, which goes into the suffix, and
  // the status is taken from Db_last_status. The range test needs the operation codes from agetb
  // to cgeti to be one unbroken run.
  bool bp_op = d.op >= OP_Db_agetb && d.op <= OP_Db_cgeti;
  if (bp_op) {
    std::snprintf(suffix, sizeof suffix, " (bpidx = %d)", result);
    result = Db_last_status;
  } else if (d.op == OP_Db_getval || d.op == OP_Db_getfval) {
    result = Db_last_status;
  }
  // Filled again so that the trace shows the selectors as they were typed, whatever the call left
  // in the array.
  Fill_work(a, work);
  Db_trace_call(1, d.form, Counting_pidx(a), result, d.op, Console_work_buffer, a.pnum, work,
                suffix);
  return true;
}

// Tells whether a PUT line addresses a secret parameter. It works on copies of the reader, so the
// caller's position in the line does not move and the command can still read it from the same
// place.
bool Put_names_secret(const Console_reader& r) {
  Console_reader probe = r;
  Call_address a;
  if (Read_address(probe, true, a)) return Db_parm_is_secret(Counting_pidx(a));
  // An address the command will refuse still must not show a secret typed after it.
  probe = r;
  int32_t pnum;
  // Numbers 0 to 4 are generic and name no parameter without a first selector, so only larger ones
  // can be looked up here.
  return Parse_decimal_text(Reader_next_token(probe), pnum) && pnum > 4 &&
         Db_parm_is_secret(Db_pidx(pnum));
}

// Every value is checked and converted into the work buffer before the single Write_value call, so
// a bad value anywhere in the line leaves the parameter unchanged. As with GET, a refused write
// still returns true and shows in the trace.
bool Cmd_put_family(Console_reader& r) {
  Word_op d;
  if (!Decode_put(Command_word, d)) {
    Console_box("%s", PUT_SYNTAX);
    return false;
  }
  bool is_default = d.op == OP_Db_putdefault;
  Call_address a;
  // PUTDEFAULT takes no value, so its address is read like that of a GET and an '=' is a syntax
  // error.
  bool ok = Read_address(r, !is_default, a);
  if (ok && !is_default && a.equals_pos == std::string::npos) ok = false;
  if (!ok) {
    if (is_default)
      Console_box("Syntax:  %s  param_num  dimension_info..", Command_word);
    else
      Console_box("Syntax:  %s  param_num  dimension_info.. = value%s", Command_word,
                  d.single ? "" : "(s)");
    return false;
  }
  int pidx = Counting_pidx(a);
  int32_t count = d.single ? 1 : Element_count(a);
  // For an unknown parameter the size falls back to 1, and the limit check further down is
  // skipped.
  int elem_size = pidx >= 0 ? Parm_defs[pidx].elem_size : 1;
  // In form 6 each value is one byte of an element: 4 elements of 20 bytes make 80 values, with a
  // width of 1 set below.
  if (d.form == 6 && !d.single) count *= elem_size;
  const char* warning = nullptr;
  int lost = 0;
  int cut = 0;               // strings cut to the element's length
  bool outside = false;      // a value lies outside the parameter's limits
  Db_word work[DB_WORK_WORDS];
  Fill_work(a, work);
  // The write goes through the write path: the session console is this machine's own (origin 2,
  // local); it needs no level of its own and its writes make no audit record.
  Write_req w;
  w.elem = Write_elem_words(a.pnum, work);
  w.form = d.form;
  // Only the address is stored here; the branches below must fill the buffer before they call
  // Write_value.
  w.value = Console_work_buffer;
  w.op = d.op;
  w.by = Audit_by{0, 0, ORIGIN_LOCAL};
  w.record = RECORD_NONE;
  int result;
  if (is_default) {
    // Write_value reports through `form` which form the default has, and the trace then prints it
    // in that form. `form` lives only in this block, so `w` must not be written again after it.
    int form = d.form;
    w.form_used = &form;
    result = Write_value(w);
    d.form = form;
  } else {
    // The raw text after the '=' is used and not the tokens, which keeps the blanks inside
    // strings.
    std::string rest = r.line.substr(a.equals_pos + 1);
    int width = d.form == 5 ? elem_size : (d.form == 6 ? 1 : Db_form_width(d.form));
    if (width <= 0) width = 1;
    // The product is computed in 64 bits so that a large count cannot wrap around and pass the
    // test. Nothing has been put into the buffer yet.
    if ((int64_t)count * width > CONSOLE_WORK_SIZE) {
      Console_box("Too many elements to write: %d", (int)count);
      return false;
    }
    uint8_t* out = Console_work_buffer;
    if (d.form == 5) {
      // Strings separated by the two characters backslash and zero; one blank after '=' skipped.
      if (!rest.empty() && std::strchr(CONSOLE_SEPARATORS, rest[0])) rest.erase(0, 1);
      if (rest.empty()) {
        Console_box("No string(s) specified:  nothing written.");
        return false;
      }
      size_t p = 0;
      std::string last;
      for (int32_t e = 0; e < count; ++e) {
        // When the strings run out, the last one is repeated: AB\0CD for four elements stores AB,
        // CD, CD, CD. The test for e == 0 makes sure `last` is set before it is used.
        if (e == 0 || p < rest.size()) {  // a further string is there
          size_t sep = rest.find("\\0", p);
          size_t end = sep == std::string::npos ? rest.size() : sep;
          last = rest.substr(p, end - p);
          // One byte of each element is kept for the closing zero, so an element of 8 bytes takes
          // 7 characters.
          if (last.size() > (size_t)(width - 1)) {
            last.resize((size_t)(width - 1));
            ++cut;
          }
          // Steps over the two separator characters and then over one blank, so AB\0 CD gives the
          // same strings as AB\0CD.
          p = sep == std::string::npos ? rest.size() : sep + 2;
          if (sep != std::string::npos && p < rest.size() && rest[p] == ' ') ++p;
        }
        // Clearing the whole element first supplies the closing zero and wipes older bytes behind
        // a shorter string.
        std::memset(out + (size_t)e * width, 0, (size_t)width);
        std::memcpy(out + (size_t)e * width, last.data(), last.size());
      }
      if (p < rest.size()) warning = "Input list too long:  extra string(s) ignored.";
    } else {
      for (char& c : rest)
        if (c == ',') c = ' ';
      // With its commas turned into blanks the list goes through the ordinary tokenizer, so 1,2,3
      // and 1 2 3 are the same.
      Console_reader values;
      Reader_init_text(values, rest.c_str());
      Reader_read_line(values);
      std::vector<std::string> tokens;
      for (std::string t = Reader_next_token(values); !t.empty(); t = Reader_next_token(values))
        tokens.push_back(t);
      if (tokens.empty()) {
        Console_box("No numeric input(s) specified:  nothing written.");
        return false;
      }
      std::vector<double> reals;
      std::vector<int32_t> ints;
      for (const std::string& t : tokens) {
        // Only one of the two is set, `f` for form 2 and `i` for the others; the code below must
        // pick by the same test.
        double f;
        int32_t i;
        if (d.form == 2 ? !Parse_real_text(t, f) : !Parse_decimal_text(t, i)) {
          Console_box("Invalid %s value:  %s (nothing written).", d.form == 2 ? "float" : "integer",
                      t.c_str());
          return false;
        }
        if (d.form == 2) reals.push_back(f);
        else ints.push_back(i);
        // Form 6 is left out because its values are single bytes of an element. A value outside
        // the limits is only noted: the write is still tried, and the limits are printed if it
        // comes back with VAL.
        if (pidx >= 0 && d.form != 6) {
          // The limits are stored like the values: tenths for the float class.
          const Parm_def& def = Parm_defs[pidx];
          const double v = d.form == 2 ? f : double(i);
          // A float maximum stored as 1000 means 100.0, so 100.1 becomes 1001 and counts as
          // outside. The small margin absorbs rounding in the multiplication.
          const double scale = def.base_kind == BK_FLOAT ? 10.0 : 1.0;
          if (v * scale < double(def.min) - 1e-6 || v * scale > double(def.max) + 1e-6) outside = true;
        }
      }
      size_t n = tokens.size();
      for (int32_t e = 0; e < count; ++e) {
        // The last value is repeated for the remaining elements: = 1 2 written to four elements
        // stores 1, 2, 2, 2.
        size_t k = (size_t)e < n ? (size_t)e : n - 1;
        uint8_t* dst = out + (size_t)e * width;
        switch (d.form) {
          case 2: {
            float f = (float)reals[k];
            std::memcpy(dst, &f, 4);
            break;
          }
          case 4: std::memcpy(dst, &ints[k], 4); break;
          case 1: {
            uint16_t w = (uint16_t)ints[k];
            std::memcpy(dst, &w, 2);
            // Converting back shows whether the value fitted: 70000 is stored as 4464 and counted.
            // A negative number is counted too, since this form is unsigned.
            if ((int32_t)w != ints[k]) ++lost;
            break;
          }
          case 3: {
            int16_t w = (int16_t)ints[k];
            std::memcpy(dst, &w, 2);
            // The signed form holds -32768 to 32767; 40000 would be stored as -25536 and counted.
            if ((int32_t)w != ints[k]) ++lost;
            break;
          }
          default: {
            // Serves forms 0 and 6. A value outside 0 to 255 is cut to its low byte, 300 to 44,
            // and counted.
            uint8_t b = (uint8_t)ints[k];
            *dst = b;
            if ((int32_t)b != ints[k]) ++lost;
            break;
          }
        }
      }
      if (n > (size_t)count) warning = "Input list too long:  extra value(s) ignored.";
    }
    result = Write_value(w);
  }
  Fill_work(a, work);
  Db_trace_call(1, d.form, pidx, result, d.op, Console_work_buffer, a.pnum, work, "");
  // VAL may have other causes, so the limits are printed only if one of the typed values was
  // really outside them.
  if (result == VAL && outside) {
    const Parm_def& def = Parm_defs[pidx];
    if (def.base_kind == BK_FLOAT)
      Session_printf("Out of range %.1f..%.1f\n", def.min / 10.0, def.max / 10.0);
    else
      Session_printf("Out of range %d..%d\n", int(def.min), int(def.max));
  }
  // These notes describe what was stored, so they appear only after a successful write.
  if (result == AOK) {
    if (warning) Console_box("%s", warning);
    if (lost) Console_box("%d value(s) lost precision due to data-type conversion.", lost);
    if (cut) Console_box("%d text(s) cut to %d character(s), the length of the element.", cut, elem_size - 1);
  }
  return true;
}

bool Cmd_getbp(Console_reader& r) {
  constexpr const char* syntax =
      "Syntax:  GETBP  node_type  [search_tag_fmt]  [0_to_10_numeric_args..]";
  // A missing type gives an empty name, which matches no kind; the -1 is refused below together
  // with the other syntax errors.
  int kind = Bp_kind_by_name(Upper(Reader_next_token(r)));
  std::string format = Reader_next_token(r);
  std::string rest = r.scan < r.line.size() ? r.line.substr(r.scan) : std::string();
  for (char& c : rest)
    if (c == ',') c = ' ';
  Console_reader nums;
  Reader_init_text(nums, rest.c_str());
  Reader_read_line(nums);
  int32_t args[10] = {};
  int n = 0;
  bool ok = kind >= 0 && kind <= 16;
  for (std::string t = Reader_next_token(nums); ok && !t.empty(); t = Reader_next_token(nums)) {
    // The count is tested before args[n] is written, so an eleventh number is refused and does not
    // run past the array.
    if (n >= 10 || !Parse_decimal_text(t, args[n])) ok = false;
    ++n;
  }
  // The format comes from the command line: only integer conversions, at most ten.
  if (ok && !Format_is_safe(format.c_str(), 'd', 10)) ok = false;
  if (!ok) {
    Console_box("%s", syntax);
    return true;
  }
  char tag[101];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // All ten arguments are passed, and those not typed are 0, so a format with more conversions
  // than numbers still has defined input. TAG%03d with 7 gives TAG007; a longer result is cut to
  // 100 characters.
  std::snprintf(tag, sizeof tag, format.c_str(), args[0], args[1], args[2], args[3], args[4],
                args[5], args[6], args[7], args[8], args[9]);
#pragma GCC diagnostic pop
  std::memset(Console_work_buffer, 0, 512);
  // The finished tag goes in through "%s", so a percent sign left in it is not read as a format
  // again.
  int result = Db_getbp(Console_work_buffer, kind, "%s", tag);
  // Relies on the tag parameters being numbered one after the other in the order of the kinds.
  int pnum = dbsy_digi_oi_bdpt_tag + kind;
  Db_word work[DB_WORK_WORDS] = {};
  char suffix[128];
  std::snprintf(suffix, sizeof suffix, " tag \"%s\": %d point(s)", tag, (int)Console_work_buffer[0]);
  Db_trace_call(1, 0, Db_pidx(pnum), result, OP_Db_getbp, Console_work_buffer, pnum, work, suffix);
  return true;
}

bool Cmd_checkbp(Console_reader& r) {
  int32_t pnum;
  if (!Parse_decimal_text(Reader_next_token(r), pnum)) {
    Console_box("Syntax:  CHECKBP  param_num  dimension_info..");
    return false;
  }
  int32_t d[3] = {0, 0, 0};
  // A missing or unreadable index becomes 0, so CHECKBP can be given the parameter number alone.
  for (int i = 0; i < 3; ++i)
    if (!Parse_decimal_text(Reader_next_token(r), d[i])) d[i] = 0;
  // The lambda takes as many index words as Db_call_at passes and hands them on unchanged.
  int result = Db_call_at(pnum, d[0], d[1], d[2], [&](auto... w) { return Db_checkbp(pnum, w...); });
  // Only the low byte is shown, so a result of -1 prints as 255.
  Session_printf("Db_checkbp(%d, %d, %d, %d) = %d\n", (int)pnum, (int)d[0], (int)d[1], (int)d[2],
                 result & 0xFF);
  return true;
}

bool Cmd_pidx(Console_reader& r) {
  int32_t pnum = 0;
  Parse_decimal_text(Reader_next_token(r), pnum);
  Session_printf("Db_pidx(%d) = %d\n", (int)pnum, Db_pidx(pnum));
  return true;
}

bool Cmd_dimlist(Console_reader& r) {
  std::string first = Upper(Reader_next_token(r));
  if (first == "PRINT") {
    std::string name = Upper(Reader_next_token(r));
    bool matched = false;
    for (int k = 0; k < NUM_DIM_KINDS; ++k) {
      // Without a name every kind is printed; with one, the loop ends at its match, and no match
      // at all leads to the syntax box.
      if (!name.empty() && name != Dim_kind[k].name) continue;
      Session_printf("%*s = %d\n", 5, Dim_kind[k].name, (int)Console_dimlist[k]);
      matched = true;
      if (!name.empty()) break;
    }
    if (!name.empty() && !matched) {
      Console_box("Syntax:  DIMLIST  PRINT  [dimension_name]");
      return false;
    }
    return true;
  }
  int32_t index = 0;
  bool index_ok = Parse_decimal_text(Reader_next_token(r), index);
  for (int k = 0; k < NUM_DIM_KINDS && index_ok; ++k) {
    // The typed name is in capitals by now and is compared exactly, so only a table name stored in
    // capitals can match.
    if (first != Dim_kind[k].name) continue;
    // Indexes count from 1 up to the size of the dimension. An index outside leaves the old one in
    // place and shows the syntax.
    if (index < 1 || index > Dim_kind[k].size) break;
    Console_dimlist[k] = index;
    return true;
  }
  Console_box(
      "Syntax:  DIMLIST  dimension_name  new_dimension_index\n"
      "         or   DIMLIST  PRINT  [dimension_name]");
  return false;
}

bool Cmd_mon(Console_reader& r) {
  int32_t level;
  if (!Parse_decimal_text(Reader_next_token(r), level)) {
    Console_box("Syntax:  MON level [ALL | param_list..]");
    return true;
  }
  std::string t = Reader_next_token(r);
  // Without a parameter list the level applies to the monitor as a whole and is not held to the 0
  // to 255 range tested below.
  if (t.empty()) {
    Set_debug_level(level);
    return true;
  }
  if (level < 0 || level > 255) {
    Console_box("Monitor level for parameters must be in range 0-255.");
    return true;
  }
  for (; !t.empty(); t = Reader_next_token(r)) {
    if (Upper(t) == "ALL") {
      // ALL sets every parameter in one write, so the rest of the line is not read.
      Db_putval(level, syst_param_monitor_level, (int)ALL);
      return true;
    }
    int32_t pnum;
    // Definition indexes start at 0 but elements at 1, hence the + 1: definition 0 has its level
    // in element 1. Words that name no known parameter are passed over.
    if (Parse_decimal_text(t, pnum) && Db_pidx(pnum) >= 0)
      Db_putval(level, syst_param_monitor_level, Db_pidx(pnum) + 1);
  }
  return true;
}

namespace {
// Global put of one value into every element (indexes: none for a parameter without dimensions,
// ALL for each dimension otherwise) or into element `index` of a one-dimensional parameter.
int Console_put_value(int32_t value, int pnum, int index) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return PNUM;
  // Must come before the test of `index`: a parameter without dimensions takes no index word at
  // all.
  if (d->ndims == 0) return Gl_putval(value, pnum);
  if (index > 0) return Gl_putval(value, pnum, index);
  if (d->ndims == 1) return Gl_putval(value, pnum, (int)ALL);
  if (d->ndims == 2) return Gl_putval(value, pnum, (int)ALL, (int)ALL);
  // Reached with three or more dimensions; three ALL words are passed.
  return Gl_putval(value, pnum, (int)ALL, (int)ALL, (int)ALL);
}
}  // namespace

// The six interval parameters have consecutive numbers. Index 0 makes Console_put_value write
// every element of each.
bool Cmd_fastalgo(Console_reader&) {
  // syst_lite_algo_interval .. syst_cond_algo_interval
  for (int pnum = 4921; pnum <= 4926; ++pnum) Console_put_value(1, pnum, 0);
  Session_printf("All control algos set to one second operation!\n");
  return true;
}

bool Cmd_unauth(Console_reader&) {
  Console_put_value(7, 4828, 0);                                        // syst_auth_level, every connection
  const Parm_def* acct = Db_parm_def(4849);                     // syst_auth_acct_level
  // With dimensions, only the element of this connection is written. Without them the index stays
  // 0, and Console_put_value then passes none.
  int element = acct && acct->ndims > 0 ? (int)this_uconn : 0;
  Console_put_value(257, 4849, element);
  // The value is read back, so the phrase appears only if the write took effect.
  if (Db_getval(4849, element ? element : 1) == 257) Show_message_phrase(MPH_User_Authorized);
  return true;
}
