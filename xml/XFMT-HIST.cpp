// History values for XML replies: sample-rate classes, the texts of special sample values, a
// sample's reply text and unit, and the clock children of a request.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
constexpr int BOOL_ROW = 2, BLIST_ROW = 4, BLISTS_ROW = 5;
// Seconds of the sample-rate classes 1..12.
constexpr int32_t rate_secs[13] = {0, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400, 900};

bool ldp_in_use(int ldp) { return ldp >= 1 && ldp <= 600 && Db_getval(hist_ldp_create_time, ldp) != 0; }

// Decimal value of a child's text; false when the child is absent or its text is no whole number.
bool child_number(Xml_node* el, const char* name, long* v) {
  Xml_node* c = Xml_find_child(el, name);
  int32_t n;
  if (!c || !Xval_parse_int(c->txt, &n)) return false;
  *v = n;
  return true;
}
}  // namespace

int Sample_rate_seconds(int cls) { return (cls >= 1 && cls <= 12) ? rate_secs[cls] : 0; }

bool Hist_is_special(int32_t sample) { return sample < -2000000000; }

void Hist_cell_text(char* out, int32_t sample) {
  char p[Xml_text_max];
  switch (sample) {
    case -2000000005:
    case -2000000004:
      Xml_phrase_text(sample == -2000000005 ? FPH_P3536 : FPH_OffLn, p, sizeof p);
      Fit_format(out, Xml_text_max, " %s", p);
      return;
    case -2000000003: std::snprintf(out, Xml_text_max, " *****"); return;
    case -2000000001: return;  // the cell keeps what it held
    default: std::snprintf(out, Xml_text_max, " -----"); return;
  }
}

uint32_t Xml_read_clock_child(Xml_node* el, const char* name) {
  Xml_node* c = el ? Xml_find_child(el, name) : nullptr;
  if (!c) return 0;
  long y, mo, d, h, mi, s;
  if (!child_number(c, "year", &y) || !child_number(c, "month", &mo) || !child_number(c, "day", &d) ||
      !child_number(c, "hour", &h) || !child_number(c, "minute", &mi) || !child_number(c, "second", &s))
    return 0;
  // A year may be given with two digits (2000 + year) or four (2000 to 2099).
  if (y >= 2000 && y <= 2099) y -= 2000;
  if (y < 0 || y > 99 || mo < 0 || mo > 255 || d < 0 || d > 255 || h < 0 || h > 255 || mi < 0 || mi > 255 ||
      s < 0 || s > 255)
    return 0;
  Clock_rec rec{uint8_t(s), uint8_t(mi), uint8_t(h), uint8_t(d), uint8_t(mo), uint8_t(y), 0, 20};
  return Clock_to_secs(&rec);
}

float Hist_value_to_float(int32_t sample, int ldp, int mode) {
  if (!ldp_in_use(ldp)) return float(sample);
  int type = Db_getval(hist_ldp_data_type, ldp);
  if (type != 2 && type != 15) return float(sample);
  float tenths = float(sample) / 10.0f;
  uint32_t raw;
  std::memcpy(&raw, &tenths, sizeof raw);
  return Convert_by_value_type(raw, Db_getval(hist_ldp_param_type, ldp), mode);
}

bool Hist_sample_text(char* out, int ldp, int32_t sample) {
  if (!ldp_in_use(ldp)) {
    std::snprintf(out, Xml_text_max, "Invalid Data");
    return false;
  }
  if (Hist_is_special(sample)) {
    Hist_cell_text(out, sample);
    return false;
  }
  int type = Db_getval(hist_ldp_data_type, ldp);
  int row = Db_getval(hist_ldp_param_type, ldp);
  int pnum = Db_getval(hist_ldp_param_num, ldp);
  bool device = pnum == octl_generic_value;
  bool digital = false;
  if (type == 0) {
    if (row == BOOL_ROW) {
      digital = true;
      std::snprintf(out, Xml_text_max, "%d", sample ? 1 : 0);
    } else if (row == BLIST_ROW || row == BLISTS_ROW) {
      char t[Xml_text_max];
      if (Xml_list_item_text(t, Db_list_id_of_pnum(pnum, 0), sample)) {
        Fit_format(out, Xml_text_max, "%d %s", int(sample), t);
      } else {
        Xml_phrase_text(FPH_Error_1373, t, sizeof t);
        Fit_format(out, Xml_text_max, "0 %s", t);
      }
    } else {
      std::snprintf(out, Xml_text_max, "%d", int(sample));
    }
  } else if (device) {
    // A networked device's values are described by its device slot; without one the value has no
    // text of its own.
    std::snprintf(out, Xml_text_max, (type == 2 || type == 15) ? "%5.1f" : "cfgx", 0.0);
  } else if (type != 2 && type != 15) {
    std::snprintf(out, Xml_text_max, "%d", int(sample));
  } else if (pnum == 4351) {
    std::snprintf(out, Xml_text_max, "%5.3f", double(Hist_value_to_float(sample, ldp, Xml_unit_system)) / 100.0);
  } else {
    std::snprintf(out, Xml_text_max, "%5.1f", double(Hist_value_to_float(sample, ldp, Xml_unit_system)));
  }
  return digital;
}

void Hist_point_units(char* out, char* key, int ldp) {
  if (!ldp_in_use(ldp)) return;
  int type = Db_getval(hist_ldp_data_type, ldp);
  int code = 0;
  if (Db_getval(hist_ldp_param_num, ldp) == octl_generic_value || type == 16) {
    // The unit of a device parameter comes from its device slot, which this node does not have.
    std::snprintf(out, Xml_text_max, "cfgx");
    if (key) key[0] = '\0';
    return;
  }
  code = Units_code_for_type(Db_getval(hist_ldp_param_type, ldp), Xml_unit_system);
  Xml_list_text(LIS_UNITS, code, out, Xml_text_max);
  if (key) std::snprintf(key, Xml_text_max, "%s", Get_xml_unit_name(code));
}
