// Point labels for XML replies: the short label of a point given by its board-point kind,
// parameter number and three index bytes: an input's name, a networked device's name with what the
// value is, or an ordinary parameter's point name.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
// A suffix phrase by parameter number.
struct Suffix_row {
  int key;
  int phrase;
};
// Energy meters (kind 6), by parameter. 4354 and 4355 depend on the phase (i1) and are handled apart.
constexpr Suffix_row meter_suffix[] = {{4337, FPH_P0990},        {4340, FPH_P1729},      {4345, FPH_P0919},
                                       {4347, FPH_Peak_kW_Load}, {4351, FPH_P2853},      {4352, FPH_Reactive_Power},
                                       {4353, FPH_Frequency},    {4360, FPH_Total_Power}};
// Drives (kind 8) and screw compressors (kind 9): fixed texts by parameter.
struct Text_row {
  int pnum;
  const char* text;
};
constexpr Text_row drive_suffix[] = {{4373, " Ref. Pct"}, {4374, " Ref. Hz"}, {4375, " Current"},
                                     {4378, " Reset"},    {4380, " Run"}};
constexpr Text_row screw_suffix[] = {{4391, " Comp Stat"}, {4392, " Loader 1"}, {4393, " Loader 2"},
                                     {4394, " Oil Valve"}};

int find_phrase(const Suffix_row* rows, size_t n, int key) {
  for (size_t i = 0; i < n; i++)
    if (rows[i].key == key) return rows[i].phrase;
  return 0;
}
const char* find_text(const Text_row* rows, size_t n, int pnum) {
  for (size_t i = 0; i < n; i++)
    if (rows[i].pnum == pnum) return rows[i].text;
  return "";
}

// The name of a networked node, in UTF-8.
void node_name(char* out, int node) {
  out[0] = '\0';
  if (node >= 1) Db_gets(out, octl_name, BPINDEX, node);
  Xml_text_to_utf8(out);
}
void append_phrase(char* out, int phrase) {
  if (!phrase) return;
  char p[Xml_text_max];
  Xml_phrase_text(phrase, p, sizeof p);
  size_t n = std::strlen(out);
  std::snprintf(out + n, Xml_text_max - n, " %s", p);
}

// An ordinary parameter: its point-name builder with the indexes in the slots of its dimension
// kinds, else its name cut to leave room for the index text.
void parameter_label(char* out, int pnum, const int idx[3]) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) {
    std::snprintf(out, Xml_text_max, "???%d???", pnum);
    return;
  }
  int pidx = Db_pidx(pnum);
  if (d->desc_builder) {
    Dimlist dl;
    std::memset(dl, 0, sizeof dl);
    for (int i = 0; i < d->ndims && i < 3; i++) dl[d->dim_kind[i]] = idx[i];
    Db_desc_req req{pnum, pidx, dl, 0, 25, uint8_t(Xml_language), out};
    out[0] = '\0';
    d->desc_builder(&req);
    Xml_text_to_utf8(out);
    return;
  }
  char index_text[16] = "";
  if (d->ndims > 0) {
    int n = std::snprintf(index_text, sizeof index_text, " ");
    for (int i = 0; i < d->ndims && i < 3 && n < int(sizeof index_text); i++)
      n += std::snprintf(index_text + n, sizeof index_text - n, "%d ", idx[i]);
  }
  int room = 25 - int(std::strlen(index_text));
  std::snprintf(out, Xml_text_max, "%.*s%s", room < 0 ? 0 : room, Db_parm_name(pidx), index_text);
}
}  // namespace

char* Bdpt_name_text(char* out, int kind, int pnum, int i0, int i1, int i2) {
  out[0] = '\0';
  int cls = Bdpt_kind_class(kind);
  if (cls == 0 || cls == 1) {
    Db_gets(out, cls == 0 ? anlg_name : digi_name, BPINDEX, i0);
    Xml_text_to_utf8(out);
    return out;
  }
  if (cls != 2) {
    const int idx[3] = {i0, i1, i2};
    parameter_label(out, pnum, idx);
    return out;
  }
  if (kind < 4 || kind > 16) {
    std::snprintf(out, Xml_text_max, "%s: %d,%d,%d", Bp_kind[kind].name, pnum, i0, i1);
    return out;
  }
  switch (kind) {
    case 6: {
      node_name(out, i0);
      int ph = find_phrase(meter_suffix, std::size(meter_suffix), pnum);
      if (pnum == 4354) ph = i1 == 2 ? 2801 : i1 == 3 ? 2804 : 2798;
      if (pnum == 4355) ph = i1 == 1 ? 2797 : i1 == 2 ? 2800 : i1 == 3 ? 2803 : 0;
      append_phrase(out, ph);
      return out;
    }
    case 7:
    case 14: {
      char name[Xml_text_max];
      node_name(name, i0);
      Fit_format(out, Xml_text_max, "%s -%d", name, i1);
      return out;
    }
    case 8:
    case 9: {
      node_name(out, i0);
      size_t n = std::strlen(out);
      const char* s = kind == 8 ? find_text(drive_suffix, std::size(drive_suffix), pnum)
                                : find_text(screw_suffix, std::size(screw_suffix), pnum);
      std::snprintf(out + n, Xml_text_max - n, "%s", s);
      return out;
    }
    case 10: std::snprintf(out, Xml_text_max, "err"); return out;
    case 16: {
      Bdpt bp;
      Bdpt_from_index(&bp, 16, i0);
      // The parameter's text comes from the node's device slot; no slot is installed in this build.
      std::snprintf(out, Xml_text_max, "%3d:not cfg", int(bp.num));
      return out;
    }
    default:
      // Case controllers, HVAC unit and controller inputs, rooftop values: the node's name.
      node_name(out, i0);
      return out;
  }
}
