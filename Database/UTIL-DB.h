// Database services that are not part of Database/DB.h: the sensor-input type maps of the HVAC
// units' screens, the node lists of the duplicate-address screen (Database/UTIL-DB.cpp), the shape
// of a calculated point's formula, and the point-number write action of the allocation table.
#pragma once
#include <cstdint>

#include "Database/DB.h"

struct Db_store_req;

// The point-number list bookkeeping of the allocation table (Database/DB-BP.cpp), the write action
// the actions module runs for the point-number lists.
int Act_dbsy_bdpt_num(Db_store_req* r);

// Parameter number of the type setting of sensor input 1..8 (rtc_si1_type_cfg..), else 0.
int Si_type_cfg_pnum(int input);
// HVAC unit (1-based) whose sensor-input types Si_type_mask reads: the unit the operator interface
// has selected; it sets this when the selection changes. Default 1.
extern int si_type_unit;
// 1 << type class of the configured type of sensor input 1..8 of si_type_unit; 0 for a bad input.
uint32_t Si_type_mask(int input);
// The first sensor input 1..8 of the HVAC unit whose type setting equals the type, else 0.
int Find_si_of_type(int unit, int type);

// Row (0..161) of the controllers found by the network scan whose fifth reserved value
// (smgt_tqc_nonpnu_rsv element 5 of the row) equals the node address, else -1.
int Find_tqc_node(int address);
// Status bit 0..5 of the networked defrost controller of a circuit's case (rfdc_addr at suction
// group, circuit, third index): the result, and the flag in *flag. An invalid point answers 0, flag 0.
int Dcu_stat_bit(int sg, int ct, int third, int bit, int* flag);

// A calculated point's formula (cal_formula_line, cal_restore_line): FORMULA_LINES lines of one
// token, FORMULA_LINE_BYTES bytes each.
constexpr int FORMULA_LINES = 13, FORMULA_LINE_BYTES = 8;
// Board-point numbers 65001..65096 name the calculated points; the last is the highest number.
constexpr int BDPT_CALC_FIRST = 65001, BDPT_MAX = 65000 + CALC_POINTS;
// The nodes a network rescan records (smgt_rscn_*).
constexpr int RESCAN_FOUND_MAX = 250;

// The duplicate-address screen's node lists: up to 162 entries of 24 bytes.
constexpr int NODE_LIST_MAX = 162;
constexpr uint8_t NODE_LIST_SCANNED = 18;   // kind of a controller found by the network scan
struct Node_list_entry {
  uint8_t kind;        // the node's subnet, or NODE_LIST_SCANNED
  uint8_t addr;        // the node's address, or the low byte of the scanned controller's LON address
  uint8_t key;         // the node's position 0..161, or the scanned controller's index
  uint8_t board_type;  // the node's board-type letter, or '>' for a scanned controller
  uint8_t flag;        // node: it is the one that answers at its address; scanned: selected
  uint8_t spare[7];
  char name[12];       // empty for a node; the scanned controller's hardware address text (not
                       // terminated when it fills all 12 bytes)
};
static_assert(sizeof(Node_list_entry) == 24, "a node-list entry is 24 bytes");
// Adds the node at position pos (0..161) unless an entry of that node is in the list already.
void Node_list_add_node(Node_list_entry* list, int* count, int pos);
// Adds scanned controller `index` unless an entry of it is in the list already.
void Node_list_add_group(Node_list_entry* list, int* count, int index, int value, const char* name, int flag);
// Adds the scanned controllers that share a LON address with another one.
void Build_node_list(Node_list_entry* list, int* count);
// The duplicate-address list: configured nodes sharing subnet and address, then the scanned
// controllers sharing a LON address. Answers the count (also in *count).
int Find_shared_address_nodes(Node_list_entry* list, int* count);

// The display form of a node-list entry: the entry's first five fields, the time of the node's last
// message (seconds of the power-on clock; the scan's time for a scanned controller) and the name.
struct Node_display_entry {
  uint8_t kind, addr, key, board_type, flag;
  uint32_t time;
  char name[12];   // not terminated when it fills all 12 bytes
};
// Entry `index` of the list in display form: a networked I/O node ('C') shows its time of
// dbsy_last_msg_time_rco, an 'H' node none, another node the time of dbsy_last_msg_time of the
// node type its board-type letter stands for (none for an unknown letter).
void Fill_node_entry(const Node_list_entry* list, int index, Node_display_entry* out);
