// Load Database of run mode 82 (win/WIN-UPLOAD.cpp): a state file of the database folder goes into
// the staging area of the unit the program serves, which then resets and takes it over.
#pragma once
#include <cstdint>

struct Task_msg;

// Steps of the upload.
enum Upload_step_id {
  UPLOAD_IDLE = 0,
  UPLOAD_WAIT_READY,    // 834 sent, waiting for 835
  UPLOAD_SENDING,       // blocks 836 go out every "UPTIME" milliseconds
  UPLOAD_WAIT_STAGED,   // every block sent, waiting for 837
  UPLOAD_WAIT_RESET,    // 838 sent, waiting for 839
  UPLOAD_DONE,
  UPLOAD_FAILED,
};
int Upload_step();

// The Load Database command: in run mode 82 uploads the chosen state file (base name of 1 to 8
// characters, description of at most 30) and answers 1 when it started; in run mode 74 it does
// nothing and answers 1.
int Load_database_wizard(const char* name, const char* description);
// Announces the state file to the unit (834).
int Upload_begin(const char* name, const char* description);
// Takes a reply of the unit (835, 837, 839) and releases the buffer: 835 starts the blocks, 837
// sends the reset request (838), 839 ends the upload (its text, when there is one, in a box).
void Upload_reply_to_dialog(Task_msg* msg);
// One tick of the block timer: the next block (after 500 ms), the last one stops the timer.
void Upload_block_timer_proc(uint32_t timer_id);
