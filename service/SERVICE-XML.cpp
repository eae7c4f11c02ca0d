// The session console's services to the XML interface, and the parameter dump of its debug console.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {
const char* view_output() { return alt_view_buf; }
void clear_view_output() { Term_printf(-1, -1, "%s", ""); }
bool session_command(const char* word) { return Session_command(word, nullptr); }
}  // namespace

void Service_register_xml_services() {
  Xml_upper_services s{};
  s.view_output = view_output;
  s.clear_view_output = clear_view_output;
  s.session_command = session_command;
  s.write_system_report = Write_system_report;
  s.dump_db_param = Dump_db_param;
  Xml_register_upper_services(s);
}

void Dump_db_param(char* out, int size, const char* label, int target, int max_lines, int width) {
  if (!out || size < 1) return;
  out[0] = 0;
  int len = 0, lines = 0;
  auto put = [&](const char* text) {
    if (lines >= max_lines || len >= size - 1) return;
    int n = std::snprintf(out + len, size_t(size - len), "%.*s\n", width, text);
    len = n > 0 && len + n < size - 1 ? len + n : size - 1;
    lines++;
  };
  char line[512];
  const int pidx = target > 21 ? Db_pidx(target) : -1;
  if (pidx < 0) {
    std::snprintf(line, sizeof line, "%s %d", label, target);
    put(line);
    return;
  }
  const Parm_def& d = Parm_defs[pidx];
  std::snprintf(line, sizeof line, "%s %d %s", label, target, Db_parm_name(pidx));
  put(line);
  char kind[3][40] = {"", "", ""};
  for (int k = 0; k < d.ndims; k++) Db_text(17, target, k, kind[k]);
  std::snprintf(line, sizeof line, "type %d size %d dims %d %s %s %s min %d max %d def %d", int(d.value_type),
                int(d.elem_size), int(d.ndims), kind[0], kind[1], kind[2], int(Db_text(1, target)), int(Db_text(2, target)),
                int(Db_text(3, target)));
  put(line);
  const bool secret = Db_parm_is_secret(pidx);
  const int32_t count = Db_elem_count(d);
  const bool text = d.base_kind == BK_TEXT;
  for (int32_t e = 0; e < count && lines < max_lines && len < size - 1; e++) {
    char value[80];
    if (secret) std::snprintf(value, sizeof value, "****");
    else if (text)
      std::snprintf(value, sizeof value, "%.*s", d.elem_size < 60 ? int(d.elem_size) : 60,
                    reinterpret_cast<const char*>(Db_elem_storage(pidx, e)));
    else std::snprintf(value, sizeof value, "%d", int(Db_raw_get(pidx, e)));
    std::snprintf(line, sizeof line, "%5d: %s", int(e + 1), value);
    put(line);
  }
}
