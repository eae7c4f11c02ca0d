// Device-description files: the installation of a description into a slot (base description and
// the modification block of the slot's version), and the group, XML-name and parameter sections.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/DEV-PRIV.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-TEXT.h"
#include "port/PORT.h"

// Turns the text of a device description into the tables of one slot. Install_edf_text clears the
// slot, loads the text into dev_file_buffer and calls Install_edf_file, which picks the block for
// the slot's device_id and runs the section installers of kSteps over the base description and
// then over the modification block. The installers share dev_text_end as a search limit and
// dev_fpn_map for parameter numbers, so one installation must finish before the next begins. At
// the end the device values are copied to the user view and the parameter keys are sorted.
char dev_file_buffer[DEV_FILE_SIZE + 2];
// Starts equal to the buffer, so a search up to it finds nothing before a file has been loaded.
const char* dev_text_end = dev_file_buffer;
// Maps a parameter number of the file to a row number counted from 1. Row 0 means no parameter,
// and entry 0 is the answer for numbers out of range.
uint16_t dev_fpn_map[DEV_FPN_MAX + 1];

void Dev_init_fpn_map() {
  for (int n = 0; n <= DEV_FPN_MAX; ++n) dev_fpn_map[n] = uint16_t(n);
}

// Text without a leading number gives 0. Large values stop at 2147483647 and -2147483647, so the
// result can be negated without overflow.
int32_t Dev_num(const char* text) {
  long v = std::strtol(text, nullptr, 10);
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L) return -2147483647;
  return int32_t(v);
}

// Accepts null and empty ranges, so the result of a failed search can be passed on as the start of
// the next one.
const char* Dev_find(const char* from, const char* to, const char* key) {
  if (!from || !to || from >= to) return nullptr;
  return Find_text(from, to, key);
}

void Dev_print(const char* fmt, ...) {
  char text[DEBUG_TEXT_MAX + 1];
  va_list ap;
  va_start(ap, fmt);
  Build_debug_text(text, fmt, ap);
  va_end(ap);
  // The finished text goes through %s because it may quote the file, and a percent sign in it must
  // not be read as a format.
  Debug_printf("%s", text);
}

int Parse_parm_number(const char* text) {
  int32_t n = Dev_num(text);
  if (n < 1 || n > DEV_FPN_MAX) return dev_fpn_map[0];
  return dev_fpn_map[n];
}

// Returns -1 for a slot out of range. The whole record goes, device_id included, so the id has to
// be set after this call.
int Clear_device_slot(int slot) {
  if (slot < 0 || slot >= DEV_SLOTS) return -1;
  // Pages of the slot nothing has written are zero already: clearing them would only make them
  // resident (a page fault each, and memory held for nothing).
  Port_zero_memory(&dev_slots[slot], sizeof dev_slots[slot]);
  return 0;
}

// Overwrites the user's texts, flags, defaults and lists with the device's, so it belongs before a
// user section is installed, not after. The sizes are those of the user arrays, which the device
// arrays must at least match.
void Copy_slot_to_user_view(int slot) {
  if (slot < 0 || slot >= DEV_SLOTS) return;
  Device_slot& s = dev_slots[slot];
  std::memcpy(s.user.group_text, s.dev.group_text, sizeof s.user.group_text);
  std::memcpy(s.user.hidden, s.dev.hidden, sizeof s.user.hidden);
  std::memcpy(s.user.access, s.dev.access, sizeof s.user.access);
  std::memcpy(s.user.def, s.dev.def, sizeof s.user.def);
  std::memcpy(s.user.parm_text, s.dev.parm_text, sizeof s.user.parm_text);
  std::memcpy(s.user.alarm_dis, s.dev.alarm_dis, sizeof s.user.alarm_dis);
  std::memcpy(s.user.alarm_text, s.dev.alarm_text, sizeof s.user.alarm_text);
  for (int l = 0; l < DEV_LISTS; ++l) {
    s.user.list[l].count = s.dev.list[l].count;
    std::memcpy(s.user.list[l].value, s.dev.list[l].value, sizeof s.user.list[l].value);
    std::memcpy(s.user.list[l].text, s.dev.list[l].text, sizeof s.user.list[l].text);
  }
}

namespace {
// Shell sorts with gaps n/2, n/4, ..., 1.
void Sort_slot_parm_keys(int slot, int count) {
  Device_slot& s = dev_slots[slot];
  if (count > DEV_PARMS) count = DEV_PARMS;
  for (int gap = count / 2; gap > 0; gap /= 2)
    for (int i = gap; i < count; ++i)
      for (int j = i - gap; j >= 0 && s.key[j] > s.key[j + gap]; j -= gap) {
        uint32_t k = s.key[j]; s.key[j] = s.key[j + gap]; s.key[j + gap] = k;
        // The row number moves with its key, so key_index[j] still names the row that key[j] came
        // from. Rows with equal keys may end up in either order.
        uint16_t x = s.key_index[j]; s.key_index[j] = s.key_index[j + gap]; s.key_index[j + gap] = x;
      }
}
// Orders whole records by tag in byte order, capitals before small letters. Positions change, so
// anything that refers to a record by position has to be built afterwards.
void Sort_slot_xml_names(int slot, int count) {
  Device_slot& s = dev_slots[slot];
  if (count > DEV_XML) count = DEV_XML;
  for (int gap = count / 2; gap > 0; gap /= 2)
    for (int i = gap; i < count; ++i)
      for (int j = i - gap; j >= 0 && std::strcmp(s.xml[j].tag, s.xml[j + gap].tag) > 0; j -= gap) {
        Dev_xml_rec t = s.xml[j]; s.xml[j] = s.xml[j + gap]; s.xml[j + gap] = t;
      }
}
}  // namespace

// A base section cannot be skipped by a marker; the marker counts for modification and user
// blocks.
bool Dev_no_mod(int type, const char* start, const char* end, const char* marker) {
  return (type == SECT_MOD || type == SECT_USER) && Dev_find(start, end, marker) != nullptr;
}

// Returns 1 when the section is open, 0 when a tag is missing and -1 when the count is empty. The
// end tag is sought from the start tag on, so an earlier one does not match. The count is written
// just in the first case.
int Dev_open_section(Dev_section* sec, const char* from, const char* to, const char* tag_start, const char* tag_end,
                     int32_t* count, int report) {
  sec->start = Dev_find(from, to, tag_start);
  sec->end = sec->start ? Dev_find(sec->start, to, tag_end) : nullptr;
  sec->row = nullptr;
  sec->count_text[0] = 0;
  if (!sec->start || !sec->end) {
    if (report) Dev_print("Bad %s or %s!\n", tag_start, tag_end);
    return 0;
  }
  sec->row = Next_row(sec->count_text, sec->start, sec->end, 15);
  if (!sec->count_text[0]) {
    if (report) Dev_print("Bad %s!\n", tag_start);
    return -1;
  }
  *count = Dev_num(sec->count_text);
  return 1;
}

// Returns 1 to go on, 0 when the block says it has no changes, and 128 on failure. Callers hand
// back anything but 1 unchanged, so 0 passes as success. A modification block must therefore
// contain either the section or its marker.
int Dev_install_open(Dev_install* in, int type, const char* start, const char* end, const char* to,
                     const char* no_mod, const char* tag_start, const char* tag_end) {
  if (Dev_no_mod(type, start, end, no_mod)) return 0;
  in->count = 0;
  if (Dev_open_section(&in->sec, start, to, tag_start, tag_end, &in->count, 1) <= 0) return 128;
  in->en = in->sec.end;
  in->p = in->sec.row;
  return 1;
}

int Install_group_info(int slot, const char* start, const char* end, int type) {
  static const char* const kStart = "<GROUPTEXT_SECTION_START>";
  Dev_install in;
  const int r = Dev_install_open(&in, type, start, end, dev_text_end, "<NO_GROUP_MOD>", kStart,
                                 "<GROUPTEXT_SECTION_END>");
  if (r != 1) return r;
  auto& [sec, p, en, count] = in;
  Device_slot& s = dev_slots[slot];
  char f[64];
  if (count < 0 || count > DEV_GROUPS) {
    Dev_print("Bad %s count (%s)!\n", kStart, sec.count_text);
    return 128;
  }
  // In a modification or user block count is the number of rows given there, not the size of the
  // table, so the total is taken from the base alone.
  if (type == SECT_BASE) s.num_group = uint16_t(count);
  for (int j = 1; j <= count; ++j) {
    p = Next_row(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad group entry (#%d)!\n", j);
      return 128;
    }
    // The file numbers groups from 1, the arrays from 0. Rows name their group, so a block can
    // change a few groups in any order.
    int g = Dev_num(f) - 1;
    if (g < 0 || g >= DEV_GROUPS) {
      Dev_print("Bad group num (%s)!\n", f);
      return 128;
    }
    // User rows have no data column: after the group number the text follows at once.
    if (type != SECT_USER) {
      p = Next_csv_field(f, p, en, 15);
      if (!f[0]) {
        Dev_print("Bad group info (group %d)!\n", g + 1);
        return 128;
      }
      s.group_data[g] = uint16_t(Dev_num(f));
    }
    char* dest = type == SECT_USER ? s.user.group_text[g] : s.dev.group_text[g];
    p = Lang_text_field(dest, p, en, 30, type != SECT_USER, "Group", g + 1);
    if (!p) return 128;
  }
  return 0;
}

int Install_xmlname_info(int slot, const char* start, const char* end, int type) {
  if (type == SECT_USER) {
    Dev_print("Bad Install_xmlname_info!\n");
    return 128;
  }
  // With the marker the names of the base stay; without it the modification block replaces the
  // table as a whole.
  if (type == SECT_MOD && Dev_find(start, end, "<NO_XMLNAME_MOD>")) return 0;
  static const char* const kStart = "<XMLNAME_SECTION_START>";
  static const char* const kEnd = "<XMLNAME_SECTION_END>";
  Device_slot& s = dev_slots[slot];
  Dev_section sec;
  int32_t count = 0;
  int open = Dev_open_section(&sec, start, dev_text_end, kStart, kEnd, &count, 0);
  // A missing section is no error here: the slot then counts no XML names. That is why the section
  // is opened with reporting off, and an empty count is reported below.
  if (open == 0) {
    s.xmltag_count = 0;
    return 0;
  }
  if (open < 0) {
    Dev_print("Bad %s!\n", kStart);
    return 128;
  }
  const char* en = sec.end;
  const char* p = sec.row;
  char f[64];
  if (count < 0 || count > DEV_XML) {
    Dev_print("Bad %s count (%s)!\n", kStart, sec.count_text);
    return 128;
  }
  // The new table may be shorter than the base's, so old records are cleared before it is read.
  if (type == SECT_MOD) std::memset(s.xml, 0, sizeof s.xml);
  s.xmltag_count = uint16_t(count);
  for (int i = 0; i < count; ++i) {
    Dev_xml_rec& x = s.xml[i];
    p = Next_row(x.tag, p, en, 20);
    if (!x.tag[0]) {
      Dev_print("Bad xml tag (entry #%d)!\n", i + 1);
      return 128;
    }
    p = Next_csv_field(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad xml param num (entry #%d)!\n", i + 1);
      return 128;
    }
    // A number without a row gives 0; such a record keeps its tag but gets no entry in the index
    // built below.
    int rpn = Parse_parm_number(f);
    // A record of a parameter above the 300 rows has no place in the XML index: refuse the file.
    if (rpn > DEV_PARMS) {
      Dev_print("Bad xml param num (entry #%d: %s)!\n", i + 1, f);
      return 128;
    }
    x.rpn = uint16_t(rpn);
    p = Lang_text_field(x.text, p, en, 20, 1, "XML", i + 1);
    if (!p) return 128;
  }
  Sort_slot_xml_names(slot, count);
  // Built after the sort because it stores positions: if the record of parameter 12 ends up at i =
  // 3, xml_index[11] becomes 4. Zero means no tag. If two tags name the same parameter, the later
  // one in tag order wins.
  std::memset(s.xml_index, 0, sizeof s.xml_index);
  for (int i = 0; i < count; ++i)
    if (s.xml[i].rpn) s.xml_index[s.xml[i].rpn - 1] = uint8_t(i + 1);
  return 0;
}

int Install_param_info(int slot, const char* start, const char* end, int type, int /*revision*/) {
  // Base and user sections start with each number mapped to itself; a modification block takes the
  // map as it stands.
  if (type != SECT_MOD) Dev_init_fpn_map();
  static const char* const kStart = "<PARAMETER_SECTION_START>";
  Dev_install in;
  const int r = Dev_install_open(&in, type, start, end, end, "<NO_PARAMETER_MOD>", kStart, "<PARAMETER_SECTION_END>");
  if (r != 1) return r;
  auto& [sec, p, en, count] = in;
  Device_slot& s = dev_slots[slot];
  char f[64];
  if (count < 0 || count > DEV_PARMS) {
    Dev_print("Bad %s row count (%d)!\n", kStart, count);
    return 128;
  }
  if (type == SECT_BASE) s.num_parm = uint16_t(count);
  const bool user = type == SECT_USER;
  for (int j = 1; j <= count; ++j) {
    int32_t n[7] = {};
    // User rows begin with the number and the flags; the others with number, unit, flags, dynamic
    // list, scaling, cid and vid.
    const int leading = user ? 2 : 7;
    for (int k = 0; k < leading; ++k) {
      // The first column moves to a new row, the rest continue in the same one.
      p = k == 0 ? Next_row(f, p, en, 15) : Next_csv_field(f, p, en, 15);
      if (!f[0]) {
        Dev_print("Bad param entry (#%d)!\n", j);
        return 128;
      }
      n[k] = Dev_num(f);
    }
    int32_t fpn = n[0];
    if (fpn < 1 || fpn > DEV_FPN_MAX) {
      Dev_print("Bad param num (entry #%d: %d)!\n", j, fpn);
      return 128;
    }
    int rpn = dev_fpn_map[fpn];
    if (rpn == 0) {
      Dev_print("Bad param num (entry #%d)!\n", j);
      return 128;
    }
    if (rpn > DEV_PARMS) {
      Dev_print("ERROR: more than %d Rev params!\n", DEV_PARMS);
      return 128;
    }
    const int r = rpn - 1;
    // One number carries the flags: 22 is binary 10110, so hidden is 0, access is 3 and input is
    // 1. Access 3 is then stored as 1, leaving 0, 1 and 2 as possible values.
    const int32_t x = user ? n[1] : n[2];
    const uint8_t hidden = uint8_t(x & 1);
    uint8_t access = uint8_t((x >> 1) & 3);
    if (access == 3) access = 1;
    if (user) {
      // A parameter hidden by the device stays hidden, and a device access of 1 cannot be changed
      // by the user section; the user view then keeps the value it had.
      if (s.dev.hidden[r] != 1) s.user.hidden[r] = hidden;
      if (!(s.dev.access[r] & 1)) s.user.access[r] = access;
      p = Next_csv_field(f, p, en, 15);
      if (!f[0]) {
        Dev_print("Bad default val (RPN %d)!\n", rpn);
        return 128;
      }
      s.user.def[r] = Parse_edf_value(f, slot, r, 3);
      p = Lang_text_field(s.user.parm_text[r], p, en, 20, 0, "Param RPN", rpn);
      if (!p) return 128;
      continue;
    }
    s.unit[r] = uint8_t(n[1] & 0xFF);
    s.dev.hidden[r] = hidden;
    s.dev.access[r] = access;
    s.input[r] = uint8_t((x >> 4) & 1);
    s.dyn_list[r] = uint8_t(n[3] & 0xFF);
    s.scaling[r] = uint16_t(n[4]);
    s.cid[r] = uint16_t(n[5]);
    s.vid[r] = uint16_t(n[6]);
    // Combines both ids into one sortable number: cid 2 and vid 5 give 2 * 65536 + 5 = 131077. The
    // unsigned factor keeps a cid from 32768 up from overflowing.
    s.key[r] = uint32_t(s.cid[r]) * 65536u + s.vid[r];
    // Key and row match at this point; the sort at the end of the installation breaks this direct
    // relation.
    s.key_index[r] = uint16_t(r);
    p = Next_csv_field(f, p, en, 1);
    if (!f[0]) {
      Dev_print("Bad vqmtype (RPN %d)!\n", rpn);
      return 128;
    }
    s.vqmtype[r] = uint8_t(f[0]);
    p = Next_csv_field(f, p, en, 50);
    if (!f[0] || f[0] == ';') {
      Dev_print("Bad vq2type (RPN %d)!\n", rpn);
      return 128;
    }
    s.vq2type[r] = uint8_t(f[0]);
    // The three values are kept as text for now, because the exponent comes later in the row and
    // Parse_edf_value is given just the text, the slot and the row.
    char def[16], mn[16], mx[16];
    p = Next_csv_field(def, p, en, 15);
    if (!def[0]) { Dev_print("Bad default val (RPN %d)!\n", rpn); return 128; }
    p = Next_csv_field(mn, p, en, 15);
    if (!mn[0]) { Dev_print("Bad min val (RPN %d)!\n", rpn); return 128; }
    p = Next_csv_field(mx, p, en, 15);
    if (!mx[0]) { Dev_print("Bad max val (RPN %d)!\n", rpn); return 128; }
    p = Next_csv_field(f, p, en, 50);
    if (!f[0] || f[0] == ';') {
      Dev_print("Bad group # (RPN %d)!\n", rpn);
      return 128;
    }
    // Shifts the group by one so that -1 in the file becomes 0 and group 0 becomes 1. The sum is
    // unsigned, so the wrap from -1 to 0 is well defined.
    s.group[r] = uint8_t(uint32_t(Dev_num(f)) + 1u);
    p = Next_csv_field(f, p, en, 15);
    if (!f[0]) {
      Dev_print("Bad exp (RPN %d)!\n", rpn);
      return 128;
    }
    uint8_t e = uint8_t(Dev_num(f) & 0xFF);
    // Types other than F have no exponent. For F, 1 to 4 and 252 to 255 (-4 to -1 as a byte) are
    // kept and the rest becomes 1: -2 is stored as 254, while -5 is 251 and turns into 1.
    if (s.vq2type[r] != 'F') e = 0;
    else if (e == 0 || (e >= 5 && e <= 251)) e = 1;
    s.exponent[r] = e;
    s.dev.def[r] = Parse_edf_value(def, slot, r, 3);
    s.min[r] = Parse_edf_value(mn, slot, r, 3);
    s.max[r] = Parse_edf_value(mx, slot, r, 3);
    p = Next_csv_field(f, p, en, 1);
    if (!f[0]) {
      Dev_print("Bad rws (RPN %d)!\n", rpn);
      return 128;
    }
    s.rws[r] = uint8_t(f[0]);
    p = Lang_text_field(s.dev.parm_text[r], p, en, 20, 1, "Param RPN", rpn);
    if (!p) return 128;
  }
  return 0;
}

namespace {
// One step of the installation; install returns 0 on success, and any other value ends the whole
// run.
struct Section_step {
  const char* progress;  // nullptr: keep the last one
  int (*install)(int, const char*, const char*, int);
  const char* failure;
  const char* mod_failure;  // nullptr: not part of a modification block
};
// Adapts the five-argument installer to the signature of the table.
int Params(int slot, const char* s, const char* e, int t) { return Install_param_info(slot, s, e, t, 0); }
// The order matters: the parameter step resets the number map that the XML step reads through
// Parse_parm_number.
const Section_step kSteps[] = {
    {"Parsing group info...", Install_group_info, "Could not install group info!", "Could not install mod group info!"},
    {"Parsing parameters...", Params, "Could not install param info!", "Could not install mod parameter info!"},
    {"Parsing XML data...", Install_xmlname_info, "Could not install XML name info!", "Could not install mod XML name info!"},
    {"Parsing alarm data...", Install_alarm_info, "Could not install alarm data!", "Could not install mod alarm info!"},
    {nullptr, Install_vqc_alarm_info, "Could not install VQC alarm info!", "Could not install mod vqc alarm info!"},
    {nullptr, Install_sp_io_func1_info, "Could not install offset info!", nullptr},
    {nullptr, Install_sp_io_func2_info, "Could not install booleanize info!", nullptr},
    {nullptr, Install_dynlist_info, "Could not install text list info!", "Could not install mod text list info!"},
    {"Parsing device data...", Install_device_specific_info, "Could not install device specific info!",
     "Could not install mod device info!"},
};
}  // namespace

// Expects the text in dev_file_buffer and the wanted device_id already in the slot. Returns 0 on
// success, 5 when the layout or the device does not fit, and 128 for a damaged file or a failed
// section. A failure can leave the slot partly filled; clearing it is up to the caller.
int Install_edf_file(int slot, int length) {
  if (length < 1) {
    Dev_print("Bad file!\n");
    return 128;
  }
  if (slot < 0 || slot >= DEV_SLOTS) {
    Dev_print("Bad dfile (%d)!\n", slot);
    return 128;
  }
  if (length > DEV_FILE_SIZE) length = DEV_FILE_SIZE;
  char* text = dev_file_buffer;
  text[length] = 0;
  dev_text_end = text + length;
  static const char* const kEof = "<EDF_EOF>";
  const char* eof = Dev_find(text, dev_text_end, kEof);
  if (!eof) {
    Dev_print("Bad %s!\n", kEof);
    return 128;
  }
  // Cut the text right after the end tag, with a line break.
  char* cut = const_cast<char*>(eof) + std::strlen(kEof);
  // When the end tag closes a file of full size, the line break and the terminator take the two
  // extra bytes of the buffer.
  cut[0] = '\n';
  cut[1] = 0;
  dev_text_end = cut + 1;
  const char* base = Dev_find(text, dev_text_end, "<BASE_DESCRIPTION_START>");
  if (!base) {
    Dev_print("Bad %s!\n", "<BASE_DESCRIPTION_START>");
    return 128;
  }
  const char* base_end = Dev_find(base, dev_text_end, "<BASE_DESCRIPTION_END>");
  if (!base_end) {
    Dev_print("Bad %s!\n", "<BASE_DESCRIPTION_END>");
    return 128;
  }
  char f[64] = "";
  if (!Get_key_value(f, text, base, 15, "<EDF_FILE_LAYOUT_TYPE>")) {
    Dev_print("Could not read EDF!\n");
    return 5;
  }
  int layout = Dev_num(f);
  if (layout != 1) {
    Dev_print("Bad EDF layout (%d)!\n", layout);
    return 5;
  }
  Device_slot& s = dev_slots[slot];
  s.layout = 1;
  Show_install_progress("Parsing base info...", nullptr);
  // Up to 8 characters of model, an underscore and up to 4 of version make 13, the length compared
  // with device_id.
  char model[16] = "", version[16] = "", base_id[32];
  const char* mp = Get_key_value(model, base, base_end, 8, "<MODEL>");
  if (mp) Get_key_value(version, mp, base_end, 4, "<VERSION>");
  std::snprintf(base_id, sizeof base_id, "%s_%s", model, version);
  // Version selection.
  int k = 0, selected = 0;
  const char* sel_pos = nullptr;
  // Each round continues behind the tag just found, so the listed ids are tried in file order and
  // the first match wins. Here selected serves as a yes or no.
  for (const char* p = base_end; p;) {
    char id[16] = "";
    const char* q = Find_text_end(p, eof, "<EDF_DEVICE_ID>");
    if (!q) break;
    ++k;
    const char* w = Get_word(id, q, eof, 13);
    if (w && std::strncmp(id, s.device_id, 13) == 0) {
      selected = k;
      sel_pos = w;
      break;
    }
    p = q;
  }
  // An id that is not listed is still accepted when it is the base's own; the base is then
  // installed without modifications.
  if (!selected && std::strncmp(base_id, s.device_id, 13) != 0) return 5;
  for (const Section_step& st : kSteps) {
    if (st.progress) Show_install_progress(st.progress, nullptr);
    if (st.install(slot, base, base_end, SECT_BASE) != 0) {
      Report_install_text(st.failure, nullptr);
      return 128;
    }
  }
  if (selected) {
    // Takes the first modification block after the matching id. Without a complete block the base
    // stands as installed and no error is raised.
    const char* ms = Dev_find(sel_pos, eof, "<BASE_MODIFICATIONS_START>");
    const char* me = ms ? Dev_find(ms, eof, "<BASE_MODIFICATIONS_END>") : nullptr;
    if (ms && me) {
      Debug_printf("Read mod info for %s\n", s.device_id);
      Show_install_progress("Processing modification info...", nullptr);
      for (const Section_step& st : kSteps) {
        if (!st.mod_failure) continue;
        if (st.install(slot, ms, me, SECT_MOD) != 0) {
          Report_install_text(st.mod_failure, nullptr);
          return 128;
        }
      }
    }
  }
  Show_install_progress("Initializing...", nullptr);
  // Done after the modifications, so that the user view starts from the final device values.
  Copy_slot_to_user_view(slot);
  s.installed = 1;
  // Must wait until both passes are over: a modification row writes its key at its own row number,
  // which would hit the wrong entry in a sorted index.
  Sort_slot_parm_keys(slot, s.num_parm);
  Show_install_progress(nullptr, nullptr);
  return 0;
}

// The text must hold length bytes; a negative length counts as 0 and a larger one than the buffer
// is cut.
int Install_edf_text(int slot, const char* device_id, const char* text, int length) {
  if (slot < 0 || slot >= DEV_SLOTS) return 128;
  if (length > DEV_FILE_SIZE) length = DEV_FILE_SIZE;
  if (length < 0) length = 0;
  // Clearing comes first so that nothing of the former device remains, then the id is set, since
  // Install_edf_file selects the version by it.
  Clear_device_slot(slot);
  Copy_text(dev_slots[slot].device_id, device_id, 13);
  std::memcpy(dev_file_buffer, text, size_t(length));
  dev_file_buffer[length] = 0;
  int n = Normalize_text_file(dev_file_buffer, length);
  int r = Install_edf_file(slot, n);
  // A failed installation leaves an empty slot rather than a half-filled one, and the device_id is
  // gone with it.
  if (r != 0) Clear_device_slot(slot);
  return r;
}
