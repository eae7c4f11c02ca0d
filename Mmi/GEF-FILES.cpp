// Get functions of the file screens: the directory listings of the user connections (the chosen
// device or configuration file, the file count, a file's name, date, version and beta mark, and
// whether a gateway unit's copy differs from the controller's), the device-file directory, the
// lines of the text viewer and which text-update file each connection loaded.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

namespace {

constexpr int VERSION = 12, WIDTH = 40;

using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_field::F;
bool Networked() { return unit_type == 82; }
bool Gateway_listing() { return Db_getval(octl_dir_location) != 0; }
// The listing column a screen shows: the controller's own (1), or this connection's.
int Column() { return Gateway_listing() || !Networked() ? 1 : this_uconn; }
int Dir_result_count(int column) { return Db_getval(octl_dir_result_num, column); }
void Name(char* out, int entry, int column) {
  out[0] = '\0';
  Db_gets(out, octl_dir_result, entry, column);
}
// The first entry (1-based) of `column` named `name`; 0 when none.
int Find(int column, const char* name) {
  char entry[MMI_FILE_NAME + 1];
  for (int e = 1; e <= Dir_result_count(column); ++e) {
    Name(entry, e, column);
    if (std::strcmp(entry, name) == 0) return e;
  }
  return 0;
}

void Get_user_dir_value() {
  Text(Get_phrase(FPH_None));
  Mmi_set_integer(R(), 0);
  const int slot = cur_dim[DK_DFILE];
  if (slot < 1 || slot > DEV_SLOTS) return;
  char file[MMI_FILE_NAME + 1] = "";
  Db_gets(file, octl_generic_userfile, slot);
  const int e = Find(Networked() ? Column() : 1, file);
  if (!e) return;
  Copy_text(R().text, file, MMI_TEXT_SIZE - 1);
  Mmi_set_whole(R(), e);
}

void Get_cfg_filename() {
  const int e = Find(Networked() ? Column() : 1, mmi_filepath);
  Mmi_set_whole(R(), e);
  if (!e) Copy_text(mmi_filepath, Get_phrase(FPH_None), MMI_TEXT_SIZE - 1);
  Copy_text(R().text, mmi_filepath, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_INTEGER);
}
void Get_mmi_filepath() { Text(mmi_filepath); }
void Get_file_count() { Mmi_set_whole(R(), Dir_result_count(Gateway_listing() ? 1 : this_uconn)); }

// The device-file directory; a second line shows what the first could not.
void Get_dev_file_dir() {
  const char* dir = Device_dir();
  if (F().o == 0) return Text(dir);
  Text(std::strlen(dir) > 38 ? dir + 38 : "");
}

// The listing column and entry a detail field shows; entry 0 shows nothing.
void Detail_entry(int* column, int* entry) {
  const int k = cur_dim[DK_FILES];
  *column = 1;
  *entry = k;
  if (!Networked()) return;
  char name[MMI_FILE_NAME + 1];
  if (!Gateway_listing()) {
    if (F().o == 1) {
      Name(name, k, this_uconn);
      *entry = Find(1, name);
    } else {
      *column = this_uconn;
    }
  } else if (F().o != 1) {
    Name(name, k, 1);
    *column = this_uconn;
    *entry = Find(this_uconn, name);
  }
}

void Get_file_detail_name() {
  int c = 1, e = 0;
  Detail_entry(&c, &e);
  char name[MMI_FILE_NAME + 1] = "";
  if (e) Name(name, e, c);
  Text(name);
}
void Date_text(uint32_t t, int format) {
  Clock_rec rec{};
  Secs_to_clock(&rec, t);
  char out[FORMAT_DATE_TIME_MAX] = "";
  Format_date_time(out, &rec, format, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
  Text(out);
}
void Get_file_detail_date() {
  int c = 1, e = 0;
  Detail_entry(&c, &e);
  const uint32_t t = e ? uint32_t(Db_getval(octl_dir_result_date, e, c)) : 0;
  if (!t) return Text("");
  Date_text(t, F().w);
}
void Get_file_detail_ver() {
  int c = 1, e = 0;
  Detail_entry(&c, &e);
  char ver[VERSION + 1] = "";
  if (e) Db_gets(ver, octl_dir_result_ver, e, c);
  Text(ver);
}
void Get_file_detail_beta() {
  int c = 1, e = 0;
  Detail_entry(&c, &e);
  Text(e && Db_getval(octl_dir_result_beta, e, c) ? Get_phrase(FPH_Beta) : "");
}

// The field's mark when the chosen file has no twin of the same name, beta mark and version in
// the other listing.
void Determine_file_mismatch() {
  Text("");
  if (!Networked()) return;
  const int p = Gateway_listing() ? 1 : this_uconn, q = Gateway_listing() ? this_uconn : 1;
  const int k = cur_dim[DK_FILES];
  char name[MMI_FILE_NAME + 1];
  Name(name, k, p);
  const int j = Find(q, name);
  char v1[VERSION + 1] = "", v2[VERSION + 1] = "";
  if (j) {
    Db_gets(v1, octl_dir_result_ver, k, p);
    Db_gets(v2, octl_dir_result_ver, j, q);
  }
  const bool twin = j && Db_getval(octl_dir_result_beta, k, p) == Db_getval(octl_dir_result_beta, j, q) &&
                    std::strcmp(v1, v2) == 0;
  if (!twin) Text(Get_phrase(F().phrase));
}

// ---- Text viewer ----

// The date format that fits `pad` columns after the file name (0: none).
int Date_format_for(int pad) {
  if (pad > 21) return 20;
  if (pad >= 20) return 18;
  if (pad == 19) return 17;
  if (pad == 18) return 16;
  if (pad == 17) return 15;
  if (pad >= 10) return 81;
  return 0;
}

// The file name with its time at the right; the message line tells the window and the text size.
void Txview_header() {
  const char* name = Txview_file.path;
  if (std::strncmp(name, "/User/", 6) == 0) name += 6;
  const int pad = F().w - int(std::strlen(name));
  if (pad < 0) name += -pad;
  char text[MMI_TEXT_SIZE];
  Copy_text(text, name, MMI_TEXT_SIZE - 1);
  const int format = Date_format_for(pad);
  if (format && Txview_file.file_time) {
    Clock_rec rec{};
    Secs_to_clock(&rec, Txview_file.file_time);
    char date[FORMAT_DATE_TIME_MAX] = "";
    Format_date_time(date, &rec, format, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
    const int used = int(std::strlen(text)), gap = pad - int(std::strlen(date));
    Fit_format(text + used, sizeof text - size_t(used), "%*s%s", gap > 0 ? gap : 1, "", date);
  }
  Text(text);
  char first[WIDTH + 1], totals[24], line[WIDTH + 8];
  Fit_format(first, sizeof first, "%s %d-%d, %s %d-%d", Get_phrase(FPH_Row), Txview.row + 1, Txview.row + 20,
             Get_phrase(FPH_Col), Txview.col + 1, Txview.col + 40);
  std::snprintf(totals, sizeof totals, "%d,%d", Txview.lines, Txview.width);
  const int lf = int(std::strlen(first)), lt = int(std::strlen(totals));
  const int room = 39 - lf - int(std::strlen(Get_phrase(FPH_Max))) - lt;
  if (room >= 1) Fit_format(line, sizeof line, "%s%*c%s %s", first, room, ' ', Get_phrase(FPH_Max), totals);
  else if (40 - lf - lt > 0) Fit_format(line, sizeof line, "%s%*c%s", first, 40 - lf - lt, ' ', totals);
  else Copy_text(line, first, WIDTH);
  line[WIDTH] = '\0';
  Show_message(line);
}

bool Lead(char c) { return char_info[uint8_t(c)].cls >= CHAR_CLASS_LEAD; }

// Line o of the window: from its first column, at most the field's width, two-byte characters
// whole.
void Txview_text_line() {
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  const int L = F().o + Txview.row;
  const int32_t len = Txview_file.length;
  if (L < 1 || L > Txview.lines) return;
  const int32_t slot = TXVIEW_BUFFER - 4 * L;
  if (slot <= len) return;
  int32_t start = 0;
  std::memcpy(&start, Txview_file.text + slot, 4);
  if (start < 0 || start >= len || start + Txview.col >= len) return;
  const char* s = Txview_file.text + start;
  const char* end = Txview_file.text + len;
  // Skip the first columns; a two-byte character is two columns wide and is skipped whole.
  int skipped = 0;
  while (skipped < Txview.col) {
    if (s >= end || *s == '\n' || *s == '\0') return;
    const bool wide = Lead(*s) && s + 1 < end;
    s += wide ? 2 : 1;
    skipped += wide ? 2 : 1;
  }
  char* out = R().text;
  const int width = F().w < MMI_TEXT_SIZE - 1 ? F().w : MMI_TEXT_SIZE - 1;
  int n = 0;
  if (skipped > Txview.col) out[n++] = ' ';  // the skip ended inside a two-byte character
  while (n < width && s < end && *s != '\n' && *s != '\0') {
    if (Lead(*s) && s + 1 < end) {
      if (n + 2 > width) break;  // its second byte would pass the width
      out[n++] = *s++;
      out[n++] = *s++;
    } else {
      out[n++] = *s++;
    }
  }
  out[n] = '\0';
}

void Get_txview_line() {
  if (F().o == 0) Txview_header();
  else Txview_text_line();
}

// The text-update file connection o loaded: its name, time and size.
void Get_text_update_fileinfo() {
  const int o = F().o;
  char text[MMI_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s", o <= 1 ? "740 " : "82  ");
  const int uconn = o < 1 ? 1 : o;
  const uint32_t t = uint32_t(Db_getval(syst_uconn_vals, uconn, 3));
  if (!t) {
    Copy_text(text + 4, Get_phrase(F().phrase), MMI_TEXT_SIZE - 5);
    return Text(text);
  }
  char name[64] = "";
  Text_update_file_name(name, std::labs(long(Db_getval(syst_uconn_vals, uconn, 1))));
  Clock_rec rec{};
  Secs_to_clock(&rec, t);
  char when[FORMAT_DATE_TIME_MAX] = "";
  Format_date_time(when, &rec, 15, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time) == 1);
  int32_t size = Db_getval(syst_uconn_vals, uconn, 4);
  if (size > 9999999) size = 9999999;
  Fit_format(text + 4, sizeof text - 4, "%-12.12s %-15.15s %7d", name, when, int(size));
  Text(text);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6375, Get_user_dir_value),    MMI_ROW(6466, Get_cfg_filename),
    MMI_ROW(6465, Get_mmi_filepath),      MMI_ROW(6500, Get_file_count),
    MMI_ROW(6442, Get_dev_file_dir),      MMI_ROW(6443, Get_file_detail_name),
    MMI_ROW(6444, Get_file_detail_date),  MMI_ROW(6445, Get_file_detail_ver),
    MMI_ROW(6446, Get_file_detail_beta),  MMI_ROW(6449, Determine_file_mismatch),
    MMI_ROW(6447, Get_txview_line),       MMI_ROW(6448, Get_text_update_fileinfo),
};
}  // namespace

const Mmi_code_rows Gef_files_rows = {rows, sizeof rows / sizeof rows[0]};
