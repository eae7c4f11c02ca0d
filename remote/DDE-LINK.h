// The link that carries messages to and from the gateway program (the desktop stand-in for the
// DDE conversation). (Bodies not built yet live in remote/DDE-LINK-PLACEHOLDER.cpp.)
#pragma once
#include <cstddef>
#include <cstdint>

struct Task_msg;

// Sends the message's network form as one transfer to the gateway program and releases the
// buffer for task_id in every case.
void SendViaDDE(Task_msg* msg, int task_id);
// Places a received network form in a new buffer, converts it to host order and routes it.
void Dde_receive_msg(const uint8_t* data, size_t size);
// Where sent network forms go until the link exists (nullptr: dropped).
extern void (*Dde_link_sink)(const uint8_t* data, int size);
