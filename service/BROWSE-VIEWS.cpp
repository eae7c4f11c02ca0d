// The browser's built-in views (numbers 1 to 21): texts that are not database parameters but are
// shown by the same renderer as a parameter: a peek into the database image, the operator
// interface's current dimension indexes, the data folder's files with their actions, the image
// header, the stored parameter directory against the definitions, the heap and flash cache of the
// database, the networked controllers' last values, the history store and the task kernel.
//
// Every view reads only the database image (through its bounds-checked accessors), the file layer
// and the other modules' own dump functions: nothing is read by a raw address.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "port/PORT.h"
#include "Database/WIN-STATE.h"
#include "Mmi/MMI-EXT.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "kernel/KERN-BYTES.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERNEL.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"

// One buffer is shared by all view functions. Dump_browse_view empties it before each call and
// takes the text out right after, so a view's text lasts only until the next view runs.
char View_text_buffer[VIEW_TEXT_SIZE];
// An element view sets it to end the grid. Dump_browse_view clears it once before the grid, not
// before each cell, and stops after the cell that raised it. Whole views are called a single time,
// so there the flag has no effect.
bool View_stop_flag = false;

namespace {


// Appends to View_text_buffer, always terminated, cut at its end.
void Vput(const std::string& s) {
  // The search stops at VIEW_TEXT_SIZE - 1, so the room computed below can reach zero but never
  // wrap, and the last byte stays free for the NUL.
  const size_t len = strnlen(View_text_buffer, VIEW_TEXT_SIZE - 1);
  const size_t n = std::min(s.size(), VIEW_TEXT_SIZE - 1 - len);
  std::memcpy(View_text_buffer + len, s.data(), n);
  View_text_buffer[len + n] = 0;
}
// Replaces the buffer's text, cutting it to fit. The "%s" format keeps percent signs in file names
// or stored texts from being read as conversions.
void Vset(const char* s) { std::snprintf(View_text_buffer, VIEW_TEXT_SIZE, "%s", s); }

// A true answer has already put the message in the buffer, so the calling view just returns and
// the message becomes its text.
bool Db_not_ready() {
  if (ok_to_access_db) return false;
  Vset("DB not ready");
  return true;
}

// Prints a file of the data folder into the session output from its first byte.
void Print_file_text(const char* path) {
  const Fs_handle h = Fs_open(path, FS_O_RDONLY);
  if (h < 0) {
    Session_printf("cannot read %s\n", path);
    return;
  }
  // The extra byte takes the NUL written after a full 1,024-byte read, which the "%s" output
  // needs.
  char buf[1025];
  int n;
  while ((n = Fs_read(h, buf, 1024)) > 0) {
    buf[n] = 0;
    Session_printf("%s", buf);
  }
  Session_printf("\n");
  Fs_close(h);
}

// ---- Browse dimension kinds 230..242 ----
struct Browse_kind_rec {
  // Highest index of the kind. Indexes start at 1, so it is also the number of entries.
  uint16_t count;
  // Six characters at most, plus the NUL.
  char name[7];
};
// Indexed by kind minus BK_PKGRP, so the order must follow the kind numbers. The first three
// counts are only starting values: Browse_set_kind_count changes them with the peek's shape.
// FMASK's 9 and ACT's 3 must match the lengths of File_mask and File_action, and FILE's 999 the
// entry limit in Browse_walk_dir. The blank last entry is kept out of reach by the lookups' upper
// bound.
Browse_kind_rec Browse_kinds[BROWSE_DIM_KINDS - BK_PKGRP] = {
    {1, "PKGRP"}, {1, "PKROW"}, {1, "PKCOL"}, {230, "DBDIM"}, {17, "MILLE"}, {1000, "HPAGE"}, {104, "STACK"},
    {255, "QUEUE"}, {9, "FMASK"}, {999, "FILE"}, {6, "CENTU"}, {3, "ACT"}, {4096, "FBLOC"}, {0, ""}};

// ---- Files of the data folder ----
struct File_mask_rec {
  const char* name;
  // Added to the database folder by Mask_dir; empty means that folder itself.
  const char* subdir;
  // One or more wildcards separated by semicolons, handed to Match_wildcard as one string.
  const char* patterns;
};
// The FMASK index is 1-based, so mask n is entry n - 1. Reordering the entries changes what a mask
// number means to the terminal.
constexpr File_mask_rec File_mask[9] = {
    {"All User files", "", "*"},          {"All Boot files", "", "*"},      {"Device files", "", "*.edf;*.udf;*.lst"},
    {"Device support", "", "*.gdf;*.em?"}, {"Web files", "html", "*"},       {"Database files", "", "*.?74;*.?sr"},
    {"History files", "", "*.hst"},       {"Logos", "", "*.lgo"},           {"Text Updates", "", "tx*.upd"}};
// The position is the ACT index minus 1. View_file_dir and Browse_walk_dir test the numbers 1
// (read), 2 (delete one) and 3 (delete to the end) directly, so the order is fixed.
constexpr const char* File_action[3] = {"Read 1st file", "Del 1st file", "Del 1st to end"};

// Follows the style of the configured path itself: one forward slash anywhere in it selects '/',
// otherwise a backslash is used.
char Path_separator() { return std::strchr(szDbPath, '/') ? '/' : '\\'; }

// The mask's directory: the database folder, then the sub-directory and a separator.
std::string Mask_dir(int mask) {
  // The path is joined without adding a separator, so szDbPath must already end with one.
  // Browse_walk_dir relies on the same when it appends entry names to the result.
  std::string dir = szDbPath;
  const File_mask_rec& m = File_mask[mask - 1];
  if (m.subdir[0]) dir += std::string(m.subdir) + Path_separator();
  return dir;
}

// State of one listing, passed by reference through every level of the recursion. The count
// therefore runs on across sub-directories, and an entry's number is its place in the whole walk,
// not in its own directory.
struct Dir_walk {
  int first, action;
  bool read_pending, delete_pending;
  int count = 0;
  long bytes = 0;
  std::string lines;
};

// Lists (and acts on) the entries of one directory level, descending into sub-directories.
void Browse_walk_dir(Dir_walk& w, const std::string& path, int level, const char* patterns) {
  // The path must end with a separator. A directory that cannot be opened adds nothing and reports
  // nothing; the callers probe first so that they can show the error.
  Fs_dir* dir = Fs_opendir(path.c_str());
  if (!dir) return;
  const char sep = Path_separator();
  while (const char* name_c = Fs_readdir(dir)) {
    // Entry numbers stop at 999, the highest index the FILE dimension allows.
    if (w.count >= 999) break;
    const std::string name = name_c;
    if (name == "." || name == "..") continue;
    // A result of 0 means a match. The patterns are applied to directory names too, so with
    // "*.hst" a sub-directory called "old" is neither listed nor entered.
    if (Match_wildcard(patterns, name.c_str()) != 0) continue;
    const std::string full = path + name;
    const int mode = Fs_file_mode(full.c_str());
    const bool is_dir = mode == 68 || mode == 100;
    uint32_t t = 0;
    long size = 0;
    if (!is_dir) {
      Fs_stat(full.c_str(), nullptr, &size);
      t = Fs_file_time(full.c_str());
    }
    // The number is provisional until it is stored in the count further down. An entry that was
    // read or deleted leaves the loop pass before that, so the next one takes its number. With
    // first = 5 and action 3, every following file in turn becomes number 5 and is deleted.
    const int number = w.count + 1;
    if (w.read_pending && number >= w.first) {
      // Cleared before the directory test: if the chosen number is a directory, the request is
      // used up and no file is printed.
      w.read_pending = false;
      if (!is_dir) {
        Task_delay(0, 0, 2);
        Print_file_text(full.c_str());
        continue;
      }
    }
    if (w.delete_pending && number >= w.first) {
      // Action 2 spends its request on the first entry reached, even if that is a directory or the
      // kept file and nothing is deleted. Action 3 leaves the request pending, so it also reaches
      // the files of sub-directories walked later; the directories themselves stay.
      if (w.action == 2) w.delete_pending = false;
      // A nonzero result means no match, so FfsVol.cfg is passed over by both delete actions and
      // listed as usual.
      if (!is_dir && Match_wildcard("FfsVol.cfg", name.c_str()) != 0) {
        Task_delay(0, 0, 2);
        Fs_unlink(full.c_str());
        continue;
      }
    }
    w.count = number;
    // Totals cover all counted entries, not only the fifteen in the window, so the summary
    // describes the whole selection.
    w.bytes += is_dir ? 0 : size;
    const bool listed = number >= w.first && number <= w.first + 14;
    if (listed) {
      // The depth marks and the name share 17 columns: at level 2 that is ">>" and 15 characters
      // of name. With 8 for the size, a blank and 14 for the date, a line comes to 40.
      w.lines += std::string(size_t(level), '>');
      w.lines += Str_printf("%-*.*s", 17 - level, 17 - level, name.c_str());
    }
    if (!is_dir) {
      if (listed) {
        char when[FORMAT_DATE_TIME_MAX] = "";
        // A file time of 0 counts as unknown and leaves the date column blank.
        if (t) {
          Clock_rec rec;
          Local_secs_to_clock(t, &rec);
          Format_date_time(when, &rec, 15, 0, 0);
        }
        w.lines += Str_printf("%8ld %-.14s\n", size, when);
      }
      continue;
    }
    const std::string sub = full + sep;
    // Levels 0 to 4 are listed, and a directory found on level 4 is marked with dots but not
    // entered. The limit bounds both the recursion and the number of directories open at once.
    if (level >= 4) {
      if (listed) w.lines += Str_printf("%s%-.14s\n", "<DIR ...>", "");
      continue;
    }
    // Opened only to learn whether the directory can be read, which decides between the two
    // labels. It is closed before the recursion opens it again, so each level holds a single
    // handle.
    Fs_dir* probe = Fs_opendir(sub.c_str());
    if (listed) w.lines += Str_printf("%s%-.14s\n", probe ? "<DIR>    " : "<DIR ERR>", "");
    if (probe) {
      Fs_closedir(probe);
      Browse_walk_dir(w, sub, level + 1, patterns);
    }
  }
  Fs_closedir(dir);
}

// ---- Views ----
void View_file_dir(int mask, int first, int action) {
  // The mask is checked before it is used to index File_mask. The dimension indexes come from the
  // terminal and may be out of range.
  if (mask < 1 || mask > 9) return Vset("*** Error, bad file mask ***");
  if (action < 1 || action > 3) return Vset("*** Error, bad file action ***");
  Dir_walk w{first, action, false, false};
  // The key acts only together with its matching action, and it is cleared as soon as it is
  // accepted. Otherwise the next redraw of the page would read or delete again.
  if (alt_key == 20 && action == 1) {
    w.read_pending = true;
    alt_key = 0;
  } else if (alt_key == 132 && action >= 2) {
    w.delete_pending = true;
    alt_key = 0;
  }
  const std::string dir = Mask_dir(mask);
  Vset(Str_printf("Directory of %s\n", dir.c_str()).c_str());
  // The walk returns silently when it cannot open its directory, so one trial open here tells an
  // error from an empty folder.
  Fs_dir* d = Fs_opendir(dir.c_str());
  if (!d) return Vput("*** Error opening directory ***");
  Fs_closedir(d);
  Browse_walk_dir(w, dir, 0, File_mask[mask - 1].patterns);
  // The window is 15 entries, as in the walk: first = 1 with 40 files gives "1..15 of 40 files",
  // with 3 files "1..3 of 3 files".
  const int last = std::min(w.count, first + 14);
  const std::string summary =
      Str_printf("%d..%d of %d file%s;  %ld bytes", first, last, w.count, w.count == 1 ? "" : "s", w.bytes);
  // The summary stands above the list but needs the walk's totals, so the lines are collected in
  // the walk state and appended last.
  Vput(Str_printf("%-40.40s\n\n", summary.c_str()));
  Vput(w.lines);
}

// Every view function takes group, row and column, because Browse_list holds them all by one
// pointer type; those that need no index ignore it.
void View_not_supported(int, int, int) { Vset("Not supported in Windows"); }

void View_image_header(int, int, int) {
  // The page is built on a character grid so that two columns of fields can be placed
  // independently: the image header at column 0 and dbparm at column 19. Where both texts meet on
  // a line, the one written later wins, so the left field is placed first.
  char grid[18][161];
  for (auto& line : grid) std::memset(line, ' ', sizeof line);
  auto at = [&](int line, int col, const std::string& s) {
    // Text is cut at column 160. Only characters are copied, without a NUL, so the blanks around a
    // field survive.
    const size_t n = std::min(s.size(), size_t(160 - col));
    std::memcpy(&grid[line][col], s.data(), n);
  };
  // The header texts need not be terminated: a field that fills its whole length is taken up to n
  // bytes.
  auto text = [](int off, int n) { return std::string(Hdr_text(off), strnlen(Hdr_text(off), size_t(n))); };
  at(0, 0, Str_printf("signature %d", int(Hdr_get32(HDR_SIGNATURE))));
  at(0, 19, Str_printf("| bNewDB,cnt %d,%d", dbparm.bNewDB, dbparm.cnt));
  at(1, 0, Str_printf("version   %d", int(Hdr_get32(HDR_VERSION))));
  at(1, 19, Str_printf("| smem_db   x%08X", dbparm.smem_db));
  at(2, 0, Str_printf("ver_ext   %d", int(Hdr_get32(HDR_VER_EXT))));
  at(2, 19, Str_printf("| fmem_db   x%08X", dbparm.fmem_db));
  at(3, 0, Str_printf("db_scheme %d", sram[HDR_SCHEME]));
  at(3, 19, Str_printf("| f_sect_cnt %d", int(dbparm.f_sect_cnt)));
  at(4, 0, Str_printf("flash_db x%08X", Hdr_get32(HDR_FLASH_DB)));
  at(4, 19, Str_printf("| fm_db_size %d", int(dbparm.fm_db_size)));
  at(5, 0, Str_printf("dbheap   x%08X", Hdr_get32(HDR_DBHEAP)));
  at(5, 19, Str_printf("| heap_end  x%08X", dbparm.heap_end));
  at(6, 0, Str_printf("hdr_size  %d", int(Hdr_get32(HDR_SIZE_FIELD))));
  at(6, 19, Str_printf("| free_addr x%08X", dbparm.free_addr));
  at(7, 0, Str_printf("size      %d", int(Hdr_get32(HDR_IMAGE_SIZE))));
  at(7, 19, Str_printf("| free_size  %d", int(dbparm.free_size)));
  at(8, 0, Str_printf("parm_pidx %d", Hdr_get16(HDR_PARM_PIDX)));
  at(8, 19, Str_printf("| free_tot   %d", int(dbparm.free_tot)));
  at(9, 0, Str_printf("language  %d", sram[HDR_LANGUAGE]));
  at(10, 0, Str_printf("unused   x%08X", Hdr_get32(HDR_UNUSED)));
  at(12, 0, "ldfname " + text(HDR_LDFNAME, 8));
  at(13, 0, "ldfdesc " + text(HDR_LDFDESC, LDFDESC_LEN));
  at(14, 0, Str_printf("atomic u=%d s=%d p=%d r=%d a=%08Xx", sram[HDR_JOURNAL], sram[HDR_JOURNAL + 1],
                int(int16_t(Hdr_get16(HDR_JOURNAL + 2))), int(int16_t(Hdr_get16(HDR_JOURNAL + 4))),
                Hdr_get32(HDR_JOURNAL + 12)));
  at(15, 0, text(HDR_TEXT, 40));
  at(16, 0, "boot:" + text(HDR_BOOTUP_MSG, BOOTUP_MSG_LEN));
  at(17, 0, "prev:" + text(HDR_PREV_BOOTUP_MSG, BOOTUP_MSG_LEN));
  // Bytes that cannot be shown become blanks; every line ends after its 160th column.
  std::string out;
  for (auto& line : grid) {
    // The unsigned cast matters where char is signed, since bytes above 127 would otherwise
    // compare as negative. Blanking also removes a stored BEL, the character that Dump_browse_view
    // uses to mark the cursor field.
    for (char& c : line)
      if (uint8_t(c) < 32 || uint8_t(c) > 126) c = ' ';
    out.append(line, 160);
    out += '\n';
  }
  Vset(out.c_str());
}

const char* Kind_code(int base_kind) {
  static constexpr const char* codes[8] = {"BY", "WO", "FL", "SW", "IN", "ST", "AR", "EX"};
  // Only the low three bits carry the base kind. The mask lets callers pass the whole flag word
  // and keeps the index within the eight codes.
  return codes[base_kind & 7];
}

void View_parm_def_row(int, int row, int) {
  // With no directory rows there is nothing to compare. The check text is shown once, and the stop
  // flag ends the grid after it.
  if (dbparm.cnt == 0) {
    View_stop_flag = true;
    return Vset(Str_printf("%.160s", dbparm.check_text).c_str());
  }
  Db_row s{};
  if (row < 1 || row > dbparm.cnt || !Db_map_row(row - 1, &s)) {
    // Only a row past the end stops the grid. A row inside the directory that cannot be mapped
    // gives an empty text, and the listing goes on with the next one.
    View_stop_flag = row > dbparm.cnt;
    return Vset("");
  }
  // s is the row as stored in the image, d the program's current definition of the same parameter
  // number. A negative index means the program does not define that number; d then stays all zero.
  const int pidx = Db_pidx(s.pnum);
  Db_row d{};
  if (pidx >= 0) Db_current_row(pidx, &d);
  const bool have_def = pidx >= 0;
  bool addr_bad = !have_def;
  std::string addr;
  // The order of the tests matters, because a row may carry several of these flags and the first
  // match decides both text and comparison. Each form is nine characters long, eight of address
  // and a suffix, so that the later columns stay in place.
  if (s.is & IS_NOTSTORED) {
    addr = "--------r";
    addr_bad = addr_bad || !(d.is & IS_NOTSTORED);
  } else if (s.is & IS_NOCOPY) {
    addr = s.is & IS_HEAP ? ((s.is & IS_EACHROW) ? "--------e" : "--------m") : Str_printf("-%07Xf", s.addr);
    addr_bad = addr_bad || (s.is & (IS_HEAP | IS_EACHROW)) != (d.is & (IS_HEAP | IS_EACHROW)) ||
               (!(s.is & IS_HEAP) && s.addr != d.addr);
  } else if (s.is & IS_FLASH) {
    addr = Str_printf("%08Xf", s.addr);
    addr_bad = addr_bad || !(d.is & IS_FLASH) || s.addr != d.addr;
  } else if (s.is & IS_HEAP) {
    // For heap rows the address is shown but not compared; only the heap and each-row flags must
    // agree with the definition.
    addr = Str_printf("%08X%c", s.addr, (s.is & IS_EACHROW) ? 'e' : 'm');
    addr_bad = addr_bad || !(d.is & IS_HEAP) || (d.is & IS_EACHROW) != (s.is & IS_EACHROW);
  } else {
    addr = Str_printf("%08X ", s.addr);
    addr_bad = addr_bad || s.addr != d.addr;
  }
  // The blanks in front of the fields sit at columns 5, 15, 18, 21, 26 and 31, and the marks below
  // overwrite exactly those. A change to this format must change those positions too.
  std::string line = Str_printf(" %04d %s %s %02d %04d %04d %03d", s.pnum, addr.c_str(), Kind_code(s.is), s.esize, s.dim[0],
                         s.dim[1], s.dim[2]);
  // Column 0 repeats the mark, so that a differing row stands out at the left edge. If a row gets
  // several marks, the last one made is the one left there.
  auto mark = [&](int at, char c) {
    line[size_t(at)] = c;
    line[0] = c;
  };
  static constexpr int dim_at[3] = {21, 26, 31};
  if (!have_def) {
    for (int at : {5, 15, 18, 21, 26, 31}) mark(at, '*');
  } else {
    // A '+' is given only when both sides are heap rows without each-row blocks and the stored
    // dimension is the smaller: 10 stored against 20 defined gives '+', 30 against 20 gives '*'.
    const bool heap_smaller = (s.is & IS_HEAP) && !(s.is & IS_EACHROW) && (d.is & IS_HEAP) && !(d.is & IS_EACHROW);
    for (int k = 0; k < 3; ++k) {
      if (s.dim[k] == d.dim[k]) continue;
      mark(dim_at[k], heap_smaller && s.dim[k] < d.dim[k] ? '+' : '*');
    }
    if (addr_bad) mark(5, '*');
    if ((s.is & 7) != (d.is & 7)) mark(15, '*');
    if (s.esize != d.esize) mark(18, '*');
  }
  Vset(line.c_str());
}

void View_db_heap(int, int, int) {
  const uint32_t heap = Hdr_get32(HDR_DBHEAP);
  // The heap must start below its end, or the unsigned subtraction for the capacity would wrap to
  // a huge number.
  if (heap == 0 || heap >= dbparm.heap_end) return Vset("DB Heap is invalid");
  const uint32_t capacity = dbparm.heap_end - heap;
  std::string t = Str_printf("DB Heap address:   0x%08X\n", heap);
  t += Str_printf("offset within SRAM:  %8d\n\n", int(heap - dbparm.smem_db + 256));
  t += Str_printf("DB Heap capacity:    %8d\n", int(capacity));
  // The free total is limited to the capacity, so inconsistent figures show 0 bytes used, not a
  // wrapped value.
  t += Str_printf("bytes being used:    %8d\n", int(capacity - std::min(capacity, dbparm.free_tot)));
  t += Str_printf("bytes available:     %8d\n", int(dbparm.free_tot));
  t += Str_printf("free block at end:   %8d", int(dbparm.free_size));
  Vset(t.c_str());
}

// Bytes of the image at offset off, or nullptr when [off, off + n) is not inside it.
const uint8_t* Image_bytes(uint32_t off, uint32_t n) {
  // Comparing n with the space left avoids computing off + n, which could wrap for a large offset.
  // The first test keeps that subtraction from going below zero.
  return off < SRAM_SIZE && n <= SRAM_SIZE - off ? sram + off : nullptr;
}

// One flash-cache entry line; answers false when the entry cannot be read.
std::string Cache_entry_line(const char* label, uint32_t at) {
  const uint8_t* head = Image_bytes(at, 4);
  if (!head) return Str_printf("%-6.6s%-4.4s\n", label, "????");
  const uint32_t word = Le32(head);
  // Bits 30-31 hold the form, bits 24-29 the element size and the low 24 bits the offset.
  // 0x44000100 reads as form 1 (SAME), size 4, offset 256.
  const int esize = int((word >> 24) & 0x3F), form = int(word >> 30);
  const int offset = int(word & 0xFFFFFF);
  static constexpr const char* forms[4] = {"SOLO", "SAME", "BUMP", "????"};
  const uint8_t* e = Image_bytes(at + 4, uint32_t(esize));
  std::string data;
  if (form == 3) data = "";
  else if (esize == 0) data = "BAD ESIZE";
  else if (!e) data = "";
  else if (esize == 1) data = Str_printf("%11d", e[0]);
  else if (esize == 2) data = Str_printf("%11d", Le16(e));
  else if (esize == 4) data = Str_printf("%11d", int32_t(Le32(e)));
  else {
    // One blank and at most ten characters fill the 11-column data field, the same width as the
    // numbers above.
    data = " ";
    for (int i = 0; i < std::min(esize, 10); ++i) data += (e[i] < 32 || e[i] > 126) ? ' ' : char(e[i]);
  }
  // A SOLO entry stands for one element and stores no count. For the repeating forms the count
  // follows the data, and 0 is shown if it lies outside the image.
  int count = form == 0 ? 1 : 0;
  if (form == 1 || form == 2) {
    const uint8_t* c = Image_bytes(at + 4 + uint32_t(esize), 4);
    count = c ? int(Le32(c)) : 0;
  }
  return Str_printf("%-6.6s%-4.4s%6d%7d%-11.11s%6d\n", label, forms[form], esize, offset, data.c_str(), count);
}

void View_db_flash_cache(int, int, int) {
  const uint32_t* fc = dbparm.dbfcache;
  // A start of 0 or an end not above the start is rejected first, since the lines below print
  // distances from the start.
  if (dbparm.cnt == 0 || fc[FC_START] == 0 || fc[FC_END] <= fc[FC_START]) return Vset("DB Flash Cache is invalid");
  std::string t = Str_printf("addr 0x%08X\n", fc[FC_START]);
  t += Str_printf("prev 0x%08X", fc[FC_LAST]);
  t += fc[FC_LAST] ? Str_printf(" (%d)\n", int(fc[FC_LAST] - fc[FC_START])) : "\n";
  t += Str_printf("next 0x%08X (%d)\n", fc[FC_FREE], int(fc[FC_FREE] - fc[FC_START]));
  t += Str_printf("post 0x%08X (%d)\n", fc[FC_THIRD], int(fc[FC_THIRD] - fc[FC_START]));
  t += Str_printf("end  0x%08X (%d)\n\n", fc[FC_END], int(fc[FC_END] - fc[FC_START]));
  t += "entry fcc  esize offset       data count\n";
  t += "----- ---- ----- ------ ---------- -----\n";
  const uint8_t* first = Image_bytes(fc[FC_START], 4);
  // A head word of 0 at the very start marks an empty cache.
  if (!first || Le32(first) == 0) {
    t += "(no entries)\n\n";
  } else {
    t += Cache_entry_line("First", fc[FC_START]);
    // Equal first and last addresses mean a single entry, which the line above has already shown.
    t += fc[FC_LAST] > fc[FC_START] ? Cache_entry_line("Final", fc[FC_LAST]) : "(only 1 entry)\n";
    t += "\n";
  }
  const bool in_image = Hdr_get32(HDR_FLASH_DB) != 0;
  t += Str_printf("Flash DB %-4s size:  %8d", in_image ? "SRAM" : "File", int(dbparm.fm_db_size));
  const Fmem_status st = Fmem_get_status();
  // The file size is printed only when the flash database is kept in a file. No file name, or a
  // negative size from the file layer, shows as 0.
  t += in_image ? "\n" : Str_printf(" (%ld)\n", st.file[0] ? std::max(Fs_file_size(st.file), 0L) : 0L);
  t += Str_printf("size  per  fmem sector: %5d\n", 1024);
  t += Str_printf("number of  fmem sectors:%5d\n", int(dbparm.f_sect_cnt));
  t += Str_printf("number of dirty sectors:%5d\n", st.dirty_units);
  t += Str_printf("current fmem_dirt_level:%5d", st.level);
  Vset(t.c_str());
}

// Views written by other modules' dump functions into the shared buffer.
void View_rtc1(int, int r, int) { Dump_rtc_values(View_text_buffer, VIEW_TEXT_SIZE, r); }
void View_rtc2(int, int r, int) { Dump_rtc_values2(View_text_buffer, VIEW_TEXT_SIZE, r); }
void View_rtc3(int, int r, int) { Dump_rtc_values3(View_text_buffer, VIEW_TEXT_SIZE, r); }
void View_case(int, int r, int) { Dump_case_node_values(View_text_buffer, VIEW_TEXT_SIZE, r); }
void View_dm(int, int r, int) { Dump_dm_update(View_text_buffer, VIEW_TEXT_SIZE, r); }
void View_disp(int g, int r, int c) {
  if (Db_not_ready()) {
    // Needed here because the view is drawn cell by cell: without it the message would repeat in
    // every cell. The history views below are drawn whole, in a single call.
    View_stop_flag = true;
    return;
  }
  Dump_hist_disp_header(View_text_buffer, VIEW_TEXT_SIZE, g, r, c);
}
void View_heap(int g, int r, int c) {
  if (!Db_not_ready()) Dump_hist_heap(View_text_buffer, VIEW_TEXT_SIZE, g, r, c);
}
void View_pages(int g, int r, int c) {
  if (!Db_not_ready()) Dump_hist_pages(View_text_buffer, VIEW_TEXT_SIZE, g, r, c);
}
void View_page_headers(int g, int r, int c) {
  if (!Db_not_ready()) Dump_hist_page_headers(View_text_buffer, VIEW_TEXT_SIZE, g, r, c);
}
void View_task_queue(int, int r, int c) { Dump_task_queue_view(View_text_buffer, VIEW_TEXT_SIZE, r, c); }
void View_task_list(int, int r, int) { Dump_task_list_view(View_text_buffer, VIEW_TEXT_SIZE, r); }

}  // namespace

// The position in the table is the view number, so unused numbers keep an empty entry. Views 1 and
// 2 have no function because Dump_browse_view reads their elements itself. The last triple, the
// paging step for groups, rows and columns, is used only by whole views. The table is writable:
// Refresh_browse_texts rewrites some texts, and the peek settings rewrite entry 1's shape.
Browse_list_entry Browse_list[BROWSE_VIEWS + 1] = {
    {},
    {nullptr, "peek at memory", {"Start:00000000", "", "View :00000000"}, "", BV_BYTES, 1, 3, 3,
     {BK_PKGRP, BK_PKROW, BK_PKCOL}, {1, 1, 1}},
    {nullptr, "", {"", "", ""}, "cur_dim (current MMI dimension index)", BV_INT, 4, 1, 5, {0, BK_DBDIM, 0}, {1, 1, 1}},
    {View_file_dir, "", {"", "", ""}, "FFS Dir:", BV_WHOLE, 41, 2, 40, {BK_FMASK, BK_FILE, BK_ACT}, {4, 15, 1}},
    {View_not_supported, "", {"", "", ""}, "FFS Volume info    Boot    User", BV_WHOLE, 32, 0, 31, {0, 0, 0}, {1, 1, 1}},
    {View_not_supported, "Flash Block info", {"", "", ""}, "Block V  WearCnt  ReadCnt USects Ctl Bad", BV_ELEMENT, 41, 1,
     40, {0, BK_FBLOC, 0}, {1, 1, 1}},
    {},
    {View_image_header, "", {"", "", ""}, "sram hdr           | dbparm", BV_WHOLE, 41, 0, 40, {0, 0, 0}, {1, 1, 1}},
    {View_parm_def_row, "ParmDefs: * to left if", {"    RAM != ROM", " (+:dim ok but", "    RAM < ROM)"},
     "pdef  PNUM Address   DT SZ DIM1 DIM2 DM3", BV_ELEMENT, 36, 1, 35, {0, DK_PARAM, 0}, {1, 1, 1}},
    {View_db_heap, "", {"", "", ""}, "DB Heap", BV_WHOLE, 41, 0, 40, {0, 0, 0}, {1, 1, 1}},
    {View_db_flash_cache, "", {"", "", ""}, "DB Flash Cache", BV_WHOLE, 41, 0, 40, {0, 0, 0}, {1, 1, 1}},
    {View_rtc1, "", {"", "", ""}, "RTC current value (param 4301)", BV_WHOLE, 41, 1, 40, {0, DK_OCTL, 0}, {1, 10, 1}},
    {View_rtc2, "", {"", "", ""}, "RTC current value (param 4300)", BV_WHOLE, 41, 1, 40, {0, DK_OCTL, 0}, {1, 10, 1}},
    {View_rtc3, "", {"", "", ""}, "RTC current value (param 4299)", BV_WHOLE, 41, 1, 40, {0, DK_OCTL, 0}, {1, 10, 1}},
    {View_case, "", {"", "", ""}, "16x/VadE current val (param 4690/4693)", BV_WHOLE, 41, 1, 40, {0, DK_OCTL, 0},
     {1, 10, 1}},
    {View_dm, "", {"", "", ""}, "DM update value (PNUM 4692)", BV_WHOLE, 41, 1, 40, {0, DK_OCTL, 0}, {1, 10, 1}},
    {View_disp, "", {"", "", ""}, "hist_disp_page_buf header info (9091)", BV_ELEMENT, 32, 2, 31, {DK_HDISP, DK_3, 0},
     {1, 1, 1}},
    {View_heap, "", {"", "", ""}, "History heaps", BV_WHOLE, 41, 3, 40, {DK_HHEAP, DK_LDP, BK_CENTU}, {5, 10, 3}},
    {View_pages, "", {" 1:cur, 2+:arc", "", ""}, "History pages", BV_WHOLE, 40, 3, 39, {BK_MILLE, BK_HPAGE, DK_HPLEN},
     {5, 16, 7}},
    {View_page_headers, "", {" 1:cur, 2+:arc", "", ""}, "History page header info", BV_WHOLE, 41, 2, 40,
     {BK_MILLE, BK_HPAGE, 0}, {5, 5, 1}},
    {View_task_queue, "", {" running: ????", " stacklen:   0", " queuelen:   0"}, " #    task queue_id elapse description  ", BV_WHOLE,
     41, 2, 40, {0, BK_STACK, BK_QUEUE}, {1, 18, 10}},
    {View_task_list, "", {" running: ????", " stacklen:   0", " queuelen:   0"}, "  #   task   run_time waittime 82? p1 p2", BV_WHOLE,
     41, 1, 40, {0, DK_TASK, 0}, {1, 18, 1}},
};

int Browse_kind_count(int kind) {
  // Browser kinds come from the local table, database kinds from Dim_kind. Kind 0, meaning no
  // dimension, and unknown kinds count as 1, which leaves size calculations unchanged.
  if (kind >= BK_PKGRP && kind < BROWSE_DIM_KINDS - 1) return Browse_kinds[kind - BK_PKGRP].count;
  if (kind > 0 && kind < NUM_DIM_KINDS) return Dim_kind[kind].size;
  return 1;
}
const char* Browse_kind_name(int kind) {
  if (kind >= BK_PKGRP && kind < BROWSE_DIM_KINDS - 1) return Browse_kinds[kind - BK_PKGRP].name;
  if (kind >= 0 && kind < NUM_DIM_KINDS) return Dim_kind[kind].name;
  return "";
}

void Refresh_browse_texts(int view, const int32_t* dims) {
  if (view == 20 || view == 21) {
    Browse_list_entry& e = Browse_list[view];
    // The running task is taken from the bottom entry of the task stack; with an empty stack the
    // name shows as question marks.
    const int running = task_stack_len > 0 ? task_stack[0].task_row : -1;
    std::snprintf(e.side[0], sizeof e.side[0], " running: %-4.4s", running >= 0 ? Task_table[running].name : "????");
    std::snprintf(e.side[1], sizeof e.side[1], " stacklen: %3d", task_stack_len);
    std::snprintf(e.side[2], sizeof e.side[2], " queuelen: %3d", task_queue_len);
  } else if (view == 3) {
    Browse_list_entry& e = Browse_list[3];
    e.name = "File Dir";
    const int mask = dims[BK_FMASK], action = dims[BK_ACT];
    // Both values index tables below, so a bad one only changes the heading and returns. The side
    // texts then keep what the last valid selection put there.
    if (mask < 1 || mask > 9 || action < 1 || action > 3) {
      std::snprintf(e.heading, sizeof e.heading, "%s", "(dimension error)");
      return;
    }
    std::snprintf(e.side[0], sizeof e.side[0], "%-14.14s", File_mask[mask - 1].name);
    std::snprintf(e.side[2], sizeof e.side[2], "%-14.14s", File_action[action - 1]);
    const std::string dir = File_mask[mask - 1].subdir[0] ? std::string(File_mask[mask - 1].subdir) + Path_separator() : "";
    std::snprintf(e.heading, sizeof e.heading, "%-40.40s", (dir + File_mask[mask - 1].patterns).c_str());
  } else if (view == 7) {
    std::snprintf(Browse_list[7].heading, sizeof Browse_list[7].heading, "sram.hdr x%08X | dbparm    x%08X", 0u,
                  dbparm.smem_db);
  }
}

void Browse_set_kind_count(int kind, int count) {
  // Only the three peek kinds can be resized; calls for other kinds are ignored. The range 1 to
  // 9999 fits the four-digit count fields and keeps a removed dimension from making products zero.
  if (kind >= BK_PKGRP && kind <= BK_PKCOL) Browse_kinds[kind - BK_PKGRP].count = uint16_t(std::clamp(count, 1, 9999));
}

namespace {
int Digit_count(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

// One peeked element (little-endian bytes) as the format shows it, with its trailing blank; text
// characters alone, with NUL, BEL and LF boxed.
std::string Peek_element_text(uint8_t format, const uint8_t* b, int w) {
  // Four bytes are always combined, even for shorter formats, so the caller must pass a buffer of
  // at least four. Bytes 34 12 give the word 0x1234.
  const uint16_t u16 = uint16_t(b[0] | b[1] << 8);
  const uint32_t u32 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  switch (format) {
    case PF_CHAR: {
      char out[16];
      Term_show_controls(out, sizeof out, reinterpret_cast<const char*>(b), 1);
      return out;
    }
    case PF_SBYTE: return Str_printf("%*d ", w, int(int8_t(b[0])));
    case PF_WORD: return Str_printf("%*d ", w, int(u16));
    case PF_SWORD: return Str_printf("%*d ", w, int(int16_t(u16)));
    // The two FLOAT formats are signed integers counting tenths, not IEEE floats: 725 shows as
    // 72.5 and 0xFFFB, which is -5, as -0.5.
    case PF_FLOAT2: return Str_printf("%*.1f ", w, int16_t(u16) / 10.0);
    case PF_FLOAT4: return Str_printf("%*.1f ", w, int32_t(u32) / 10.0);
    case PF_DWORD: return Str_printf("%*u ", w, unsigned(u32));
    case PF_INT: return Str_printf("%*d ", w, int(int32_t(u32)));
    case PF_POINTER: return u32 ? Str_printf("%0*X ", w, unsigned(u32)) : Str_printf("%*s ", w, "NULL");
    default: return Str_printf("%*d ", w, int(b[0]));
  }
}

// A peeked element that holds a byte of a secret: masked at the element's width, a text
// character alone as one mark.
std::string Peek_masked_text(uint8_t format, int w) {
  // The mask has the full column width whatever the value, so the columns stay aligned and the
  // value's length does not show.
  return format == PF_CHAR ? std::string("*") : std::string(size_t(std::max(w, 1)), '*') + " ";
}

// An absent dimension keeps count 1 and index 1, so the address formula and the loops need no
// special cases.
struct Vdim {
  bool exists = false;
  int kind = 0, count = 1, index = 1;
};
}  // namespace

// Builds the page in a string and copies it to out at the end. The cursor names the highlighted
// field: 0 the view, 1-3 the indexes, 4-6 the counts, 7 the start address, 8 the format, 9 the
// variable; other values highlight nothing. The return value is how far the field under the cursor
// moves for one page. dims is also written: indexes out of range are corrected in place.
int Dump_browse_view(char* out, int cursor, const char* label, int view, int max_lines, int width, int size,
                     int32_t* dims) {
  out[0] = 0;
  if (size > 80) size -= 40;  // room kept in reserve
  width = std::min(width, size);
  Refresh_browse_texts(view, dims);
  // The first call selects a variable and so fills the peek settings and entry 1 of the list. It
  // must come before both are read below; later calls return at once.
  Init_browse_tables();
  const Browse_list_entry& e = Browse_list[view];
  const bool peek = view == 1;
  const Peek_format_rec& pf = Peek_format[peek ? Peek.format : int(PF_INT)];
  std::string text;
  int lines = 0;
  auto put = [&](const std::string& s) {
    text += s;
    lines += int(std::count(s.begin(), s.end(), '\n'));
  };
  // The highlighted field is enclosed in BEL H and BEL. These bytes take no screen column, so
  // widths are worked out without them.
  auto on = [&](int f) { return cursor == f ? "\aH" : ""; };
  auto off = [&](int f) { return cursor == f ? "\a" : ""; };
  const bool whole = e.type == BV_WHOLE, element = e.type == BV_ELEMENT;
  const std::string type_name =
      peek ? pf.name : (whole || element) ? Str_printf("STR_%d", e.size) : std::string("INT");
  // Type and label share 11 columns: STR_41 needs 6 and leaves 5 for the label, while a peek
  // reserves 7 and leaves 4.
  const int type_width = peek ? 7 : std::max(int(type_name.size()), 5);
  const int label_width = std::max(11 - type_width, 0);
  put(Str_printf("%-*.*s %s%-*.*s%s %s%04d%s %-22.22s\n", label_width, label_width, label, on(8), type_width, 7,
          type_name.c_str(), off(8), on(0), view, off(0), e.name));

  // Groups, rows and columns: one dimension uses rows, two rows and columns, three all.
  Vdim d[3];
  for (int i = 0; i < 3; ++i) {
    if (!e.kind[i]) continue;
    d[i].exists = true;
    d[i].kind = e.kind[i];
    d[i].count = std::max(Browse_kind_count(e.kind[i]), 1);
    int32_t& at = dims[e.kind[i]];
    // A reference into the caller's array, so that an index left over from a larger dimension is
    // corrected for later calls as well.
    at = std::clamp(at, int32_t(1), int32_t(d[i].count));
    d[i].index = int(at);
  }
  const uint32_t elem_size = peek ? pf.size : e.size;
  const uint32_t start = peek ? Peek.start : 0;
  // Columns vary fastest, then rows, then groups. With 4 rows, 8 columns and 2-byte elements,
  // group 2, row 3, column 5 is (32 + 16 + 4) * 2 = 104 bytes past the start.
  const uint32_t first_addr =
      start + uint32_t(((d[0].index - 1) * d[1].count * d[2].count + (d[1].index - 1) * d[2].count +
                             (d[2].index - 1))) * elem_size;
  const char* names[3] = {" grps:", " rows:", " cols:"};
  for (int i = 0; i < 3; ++i) {
    std::string line;
    if (d[i].exists) {
      // The index gets as many digits as the count needs, and the padding makes up the rest of
      // five, so the following "of" stays in one column.
      const int dg = Digit_count(d[i].count);
      line = Str_printf("%s %-5.5s%*s%s%*d%s", names[i], Browse_kind_name(d[i].kind), 5 - dg, "", on(i + 1), dg, d[i].index,
                 off(i + 1));
      line += Str_printf(" %s %s%4d%s ", "of", on(i + 4), d[i].count, off(i + 4));
    } else if (peek) {
      // A peek shows an absent dimension as an editable count of 0, because typing a number there
      // is how the dimension is added.
      line = Str_printf("%s           ", names[i]) + Str_printf(" %s %s%4d%s ", "  ", on(i + 4), 0, off(i + 4));
    } else {
      line = Str_printf("%s           %9s", names[i], "");
    }
    std::string side = e.side[i];
    if (peek && i == 0) side = Str_printf("Start:%s%08X%s", on(7), start, off(7));
    if (peek && i == 1) side = "";
    if (peek && i == 2) side = Str_printf("View :%08X", first_addr);
    put(line + side + "\n");
  }
  put(Str_printf("%s%-10s%s\n", on(9), peek ? Peek.heading : e.heading, off(9)));
  put(std::string(40, '_') + "\n");

  auto finish = [&](int step) {
    // The only place that writes the text to out: it is cut to size - 1 bytes so that the NUL
    // fits.
    const size_t n = std::min(text.size(), size_t(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return step;
  };
  if (whole) {
    View_text_buffer[0] = 0;
    View_stop_flag = false;
    // Called once with the first index of each dimension; the view lays out its own page.
    // max_lines and width are not applied to it, only the size of the output.
    if (e.view) e.view(d[0].index, d[1].index, d[2].index);
    text += View_text_buffer;
    return finish(cursor >= 1 && cursor <= 3 ? e.step[cursor - 1] : 1);
  }

  // The grid of elements. Text (CHAR) runs on without column labels or blanks.
  const bool chars = peek && Peek.format == PF_CHAR;
  int vwidth = peek ? pf.width : e.width;
  // A column must be at least as wide as the largest column number printed above it.
  if (d[2].exists && !chars) vwidth = std::max(vwidth, Digit_count(d[2].count));
  bool underline = true;
  char lab[128];
  const int gsfx = d[0].exists ? Dim_label(lab, sizeof lab, underline, view, d[0].kind, d[0].index,
                                           Digit_count(d[0].count), false)
                               : 0;
  // The length has to be taken now, since the next Dim_label call overwrites the same buffer.
  const int glen = d[0].exists ? int(std::strlen(lab)) : 0;
  const int rsfx = d[1].exists ? Dim_label(lab, sizeof lab, underline, view, d[1].kind, d[1].index,
                                           Digit_count(d[1].count), false)
                               : 0;
  const int rlen = d[1].exists ? int(std::strlen(lab)) : 0;
  // Must equal the prefix the row loop prints: group label, a comma if rows follow or else the
  // group suffix, then row label and suffix. Lengths 2 and 3 with a row suffix of 2 give 2 + 1 + 3
  // + 2 = 8.
  const int label_col = glen + (d[1].exists ? 0 : gsfx) + rlen + (d[1].exists ? rsfx : 0) + (d[0].exists && d[1].exists);
  int colw = vwidth;
  if (d[2].exists && !chars) {
    Dim_label(lab, sizeof lab, underline, view, d[2].kind, 1, Digit_count(d[2].count), true);
    colw = std::max(vwidth, int(std::strlen(lab)));
    std::string head(size_t(label_col), ' '), rule(size_t(label_col), ' ');
    for (int c = d[2].index; c <= d[2].count; ++c) {
      if (int(head.size()) + colw + 1 > width) break;
      Dim_label(lab, sizeof lab, underline, view, d[2].kind, c, Digit_count(d[2].count), true);
      head += Str_printf("%*.*s ", colw, colw, lab);
      rule += std::string(size_t(colw), '_') + " ";
    }
    put(head + "\n");
    if (underline) put(rule + "\n");
  }
  // Taken after the column heads have been added, so the steps count only lines left for the grid.
  const int lines_left = max_lines - lines;
  int step = 1;
  // A group takes its rows and a blank line, and the last needs no blank: 15 lines with 3 rows
  // give 16 / 4 = 4 groups. Columns work alike, with 41 standing for the 40 columns plus the final
  // blank that is dropped: labels of 5 and columns of 5 give 36 / 6 = 6.
  if (cursor == 1) step = lines_left >= d[1].count ? (lines_left + 1) / (d[1].count + 1) : 1;
  else if (cursor == 2) step = lines_left;
  else if (cursor == 3) step = std::max((41 - label_col) / (colw + 1), 1);
  if (lines_left <= 0) return finish(1);
  // Marks where the grid begins, so that a failed read can drop the rows already built and keep
  // the heading.
  const size_t grid_start = text.size();
  if (peek && !Peek_in_range(first_addr, elem_size)) {
    text += "Out of Bounds";
    return finish(1);
  }
  View_stop_flag = false;
  bool stop = false;
  for (int g = d[0].index; g <= d[0].count && !stop; ++g) {
    // Every group starts again at the chosen row, and every row at the chosen column, so the page
    // shows the same window of each.
    for (int r = d[1].exists ? d[1].index : 1; r <= d[1].count && !stop; ++r) {
      if (lines >= max_lines || int(text.size()) >= size - 1) {
        stop = true;
        break;
      }
      std::string line;
      bool shown = false;
      if (d[0].exists) {
        const int sfx = Dim_label(lab, sizeof lab, underline, view, d[0].kind, g, Digit_count(d[0].count), false);
        line += lab;
        line += d[1].exists ? std::string(",") : Str_printf("%-*s", sfx, ":");
      }
      if (d[1].exists) {
        const int sfx = Dim_label(lab, sizeof lab, underline, view, d[1].kind, r, Digit_count(d[1].count), false);
        line += lab;
        line += Str_printf("%-*s", sfx, ":");
      }
      for (int c = d[2].exists ? d[2].index : 1; c <= d[2].count; ++c) {
        std::string t;
        if (element) {
          // Emptied before each call, so that no text together with the stop flag means the view
          // was asked for an item past its end.
          View_text_buffer[0] = 0;
          e.view(g, r, c);
          // The view sets the stop flag past its last item (no text) or on its last one.
          if (View_stop_flag) stop = true;
          if (stop && !View_text_buffer[0]) break;
          t = std::string(View_text_buffer, strnlen(View_text_buffer, size_t(colw))) + " ";
        } else {
          const uint32_t addr =
              start + uint32_t(((g - 1) * d[1].count * d[2].count + (r - 1) * d[2].count + (c - 1))) * elem_size;
          if (view == 2) {
            t = Str_printf("%*d ", colw, int(Mmi_selected(r - 1)));
          } else {
            // Four bytes cover the largest element in Peek_format; the zeros fill the upper bytes
            // for shorter ones.
            uint8_t b[4] = {};
            bool secret = false;
            if (!Peek_read(addr, elem_size, b, &secret)) {
              // One unreadable element replaces the whole grid, not just its own cell, so no
              // partial page is shown.
              text.resize(grid_start);
              text += "Out of Bounds";
              return finish(1);
            }
            // An element with any byte of a secret shows masked, as the secret's own views do.
            t = secret ? Peek_masked_text(Peek.format, colw) : Peek_element_text(Peek.format, b, colw);
          }
        }
        // The extra column lets an element's trailing blank hang over the edge; the text itself
        // still ends within the width.
        if (int(line.size() + t.size()) > width + 1) {
          // An element wider than the room left is shown cut at the width (the terminal's 40
          // columns are narrower than a parameter definition's row with its label).
          const size_t room = size_t(std::max(width - int(line.size()), 0));
          line += t.substr(0, room);
          shown = shown || room > 0;
          break;
        }
        line += t;
        shown = true;
        // Removes the separator after the last cell. In CHAR format a final blank is data and must
        // stay.
        if ((c == d[2].count || stop) && !chars && !line.empty() && line.back() == ' ') line.pop_back();
        if (stop) break;
      }
      // Nothing was shown, for example because the view stopped at this row's first cell, so the
      // bare label is dropped.
      if (!shown) break;
      put(line + "\n");
    }
    // The blank line between groups counts as a line through put, which the step for groups above
    // allows for.
    if (d[0].exists && d[0].count >= 2 && lines < max_lines && !stop) put("\n");
  }
  return finish(step);
}
