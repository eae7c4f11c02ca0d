// The desktop shell's chief header for other modules: settings file, session output and debug
// levels, desktop services (message boxes, starting programs), and the program entry's state.
#pragma once
#include "win/WIN-INI.h"
#include "win/WIN-SERVICES.h"
#include "win/WIN-SESSION.h"
#if __has_include("win/WIN-MAIN.h")
#include "win/WIN-MAIN.h"
#endif
