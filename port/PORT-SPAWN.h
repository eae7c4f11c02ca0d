// Starting external programs without waiting for them.
#pragma once

// Starts argv[0], searched along PATH, with the arguments argv[1..] (argv ends with nullptr), and
// does not wait for it. The child is reaped in the background when it ends, so it never stays a
// zombie. Returns 0 when started, else the error number (E2BIG, ENOENT, EACCES, ENOEXEC, ENOMEM..).
// REQUIRES: argv and argv[0] not null.
int Port_spawn_detached(const char* const* argv);

// Asks the desktop to open an address or document with the program the user chose for it (the
// desktop's opener, "xdg-open", searched along PATH), shown normally; does not wait. Returns 0 when
// the opener started, else the error number.
int Port_open_document(const char* address);
