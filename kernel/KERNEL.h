// The kernel module's header for other modules: tasks, messages, timers, routing, debug output and
// allocator, text and language utilities, phrase table, zip helpers, notices and the display's
// shared records.
#pragma once
#if __has_include("kernel/KERN-TASK.h")
#include "kernel/KERN-TASK.h"
#endif
#if __has_include("kernel/KERN-TEXT.h")
#include "kernel/KERN-TEXT.h"
#endif
#if __has_include("kernel/KERN-PHRASE.h")
#include "kernel/KERN-PHRASE.h"
#endif
#if __has_include("kernel/KERN-SMON.h")
#include "kernel/KERN-SMON.h"
#endif
#if __has_include("kernel/KERN-NOTICE.h")
#include "kernel/KERN-NOTICE.h"
#endif
#if __has_include("kernel/KERN-SCREEN.h")
#include "kernel/KERN-SCREEN.h"
#endif
