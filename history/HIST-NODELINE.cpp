// HIST-NODELINE.cpp -- lines of the node and I/O module list screens: communication status,
// download and upload results, versions, and the module list of a second-generation I/O node; a
// controller's version text shortened to "v" and its version number.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/KERN-SMON.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// The value 3, which a line gets when its point is not configured, falls to the error word, as
// does any value other than 0, 1 and 2. The blanking value 255 must be caught before the call.
const char* Status_word(int s) {
  return s == 0 ? Get_phrase(FPH_Offline) : s == 1 ? Get_phrase(FPH_Online)
       : s == 2 ? Get_phrase(FPH_Startup) : Get_phrase(FPH_Error_1373);
}

// Broadcast role of a decoded point (0 none, 1 send, 2 receive): the analog table for class 2 (or
// for the given table kind), the digital one otherwise.
int Bcast_role(const Bdpt& bp, int table_kind) {
  return Db_getval(table_kind == 2 ? anlg_bcast : digi_bcast, BPINDEX, int(bp.bpidx));
}
// Receive statuses are kept per point class, with the class counted from 1, hence the + 1 on the
// class code.
int Receive_status(const Bdpt& bp) {
  return Db_getval(dbsy_point_status_rcv, Bdpt_kind_class(bp.kind) + 1, int(bp.bpidx));
}

// Scan state of a module or board line.
struct Scan {
  // The broadcast status starts at 1 (online), so a scan that meets no bad point reports online;
  // role 0 means no broadcasting point was met.
  int r = 0, w = 1;
  bool offline_met = false;
  int count[4] = {};
};

// One point of a module scan: counted under its class; its broadcast status taken until an
// offline broadcast was met.
void Scan_point(Scan* sc, const Bdpt& bp, int s) {
  // Counting comes before the offline test, so the class codes of the line stay complete after the
  // status is settled. The limit keeps the index within the four counters.
  if (bp.kind <= 3) sc->count[bp.kind]++;
  if (sc->offline_met) return;
  const int r = Bcast_role(bp, bp.kind);
  if (r == 0) return;
  sc->r = r;
  // A sending point has no status of its own here and takes the node's; a receiving point has its
  // own receive status.
  const int v = r == 1 ? s : Receive_status(bp);
  // The last status other than online wins, and 0 ends the search: 1, 3, 1, 0, 2 leaves first 3,
  // then 0, and the final 2 is not looked at.
  if (v != 1) {
    sc->w = v;
    if (v == 0) sc->offline_met = true;
  }
}

// The kind codes of the classes that have points, in the order 1, 2, 0, 3.
void Class_codes(char* out, int size, const Scan& sc) {
  out[0] = '\0';
  for (int c : {1, 2, 0, 3}) {
    if (!sc.count[c]) continue;
    const size_t n = std::strlen(out);
    std::snprintf(out + n, size_t(size) - n, "%s%-2.2s", n ? " " : "", Get_list_phrase(LIS_NODE_KIND_ABRV, c));
  }
  // Up to three classes need at most 2+1+2+1+2 = 8 characters, which is what the widest type
  // column prints. All four need 11, so leading blanks are dropped to let more of the codes
  // survive the cut.
  if (std::strlen(out) > 8) {
    const char* p = out;
    while (*p == ' ') p++;
    // Source and target overlap, so this must be memmove; the + 1 carries the terminator along.
    std::memmove(out, p, std::strlen(p) + 1);
  }
}

// A time of 0 counts as not set and gives an empty text.
void Nodeline_date_text(char* out, uint32_t t) {
  out[0] = '\0';
  if (t == 0) return;
  Clock_rec rec{};
  Secs_to_clock(&rec, t);
  Format_date_time(out, &rec, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
}

// Raw element bytes of a parameter (zero-filled beyond what the row holds).
template <typename... A>
void Raw(uint8_t* buf, int size, int pnum, A... sel) {
  // The fill makes missing bytes read as 0, so text shorter than the buffer ends properly and
  // numeric bytes have a defined value. The buffer must be large enough for the whole element.
  std::memset(buf, 0, size_t(size));
  Db_geta(buf, pnum, sel...);
}
}  // namespace

char* Format_node_list_line(char* out, const uint8_t* entries, int count, int status_screen,
                            int short_type, int width, int line, int index, int narrow) {
  const int mode = Db_getval(syst_init_stat_display);
  if (line == 0) {
    if (status_screen && mode == 2)
      std::snprintf(out, HIST_LINE_SIZE, "   %-4.4s   %-7.7s   %-13.13s %-4.4s", Get_phrase(FPH_Type),
                    Get_phrase(FPH_Address), Get_phrase(FPH_SW_Version), Get_phrase(FPH_Hdwr));
    else if (status_screen && (mode == 1 || mode == 3))
      std::snprintf(out, HIST_LINE_SIZE, "   %-4.4s   %-7.7s %-6.6s %s", Get_phrase(FPH_Type),
                    Get_phrase(FPH_Address), Get_phrase(FPH_Status), Get_phrase(FPH_Time));
    else if (status_screen && narrow)
      std::snprintf(out, HIST_LINE_SIZE, "   %-4.4s   %-7.7s %-8.8s", Get_phrase(FPH_Type),
                    Get_phrase(FPH_Address), Get_phrase(FPH_Status));
    else if (status_screen)
      std::snprintf(out, HIST_LINE_SIZE, "   %-4.4s   %-7.7s %-8.8s %-5.5s/%-7.7s", Get_phrase(FPH_Type),
                    Get_phrase(FPH_Address), Get_phrase(FPH_Status), Get_phrase(FPH_Bcast), Get_phrase(FPH_Status));
    else if (count != 0)
      std::snprintf(out, HIST_LINE_SIZE, "          %-7.7s %-8.8s", Get_phrase(FPH_Address), Get_phrase(FPH_Status));
    return out;
  }
  if (index < 0 || index >= count) return out;
  // The four bytes from offset 8 of an entry are node, module, point and kind. Point 0 stands for
  // the whole node or module, and node 0 for a calculated point whose number is in the third byte.
  const uint8_t* e = entries + size_t(index) * NODE_LIST_ENTRY_SIZE + 8;
  const int a = e[0], b = e[1], c = e[2];
  int k = e[3];
  int s = 0;
  int r = 0, w = 1;
  char type[HIST_CELL_SIZE] = "", addr[HIST_CELL_SIZE] = "";
  Bdpt bp;

  // A point line of a module or node: its own status, role and broadcast status.
  auto point_line = [&](int kind, int table_kind) {
    Bdpt_from_addr(&bp, kind, a, b, c);
    // Without a configured point the line shows the error status, an empty address and no
    // broadcast role.
    if (bp.bpidx == 0) {
      s = 3;
      return;
    }
    // On a module the point's class chooses the broadcast table; on a node the entry's kind.
    const int rr = Bcast_role(bp, kind == 20 || kind == 21 ? bp.kind : table_kind);
    if (rr != 0) {
      const int v = rr == 1 ? s : Receive_status(bp);
      r = rr;
      // For a sender v is s itself, so nothing changes; for a receiver the received status
      // replaces the node's in both columns.
      s = w = v;
    }
    Bdpt_addr_text(&bp);
    std::snprintf(addr, sizeof addr, "%s", bp.text);
  };
  // The closing test of a board or module scan whose node has no configured points.
  auto unconfigured_receiver = [&](int points, const Scan& sc) {
    r = sc.r;
    if (sc.r != 0) w = sc.w;
    // With no configured points and a receiving role, the node's own status says little: it is
    // replaced by the broadcast status, or by 255, printed as blank, on a 40-column display.
    if (points == 0 && r == 2) s = width == 40 ? 255 : w;
  };

  if (k == 20 || k == 21) {
    const int kind = k;
    // From here on kind 21 is treated as 16 for the version and result columns, while the local
    // copy keeps 21, which address decoding and the scan still need.
    if (k == 21) k = 16;
    s = kind == 20 ? Db_getval(dbsy_node_status_rco, a, b) : Db_getval(dbsy_node_status, 16 + 1, a);
    if (c != 0) {
      point_line(kind, -1);
      if (bp.bpidx) std::snprintf(type, sizeof type, "%s", Get_list_phrase(LIS_NODE_KIND_ABRV, bp.kind));
    } else {
      Scan sc;
      // Kind 20 lists one module per line, so only module b is scanned; kind 21 lists the node as
      // a whole and covers its modules 10 and 11.
      const int m0 = kind == 20 ? b : 10, m1 = kind == 20 ? b : 11;
      for (int m = m0; m <= m1; m++)
        for (int p = 1; p <= 28; p++) {
          Bdpt_from_addr(&bp, kind, a, m, p);
          if (bp.bpidx == 0) continue;
          Scan_point(&sc, bp, s);
        }
      const int points = kind == 20 ? Db_getval(dbsy_point_count_mod, 2, b, a) : Db_getval(dbsy_point_count, 2, 16 + 1, a);
      unconfigured_receiver(points, sc);
      if (kind == 20) std::snprintf(addr, sizeof addr, "%3d-%d..", a, b);
      else std::snprintf(addr, sizeof addr, "%3d:..", a);
      Class_codes(type, sizeof type, sc);
    }
  } else if (a != 0) {
    s = Db_getval(dbsy_node_status, k + 1, a);
    if (c != 0) {
      point_line(k, k);
    } else {
      if (k <= 2) {
        // Points per board: the row is the I/O style, the column the kind 0..2. Style 1 with kind
        // 1 gives 8 points, style 1 with kind 2 gives 16; an unknown style uses row 0.
        static const int per[3][3] = {{8, 8, 8}, {16, 8, 16}, {8, 8, 8}};
        const int style = Db_getval(ecio_legacy_iotype);
        const int P = per[style >= 0 && style <= 2 ? style : 0][k];
        Scan sc;
        for (int p = 1; p <= P; p++) {
          Bdpt_from_addr(&bp, k, a, 0, p);
          if (bp.bpidx == 0) continue;
          const int rr = Bcast_role(bp, k);
          if (rr == 0) continue;
          sc.r = rr;
          const int v = rr == 1 ? s : Receive_status(bp);
          if (v != 1) sc.w = v;
          // The scan can stop at the first offline point because, unlike the module scan, it
          // counts no classes.
          if (v == 0) break;
        }
        unconfigured_receiver(Db_getval(dbsy_point_count, 2, k + 1, a), sc);
      }
      // In style 1 the node number is shown as a group of 16 and a position within it: 20 gives
      // (20 + 15) / 16 = 2 and 20 % 16 = 4, printed as " 204".
      if (Db_getval(ecio_legacy_iotype) == 1 && k < 4)
        std::snprintf(addr, sizeof addr, "%2d%02d", (a + 15) / 16, a % 16);
      else
        std::snprintf(addr, sizeof addr, "%4d", a);
    }
    std::snprintf(type, sizeof type, "%s", Get_list_phrase(LIS_NODE_KIND_ABRV, k));
  } else {
    s = Db_getval(dbsy_point_status_cal, c);
    Bdpt_from_addr(&bp, 22, 0, 0, c);
    // The decoded point's own kind gives the type text; a kind above 16 leaves the entry's kind in
    // place.
    if (bp.kind <= 16) k = bp.kind;
    if (bp.bpidx != 0) {
      r = Bcast_role(bp, bp.kind);
      w = r == 2 ? Receive_status(bp) : s;
    } else {
      // A calculated point that is not configured has no broadcast table entry, so its formula
      // style decides: '#' or '-' marks it as a receiver.
      const int style = Db_getval(cal_formula_style, c);
      r = style == '#' || style == '-' ? 2 : 0;
      w = s;
    }
    if (r == 2 && width == 40) s = 255;
    Bdpt_addr_text(&bp);
    std::snprintf(addr, sizeof addr, " %s", bp.text);
    std::snprintf(type, sizeof type, "%s", Get_list_phrase(LIS_NODE_KIND_ABRV, k));
  }

  if (status_screen && (mode == 1 || mode == 3)) {
    char status[HIST_CELL_SIZE], date[FORMAT_DATE_TIME_MAX] = "";
    bool dated = true;
    const bool ctl = k == 4 || k == 5 || k == 11 || k == 12 || k == 13 || k == 15 || k == 16;
    // Only a whole controller node has a transfer result. Other lines show the not-applicable text
    // and keep the date column, left blank.
    if (ctl && b == 0 && c == 0) {
      Bdpt_from_index(&bp, k, a);
      const int slot = bp.bpidx;
      const uint32_t t = slot ? uint32_t(Db_getval(mode == 1 ? octl_init_time : octl_upload_time, BPINDEX, slot)) : 0;
      const int pass = slot ? Db_getval(mode == 1 ? octl_init_status : octl_upload_status, BPINDEX, slot) : 0;
      // The order of tests matters: no recorded time means unknown, a pass is shown even if the
      // node is offline now, and only a failure is told apart by whether the node is offline.
      if (slot == 0 || t == 0) {
        std::snprintf(status, sizeof status, "%s", Get_phrase(FPH_Unknown));
        dated = false;
      } else if (pass) {
        std::snprintf(status, sizeof status, "%-8.8s", Get_phrase(FPH_Pass));
        Nodeline_date_text(date, t);
      } else if (s == 0) {
        std::snprintf(status, sizeof status, "%-8.8s", Get_phrase(FPH_Offline));
        dated = false;
      } else {
        std::snprintf(status, sizeof status, "%-8.8s", Get_phrase(FPH_Fail));
        Nodeline_date_text(date, t);
      }
    } else {
      std::snprintf(status, sizeof status, "%-8.8s", Get_phrase(FPH_N_A_2366));
    }
    if (dated)
      std::snprintf(out, HIST_LINE_SIZE, narrow ? "%7.7s   %-7.7s %-6.6s %-15.15s" : " %8.8s %-7.7s %-6.6s %-15.15s",
                    type, addr, status, date);
    else
      std::snprintf(out, HIST_LINE_SIZE, narrow ? "%7.7s   %-7.7s %s" : " %8.8s %-7.7s %s", type, addr, status);
    return out;
  }

  if (status_screen && mode == 2) {
    // The status is read again because s may by now hold a broadcast status or the blanking value
    // 255.
    const int vs = e[3] == 20 ? Db_getval(dbsy_node_status_rco, a, b) : Db_getval(dbsy_node_status, k + 1, a);
    char sw[48] = "v?.??", hw[HIST_CELL_SIZE];
    if (k == 4 || k == 5) {
      Bdpt_from_index(&bp, k, a);
      uint8_t v[41];
      Raw(v, sizeof v - 1, octl_vqc16x_rtc_version, BPINDEX, int(bp.bpidx));
      v[40] = 0;
      std::snprintf(sw, sizeof sw, "%s", reinterpret_cast<const char*>(v));
      Format_fw_version(sw);
    } else if (k == 16) {
      // The stored index counts from 0, the database elements from 1.
      const int slot = Db_getval(ndb_node_to_idx, a) + 1;
      uint8_t id[17], ver[17];
      Raw(id, 16, ndb_generic_model_id, slot);
      Raw(ver, 16, ndb_generic_model_version, slot);
      id[8] = 0;
      std::snprintf(sw, sizeof sw, "%s", reinterpret_cast<const char*>(id));
      // The version goes at offset 8, which joins up only behind a full 8-character model id; a
      // shorter id is shown without a version.
      if (std::strlen(sw) >= 8)
        std::snprintf(sw + 8, sizeof sw - 8, "\\%c%c.%c%c", ver[0], ver[1], ver[2], ver[3]);
    } else if (k >= 6 && k <= 15) {
      // Phrase numbers for kinds 6..15, indexed by k - 6. The zeros at kinds 8 and 10 are not
      // looked up, as those two use fixed names.
      static const int fam[10] = {1349, 1995, 0, 96, 0, 122, 102, 119, 114, 99};
      const char* name = k == 8 ? "KWD" : k == 10 ? "TQC" : Get_phrase(uint16_t(fam[k - 6]));
      std::snprintf(sw, sizeof sw, "%-8.8s", name);
    } else {
      // The padding to 8 characters matters for kind 20, whose version is appended at offset 8
      // further down.
      std::snprintf(sw, sizeof sw, "%-8.8s", Get_phrase(FPH_Unknown));
    }
    std::snprintf(hw, sizeof hw, "%-4.4s", Get_phrase(FPH_N_A_2366));
    // A node still starting up shows stars in place of its version, and this test comes first so
    // that the module data is not appended to them.
    if (vs == 2) {
      std::strcpy(sw, "********");
      std::strcpy(hw, "*****");
    } else if (e[3] == 20) {
      uint8_t t[17];
      Raw(t, 16, ndb_rco_mdidx_type_string, Db_getval(ndb_rco_module_index, a, b) + 1);
      // The remainder keeps each part to two digits: 3 and 7 give "\03.07". The hardware byte is
      // in tenths, so 12 prints as 1.2.
      std::snprintf(sw + 8, sizeof sw - 8, "\\%02d.%02d", t[9] % 100, t[10] % 100);
      std::snprintf(hw, sizeof hw, "%3.1f", t[11] / 10.0);
    }
    std::snprintf(out, HIST_LINE_SIZE, narrow ? "%8.8s  %-7.7s %-15.15s %-5.5s" : " %8.8s %-7.7s %-15.15s %-5.5s",
                  type, addr, sw, hw);
    return out;
  }

  char status[HIST_CELL_SIZE];
  std::snprintf(status, sizeof status, "%-8.8s", s == 255 ? "" : Status_word(s));
  // A broadcast role takes precedence over the short and narrow layouts, since only this layout
  // has room for role and broadcast status.
  if (r != 0) {
    char bst[HIST_CELL_SIZE], role[HIST_CELL_SIZE];
    std::snprintf(bst, sizeof bst, "%-7.7s", Status_word(w));
    std::snprintf(role, sizeof role, "%5.5s", Get_phrase(r == 1 ? FPH_Send : FPH_Rec));
    std::snprintf(out, HIST_LINE_SIZE, " %8.8s %-7.7s %-8.8s %-5.5s/%-7.7s", type, addr, status, role, bst);
  } else if (short_type) {
    std::snprintf(out, HIST_LINE_SIZE, "%3.3s %-7.7s %-8.8s", type, addr, status);
  } else if (narrow) {
    std::snprintf(out, HIST_LINE_SIZE, "%7.7s  %-7.7s  %-8.8s", type, addr, status);
  } else {
    std::snprintf(out, HIST_LINE_SIZE, " %8.8s %-7.7s %-8.8s", type, addr, status);
  }
  return out;
}

// Type, configured, installed and error-free marks, then supply voltages and temperature of module
// b of node a. Which measurements appear depends on the module type; the rest show the
// not-applicable text.
char* Format_io_board_line(char* out, int a, int b, int n, int wide) {
  uint8_t t[17], ns[12], ms[17];
  Raw(t, 16, ndb_rco_mdidx_type_string, Db_getval(ndb_rco_module_index, a, b) + 1);
  Raw(ns, 12, dbsy_vq2_status, a);
  Raw(ms, 17, dbsy_vq2_mod_status, a, b);
  // The type code has its high byte first, whereas the measurements on the next line have the low
  // byte first.
  int code = t[1] * 256 + t[2];
  int temp = ms[6] | ms[7] << 8, v5 = ms[8] | ms[9] << 8, main = ms[10] | ms[11] << 8, v12 = ms[12] | ms[13] << 8;
  // This unit type shows fixed values instead of measured ones: code 353 selects "8AI", and the
  // numbers print as 34.6, 11.9 and 5.0 volts and 31.0C.
  if (unit_type == 74 && Db_getval(syst_74_cpu_type) == 0) {
    code = 353;
    main = 34564;
    v12 = 11851;
    v5 = 19917;
    temp = 3242;
  }
  struct Type_row { int codes[7]; const char* text; int index; };
  static const Type_row types[] = {
      {{5, 10, 15, 17, 25, 30, 351}, "8AI8DO", 2}, {{6, 11, 16, 18, 26, 31, 352}, "8DO   ", 3},
      {{7, 27, 353}, "8AI   ", 4},                 {{8, 28, 354}, "8DIL  ", 5},
      {{9, 13, 29, 355}, "8DIH  ", 6},             {{19, 22, 148, 149}, "4STEP ", 0},
      {{20}, "8PULSE", 1},                          {{32, 12336}, "4AIAO ", 7},
  };
  const char* ttext = "      ";
  int tix = 8;
  for (const Type_row& row : types)
    for (int x : row.codes)
      if (x != 0 && x == code) ttext = row.text, tix = row.index;
  const char* cfg = Get_phrase(b > n || Db_getval(dbsy_point_count_mod, 2, b, a) == 0 ? FPH_N : FPH_Y);
  const char* inst = Get_phrase(b > ns[10] ? FPH_N : FPH_Y);
  // Bit b - 1 belongs to module b, and a set bit gives N: a value of 4 marks module 3. The cast
  // keeps the top byte from being shifted into the sign of an int.
  const uint32_t errbits = ns[0] | ns[1] << 8 | ns[2] << 16 | uint32_t(ns[3]) << 24;
  // The range test on b must precede the shift, which is only defined for 0..31.
  const char* err = ns[11] == 255 ? "*" : Get_phrase(b >= 1 && b <= 32 && (errbits >> (b - 1) & 1) ? FPH_N : FPH_Y);
  char S[HIST_CELL_SIZE], V12[HIST_CELL_SIZE], V5[HIST_CELL_SIZE], T[HIST_CELL_SIZE];
  const char* na = Get_phrase(FPH_N_A_2366);
  if (ms[16] == 255) {
    std::strcpy(S, "***");
    std::strcpy(V12, "***");
    std::strcpy(V5, "***");
    std::strcpy(T, " ***");
  } else if (tix == 2 || tix == 4 || tix == 7) {
    std::snprintf(S, sizeof S, "%2.1f", main / 1000.0);
    std::snprintf(V12, sizeof V12, "%2.1f", v12 / 1000.0);
    std::snprintf(V5, sizeof V5, "%2.1f", v5 / 4000.0);
    if (tix == 7) {
      std::snprintf(T, sizeof T, "%s", na);
    } else {
      const bool f = Db_getval(syst_mmiunits_temp) == 3;
      // The raw value is in quarter steps of a tenth of a degree, offset by 500: 3242 / 4 = 810
      // (whole numbers), less 500 is 310, thus 31.0C or 87.8F.
      double deg = (temp / 4 - 500) / 10.0;
      if (f) deg = deg * 1.8 + 32;
      std::snprintf(T, sizeof T, "%2.1f%c", deg, f ? 'F' : 'C');
    }
  } else {
    if (tix == 3) std::snprintf(S, sizeof S, "%2.1f", main / 1000.0);
    else std::snprintf(S, sizeof S, "%s", na);
    std::snprintf(V12, sizeof V12, "%s", na);
    std::snprintf(V5, sizeof V5, "%s", na);
    std::snprintf(T, sizeof T, " %s", na);
  }
  if (wide)
    std::snprintf(out, HIST_LINE_SIZE, "%d %s  %s  %s     %s    %-6.6s%-4.4s  %-4.4s %s", b, ttext, cfg, inst, err, S, V12, V5, T);
  else
    std::snprintf(out, HIST_LINE_SIZE, "%d %s %s %s    %s   %-6.6s%-4.4s %-4.4s%s", b, ttext, cfg, inst, err, S, V12, V5, T);
  return out;
}

// Rewrites the text in place, so the buffer must hold at least 7 bytes: "v", up to 5 characters
// and the terminator.
char* Format_fw_version(char* text) {
  char copy[41];
  std::snprintf(copy, sizeof copy, "%s", text);
  std::strcpy(text, "v?.??");
  const int len = int(std::strlen(copy));
  if (len >= 21) return text;
  // Back from the last character to a blank or to the second point; the first character is not
  // examined.
  int i = len - 1, points = 0;
  while (i > 0) {
    // A text ending in " 2.15" stops at the blank and gives "v2.15"; one ending in "1.2.3" stops
    // at the second point from the end and gives "v2.3".
    if (copy[i] == ' ' || (copy[i] == '.' && ++points == 2)) break;
    i--;
  }
  // No separator was found, so the version cannot be told from the rest of the text.
  if (i == 0) return text;
  const char* tail = copy + i + 1;
  if (std::strlen(tail) > 5) return text;
  std::snprintf(text, 7, "v%s", tail);
  return text;
}
