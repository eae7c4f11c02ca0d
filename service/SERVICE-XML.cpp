// The session console's services to the XML interface.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "service/SERVICE.h"
#include "xml/XML.h"

namespace {
// Hands out the live buffer, not a copy, so later console output changes what the caller sees.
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
