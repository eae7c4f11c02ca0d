// WIN-REMOTE.cpp -- the shell's services that the remote links call: state files of the quick
// upload, the database folder and the View Output text.
#include "remote/REMOTE.h"
#include "service/SERVICE.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-FILESEND.h"
#include "win/WIN-UPLOAD.h"
#include "xml/XML.h"

namespace {
uint16_t Find_quick_upload_file(char* load, char* save, char* obsolete) {
  return Choose_quick_upload_names(load, save, obsolete);
}
// Narrows Load_state_file to the one-argument form that the load_state_file slot takes: both
// middle arguments go in as null and the last is fixed at 3.
int Load_quick_upload_file(const char* name) { return Load_state_file(name, nullptr, nullptr, 3); }
int Save_quick_upload_file(const char* name, const char* description) { return Save_state_file(name, description, 1); }
const char* Database_folder() { return szDbPath; }
// Hands out the View Output buffer itself, not a copy, so the caller sees whatever the buffer
// holds when it reads.
const char* View_output_text() { return alt_view_buf; }
// The text is passed as an argument to "%s", so a percent sign in it is printed and not read as a
// conversion.
void View_output_print(const char* text) { Term_printf(0, 0, "%s", text); }
}  // namespace

// Must run before a remote link calls through Remote_shell, because the wrappers above are local
// to this file and reachable only by these pointers.
void Register_remote_services(int32_t software_time) {
  Remote_shell.find_state_file = Find_quick_upload_file;
  Remote_shell.load_state_file = Load_quick_upload_file;
  Remote_shell.save_state_file = Save_quick_upload_file;
  Remote_shell.db_path = Database_folder;
  Remote_shell.view_output = View_output_text;
  Remote_shell.view_output_print = View_output_print;
  Remote_shell.upload_reply = Upload_reply_to_dialog;
  Remote_shell.queue_file_send = Queue_file_send;
  Remote_shell.software_time = software_time;
  Xml_register_front_end_access();
}
