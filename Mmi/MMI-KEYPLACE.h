// The places of the panel users' keys in the operator task's key queue: the web pages' keys are
// queued for the operator task (Mmi/MMI-USERS.cpp), which takes its key messages one at a time,
// first in first out, and counts each user's key it takes. A page that kept its key's place knows
// the key has been acted on once the count reaches it. The operator task may hold its keys back a
// while (it waits half a second after each answer of a networked controller), so a key can be
// acted on well after it was queued.
#pragma once

#include <cstdint>

// Queues the user's key as Mmi_panel_user_key does; answers its place among the users' keys queued
// (1, 2, ...), 0 when not queued. Main thread.
uint64_t Mmi_panel_user_key_place(int user, uint8_t key);
// The operator task has taken a user's key (acted on it, or dropped it: its user had ended).
void Mmi_panel_user_key_taken();
// How many of the users' keys the operator task has taken. Any thread.
uint64_t Mmi_panel_user_keys_taken();
