// FEX-INT.h -- internals shared by the front-end protocol's files (remote/FEX-*.cpp) and the link
// that carries the front end's frames (remote/DDE-LINK.cpp).
//
// A frame is handled in place in one 528-byte work buffer: the 8-byte header (byte 0 node, byte 1
// passed back, offset 2 total length, offset 4 request code, offset 6 data length, 16-bit fields
// low byte first) and up to 520 data bytes from offset 8. Every request code's handler reads what
// it needs of its request data before it writes its reply data over it, and answers the reply data
// length. The buffer beyond the received bytes is zero, so reads up to offset 527 never see memory
// that is not part of the frame buffer.
#pragma once
#include <cstdint>

#include "Database/DB.h"
#include "remote/REMOTE-INT.h"

constexpr int FEX_FRAME_SIZE = 528;
constexpr int FEX_HEADER = 8;
constexpr int FEX_DATA_MAX = 520;
constexpr int FEX_NTYPES = 17;   // node types 0..16

// The request codes.
enum Fex_code : int {
  FEX_NONE = 0, FEX_IDENT = 1, FEX_NODE_TYPES = 2, FEX_POINTS = 3, FEX_VALUES = 4, FEX_ALARM_ACK = 5,
  FEX_ALARM_LOG = 6, FEX_ALARM_STATUS = 7, FEX_AUTH_LEVEL = 8, FEX_AUTH_CHECK = 9, FEX_CONTACT = 10,
  FEX_INFO = 11, FEX_REFR_LAYOUT = 13, FEX_CASE = 14, FEX_OBJECT_LIST = 20, FEX_NOP = 21,
  FEX_HIST_CFG = 22, FEX_ALARM_SETP = 23, FEX_SAMPLES = 24, FEX_POINT_LIMITS = 25, FEX_SETPOINT = 26,
  FEX_SUMMARY = 27, FEX_CASE_RECORD = 28, FEX_ZONE_RECORD = 29, FEX_HVAC_RECORD = 30, FEX_DEFROST = 31,
  FEX_ZONE_OVERRIDE = 32, FEX_ALARM_FLAGS = 33, FEX_ALARM_REPORT = 34, FEX_HVAC_RECORDS = 35,
  FEX_ZONE_RECORDS = 36, FEX_CASE_RECORDS = 37, FEX_OUTPUT_OVERRIDE = 38, FEX_CLOCK = 39,
  FEX_SET_CLOCK = 40, FEX_MAIN_SWITCH = 41, FEX_PACK_STATUS = 42, FEX_LAST = 42,
};

// The frame being handled. data points at frame + 8; len is the request's data length; node the
// reply's byte 0 (a handler that takes the node from its request data sets it); requester the
// sender's unit address.
struct Fex_req {
  uint8_t* frame;
  uint8_t* data;
  int len;
  uint8_t node;
  uint16_t requester;
};

// ---- Shared state and small helpers (remote/FEX-FRAME.cpp) ----------------------------------------
extern uint8_t fex_lang;
extern Dimlist FEXdims;
const char* Fex_phrase(unsigned phrase);
const char* Fex_list_phrase(unsigned list, int32_t value);
// 1 when the integer key "DebugFEX" of section "Win 74" of the settings file is not 0.
bool Fex_debug();
// Element reads with as many index words as the parameter has dimensions (extra indexes dropped).
int32_t Fex_val(int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
double Fex_fval(int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
// The stored form of one element: a float-class value's signed tenths, other numbers as stored.
int32_t Fex_raw(int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
// An element of a per-point parameter (board-point list) at point index p.
int32_t Fex_pval(int pnum, int p);
int32_t Fex_praw(int pnum, int p);
// The record bytes of a per-point array parameter at point p into out (size bytes, zero-filled
// first); answers the element size copied.
int Fex_prec(int pnum, int p, uint8_t* out, int size);
// A text element in the front end's language; out holds at least 64 bytes.
char* Fex_text(char* out, int pnum, int i1 = 0, int i2 = 0, int i3 = 0);
char* Fex_ptext(char* out, int pnum, int p);
// Big-endian stores of the binary replies.
inline void Fex_be16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
inline void Fex_be32(uint8_t* p, uint32_t v) { Fex_be16(p, v >> 16); Fex_be16(p + 2, v); }
inline uint16_t Fex_get_be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
// Appends a formatted text at out + *pos without passing limit (the frame offset where the data
// must end); the text is cut there and stays NUL-terminated.
void Fex_append(uint8_t* out, int* pos, int limit, const char* fmt, ...) __attribute__((format(printf, 4, 5)));

// ---- Access of the write requests (remote/FEX-FRAME.cpp) -------------------------------------------
// The user a requester proved with its latest authorization check (0: none), level * 256 + position.
uint16_t Fex_session_user(uint16_t requester);
// Whether the request may make a change of the kind: the requester has a proved user, the request's
// authorization and account bytes (when it carries them: has_codes) name that user, and the XML
// interface lets that user's level make the same change. A refused change prints one line.
uint16_t Fex_prove_user(uint16_t requester, int32_t auth, int32_t acct);
bool Fex_may_change(const Fex_req& r, int change, bool has_codes, uint8_t auth, uint8_t acct);
// Forgets the user the requester proved: the conversation it proved it over has ended, and a new
// one starts without a user (remote/DDE-LINK.cpp, for the front end's own conversation).
void Fex_end_session(uint16_t requester);
// Who a change of the request is recorded under: the proved user of the requester, from the
// connection's origin (syst_connect_origin).
Audit_by Fex_change_by(const Fex_req& r);
// Whether a user of access level 1..7 may make a change of the kind (the services the XML interface
// registered; false without them). The write path checks a setpoint's write with it.
bool Fex_level_may_change(int level, int change);

// ---- Points (remote/FEX-POINTS.cpp) ------------------------------------------------------------------
// The board-point record's address bytes as the protocol names them.
inline int Fex_channel(const Bdpt& b) { return Bdpt_kind_class(b.kind) == 2 ? b.addr : b.point; }
inline int Fex_subaddr(const Bdpt& b) { return b.module; }
inline int Fex_board(const Bdpt& b) { return Bdpt_kind_class(b.kind) == 2 ? 0 : b.addr; }
// Decodes a 4-byte point address (node type, three address bytes).
void Fex_bdpt_kind(Bdpt* bp, const uint8_t* addr);
// The point of a request whose data byte 2 is the node and bytes 3..6 a point address: the reply's
// node becomes byte 2; true when the node is this controller's and the address names a point.
bool Fex_addressed_point(Fex_req& r, Bdpt* bp);
// Writes the 4-byte point address that decodes to the point.
void Fex_point_address(uint8_t* out, const Bdpt& bp);
// The first circuit case (suction group, circuit, case from 1) whose element of the board-point
// parameter pnum (dimensions 12 x 99 x 4) holds point index idx; false when none does.
bool Fex_find_case(int pnum, int idx, int* g, int* c, int* k);
int Fex_node_stats(const Bdpt& bp);
int Fex_db_value(const Bdpt& bp, int selector);
char* Fex_group_text(char* out, int m, int selector);
int32_t Fex_scale_value(int m, int selector);
int32_t Fex_scale_short(int group, int which, int slot, int k);
int32_t Fex_scale_byte(int code, int which, int slot);
// Device slot 0..9 of networked controller m (octl_generic_file_idx - 1), -1 when none.
int Fex_slot_of(int m);
bool Fex_slot_installed(int slot);
int Fex_category(int slot, int word);
// The value word of the point-value tables (node types 5, 6, 8, 9): 16 or 32 bits; *width 2 or 4.
uint32_t Fex_table_value(const Bdpt& bp, int selector, int* width);
// The lighting-panel flag of node types 7 and 14.
int Fex_panel_flag(const Bdpt& bp, int selector);

// ---- Records (remote/FEX-RECORDS.cpp) -----------------------------------------------------------------
constexpr int FEX_RECORD_SIZE = 503;
char* Fex_case_record(char* out, int sg, int ct, int sensor);
char* Fex_rooftop_record(char* out, int unit);
char* Fex_status_record(char* out, int zone);
char* Fex_point_name(char* out, int rack, int sg, int ct);
char* Sg_name_by_key(char* out, int sg, int ct);
char* Fex_name_text(char* out, int zone);
double Fex_value_to_text(int slot, int m, int k, int p, int q, int to_celsius);

// ---- Handlers of the request codes; each answers the reply data length ----------------------------
int Fex_ident(Fex_req& r);
int Fex_auth_level(Fex_req& r);
int Fex_auth_check(Fex_req& r);
int Fex_contact(Fex_req& r);
int Fex_node_types(Fex_req& r);
int Fex_points(Fex_req& r);
int Fex_values(Fex_req& r);
int Fex_info(Fex_req& r);
int Fex_alarm_ack(Fex_req& r);
int Fex_alarm_log(Fex_req& r);
int Fex_alarm_status(Fex_req& r);
int Fex_alarm_setp(Fex_req& r);
int Fex_alarm_flags(Fex_req& r);
int Fex_alarm_report(Fex_req& r);
int Fex_refr_layout(Fex_req& r);
int Fex_object_list(Fex_req& r);
int Fex_summary(Fex_req& r);
int Fex_single_record(Fex_req& r, int code);
int Fex_record_page(Fex_req& r, int code);
int Fex_hist_cfg(Fex_req& r);
int Fex_samples(Fex_req& r);
int Fex_history_samples(uint8_t* frame, int n);
int Fex_point_limits(Fex_req& r);
int Fex_setpoint(Fex_req& r);
int Fex_pack_status(Fex_req& r);
int Fex_defrost(Fex_req& r);
int Fex_zone_override(Fex_req& r);
int Fex_output_override(Fex_req& r);
int Fex_clock(Fex_req& r);
int Fex_set_clock(Fex_req& r);
int Fex_main_switch(Fex_req& r);
int Fex_case(Fex_req& r);
