// REMOTE.h -- the remote links module's header for other modules: buffered global puts, the
// database-interface and remote transaction tasks, the shell services they call, the entry of
// front-end frames and the link transport.
#pragma once

#include <cstdint>

#include "remote/DDE-LINK.h"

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

// One record of a received GLPUT (function code 824) message, decoded. kind: 0 byte, 1 unsigned
// 16, 2 float (tenths / 10; also for the 32-bit form 15), 3 signed 16, 4 signed 32, 5 text, 6 record.
constexpr int GLPUT_MAX_BYTES = 255;
struct Glput_record {
  uint16_t pnum;
  int kind;
  int n;                 // index words 0..4
  uint16_t words[4];
  uint8_t u8;
  uint16_t u16;
  int16_t i16;
  int32_t i32;
  float f;
  int len;               // text / record bytes
  uint8_t bytes[GLPUT_MAX_BYTES];
};
using Glput_record_fn = void (*)(const Glput_record& r);
// Walks the records of a GLPUT message's data and calls apply for each (apply may be null).
// Stops at the first record that is malformed: cut short, an index count above 4, a kind code 7..14,
// or a text or record longer than the parameter's element (an unknown parameter has room for none);
// nothing of it is copied and a line is printed. Answers the number of records walked, or -1 when
// the walk stopped at a malformed record (the records before it were given to apply).
int Glput_walk(const uint8_t* data, int length, Glput_record_fn apply);

// ---- The database-interface task (DBIF 200) and the remote transaction task (OFFL 214) ---------
// Dbif_task and Offl_task are the task entries (declared at the top). DBIF is the controller's end
// of the links with its remote units in run mode 74 and the unit's end of the link with its
// controller in run mode 82; OFFL answers RUN74 command lines and the history reads of another
// node.

// Link deadlines of DBIF, in seconds of syst_current_on_sec: 0 link check (120 s), 1 keep-alive
// (30 s), 2 block acknowledgement (20 s), 3 file command (20 s).
constexpr int DBIF_DEADLINE_NOT_ARMED = 100000000;
void Dbif_set_deadline(int index);
void Dbif_clear_deadline(int index);

// The unit's reads of a networked controller's fields (READ16X, READRTC): the answer of the
// controller at `address` (its unit address, the read's destination) to the read last sent is
// stored into the node type's value block (function code 255 case controllers, 254 rooftop
// controllers); an answer nobody asked for, or from another controller, is dropped. A read asked
// again replaces the one before.
void Dbif_expect_field_answer(int function_code, uint16_t address);

// Trace switches of the remote links: the settings "Mon82Load" (transfers, connections, remote
// sequences) and "MonGlPut" (received global puts) of section "Win 74". DBIF reads them from the
// settings file at its INITIALIZE; the shell may change them at any time.
extern int32_t Remote_trace_82load;
extern int32_t Remote_trace_glput;

// Hexadecimal helpers: 'A'..'F' / 'a'..'f' give 10..15, any other character its code minus '0'
// (no check: callers pass hexadecimal text). Byte_to_hex writes two upper-case digits and a NUL.
int Hex_digit_value(char c);
uint8_t Hex_pair_to_byte(const char* two);
void Byte_to_hex(char* out, uint8_t b);
// Cuts a path at its last backslash when one follows the first character.
void Strip_last_path_part(char* path);

// The network addresses as text, six bytes as two upper-case hexadecimal digits each joined by '-':
// the host's first adapter, and the controller's (the configured ethe_mac_address unless that is
// all zero, then the adapter's). Read_mac_address fills both; the shell calls it once at start.
extern char Adapter_address_text[18];
extern char Unit_address_text[18];
void Read_mac_address();

// ---- Services of the desktop shell the remote links call (registered by the shell at start) -----
// The shell owns the state files, the upload dialog and the database folder; it fills this table
// before the kernel starts. A missing entry means the service is absent: state files are neither
// found nor loaded nor saved, upload replies are released, the folder is the data directory.
struct Remote_shell_services {
  // Finds the stored state file of the controller (names of 13 characters each: to load, to save
  // the next download under, obsolete); answers the level stored in the file to load, 0 for none.
  uint16_t (*find_state_file)(char* load, char* save, char* obsolete) = nullptr;
  // Loads a state file's database (1 loaded, 0 failed).
  int (*load_state_file)(const char* name) = nullptr;
  // Saves the database as a state file with the node-identity trailer (1 saved).
  int (*save_state_file)(const char* name, const char* description) = nullptr;
  // Takes a reply 835, 837 or 839 of a state-file upload (and the buffer).
  void (*upload_reply)(Task_msg* msg) = nullptr;
  // Sends the next file of the state-file upload queue, when there is one.
  void (*queue_file_send)() = nullptr;
  // The database folder (ends with a separator); remote file commands name files relative to it.
  const char* (*db_path)() = nullptr;
  // The View Output text of the service console (for RUN74 TEST VIEW).
  const char* (*view_output)() = nullptr;
  // Appends a service event to that View Output text.
  void (*view_output_print)(const char* text) = nullptr;
  // The program's build time (seconds since 1970), stored as the unit's software time.
  int32_t software_time = 0;
};
extern Remote_shell_services Remote_shell;

// ---- Front-end frames ---------------------------------------------------------------------------
// Front-end frames reach the controller two ways: as the data of function code 880 to DBIF from a
// unit, and as pokes on item "FEX Item" of the link. Both hand the frame to this entry and send
// back the reply frame it writes. frame: the received frame (8-byte header: offset 4 the request
// code, offset 6 the data length, then the data), len its bytes (at most 528); unit_addr: the
// sender's unit address (0 for a frame that came over the link directly); reply: 528 bytes,
// whose offset 4 already holds the request code. Answers the reply frame's length (0: no reply).
// The front-end protocol installs it; while none is installed no reply is sent.
using Fex_dispatch_fn = int (*)(uint16_t unit_addr, const uint8_t* frame, int len, uint8_t* reply);
extern Fex_dispatch_fn Fex_dispatch;
// The front-end protocol's handler (the value of Fex_dispatch). A frame shorter than its 8-byte
// header, one whose data length is above 520 or above the bytes received, one for another node or
// with a request code outside 1..42 is answered with request code 0 and no data.
int Fex_handle_frame(uint16_t unit_addr, const uint8_t* frame, int len, uint8_t* reply);

// Access of front-end changes. A front end proves its user with an authorization check (request
// code 9); the controller keeps that user per requester, and a change is made only when the user's
// access level may make the same change through the XML interface. The XML interface, which owns
// the log-in rules, provides these entries (the shell installs them at start); while they are missing
// every check fails and every change is refused.
enum Fex_change_kind : int {
  FEX_CHANGE_REFR_SETPOINT,   // case and circuit setpoints, generic case and rack setpoints
  FEX_CHANGE_HVAC_SETPOINT,   // HVAC stage targets
  FEX_CHANGE_DEFROST,         // manual defrost of a circuit
  FEX_CHANGE_LIGHTING,        // lighting-zone override
  FEX_CHANGE_OUTPUT,          // override of an on/off input or relay output
  FEX_CHANGE_DEVICE,          // main switch of a generic controller
  FEX_CHANGE_CLOCK,           // the controller's clock
  FEX_CHANGE_ALARM_ACK,       // acknowledge an alarm-log entry
  FEX_CHANGE_ALARM_CLEAR,     // clear the whole alarm log
};
struct Fex_access_services {
  // The user word (level * 256 + account position) of an authorization code and account number,
  // looked up under the XML log-in's count of failed attempts for the named client; 0 when none
  // matches or the client is locked out.
  int (*check_codes)(const char* client, int32_t auth, int32_t acct) = nullptr;
  // Whether a user of access level 1..7 may make a change of the kind.
  bool (*may_change)(int level, int change) = nullptr;
};
// Installs the services (copied); the XML interface registers them at start.
void Fex_register_access(const Fex_access_services& services);
// Forgets every requester's proved user (tests, start).
void Fex_reset_sessions();

// ---- The link transport (stand-in for the data-exchange conversations) --------------------------
// Opens the link at the shell's start-up: registers this program's service ("VQC 74" in run mode
// 74, "Win 74" plus the instance digit in run mode 82) with the relay of the settings ("LinkPort",
// "LinkKey" of section "Win 74") and opens the conversation with the gateway ("VQA 82" plus the
// instance digit), or with the front end ("FEX") when "SIMFEX" is set. 1 when that conversation
// opened, else 0. instance: the instance digit of the run-mode-82 command line (0 when none).
int Dde_init(int instance, int simfex);
// Ends both conversations (a closing notice to the gateway first) and the relay connection.
void Dde_shutdown();
// Pokes the download percentage to the gateway.
void SendDdePct(uint8_t pct);
// 1 in run mode 74.
int Is_controller_role();
