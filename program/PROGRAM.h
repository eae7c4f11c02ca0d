// The program's composition: the task table, the start-up order and the hooks by which the lower
// modules reach the upper ones. Everything here stands above every other module.
#pragma once

// Registers the program's task table with the kernel (program/TASK-TABLE.cpp).
void Register_task_table();

// The firmware start-up in its fixed order, which SMON runs on its INITIALIZE
// (program/PROG-START.cpp): the controller's in run mode 74, the gateway's in run mode 82.
void Smon_startup();
void Smon_startup_gateway();

// Puts the program together once: every module registers what the modules below it call (in layer
// order), then the task table and the start-up. Runs before main (and before any test) from the
// program library, which every program links whole; later calls do nothing.
void Compose_program();
