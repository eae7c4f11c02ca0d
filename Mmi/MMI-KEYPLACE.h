// The places of the panel users' keys in the operator task's key queue: the web pages' keys are
// queued for the operator task (Mmi/MMI-USERS.cpp), which takes its key messages one at a time,
// first in first out, and counts each user's key it takes. A page that kept its key's place knows
// the key has been acted on once the count reaches it. The operator task may hold its keys back a
// while (it waits half a second after each answer of a networked controller), so a key can be
// acted on well after it was queued.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Queues the user's key as Mmi_panel_user_key does; answers its place among the users' keys queued
// (1, 2, ...), 0 when not queued. Main thread.
uint64_t Mmi_panel_user_key_place(int user, uint8_t key);
// The operator task has taken a user's key (acted on it, or dropped it: its user had ended).
void Mmi_panel_user_key_taken();
// How many of the users' keys the operator task has taken. Any thread.
uint64_t Mmi_panel_user_keys_taken();
// Waits until `done` holds for the count of keys taken, or until `end`; answers whether it held.
// `done` is asked again each time a key is taken and after each Mmi_panel_user_keys_wake. Any
// thread but the main one.
bool Mmi_panel_user_keys_wait(const std::function<bool(uint64_t taken)>& done,
                              std::chrono::steady_clock::time_point end);
// Has the waiters ask their condition again: something else it reads has changed. Any thread.
void Mmi_panel_user_keys_wake();
