// HIST-DUMP.cpp -- diagnostic views of the history store for the service terminal: the trailers
// of the display pages, one data point's piece in a heap, the bytes of history pages and their
// headers. Each writes plain text into the caller's buffer (always terminated, cut at its size).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "history/HIST-INT.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"

namespace {

// Appends formatted text to a bounded buffer.
struct Out {
  char* buf;
  int size;
  int len = 0;
  void operator()(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, fmt);
    // Append_format_v hands back the new text length, which is where the next call goes on
    // writing. Callers set text[0] to zero themselves, because nothing is written until the first
    // call.
    len = Append_format_v(buf, size, len, fmt, ap);
    va_end(ap);
  }
};

// A stored time as a clock record; false for 0, all ones or a time the clock cannot show.
bool Valid_time(uint32_t t, Clock_rec* rec) {
  if (t == 0 || t == 0xffffffffu) return false;
  return Secs_to_clock(rec, t) == 0;
}

// Trailer fields of a page or header as the views print them; on a controller of the other byte
// order (run mode 82 with syst_74_cpu_type set) creation time and data point come swapped.
Hist_trailer View_trailer(const uint8_t* hdr16) {
  // Only these two fields are swapped; the previous page and the oldest and newest times are used
  // as read. Data point 5 in the other byte order reads as 1280 and comes back as 5.
  Hist_trailer t = Trailer_get(hdr16);
  if (unit_type == 82 && Db_getval(syst_74_cpu_type)) {
    t.create = __builtin_bswap32(t.create);
    t.ldp = __builtin_bswap16(t.ldp);
  }
  return t;
}

// Archive pages are numbered from 2001, so this is also the highest number a previous-page link
// can sensibly show.
int Last_page() { return 2000 + Hist_archive_pages(); }

// Page number of (thousand m, page p): thousand 1 holds the RAM pages, 2.. the archive pages.
int Page_number(int m, int p) { return m > 1 ? p + m * 1000 : p; }

// The page (or its 16-byte header) of number pg; zeros when it cannot be read.
void Read_page(uint8_t* page, int pg, bool header_only) {
  // Clearing first means a header-only read leaves the data bytes zero instead of those of the
  // page read before.
  std::memset(page, 0, HIST_PAGE);
  if (pg >= 1 && pg <= 600) {
    // RAM pages are numbered from 1 and Hist_page counts from 0. The whole page is copied even
    // when only the header is wanted.
    std::memcpy(page, Hist_page(pg - 1), HIST_PAGE);
  } else if (header_only) {
    // A short read may have left some bytes behind, so the page is cleared again; its zero
    // creation time then makes the views print it as empty.
    if (Archead_get(page + HIST_DATA, pg) != 16) std::memset(page, 0, HIST_PAGE);
  } else if (Arcpage_get(page, pg) != HIST_PAGE) {
    std::memset(page, 0, HIST_PAGE);
  }
}

// Pages shown from the first: at most `count`, never past the archive's last page, and not past
// 600 when the first is a RAM page.
int Page_limit(int first, int count) {
  // With first 598 and count 16 the last would be 613 and is cut to 600. A first page above 600
  // but below HIST_ARC_FIRST also gets 600, which is less than first, so the callers' loops print
  // no rows.
  int last = first + count - 1;
  if (last > Last_page()) last = Last_page();
  if (first < HIST_ARC_FIRST && last > 600) last = 600;
  return last;
}

// State of the heap view: the heap last examined, its update count and its check.
struct Heap_view {
  // Heap 0 means nothing is held, as heaps count from 1. The update count starts at -1, which no
  // 16-bit count can equal.
  int heap = 0;
  int updates = -1;
  Hist_heap_check check{};
  char error[128] = "";
  // Bytes of a flash heap only; heap 1 is read in place from the ring.
  uint8_t copy[HIST_BLOCK];
};
Heap_view heap_view;

}  // namespace

char* Dump_hist_disp_header(char* text, int size, int g, int r, int /*c*/) {
  Out out{text, size};
  text[0] = '\0';
  if (g < 1 || g > 5) return text;
  const uint8_t* tr = Hist_store(hist_disp_page_buf) + size_t(g - 1) * HIST_PAGE + HIST_DATA;
  const uint32_t t = r == 1 ? Le32(tr) : r == 2 ? Le32(tr + 4) : Le32(tr + 8);
  static const char* const word[3] = {"Ret", "Beg", "End"};
  // Has to stand before the uses of word[r - 1], which has just three entries.
  if (r < 1 || r > 3) return text;
  Clock_rec c{};
  const bool ok = Valid_time(t, &c);
  if (ok)
    out("%s %02d/%02d/%02d %02d:%02d:%02d", word[r - 1], c.month, c.day, c.year, c.hour, c.minute, c.second);
  // An invalid time is replaced by dashes, but the field beside it is still printed. The clock
  // record is read only when the time was valid.
  if (r == 1) ok ? out("  DP:%5d", Le16(tr + 12)) : out("Ret ----------------- LDP:%5d", Le16(tr + 12));
  if (r == 2) ok ? out(" Rate:%4d", tr[14]) : out("Beg ----------------- Rate:%4d", tr[14]);
  if (r == 3) ok ? out(" Status:%2d", tr[15]) : out("End ----------------- Status:%2d", tr[15]);
  return text;
}

// Shows the heap's summary, where data point d lies in it, and up to a hundred of its samples,
// with k choosing the hundred. An unused heap gets a single line.
char* Dump_hist_heap(char* text, int size, int h, int d, int k) {
  Out out{text, size};
  text[0] = '\0';
  if (h < 1 || h > HIST_HEAPS) return text;
  const uint8_t* rec = Hist_heap_rec(h);
  const uint32_t length = Le32(rec);
  const int updates = Le16(rec + 4), prev = Le16(rec + 6);
  if (length == 0) {
    out("\n%s heap %d is not used", h == 1 ? "SRAM" : "Flash", h);
    return text;
  }
  Heap_view& v = heap_view;
  // The length is in the low 16 bits of the word; the test for an unused heap above looks at all
  // 32.
  const int len = int(length & 0xffff);
  const uint8_t* buf = h == 1 ? Hist_ring() : v.copy;
  // Paging through one heap calls this again and again, so the copy and check are redone only when
  // the heap or its update count differs from those held.
  if (h != v.heap || updates != v.updates) {
    v.error[0] = '\0';
    if (h != 1 && (len > HIST_BLOCK || Curhist_get(v.copy, h, 0, len) != len)) {
      // The copy may be partly overwritten by now, so the view is marked empty and the next call
      // reads the heap afresh.
      v.heap = 0;
      out("\n***** ERROR *****\nCannot read Flash heap %d, len=%d", h, len);
      return text;
    }
    // For heap 1 the length is cut to the size of the ring, so the check does not run past the
    // buffer.
    Hist_check_heap(&v.check, h, buf, h == 1 && len > HIST_RING ? HIST_RING : len, v.error, int(sizeof v.error));
    v.heap = h;
    v.updates = updates;
  }
  const Hist_heap_check& c = v.check;
  out("heap   :  this =    %02d   prev    =    %02d\n", h, prev);
  out("datagap:  data = %05d   gap     = %05d\n", c.data_off, c.gap_off);
  out("counts :  LDP  =   %03d   updates = %05d\n", c.pieces, updates);
  out("LDP's  :  1st  =   %03d   final   =   %03d\n", c.first_ldp, c.last_ldp);
  // Offsets are kept per data point from index 0; a negative one means the heap holds no piece for
  // it.
  const int loc = d >= 1 && d <= 600 ? c.loc[d - 1] : -1;
  int first = 0, count = 0;
  if (loc < 0) {
    out("LDP %03d: (not in heap)\n\n", d);
  } else {
    // A piece has its first sample index at offset 2, its count at offset 4 and its samples from
    // offset 6.
    first = Le16(buf + loc + 2);
    count = Le16(buf + loc + 4);
    out("LDP %03d:  loc  = %05d   idx,len %03d,%03d\n\n", d, loc, first, count);
  }
  // Printed after the summary, so the counts stay visible, but the samples of a heap that failed
  // its check are not shown.
  if (v.error[0]) {
    out("***** ERROR *****\n%s", v.error);
    return text;
  }
  if (loc < 0) return text;
  // k = 1 is the hundred in which the piece begins: first 250 gives 200 for k = 1 and 300 for k =
  // 2. The result is then held within 0 to 500.
  int u = (first / 100 + k - 1) * 100;
  if (u > 500) u = 500;
  if (u < 0) u = 0;
  for (int p = u; p < u + 10; p++) out(" %03d", p);
  out("\n");
  for (int p = 0; p < 10; p++) out(" ___");
  const int end = u + 100 < HIST_DATA ? u + 100 : HIST_DATA;
  for (int p = u; p < end; p++) {
    if (p % 10 == 0) out("\n");
    // Positions outside the piece print as a dot. With first 250, position 253 is the fourth
    // sample, at buf[loc + 9].
    if (p >= first && p < first + count)
      out(" %3d", buf[loc + 6 + (p - first)]);
    else
      out("   .");
  }
  return text;
}

// Prints up to 16 pages, one per row, with seven byte columns starting at byte b, counted from 1.
char* Dump_hist_pages(char* text, int size, int m, int p, int b) {
  Out out{text, size};
  text[0] = '\0';
  if (b < 1) b = 1;
  // Columns stop at the last byte of the page, since page[col - 1] would otherwise lie outside it.
  const int last_col = b + 6 < HIST_PAGE ? b + 6 : HIST_PAGE;
  out(" Page  LDP ");
  for (int col = b; col <= last_col; col++) out("%4d", col);
  out("\n_____ ____ ");
  for (int col = b; col <= last_col; col++) out(" ___");
  out("\n");
  const int first = Page_number(m, p);
  static uint8_t page[HIST_PAGE];
  for (int pg = first; pg <= Page_limit(first, 16); pg++) {
    Read_page(page, pg, false);
    const Hist_trailer t = View_trailer(page + HIST_DATA);
    Clock_rec c{};
    out("%5d ", pg);
    // A page without a valid creation time, or with a data point above 600, shows data point 0,
    // but its bytes are still printed so that damaged pages can be looked at.
    if (!Valid_time(t.create, &c) || t.ldp > 600)
      out("   0 ");
    else
      out("%4d ", t.ldp);
    for (int col = b; col <= last_col; col++) out("%4u", unsigned(page[col - 1]));
    out("\n");
  }
  return text;
}

// Prints three rows for each of up to five pages: creation, oldest and newest time. An invalid
// time leaves its row with the label alone.
char* Dump_hist_page_headers(char* text, int size, int m, int p, int /*c*/) {
  Out out{text, size};
  text[0] = '\0';
  out(" Page  LDP PrevPg      Timestamp\n_____ ____ ______  _____________________\n");
  const int first = Page_number(m, p);
  static uint8_t page[HIST_PAGE];
  for (int pg = first; pg <= Page_limit(first, 5); pg++) {
    // The header is enough here, which spares reading whole archive pages.
    Read_page(page, pg, true);
    const Hist_trailer t = View_trailer(page + HIST_DATA);
    Clock_rec c{};
    out("%5d ", pg);
    if (!Valid_time(t.create, &c)) {
      out("   0      0  Cre\n                   ");
    } else {
      // A previous page beyond the archive's last one is shown as 0, the same as no link.
      out("%4d  %5d  Cre %02d/%02d/%02d %02d:%02d:%02d\n                   ", t.ldp > 600 ? 0 : t.ldp,
          t.prev > Last_page() ? 0 : t.prev, c.month, c.day, c.year, c.hour, c.minute, c.second);
    }
    if (Valid_time(t.oldest, &c))
      out("Beg %02d/%02d/%02d %02d:%02d:%02d\n                   ", c.month, c.day, c.year, c.hour, c.minute, c.second);
    else
      out("Beg\n                   ");
    if (Valid_time(t.newest, &c))
      out("End %02d/%02d/%02d %02d:%02d:%02d\n", c.month, c.day, c.year, c.hour, c.minute, c.second);
    else
      out("End\n");
  }
  return text;
}

// ---- Values last reported by networked controllers ----

namespace {
// Record of controller n (1..162) of an OCTL parameter, zero-filled past the stored bytes.
void Octl_record(uint8_t* buf, int size, int pnum, int n) {
  // The views read fixed offsets, so a record shorter than the buffer gives zeros there instead of
  // leftover stack bytes.
  std::memset(buf, 0, size_t(size));
  Db_call_at(pnum, n, 1, 1, [&](auto... w) { return Db_geta(buf, pnum, w...); });
}
// The cast keeps the sign: 0xfff6 becomes -10, which Dump_tenths shows as -1.0.
int Dump_s16(const uint8_t* p) { return int16_t(Le16(p)); }
double Dump_tenths(const uint8_t* p) { return Dump_s16(p) / 10.0; }

// One line of a node's value view: its format and where its value stands in the record, read as
// the kind says (a signed word in tenths, a signed word, a byte as %d or %u, an unsigned word in
// hundredths or as %u).
enum Cell : uint8_t { TENTHS, WORD, BYTE_D, BYTE_U, HUNDREDTHS, WORD_U };
struct Value_row {
  // The conversion must fit the cell: a floating one for TENTHS and HUNDREDTHS, %d for WORD and
  // BYTE_D, %u for BYTE_U and WORD_U. As the string comes from a table, a mismatch is not caught
  // at compile time.
  const char* fmt;
  Cell cell;
  // Byte offset in the record; words take this byte and the next.
  uint8_t at;
};
template <size_t N>
void Print_rows(Out& out, const uint8_t* v, const Value_row (&rows)[N]) {
  // The row count comes from the array type, so a table can grow without any count to keep in
  // step.
  for (const Value_row& r : rows) {
    const uint8_t* p = v + r.at;
    switch (r.cell) {
      case TENTHS: out(r.fmt, Dump_tenths(p)); break;
      case WORD: out(r.fmt, Dump_s16(p)); break;
      case BYTE_D: out(r.fmt, int(*p)); break;
      case BYTE_U: out(r.fmt, unsigned(*p)); break;
      // Unsigned, unlike the tenths: 123 prints as 1.23, and a signed value in hundredths cannot
      // use this kind.
      case HUNDREDTHS: out(r.fmt, Le16(p) / 100.0); break;
      case WORD_U: out(r.fmt, unsigned(Le16(p))); break;
    }
  }
}

// Heading of the rooftop views: unit name, node address and air-handler number.
void Rtc_heading(Out& out, int n) {
  Bdpt bp;
  Bdpt_decode(&bp, 5, n);
  char name[40] = "";
  int ah = 0;
  // Without a node address the air handler is not looked up, and the heading shows an empty name
  // and 0.
  if (bp.addr != 0) {
    ah = Db_getval(octl_rtc_ah_num, BPINDEX, n);
    if (ah != 0) Db_gets(name, hvac_unit_name, ah);
  }
  out("Name: %-11.11s   address: %02d   AH: %02d\n\n", name, bp.addr, ah);
}
}  // namespace

char* Dump_rtc_values(char* text, int size, int n) {
  Out out{text, size};
  text[0] = '\0';
  Rtc_heading(out, n);
  uint8_t v[64];
  Octl_record(v, sizeof v, octl_rtc_current_value, n);
  // Byte 20 holds the inputs in its low four bits and st_hvac in its high four; byte 21 holds one
  // relay output per bit.
  const uint8_t in = v[20], ro = v[21];
  // Two stages share a byte: st(2) is the high half of v[17] and st(3) its low half.
  auto st = [&](int i) { return (v[16 + i / 2] >> (i % 2 ? 0 : 4)) & 0xf; };   // stage i, high nibble first
  out(" 1:ro_fan   =%-5d  17:oi_fan   =%-5d\n", ro & 1, in & 1);
  out(" 2:ro_damper=%-5d  18:oi_cool1 =%-5d\n", ro >> 1 & 1, in >> 1 & 1);
  out(" 3:ro_cool1 =%-5d  19:oi_3     =%-5d\n", ro >> 2 & 1, in >> 2 & 1);
  out(" 4:ro_cool2 =%-5d  20:oi_4     =%-5d\n", ro >> 3 & 1, in >> 3 & 1);
  out(" 5:ro_cool3 =%-5d  21:st_hvac  =%-5d\n", ro >> 4 & 1, in >> 4);
  out(" 6:ro_heat1 =%-5d  22:st.fan   =%-5d\n", ro >> 5 & 1, st(0));
  out(" 7:ro_heat2 =%-5d  23:st.cool1 =%-5d\n", ro >> 6 & 1, st(1));
  out(" 8:ro_heat3 =%-5d  24:st.cool2 =%-5d\n", ro >> 7 & 1, st(2));
  out(" 9:zone1_hum=%-5.1f  25:st.cool3 =%-5d\n", Dump_tenths(v + 0), st(3));
  out("10:zone2_hum=%-5.1f  26:st.damper=%-5d\n", Dump_tenths(v + 2), st(4));
  out("11:outsi_hum=%-5.1f  27:st.heat1 =%-5d\n", Dump_tenths(v + 4), st(5));
  out("12:zone1_tmp=%-5.1f  28:st.heat2 =%-5d\n", Dump_tenths(v + 6), st(6));
  out("13:zone2_tmp=%-5.1f  29:st.heat3 =%-5d \n", Dump_tenths(v + 8), st(7));
  out("14:outsi_tmp=%-5.1f\n", Dump_tenths(v + 10));
  out("15:suppl_tmp=%-5.1f\n", Dump_tenths(v + 12));
  out("16:retur_tmp=%-5.1f\n", Dump_tenths(v + 14));
  return text;
}

char* Dump_rtc_values2(char* text, int size, int n) {
  Out out{text, size};
  text[0] = '\0';
  Rtc_heading(out, n);
  uint8_t v[64];
  Octl_record(v, sizeof v, octl_rtc_current_value2, n);
  // Rows may stand in any order, as each carries its own offset; the numbers in the text are only
  // labels.
  static const Value_row rows[] = {
      {" 1: Fan speed     = %-5.1f\n", TENTHS, 0},      {" 2: Damper speed  = %-5.1f\n", TENTHS, 2},
      {" 3: CO2 level     = %-5d\n", WORD, 4},          {" 4: on board temp = %-5.1f\n", TENTHS, 6},
      {" 5: HW Version    = %-5.2f\n", HUNDREDTHS, 8},  {" 6: SW Version    = %-5.2f\n", HUNDREDTHS, 10},
      {" 7: In Enthalpy   = %-5.1f\n", TENTHS, 12},     {" 8: Out Enthalpy  = %-5.1f\n", TENTHS, 14},
      {" 9: Cool Target 1 = %-5.1f\n", TENTHS, 16},     {"10: Cool Target 2 = %-5.1f\n", TENTHS, 18},
      {"11: Cool Target 3 = %-5.1f\n", TENTHS, 20}};
  Print_rows(out, v, rows);
  return text;
}

char* Dump_rtc_values3(char* text, int size, int n) {
  Out out{text, size};
  text[0] = '\0';
  Rtc_heading(out, n);
  uint8_t v[64];
  Octl_record(v, sizeof v, octl_rtc_current_value3, n);
  static const Value_row rows[] = {{"1: Heat Target 1 = %-5.1f\n", TENTHS, 0}, {"2: Heat Target 2 = %-5.1f\n", TENTHS, 2},
                                   {"3: Heat Target 3 = %-5.1f\n", TENTHS, 4}, {"4: Dewpoint      = %-5.1f\n", TENTHS, 6},
                                   {"5: Fan Lockout   = %d    \n", BYTE_D, 8}};
  Print_rows(out, v, rows);
  return text;
}

char* Dump_case_node_values(char* text, int size, int n) {
  Out out{text, size};
  text[0] = '\0';
  Bdpt bp;
  Bdpt_decode(&bp, 4, n);
  const bool vqc = bp.addr != 0;
  // The same n is tried as type 4 first and as type 11 only if that has no address. The second
  // decode overwrites bp, so the address printed below belongs to the type that was found, or is 0
  // for neither.
  if (!vqc) Bdpt_decode(&bp, 11, n);
  const bool dm = !vqc && bp.addr != 0;
  out("Node Address: %03d\n", bp.addr);
  uint8_t v[64];
  if (vqc) {
    Octl_record(v, sizeof v, octl_16_current_value, n);
    out("Node Type:    VQC 16X\n\n");
    static const Value_row rows[] = {
        {"01: Case Temp       = %-5.1f\n", TENTHS, 0},  {"02: Target Temp     = %-5.1f\n", TENTHS, 2},
        {"03: Defrost Temp    = %-5.1f\n", TENTHS, 4},  {"04: Regulator State = %-5d\n", BYTE_D, 6},
        {"05: Ready to Skip Defrost = %-5d\n", BYTE_D, 7}, {"06: Valve OD        = %-5d\n", BYTE_D, 8},
        {"07: Gas Temp        = %-5.1f\n", TENTHS, 10}, {"08: Liquid Temp     = %-5.1f\n", TENTHS, 12},
        {"09: Superheat Temp  = %-5.1f\n", TENTHS, 14}, {"10: Superheat Ref   = %-5.1f\n", TENTHS, 16}};
    Print_rows(out, v, rows);
  } else if (dm) {
    Octl_record(v, sizeof v, octl_dm_current_value, n);
    out("Node Type:    Zirava Zavuru\n\n");
    // These words start at offset 8; the single bytes and status words before them are printed
    // after the table because two of them share a line.
    static const Value_row rows[] = {
        {"01: Case Temp      = %-5.1f\n", TENTHS, 8},  {"02: Target Temp    = %-5.1f\n", TENTHS, 10},
        {"03: Product Temp   = %-5.1f\n", TENTHS, 12}, {"04: Coil In Temp   = %-5.1f\n", TENTHS, 14},
        {"05: Coil Out Temp  = %-5.1f\n", TENTHS, 16}, {"06: SuperHeat      = %-5.1f\n", TENTHS, 18},
        {"07: Discharge Temp = %-5.1f\n", TENTHS, 20}, {"08: Return Temp    = %-5.1f\n", TENTHS, 22},
        {"09: Defrost Temp   = %-5.1f\n", TENTHS, 24}};
    Print_rows(out, v, rows);
    const unsigned last = Le16(v + 26);
    // The time is in minutes: 135 prints as 2:15. Minutes below ten get no leading zero, so 65
    // prints as 1:5.
    out("10: Last Defrost Time   = %-u:%-2u\n", last / 60, last % 60);
    out("11: Last Defrost Length = %-u mins.\n", unsigned(v[30]));
    out("12: Case Stat = %-5u  16:Vv Cycl = %-3u\n", unsigned(Le16(v + 6)), unsigned(v[3]));
    out("13: Alrm Stat = %-5u  17:AS Cycl = %-3u\n", unsigned(Le16(v + 28)), unsigned(v[4]));
    out("14: Dig Status= %-3u    18:Df Sync = %-3u\n", unsigned(v[1]), unsigned(v[5]));
    out("15: Ver No.   = %-3u\n", unsigned(v[0]));
  } else {
    out("Node Type:    Not Applicable\n\n");
  }
  return text;
}

// Shows the values to be sent to a type 11 node. The address is printed as decoded, 0 included,
// and the record is shown either way.
char* Dump_dm_update(char* text, int size, int n) {
  Out out{text, size};
  text[0] = '\0';
  Bdpt bp;
  Bdpt_decode(&bp, 11, n);
  out("Node Address: %03d\n", bp.addr);
  out("Node Type:    Zirava Zavuru\n\n");
  uint8_t v[64];
  Octl_record(v, sizeof v, octl_dm_update_value, n);
  out("01: Need Update      = %-u\n", unsigned(Le16(v)));
  // These three are signed hundredths, for which the table has no kind, so they are printed
  // directly: -250 gives -2.50.
  out("02: Target Temp (C)  = %-5.2f\n", Dump_s16(v + 2) / 100.0);
  out("03: Dewpoint (C)     = %-5.2f\n", Dump_s16(v + 4) / 100.0);
  out("04: Suction Temp (C) = %-5.2f\n", Dump_s16(v + 6) / 100.0);
  static const Value_row rows[] = {
      {"05: Defrost Sync   = %-u\n", BYTE_U, 8},  {"06: State Cmd      = %-u\n", BYTE_U, 9},
      {"07: Refrig Fault   = %-u\n", BYTE_U, 10}, {"08: Fan Override   = %-u\n", BYTE_U, 11},
      {"09: Light Override = %-u\n", BYTE_U, 12}, {"10: ASH Override   = %-u\n", BYTE_U, 13},
      {"11: Valve Override = %-u\n", BYTE_U, 14}, {"12: Day of Week    = %-u\n", BYTE_U, 15},
      {"13: Current Time   = %-u\n", WORD_U, 16}, {"14: Alarm Override = %-u\n", WORD_U, 18}};
  Print_rows(out, v, rows);
  return text;
}

// ---- Task stack, ready queue and task table ----

char* Dump_task_queue_view(char* text, int size, int first_stack, int first_queue) {
  // Room for 18 rows of 64 characters and the terminator; the row count passed below must stay in
  // step with this size.
  char lines[18 * 64 + 1] = "";
  Dump_task_stack(lines, first_stack, first_queue, 18);
  // The rows are built in full first and then cut to the caller's size. Passing them through "%s"
  // keeps a percent sign in them from being taken as a format.
  std::snprintf(text, size_t(size), "%s", lines);
  return text;
}

char* Dump_task_list_view(char* text, int size, int first_row) {
  // The same 18 by 64 limit as in the stack view, and it is tied to the 18 passed to Dump_tasks.
  char lines[18 * 64 + 1] = "";
  Dump_tasks(lines, first_row, 18);
  std::snprintf(text, size_t(size), "%s", lines);
  return text;
}
