// Value texts of configuration-screen lines that the system report and the information pages show
// as well: the node model of a plant object, the columns of an alarm output channel, a calculated
// point's list line, and the alarm slot of a networked node.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
// The fixed kinds of each object class, before the device descriptions of the device list.
struct Model_class {
  const char* fixed[7];
  int count;
};
constexpr Model_class model_classes[5] = {
    {{"None", "VQ-I/O"}, 2},
    {{"VQ-I/O", "No compressor"}, 2},
    {{"AHU", "RTU", "RTC", "SC4", "CT-65", "CT-1024", "Carrier"}, 7},
    {{"Pulse", "WN Plus/MB"}, 2},
    {{"None"}, 1},
};

// The text of a networked node's description file: its name, a blank and its id, less the last
// five characters of the whole; "not cfg" without a description file.
void node_file_text(char* out, int node) {
  const int f = node >= 1 && node <= 162 ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  if (f < 1 || f > 10) {
    std::snprintf(out, Xml_text_max, "not cfg");
    return;
  }
  char name[64] = "", id[64] = "";
  Db_gets(name, octl_generic_device_name, f);
  Db_gets(id, octl_generic_device_id, f);
  int n = std::snprintf(out, Xml_text_max, "%s %s", name, id);
  n = n > Xml_text_max - 1 ? Xml_text_max - 1 : n;
  out[n > 5 ? n - 5 : 0] = 0;
}
}  // namespace

char* Node_model_text(char* out, int cls, int a, int b) {
  out[0] = 0;
  int fixed = -1, node = 0;
  switch (cls) {
    case NODE_MODEL_CIRCUIT:
      if (Db_getval(rfct_type, a, b) == 0) fixed = 1;
      else node = Db_getval(rfgn_addr, a, b, 1);
      break;
    case NODE_MODEL_RACK: {
      const int type = Db_getval(refr_type_of_rack, a);
      if (type != 2) fixed = type;
      else node = Db_getval(rfgn_pack, a);
      break;
    }
    case NODE_MODEL_HVAC: {
      if (a < 1 || a > 25) {
        std::snprintf(out, Xml_text_max, "err ah");
        return out;
      }
      const int method = Db_getval(hvac_cntl_mthd, a);
      if (method != 7) fixed = method;
      else node = Db_getval(hvgn_addr, a);
      break;
    }
    case NODE_MODEL_METER: {
      const int t = Db_getval(emon_is_an_emon, a);
      if (t != 5) fixed = t - 2;
      else node = Db_getval(emgn_addr, a);
      break;
    }
    case NODE_MODEL_DRIVE:
      node = Db_getval(rfgn_drive, a, b);
      if (node == 0) fixed = 0;
      break;
    default:
      std::snprintf(out, Xml_text_max, "not cfg");
      return out;
  }
  if (fixed >= 0) {
    const Model_class& m = model_classes[cls];
    std::snprintf(out, Xml_text_max, "%s", fixed < m.count ? m.fixed[fixed] : "not cfg");
    return out;
  }
  node_file_text(out, node);
  return out;
}

char* Alarm_columns_text(char* out, int c) {
  char actions[16] = "";
  for (int k = 1; k <= 8; k++) {
    const char* t = Get_list_phrase(LIS_DASH_X_D_N, Db_getval(acfg_action_sel, c, k));
    const size_t at = std::strlen(actions);  // the first character of each action's text
    actions[at] = t[0] ? t[0] : ' ';
    actions[at + 1] = '\0';
  }
  const int n = Alarm_action_channel_count(c), stop = Db_getval(acfg_action_stop, c);
  char delay[24] = "---", duration[24] = "---", stop_text[Xml_text_max] = "---";
  if (n != 0) {
    std::snprintf(delay, sizeof delay, "%d%s", int(Db_getval(acfg_action_dly, c)),
                  Get_list_phrase(LIS_S_M, Db_getval(acfg_action_dly_uom, c)));
    std::snprintf(stop_text, sizeof stop_text, "%s", Get_list_phrase(LIS_ALARM_ACTION_STOP, stop));
    if ((c <= 12 || c >= 21) && stop != 1 && stop != 2 && stop != 4)
      std::snprintf(duration, sizeof duration, "%d%s", int(Db_getval(acfg_action_dur, c)),
                    Get_list_phrase(LIS_S_M, Db_getval(acfg_action_dur_uom, c)));
  }
  auto gap = [](const char* s, int width) { int g = width - int(std::strlen(s)); return g > 0 ? g : 0; };
  Fit_format(out, Xml_text_max, "%s%*s%s%*s%s%*s%s", actions, gap(actions, 10), "", delay, gap(delay, 5), "",
             duration, gap(duration, 5), "", stop_text);
  return out;
}

char* Point_line_text(char* out, int c) {
  if (c == 0) {
    std::snprintf(out, Xml_text_max, "%-5.5s %-17.17s  %-15.15s %.7s", "Point", "Description", "Value", "Status");
    return out;
  }
  const int u = Db_getval(cal_formula_units, c);
  int32_t x = Db_getval(cal_point_value, c);
  char value[64];
  if (u == 2) {
    std::snprintf(value, sizeof value, "   %s", x ? "On" : "Off");
  } else {
    int item = u - 4;
    if (item < 0 || item > 25) {
      std::snprintf(value, sizeof value, "   ---");
    } else {
      if (item == 1) {
        x = Unit_cnvrt_out_i(x, 17);
        item = Db_getval(syst_mmiunits_pres);
      } else if (item == 3) {
        x = Unit_cnvrt_out_i(x, 18);
        item = Db_getval(syst_mmiunits_temp);
      } else if (item == 20 && Db_getval(syst_mmiunits_lite) != 5) {
        x = Unit_cnvrt_out_i(x, 51);
        item = Db_getval(syst_mmiunits_lite);
      }
      const char* unit = Get_list_phrase(LIS_UNITS, item);
      if (item == 6) {
        std::snprintf(value, sizeof value, "%5d%-3.3s", int(x), unit);
      } else if (x <= -1000) {
        const int whole = x >= 0 ? (x + 5) / 10 : (x - 5) / 10;
        std::snprintf(value, sizeof value, "%5d%-3.3s", whole, unit);
      } else {
        std::snprintf(value, sizeof value, "%5.1f%-3.3s", x / 10.0, unit);
      }
    }
  }
  // The point's label: its name ("Ca-01") and, from the seventh character, its source's value, its
  // description or a summary of its kind.
  char label[CALC_LABEL_SIZE];
  Format_calc_label(label, c, 1);
  const char* desc = std::strlen(label) > 6 ? label + 6 : "";
  if (*desc == ' ') desc++;
  std::snprintf(out, Xml_text_max, "%-5.5s %-17.17s %-16.16s %.7s", label, desc, value,
                Get_list_phrase(LIS_COMM_STATUS, Db_getval(dbsy_point_status_cal, c)));
  return out;
}

int Find_group_slot(int key, int node_index) {
  const int node = node_index + 1;
  if (node < 1 || node > 162) return -1;
  for (int i = 1; i <= 150; i++)
    if (Db_getval(octl_generic_alarm_list, node, i) == key) return i - 1;
  return -1;
}
