// The developer tools' services: the check for ESC between their steps, and the names of the
// data-folder files they write as the host shows them.
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "port/PORT.h"
#include "port/WIN-SESSION.h"
#include "service/CONSOLE.h"

std::string (*Window_geometry_dump)(const char* prefix) = nullptr;

bool Check_user_abort() {
  // The keys and pages' input wait in the main loop's queue while the tool runs. A stop asked for
  // meanwhile ends the tool; the loop stops once the command has returned.
  int exit_code = 0;
  if (Port_pump_pending(&exit_code)) return true;
  if (Session_last_key() != 27) return false;
  Session_printf("Aborted %s (user hit ESC)\n", Command_word);
  return true;
}

std::string Data_file_shown(const char* path) {
  char host[4096];
  if (!path || Fs_host_path(path, host, sizeof host) != 0) return path ? path : "";
  std::string h = host;
  // The real path of the folder (the file itself may not exist yet).
  const size_t slash = h.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : h.substr(0, slash == 0 ? 1 : slash);
  std::unique_ptr<char, void (*)(void*)> real(realpath(folder.c_str(), nullptr), std::free);
  if (!real) return h;
  std::string out = real.get();
  if (slash == std::string::npos) return out + "/" + h;
  if (out.back() != '/') out += '/';
  return out + h.substr(slash + 1);
}
