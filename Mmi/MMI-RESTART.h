// The operator task's part in a database restart that the database-interface task carries out (a
// state file loaded, the database cleared, a reset).
#pragma once
#include <cstdint>

// The data byte of the operator-exit message (FC_OPERATOR_EXIT) that the database-interface task
// sends once the restart has finished: the operator task starts its screens afresh on the
// restarted database (the home screen, nobody logged on). The message without data, sent as the
// restart begins, only leaves the service terminal.
constexpr uint8_t OPERATOR_EXIT_DATABASE_RESTARTED = 1;

// Drops the log-ons kept aside for the panel's users whose keys are not in force (the database
// they were made on has restarted).
void Mmi_panel_users_logged_off();
