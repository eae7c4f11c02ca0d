// Session commands that list the parameter dictionary: name search, default checks, the memory
// map file and the memory-use tables.
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "flash/FLASH.h"
#include "service/CONSOLE.h"
#include "port/WIN-SESSION.h"

namespace {
// The two usage letters of a definition, from its class and attribute flags.
void Usage_letters(const Parm_def& d, char& a, char& b) {
  // Lowest set bit wins: with bits 1 and 3 both set the letter is 'V', not 'C'. 'K' stays when
  // none of the five low bits is set.
  static constexpr char first[5] = {'R', 'V', 'H', 'C', 'P'};
  a = 'K';
  for (int i = 0; i < 5; ++i)
    if (d.class_flags & (1u << i)) {
      a = first[i];
      break;
    }
  // The class flags are tested before the attribute flags, so a CF_I parameter that also has AF_S
  // shows 'I'. Only the CF_L letter carries a second fact, turning lower case when AF_m is set
  // too.
  if (d.class_flags & CF_L) b = (d.attr_flags & AF_m) ? 'l' : 'L';
  else if (d.class_flags & CF_I) b = 'I';
  else if (d.class_flags & CF_B) b = 'B';
  else if (d.attr_flags & AF_E) b = 'E';
  else if (d.attr_flags & AF_F) b = 'F';
  else if (d.attr_flags & AF_S) b = 'S';
  else if (d.attr_flags & AF_m) b = 'm';
  else b = ' ';
}

const char* Kind_name(const Parm_def& d, int dim, const char* absent) {
  // The bound test comes first because d.dim_kind is meaningful only below ndims. Callers choose
  // the filler: "NONE" on the session, "*" in the map file.
  return dim < d.ndims ? Dim_kind[d.dim_kind[dim]].name : absent;
}

// Size in bytes: bytes per element times the size of each dimension's kind.
int32_t Parm_bytes(const Parm_def& d) {
  int32_t size = d.elem_size;
  // With elem_size 2 and dimensions of size 10 and 3 this gives 2 * 10 * 3 = 60. A parameter
  // without dimensions keeps elem_size.
  for (int i = 0; i < d.ndims; ++i) size *= Dim_kind[d.dim_kind[i]].size;
  return size;
}

void Print_parm_line(int pidx) {
  const Parm_def& d = Parm_defs[pidx];
  char a, b;
  Usage_letters(d, a, b);
  // The text columns give both a width and a precision, so a long name is cut instead of pushing
  // the numbers out of line.
  Session_printf("%d %c%c %-30.30s %-5.5s %-5.5s %-5.5s %11d %11d %11d\n", (int)d.pnum, a, b,
                 Db_parm_name(pidx), Kind_name(d, 0, "NONE"), Kind_name(d, 1, "NONE"),
                 Kind_name(d, 2, "NONE"), (int)d.min, (int)d.max, (int)d.dflt);
}

// Memory-use columns of one table row.
struct Mem_row {
  // Holds a two-letter usage code or a four-letter name prefix with its terminator. It stays empty
  // in the rows per dimension kind and in the total.
  char key[8];
  int32_t parms, dram, simple, managed, flash, kind_size;
};
void Count_into(Mem_row& row, const Parm_def& d) {
  int32_t size = Parm_bytes(d);
  ++row.parms;
  // AF_S parameters count as simple SRAM alone and leave before the DRAM column.
  if (d.attr_flags & AF_S) {
    row.simple += size;
    return;
  }
  // The managed and flash columns are parts of the DRAM figure, not additions to it: 60 bytes with
  // AF_m add 60 to both dram and managed. Summing the columns would count them twice.
  row.dram += size;
  if (d.attr_flags & AF_m) row.managed += size;
  else if (d.attr_flags & AF_F) row.flash += size;
}
// Row of key among the first `used` rows (a new one while fewer than max-1 exist; the last row
// collects the keys beyond).
Mem_row& Dblist_row_of(Mem_row* rows, int& used, int max, const char* key) {
  for (int i = 0; i < used; ++i)
    if (!std::strcmp(rows[i].key, key)) return rows[i];
  if (used < max) {
    Mem_row& r = rows[used++];
    // The tables are static in Cmd_dbmem, so a reused row still holds the figures of the previous
    // run until it is cleared here.
    r = Mem_row{};
    std::snprintf(r.key, sizeof r.key, "%s", key);
    return r;
  }
  // With all max rows taken, an unknown key shares the last one. The figures already there are
  // kept, so the rows still add up to the total.
  Mem_row& r = rows[max - 1];
  std::snprintf(r.key, sizeof r.key, "%s", key);  // printed with the last key counted in it
  return r;
}
}  // namespace

bool Cmd_search(Console_reader& r) {
  std::string s = Reader_next_token(r);
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  bool found = false;
  for (int i = 0; i < NUM_PARMS; ++i) {
    // Only the typed text was lowered, so the comparison is against the name as stored. An empty
    // token is found in every name and lists the whole dictionary.
    if (!std::strstr(Db_parm_name(i), s.c_str())) continue;
    Print_parm_line(i);
    found = true;
  }
  if (!found) Session_printf("Nothing found\n");
  return true;
}

bool Cmd_testparam(Console_reader& r) {
  int32_t lo = 0, hi = 0;
  Parse_decimal_text(Reader_next_token(r), lo);
  Parse_decimal_text(Reader_next_token(r), hi);
  int first = 0, last = NUM_PARMS - 1;
  // Zero leaves that end of the range open, so the defaults set above stand.
  if (lo != 0) {
    first = Db_pidx(lo);
    // A number that is not in the dictionary comes back negative, with its place encoded. For -6
    // the lower bound becomes index 5, the next entry up, while the upper bound below becomes 4,
    // the entry before it.
    if (first < 0) first = -1 - first;
  }
  if (hi != 0) {
    last = Db_pidx(hi);
    if (last < 0) last = -2 - last;
  }
  if (last > NUM_PARMS - 1) last = NUM_PARMS - 1;
  for (int i = first < 0 ? 0 : first; i <= last; ++i) {
    const Parm_def& d = Parm_defs[i];
    if (d.bp_role == BPR_REFS || d.bp_role == BPR_MAP) continue;
    // Both limits are inclusive, so only defaults strictly outside min..max are printed. No output
    // means that nothing in the range failed.
    if (d.dflt < d.min || d.dflt > d.max) Print_parm_line(i);
  }
  return true;
}

bool Cmd_pmem(Console_reader& r) {
  std::string name = Reader_next_token(r);
  if (name.empty()) name = ".\\pmem.txt";
  // The file layer keeps the file inside the data directory: a name that climbs out of it is
  // refused like one that cannot be created.
  const Fs_handle f = Fs_open_create(name.c_str(), FS_O_WRONLY | FS_O_TRUNC);
  if (f < 0) {
    Console_box("Cannot create file: %s", name.c_str());
    return false;
  }
  bool ok = true;
  // The first failed write ends the loop. The file is closed on either path, and what was written
  // up to then stays in it.
  for (int i = 0; i < NUM_PARMS && ok; ++i) {
    const Parm_def& d = Parm_defs[i];
    char a, b;
    Usage_letters(d, a, b);
    char line[200];
    int n = std::snprintf(line, sizeof line, "%6d  %c%c  %-7.7s  %4d  %-5.5s  %-5.5s  %-5.5s  %s\n", (int)Parm_bytes(d),
                          a, b, Data_type_def[d.value_type].name, (int)d.pnum, Kind_name(d, 0, "*"),
                          Kind_name(d, 1, "*"), Kind_name(d, 2, "*"), Db_parm_name(i));
    // snprintf returns the length the full text would have had, so a cut line must be clamped to
    // 199 or Fs_write would read past the buffer.
    if (n >= (int)sizeof line) n = (int)sizeof line - 1;
    ok = Fs_write(f, line, n) == n;
  }
  Fs_close(f);
  if (!ok) {
    Console_box("Cannot create file: %s", name.c_str());
    return false;
  }
  Session_printf("parameter memory info written to %s\n", name.c_str());
  return true;
}

bool Cmd_dbmem(Console_reader&) {
  static Mem_row usage[20], prefix[100], kinds[NUM_DIM_KINDS];
  int n_usage = 0, n_prefix = 0;
  for (int k = 0; k < NUM_DIM_KINDS; ++k) {
    // These rows are indexed directly by dimension kind and never pass through Dblist_row_of, so
    // they have to be cleared here on every run.
    kinds[k] = Mem_row{};
    kinds[k].kind_size = Dim_kind[k].size;
  }
  Mem_row total{};
  for (int i = 0; i < NUM_PARMS; ++i) {
    const Parm_def& d = Parm_defs[i];
    char code[3];
    Usage_letters(d, code[0], code[1]);
    code[2] = 0;
    Count_into(Dblist_row_of(usage, n_usage, 20, code), d);
    char pre[5];
    std::snprintf(pre, sizeof pre, "%.4s", Db_parm_name(i));
    Count_into(Dblist_row_of(prefix, n_prefix, 100, pre), d);
    // A parameter adds its full size to the row of each of its dimensions: 60 bytes over two kinds
    // add 60 to both. One without dimensions appears in no row, so this table does not sum to the
    // total and prints none.
    for (int k = 0; k < d.ndims; ++k) Count_into(kinds[d.dim_kind[k]], d);
    Count_into(total, d);
  }
  Session_printf(
      "Memory by usage code:\n-----------------------------------------\n"
      "                   Simple  Managed\nUC  Parms    DRAM    SRAM    SRAM   Flash\n"
      "--  -----  ------  ------  ------  ------\n");
  for (int i = 0; i < n_usage; ++i)
    Session_printf("%c%c%7d%8d%8d%8d%8d\n", usage[i].key[0], usage[i].key[1], usage[i].parms,
                   usage[i].dram, usage[i].simple, usage[i].managed, usage[i].flash);
  Session_printf("           ------  ------  ------  ------\nTOTAL:   %8d%8d%8d%8d\n\n", total.dram,
                 total.simple, total.managed, total.flash);
  Session_printf(
      "Memory by name prefix:\n-------------------------------------------\n"
      "                     Simple  Managed\nName  Parms    DRAM    SRAM    SRAM   Flash\n"
      "----  -----  ------  ------  ------  ------\n");
  for (int i = 0; i < n_prefix; ++i)
    Session_printf("%s%7d%8d%8d%8d%8d\n", prefix[i].key, prefix[i].parms, prefix[i].dram,
                   prefix[i].simple, prefix[i].managed, prefix[i].flash);
  Session_printf("             ------  ------  ------  ------\nTOTAL:     %8d%8d%8d%8d\n\n",
                 total.dram, total.simple, total.managed, total.flash);
  Session_printf(
      "Memory by dimension:\n"
      "-----------------------------------------------------------------------\n"
      "       Dimen                 Simple   Simple   Managed  Managed\n"
      "Dimen    Len  Parms    DRAM    SRAM  SRAM-per    SRAM  SRAM-per   Flash\n"
      "-----  -----  -----  ------  ------  --------  ------  --------  ------\n");
  for (int k = 0; k < NUM_DIM_KINDS; ++k) {
    const Mem_row& m = kinds[k];
    // Keeps the per-element divisions below from dividing by zero; the printed length is still the
    // real one. 60 simple bytes over a length of 10 show as 6, with fractions dropped.
    int32_t size = m.kind_size > 0 ? m.kind_size : 1;
    Session_printf("%-5.5s%7d%7d%8d%8d%10d%8d%10d%8d\n", Dim_kind[k].name, m.kind_size, m.parms,
                   m.dram, m.simple, m.simple / size, m.managed, m.managed / size, m.flash);
  }
  return true;
}
