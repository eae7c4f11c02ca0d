// The link that carries task messages to and from the gateway program (remote/DDE-LINK.cpp).
// Included through remote/REMOTE.h; the network driver tasks call SendViaDDE.
#pragma once
#include <cstddef>
#include <cstdint>

struct Task_msg;

// Sends the message as one poke (its 14 header bytes from the auxiliary word on, then the data;
// a length above 528 is cut to 528 with a trace line) to the gateway program and releases the
// buffer for task_id in every case.
void SendViaDDE(Task_msg* msg, int task_id);
// A task-message poke received from the gateway: checked (at least the 14 header bytes, at most
// 528 data bytes, exactly the declared length), placed in a new buffer of type 0, converted to host
// order and routed. A refused poke is printed and nothing of it is copied. Answers 1 when routed.
int Dde_receive_msg(const uint8_t* data, size_t size);
// 1 when a task-message poke has its 14 header bytes and exactly the declared data (at most 528).
int Dde_poke_ok(const uint8_t* data, size_t size);
// Test seam: when set, SendViaDDE hands the poke bytes here instead of to the link.
extern void (*Dde_link_sink)(const uint8_t* data, int size);
