// The desktop shell's chief header: its start-up, the session console and the clipboard, with the
// services below it that the shell offers the firmware (settings file, session output, message
// boxes and starting programs in port/; the database folder and state files in Database/; the
// debug levels in kernel/).
#pragma once
#include "Database/WIN-STATE.h"
#include "kernel/KERN-TASK.h"
#include "port/WIN-INI.h"
#include "port/WIN-SERVICES.h"
#include "port/WIN-SESSION.h"
#include "win/WIN-CLIPBOARD.h"
#include "win/WIN-MAIN.h"
