// The program's own memory after its start-up (port/PORT-MEM.cpp).
#pragma once
#include <cstddef>

// Gives back the pages of the program's code and read-only data that the start-up brought in
// (its own file's segments that are never written: they stay in the file and come back from it,
// page by page, when they run or are read again).  The code that runs while the program idles is
// read again at its next use; the start-up's code, run once, stays out.  Returns the bytes of
// the mappings released (not only the pages that were resident), 0 when there was nothing to
// release or the program's segments could not be told apart (a segment written at load time).
size_t Port_release_startup_pages();
