// The kernel module's header for other modules: tasks, messages, timers, routing, debug output and
// allocator, text and language utilities, phrase table, zip helpers.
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
