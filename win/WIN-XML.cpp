// The desktop shell's state-file services to the XML interface.
#include <cstring>

#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-MAIN.h"
#include "xml/XML.h"

namespace {
const char* db_folder() { return szDbPath; }

// The folder is taken from the data folder's root (a leading separator is the root itself); it
// must name an existing folder there.
bool set_db_folder(const char* folder) {
  char canon[DB_PATH_SIZE];
  if (!Db_folder_path(canon, "./", folder) || !Db_folder_exists(canon)) return false;
  std::memcpy(szDbPath, canon, sizeof canon);
  return true;
}

bool save_state_file(const char* name, const char* description) { return Save_state_file(name, description, 0) == 1; }
void state_file_name(char* out, const char* name) { State_file_name(out, name, 1); }
const char* start_state_file() { return Load_arg_raw; }
const char* loaded_db_version() { return Loaded_version_text; }
bool state_load_failed() { return State_load_failed != 0; }
}  // namespace

void Shell_register_xml_services() {
  Xml_upper_services s{};
  s.db_folder = db_folder;
  s.set_db_folder = set_db_folder;
  s.save_state_file = save_state_file;
  s.state_file_name = state_file_name;
  s.start_state_file = start_state_file;
  s.loaded_db_version = loaded_db_version;
  s.state_load_failed = state_load_failed;
  Xml_register_upper_services(s);
}
