// Field value rendering: the value register turned into the current field's text by the field's
// type, and the one formatter that places every text of the operator screens into its field.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Turns the value in Mmi_value_register into the text of the field that global_v_fld points to.
// Render_field_value picks a conversion by the field's type, mostly writing to the register's own
// text; Format_field_text then cuts, pads and aligns that text into Mmi_line_buffer. The field and
// the register are globals that must be set before the call, and the next rendering overwrites the
// line. Rendering can also change the field's E and the register's value.
char Mmi_line_buffer[41];

namespace {
// The element a list field of the sensor-type lists stands for.
int Field_list_element(const Variable_field* f) {
  int e = f->o;
  // With an o of 3, 10 fields a page and page index 2 the element is 23; an o of 0 gets no page
  // offset.
  if (flds_per_page && f->o) e += Get_page_index() * flds_per_page;
  return e;
}

// Whether point `n` of the analog (0) or digital (1) points is a calculated point.
bool Is_calc_point(int digital, int n) {
  // A number out of range or a failed read counts as not calculated, so the caller goes on to the
  // ordinary list text.
  if (n < 1 || n > 255) return false;
  uint8_t info[8] = {};
  if (Db_geta(info, dbsy_point_info, digital ? BPC_DIGI + 1 : BPC_ANLG + 1, n) != AOK) return false;
  return info[4] == 0 && info[6] != 0;
}

}  // namespace

// Fills exactly width characters (held to 1..40) plus a terminator, so out needs up to 41 bytes. A
// mark takes one column from the text. In width 10, "Open" becomes "Open:" and five spaces for
// justification 7, but "Open.....?" for 6.
int Format_field_text(char* out, const char* text, int justification, int width) {
  if (width < 1) width = 1;
  if (width > 40) width = 40;
  char mark = 0;
  bool mark_last = false;
  if (justification == 5) mark = ':', mark_last = true;
  else if (justification == 6) mark = '?', mark_last = true;
  else if (justification == 7) mark = ':';
  else if (justification == 8) mark = '?';
  char copy[41];
  int room = mark ? width - 1 : width;
  int len = Copy_text_pad(copy, text ? text : "", room);
  len = static_cast<int>(strnlen(copy, 40));
  if (len > 0 && copy[len - 1] == ' ') copy[--len] = '\0';
  std::memset(out, ' ', size_t(width));
  int shift = 0;
  if (len < width) {
    if (justification == 1 || justification == 3 || justification == 4) shift = (width - len) / 2;
    else if (justification == 2) shift = width - len;
  }
  std::memcpy(out + shift, copy, size_t(len));
  if (justification == 6)
    for (int i = shift + len; i < width; ++i) out[i] = '.';
  out[width] = '\0';
  if (mark) {
    if (mark_last || shift + len >= width) out[width - 1] = mark;
    else out[shift + len] = mark;
  }
  return width;
}

// Codes 1, 3 and 20 are replaced by the unit set in the database, except that a syst_mmiunits_lite
// of 5 leaves 20 as it is. A code outside 1 to 25 gives an empty text.
char* Get_unit_text(char* out, int unit_type) {
  out[0] = '\0';
  if (unit_type < 1 || unit_type > 25) return out;
  int t = unit_type;
  if (t == 1) t = Db_getval(syst_mmiunits_pres);
  else if (t == 3) t = Db_getval(syst_mmiunits_temp);
  else if (t == 20 && Db_getval(syst_mmiunits_lite) != 5) t = Db_getval(syst_mmiunits_lite);
  Copy_text(out, Get_list_phrase(LIS_UNITS, t), MMI_TEXT_SIZE - 1);
  return out;
}

void Render_field_value() {
  Variable_field* f = global_v_fld;
  Mmi_value_reg& reg = Mmi_value_register;
  char* text = reg.text;
  if (!f) return;
  switch (f->t) {
    case FT_IN:
      std::snprintf(text, MMI_TEXT_SIZE, "%d", Mmi_whole(reg));
      break;
    case FT_FL: {
      int dec = Mmi_fixed_decimals(Mmi_kind(reg));
      std::snprintf(text, MMI_TEXT_SIZE, "%-1.*f", dec, Mmi_number(reg));
      break;
    }
    case FT_BD: {
      Bdpt bp;
      Bdpt_decode_num(&bp, 255, static_cast<uint32_t>(Mmi_whole(reg)) & 0xFFFF);
      Bdpt_addr_text(&bp);
      Copy_text(text, bp.text, MMI_TEXT_SIZE - 1);
      break;
    }
    case FT_TI: {
      Clock_rec rec{};
      if (f->w > 8) {
        // A zero is replaced in the register itself, not just in the text.
        if (Mmi_whole(reg) == 0) Mmi_set_whole(reg, static_cast<int32_t>(Clock_to_secs(nullptr)));
        Secs_to_clock(&rec, static_cast<uint32_t>(Mmi_whole(reg)));
      } else {
        Get_firmware_clock(&rec);
        // The value is hours times 100 plus minutes, and the remainders keep both in range: 2575
        // becomes 01:15.
        rec.hour = static_cast<uint8_t>(Mmi_whole(reg) / 100 % 24);
        rec.minute = static_cast<uint8_t>(Mmi_whole(reg) % 100 % 60);
        rec.second = 0;
      }
      int h24 = Db_getval(syst_mmiunits_time) == 1;
      char out[FORMAT_DATE_TIME_MAX];
      Format_date_time(out, &rec, f->w > 8 ? 15 : (h24 ? 6 : 8), Db_getval(syst_mmiunits_date), h24);
      Copy_text(text, out, MMI_TEXT_SIZE - 1);
      break;
    }
    case FT_DU: {
      int32_t v = Mmi_whole(reg);
      int32_t a = v < 0 ? -v : v;
      // The sign is printed apart from the digits, so that -30 shows as -00:30 and keeps its
      // minus.
      std::snprintf(text, MMI_TEXT_SIZE, "%c%02d:%02d", v < 0 ? '-' : '+', a / 100, a % 100);
      break;
    }
    case FT_ON:
      if (f->phrase) Format_mask_text(text, Mmi_whole(reg), f->w, Get_phrase(f->phrase));
      break;
    case FT_HIDDEN: {
      int n = std::snprintf(text, MMI_TEXT_SIZE, "%d", Mmi_whole(reg));
      for (int i = 0; i < n && i < MMI_TEXT_SIZE - 1; ++i) text[i] = '*';
      break;
    }
    default: {  // list texts, types 0 to 5
      if (f->phrase == LIS_ANALOG_SENSOR && f->p == anlg_value_type) {
        int n = Db_getval(f->b, LDIMLIST, cur_dim, Field_list_element(f));
        if (Is_calc_point(0, n)) {
          // E goes from 1 to 2 while the point is calculated and back to 1 below once it is not;
          // other values stay.
          if (f->E == 1) f->E = 2;
          char unit[MMI_TEXT_SIZE];
          int vtype = 0;
          Get_unit_text(unit, Db_get_units(&vtype, anlg_current_value, n) & 0xFF);
          char both[2 * MMI_TEXT_SIZE + 8];
          std::snprintf(both, sizeof both, "%s (%s)", Get_phrase(FPH_Calc), unit);
          Copy_text(text, both, MMI_TEXT_SIZE - 1);
          break;
        }
        if (f->E == 2) f->E = 1;
        // Values above 64 name entries of mis_conv_name, counted from 1: 66 reads entry 2.
        if (Mmi_whole(reg) > 64) {
          Db_gets(text, mis_conv_name, Mmi_whole(reg) - 64);
          break;
        }
      } else if (f->phrase == LIS_ON_OFF_INPUT_TYPE && f->p == digi_value_type) {
        int n = Db_getval(f->b, LDIMLIST, cur_dim, Field_list_element(f));
        if (Is_calc_point(1, n)) {
          if (f->E == 1) f->E = 2;
          Copy_text(text, Get_phrase(FPH_Calc), MMI_TEXT_SIZE - 1);
          break;
        }
        if (f->E == 2) f->E = 1;
      }
      // With neither a phrase nor type FT_LI, the text already in the register is formatted as it
      // stands.
      if (f->phrase) Fld_text_from_list(f->phrase);
      else if (f->t == FT_LI) Fld_text_from_list(static_cast<unsigned>(Db_list_id_of_pnum(f->p, 1)));
      break;
    }
  }
  Format_field_text(Mmi_line_buffer, text, f->j, f->w);
}
