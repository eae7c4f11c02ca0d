// History logging and queries: the services other modules call.
// (Bodies the history subsystem does not have yet live in history/*-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

// Creates the history query service's lock "SGHQ", its buffer and queue, and clears its state.
void Hq_init();
// Run mode 82 only: sends a task message from this_unit_addr x 256 + src_task to
// this_74_addr x 256 + dst_task (answer code 2, send priority 1) with len data bytes.
void Gateway_send_msg(int fc, const void* data, int len, int src_task, int dst_task, int conn_class);
