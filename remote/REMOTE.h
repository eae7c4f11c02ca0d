// REMOTE.h -- the remote links module's header for other modules: buffered global puts.
#pragma once

#include <cstdint>

struct Task_msg;

// Task entries of the database-interface task and the remote transaction task (the program's task
// table binds them).
int Dbif_task(Task_msg* msg);   // DBIF 200
int Offl_task(Task_msg* msg);   // OFFL 214

// ---- Buffered global puts ---------------------------------------------------------------------
// Global puts are batched into gp_buf (528 bytes) as compact records and sent with function code
// 829 to this unit's database-interface task, which distributes them to the connected units.
//
// Record layout (multi-byte fields little-endian): pnum (16 bits); gpinfo (high nibble value kind
// code, low nibble index count n 0..4); n index words (16 bits each); the value by kind code:
//   0 one unsigned byte, 3 signed 16 bits, 1 unsigned 16 bits, 4 signed 32 bits (an integer value
//   in the smallest of these widths, tested in that order); 2 signed 16 bits / 15 signed 32 bits
//   (a float parameter's stored tenths by its element size); 5 length byte + text characters;
//   6 length byte (the element size) + the record's bytes.
constexpr int GP_BUF_SIZE = 528;
extern uint8_t gp_buf[GP_BUF_SIZE];
extern uint16_t gp_buf_len;

// Appends one changed element.  value: the value in its stored form: a 32-bit integer for every
// number kind (a float parameter's stored tenths), or the text / record bytes.  pidx: definition
// index; n: number of index words (0..4) in w1..w4.  On a controller (run mode 74) nothing is
// queued while syst_num_of_connected_units is below 2.
void Global_put_queue(const void* value, int pidx, int n, int32_t w1, int32_t w2, int32_t w3, int32_t w4);
// Sends the pending records to DBIF as one 829 message and empties the buffer (discarded while
// fewer than 2 connected units are configured).
void Global_put_flush();
// Builds one record into out (GP_BUF_SIZE + 64 bytes); returns its length.
int Global_put_record(uint8_t* out, const void* value, int pidx, int n, const int32_t* words);
