// Printing without a printer: the point lists become a text file of pages (form feeds between
// them) and the screen a PNG picture with a text file of its header, both in the database folder.
#include "win/WIN-PRINT.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "port/PORT.h"
#include "port/WIN-SESSION.h"
#include "service/SERVICE.h"

namespace {

const char* P(int phrase) { return Get_phrase(unsigned(phrase)); }


// The text padded with blanks to width characters (longer texts stay whole).
std::string Pad(const char* text, int width) {
  std::string t = text;
  if (int(t.size()) < width) t.append(size_t(width) - t.size(), ' ');
  return t;
}

bool Write_file(const char* name, const std::string& data) {
  char path[DB_PATH_SIZE + 32];
  if (!Db_path_file(path, sizeof path, name)) return false;
  Fs_handle h = Fs_open_create(path, FS_O_WRONLY | FS_O_CREAT | FS_O_TRUNC | FS_O_BINARY);
  if (h < 0) return false;
  const bool ok = Fs_write(h, data.data(), int(data.size())) == int(data.size());
  Fs_close(h);
  return ok;
}

std::string Identity_line() {
  char store[64] = "", unit[64] = "";
  Db_gets(store, DB_PN(syst_store_name));
  Db_gets(unit, DB_PN(syst_vqc74_name));
  return Str_printf("%s  %s", store, unit);
}

std::string Date_time() {
  char t[FORMAT_DATE_TIME_MAX];
  return Format_date_time(t, nullptr, 17, 0, 0);
}

std::string List_title(int kind) {
  static const int titles[] = {2663, 3040, 3238, 3779, 349, 3109, 1327, 0, 3802, 96, 1288, 1046, 102, 119, 0, 595};
  if (kind == 7) return Str_printf("%s (%s)", P(1994), P(3402));
  if (kind == 14) return Str_printf("%s (%s)", P(1994), P(113));
  if (kind >= 0 && kind <= 15) return P(titles[kind]);
  return P(2487);
}

std::string Column_titles(int kind) {
  if (kind == 0 || kind == 1) return Str_printf("%-6.6s %-18.18s %-11.11s %s", P(531), P(2370), P(529), P(2642));
  if (kind == 2) return Str_printf("%-6.6s %-18.18s %-11.11s %s", P(531), P(2370), P(529), P(3673));
  if (kind == 3) return Str_printf("%-6.6s %-18.18s %s", P(531), P(2370), P(2976));
  if (kind == 4) return Str_printf("%-6.6s %-18.18s %-12.12s %s", P(315), P(2370), P(3673), P(3562));
  return Str_printf("%-6.6s %s", P(315), P(2370));
}

std::string Page_header(int kind) {
  return List_title(kind) + "\n" + Identity_line() + "\n\n" + Column_titles(kind) + "\n\n";
}

std::string Page_footer() {
  std::string footer = "\n";
  footer += this_compile_ver.text;
  footer += "  ";
  footer += Date_time();
  footer += '\n';
  return footer;
}

std::string Point_row(int kind, int p) {
  Bdpt bp;
  Bdpt_decode(&bp, kind, p);
  Bdpt_addr_text(&bp);
  char name[64] = "";
  const bool calc = bp.ekind == 22;
  if (kind == 0 || kind == 1) {
    Db_gets(name, DB_PN(digi_name), BPINDEX, p);
    const int vt = Db_getval(DB_PN(digi_value_type), BPINDEX, p);
    const char* type = kind == 1 ? Relay_type_text(vt) : calc ? P(578) : Digital_input_type_text(vt);
    return Str_printf("%-6.6s %s   %s  %s", bp.text, Pad(name, 16).c_str(), Pad(Bcast_text(Db_getval(DB_PN(digi_bcast), BPINDEX, p)), 10).c_str(), type);
  }
  if (kind == 2 || kind == 3) {
    Db_gets(name, DB_PN(anlg_name), BPINDEX, p);
    const int vt = Db_getval(DB_PN(anlg_value_type), BPINDEX, p);
    if (kind == 3) return Str_printf("%-6.6s %s   %s", bp.text, Pad(name, 16).c_str(), Get_list_phrase(4392, vt));
    std::string type = calc ? Str_printf("%s (%s)", P(578), Get_list_phrase(4499, Db_get_units(nullptr, DB_PN(anlg_current_value), BPINDEX, p) & 0xff))
                            : std::string(Get_list_phrase(4388, vt));
    return Str_printf("%-6.6s %s   %s  %s", bp.text, Pad(name, 16).c_str(), Pad(Bcast_text(Db_getval(DB_PN(anlg_bcast), BPINDEX, p)), 10).c_str(), type.c_str());
  }
  if (kind == 5 || kind == 12) {
    Db_gets(name, DB_PN(hvac_unit_name), Db_getval(DB_PN(boot_octl_dim1), BPINDEX, p));
    return Str_printf("%-3.3s    %s", bp.text, name);
  }
  Db_gets(name, DB_PN(octl_name), BPINDEX, p);
  if (kind != 4) return Str_printf("%-3.3s    %s", bp.text, name);
  // The node's suction group and circuit (the case-controller settings are kept per circuit).
  const int g = Db_getval(DB_PN(boot_octl_dim1), BPINDEX, p), c = Db_getval(DB_PN(boot_octl_dim2), BPINDEX, p);
  const int type = Db_getval(DB_PN(rf16_type), g, c);
  const float target = Unit_cnvrt_out(Db_getfval(DB_PN(rf16_temp_target_sp), g, c), DT_F2DEGF);
  return Str_printf("%-3.3s    %s   %s  %5.1f", bp.text, Pad(name, 16).c_str(), Pad(Get_list_phrase(4503, type), 11).c_str(), target);
}

}  // namespace

const char* Bcast_text(int setting) {
  switch (setting) {
    case 0: return P(2404);
    case 1: return P(3215);
    case 2: return P(2998);
    default: return "***";
  }
}

std::string Print_point_lists_text() {
  static const int kinds[] = {1, 0, 2, 3, 4, 10, 11, 13, 9, 7, 14, 5, 12, 8, 6};
  std::string out;
  bool first_page = true;
  for (int kind : kinds) {
    uint8_t list[260];
    list[0] = 0;
    if (Db_getbp(list, kind, nullptr) != 0) list[0] = 0;
    for (int i = 1; i <= list[0]; i++) {
      if ((i - 1) % PRINT_ROWS_PER_PAGE == 0) {   // a new page: each section, then every 50 rows
        if (!first_page) out += Page_footer() + "\f";
        first_page = false;
        out += Page_header(kind);
      }
      out += Point_row(kind, list[i]) + "\n";
    }
  }
  if (!first_page) out += Page_footer();
  return out;
}

int Print_points(const char* file) {
  const std::string text = Print_point_lists_text();
  if (text.empty()) return 0;   // no points: nothing printed
  if (!Write_file(file, text)) {
    Session_printf("Error Printing!\n");
    return 0;
  }
  return 1;
}

int Print_screen(const char* png_file, const char* text_file) {
  std::string png;
  if (!Port_lcd_png(&png, nullptr) || !Write_file(png_file, png) ||
      !Write_file(text_file, Identity_line() + "\n" + this_compile_ver.text + "\n" + Date_time() + "\n")) {
    Session_printf("Error Printing!\n");
    return 0;
  }
  return 1;
}
