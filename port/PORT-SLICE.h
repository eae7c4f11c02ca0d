// Long calls on the main loop given in slices (port/PORT-LOOP.cpp).
#pragma once
#include <cstdint>

// Each call of Port_call_on_main runs on a stack of its own, still on the main thread. A long one
// that only reads may give the loop back between slices of its work: Port_slice_due says whether
// its slice (Port_set_slice_budget_us, 500 us at start; 0: every slice point) is spent while other
// calls, posted items, due timers or paused calls wait (always 0 outside a call and while the loop
// stops); Port_slice_yield then lets the loop serve them, waiting calls and items before paused
// calls (a paused call goes first once a few went ahead of it), and returns when the loop resumes
// this call. The caller keeps its own state safe across
// the yield. Main thread only.
int Port_slice_due();
void Port_slice_yield();
void Port_set_slice_budget_us(uint32_t us);
int Port_paused_calls();  // calls now paused
