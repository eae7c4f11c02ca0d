// Starting external programs: posix_spawnp, and a detached thread per child that waits for it.
#include "port/PORT-SPAWN.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

int Port_spawn_detached(const char* const* argv) {
  if (!argv || !argv[0] || !argv[0][0]) return ENOENT;
  std::vector<char*> args;
  for (const char* const* a = argv; *a; ++a) args.push_back(const_cast<char*>(*a));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return rc;
  // The reaper owns nothing but the pid: the child is collected whenever it ends.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread: the child still runs; it stays a zombie only until this program ends.
  }
  return 0;
}

int Port_open_document(const char* address) {
  if (!address || !address[0]) return EINVAL;
  const char* argv[] = {"xdg-open", address, nullptr};
  return Port_spawn_detached(argv);
}
