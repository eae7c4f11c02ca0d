// The XML interface core: the element tree with its in-place parser and writer, the keyword and
// tag-code tables, the action dispatcher with the XML error codes, the request attribute slots and
// the reply builder, and the text and unit conversions every XML handler shares.
//
// Threading: everything here that touches the request context (status, slots, options, the
// handed-over reply) runs on the main thread, one request at a time (see http/HTTP.h). The tree
// functions themselves keep no global state and may be used by any one thread on its own trees.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "kernel/KERN-TASK.h"
#include "port/WIN-NET.h"
// Kw::<word>: the keyword id of each request word, generated from the keyword table.
#include "xml/XML-KEYWORD-IDS.h"

// ---- Memory -------------------------------------------------------------------------------------
// Every block of a tree, of a reply text and of the work areas comes from the counted allocator of
// the kernel (Xml_malloc, Xml_realloc and Xml_free, kernel/KERN-TASK.h): Xml_malloc returns a
// zero-filled block or nullptr and adds one to the block count, Xml_free of a non-null block
// subtracts one, Xml_realloc keeps the count (REQUIRES: a block that Xml_malloc gave).
// The same block without the clearing, for one that is written whole before it is read.
void* Xml_malloc_uncleared(size_t size);
char* Xml_strdup(const char* text);
// Blocks in use of the counted allocator (the request path checks it after every plain reply).
long Xml_block_count();
// Test hook for the tree and the reply builder: the next n allocations succeed, then every one
// fails until called again with a negative n (the default: no limit).
void Xml_fail_alloc_after(long n);

// ---- Tree (one element; a root begins with its element) -------------------------------------------
// Element flags.
constexpr uint16_t XML_NAMEM = 0x80;  // the name is an owned block
constexpr uint16_t XML_TXTM = 0x40;   // the text is an owned block
constexpr uint16_t XML_DUP = 0x20;    // the next Xml_set_attr takes ownership of name and value
// Set by the parser: the element's own block (XML_INDOC) or its attribute list (XML_ATTRDOC) lies
// in its document's block area and is freed with the document's root. A parsed element therefore
// never outlives its document, also after Xml_cut (free it, or drop it, before the root).
constexpr uint16_t XML_INDOC = 0x100;
constexpr uint16_t XML_ATTRDOC = 0x200;
// Set by the parser with XML_ATTRDOC on a list that holds no owned names or values (freeing the
// document skips it); Xml_set_attr clears it.
constexpr uint16_t XML_ATTRPLAIN = 0x400;
// Set on the blocks of a tree that has an arena (Xml_use_arena): the element's own block
// (XML_INARENA) or its attribute list (XML_ATTRARENA) lies in the arena and is released with it.
// A cut element of the arena holds a reference on it (XML_ARENAREF), so the arena lives on until
// both the tree and the cut element are freed.
constexpr uint16_t XML_INARENA = 0x800;
constexpr uint16_t XML_ATTRARENA = 0x1000;
constexpr uint16_t XML_ARENAREF = 0x2000;

struct Xml_arena;

struct Xml_node {
  char* name;        // into the parsed text, or owned (XML_NAMEM); nullptr for an unnamed root
  char** attr;       // name1, value1, ..., nullptr, ownership string (one byte per pair)
  char* txt;         // character content, "" when none; owned when XML_TXTM
  uint32_t off;      // position in the parent's text where this element stands
  Xml_node* next;    // next element of the same name under the same parent
  Xml_node* sibling; // first element of the next distinct name under the same parent
  Xml_node* ordered; // next element under the same parent in document order
  Xml_node* child;   // first child in document order
  Xml_node* parent;  // nullptr for the root
  uint16_t flags;
  // Kept by Xml_insert and Xml_cut so that appending stays constant-time: the last child in
  // document order (on a parent) and the last element of a same-name chain (on its head).
  Xml_node* last;
  Xml_node* tail;
  Xml_node* dlast;  // last head of the distinct-name chain (on a parent); nullptr: not known
  uint32_t nheads;  // number of distinct child names (heads of the distinct-name chain)
  // Parser bookkeeping, valid while the parse runs: length of txt and capacity of its owned block.
  uint32_t tlen;
  uint32_t tcap;
  Xml_arena* arena;  // where the tree's new elements and copied texts come from; nullptr: the heap
};

// One declared attribute default of the internal document type declaration.
struct Xml_attr_default {
  char* name;
  char* value;   // nullptr: declared without a default
  char type;     // ' ' CDATA, '*' every other type
};
struct Xml_default_list {
  char* element;
  int count;
  Xml_attr_default* items;
};
// Processing instructions of one target, in document order.
struct Xml_pi_target {
  char* target;
  char** items;  // count entries and a nullptr
  char* pos;     // one character per instruction: '<' before the root element, '>' after its start
  int count;
};

struct Xml_root {
  Xml_node xml;              // the root element; a root can be used wherever an element is expected
  Xml_node* cur;             // the parser's insertion point
  char* m;                   // the input text
  int32_t len;               // its length (a copy the parser made lies in the area, freed with it)
  char* u;                   // UTF-8 copy of UTF-16 input, owned; nullptr otherwise
  char* s;                   // work area start and end (the text being parsed)
  char* e;
  char** ent;                // entity name (with ';') and replacement pairs, nullptr-terminated
  Xml_default_list* dflt;    // attribute defaults per element name
  int ndflt;
  Xml_pi_target* pi;         // processing instructions per target
  int npi;
  int16_t standalone;
  char err[130];             // "" when the parse succeeded
  // Hostile-input bounds kept during a parse.
  uint32_t depth;
  size_t expanded;           // bytes added by entity expansion and attribute defaults so far
  size_t expansion_limit;    // the most expanded may reach: Xml_expansion_limit of the text's length
  bool expansion_cut;        // the limit was reached: references were left as written, or the
                             // parse stopped at an element whose defaults did not fit
  // The document's block area: the parser's elements and attribute lists, carved from a few large
  // cleared blocks (chained through their first word) that are freed with the root.
  char* area;
  char* area_free;
  char* area_end;
};

// Bounds of the parser on hostile input.
constexpr uint32_t Xml_max_depth = 256;              // nesting of elements
constexpr size_t Xml_max_expansion = 1u << 20;       // bytes added by entity references per parse
// Bytes that entity references and attribute defaults (counted once per element that receives
// them) may add to a text of len bytes: a small multiple of the text itself, so that a short
// request never grows into a long reply.
constexpr size_t Xml_expansion_limit(size_t len) {
  size_t relative = 1024 + 4 * len;
  return relative < Xml_max_expansion ? relative : Xml_max_expansion;
}
constexpr int Xml_max_entity_chain = 32;             // entity references nested in a declaration
constexpr int Xml_max_attributes = 256;              // attributes of one element
constexpr uint32_t Xml_max_names = 256;              // distinct child element names of one element
constexpr int Xml_max_declarations = 128;            // entities and attribute defaults of a document

// Parses the writable text of len bytes in place. Always returns the root (with the error text set
// when the parse stopped early and the tree built so far); nullptr only when the root cannot be
// allocated. REQUIRES: s writable for len bytes and stays alive while the tree does.
Xml_root* Xml_parse_str(char* s, size_t len);
// Copies the text (NUL-terminated) into an owned block and parses the copy; the tree owns it.
// nullptr only when the copy or the root cannot be allocated.
Xml_root* Xml_parse_copy(const char* text);
Xml_root* Xml_parse_copy_n(const char* text, size_t len);
// The tree's error text ("" when the parse succeeded or for no element).
const char* Xml_error_text(const Xml_node* xml);

Xml_root* Xml_new_root(const char* name);
// Gives the tree an arena: the elements, attribute lists and texts that Xml_add_child,
// Xml_set_attr_copy, Xml_set_text_copy and the reply builder add from now on come from a few large
// blocks released in one go with the tree, instead of a block each. Names and texts in the
// program's read-only data are referenced, not copied. False (the tree keeps using the heap) when
// memory runs out.
bool Xml_use_arena(Xml_root* root);
// Bytes the element's arena has given out so far (0 without one).
size_t Xml_arena_used(const Xml_node* xml);
void Xml_free_tree(Xml_node* xml);
inline void Xml_free_tree(Xml_root* root) { Xml_free_tree(reinterpret_cast<Xml_node*>(root)); }
void Xml_free_attr(char** attr);
inline Xml_node* Xml_of(Xml_root* root) { return reinterpret_cast<Xml_node*>(root); }

// Building. Names and values given are taken as they are (not copied) unless XML_DUP is set.
Xml_node* Xml_add_child(Xml_node* parent, const char* name, uint32_t off);
Xml_node* Xml_insert(Xml_node* xml, Xml_node* dest, uint32_t off);
// A new child that stands by itself in the parent's list of distinct names (it never joins the
// same-name chain of an earlier child), as the reply builder's children do; constant time when
// appended after every earlier child.
Xml_node* Xml_add_child_alone(Xml_node* parent, const char* name, uint32_t off);
Xml_node* Xml_cut(Xml_node* xml);
Xml_node* Xml_set_text(Xml_node* xml, const char* txt);
// An owned copy of txt as the element's text; false (text unchanged) when memory runs out.
bool Xml_set_text_copy(Xml_node* xml, const char* txt);
Xml_node* Xml_set_attr(Xml_node* xml, const char* name, const char* value);
Xml_node* Xml_set_flag(Xml_node* xml, uint16_t flag);
// Sets the attribute to a copy of value (name copied too when the attribute is new), from the
// tree's arena when it has one; in an arena a new value that fits in the bytes of the value it
// replaces is written over them, so a value set again and again does not grow the arena.
// nullptr (the element unchanged) when memory runs out. value must not be nullptr.
Xml_node* Xml_set_attr_copy(Xml_node* xml, const char* name, const char* value);
// A new child (Xml_add_child at offset off) named by a copy of name, with a copy of txt as its
// text (nullptr: none).
Xml_node* Xml_add_child_copy(Xml_node* parent, const char* name, const char* txt, uint32_t off);

// Navigation.
Xml_node* Xml_find_child(Xml_node* xml, const char* name);
Xml_node* Xml_nth_of_name(Xml_node* xml, int n);
const char* Xml_get_attr(const Xml_node* xml, const char* name);
// Walks (name, index) pairs ending with "" or nullptr; a negative index ends at the first child of
// that name.
Xml_node* Xml_path(Xml_node* xml, ...);
Xml_node* Xml_path_va(Xml_node* xml, va_list ap);
const char** Xml_pi_list(Xml_node* xml, const char* target);

// Writing. Returns an owned text (free with Xml_free) starting with the XML declaration; "" for no
// element or an unnamed one; nullptr when memory runs out.
char* Xml_to_string(Xml_node* xml);
// Takes every credential out of a reply tree before it is written (xml/XML-CREDENTIALS.cpp): the
// attributes whose names are credential-like, on any element and among the attribute defaults the
// request declared, go; an element named like one keeps only a masked text. A name is
// credential-like whatever its case and namespace prefix ("X:Password", "passcode", "new_password").
void Xml_strip_credentials(Xml_root* root);
// Appends text (len bytes, or up to the terminator when len is (size_t)-1) escaped to the growing
// buffer *dst of *dlen used bytes and *max capacity. Returns the buffer (nullptr: out of memory,
// the old buffer is freed).
char* Xml_amp_encode(const char* s, size_t len, char** dst, size_t* dlen, size_t* max, bool attr);
// Decodes line ends, character and entity references of a NUL-terminated text in place (type
// '&' content, 'c' CDATA, ' ' CDATA attribute, '*' other attribute, '%' entity value). Returns the
// text, or a new owned block when an expansion did not fit in place; nullptr when memory ran out.
char* Xml_decode(char* s, char** ent, char type, Xml_root* root);

// ---- Request context ---------------------------------------------------------------------------
// Raw reply a handler may fill instead of building a tree (only the history-query data handler).
struct Xml_raw_reply_rec {
  const char* data;  // finished reply body; stays the handler's
  int32_t length;    // 0 not used, -1 nothing to send
  uint8_t mode;      // 0 compress above 1024 bytes, 1 never, 2 always
};
// Whether a client may be sent a gzip-coded reply, by its Accept-Encoding header (nullptr: the
// request has none, so any coding is acceptable): true when gzip (or x-gzip), or else "*", is
// listed with a weight above 0. A reply the request's compress attribute lets be compressed goes
// out plain to a client that does not accept gzip.
bool Xml_accepts_gzip(const char* accept_encoding);
extern int Xml_status;            // 0 or an XML error code 1..88
// (Xml_request_flag, 1 while the dispatcher runs a handler, is the kernel's: kernel/KERN-TASK.h.)
extern Xml_root* Xml_reply_root;  // a whole reply tree handed over by a handler
extern Xml_raw_reply_rec Xml_raw_reply;
// State the dispatcher sets around the handlers: the system tree's request mode and its secondary
// mode (left as they are for actions that do not set them), the configuration-screen list context
// (cleared before and after every handler) and the network point-request flag (cleared before).
extern int Xml_request_mode;
extern int Xml_request_mode2;
extern int Xml_list_context[3];
extern uint8_t Xml_net_point_request;
// The action rows of the dispatcher (for tests that walk them): count and the keyword id of row i.
int Xml_action_count();
int Xml_action_keyword(int i);

// ---- Keyword, tag-code and error tables -----------------------------------------------------------
struct Xml_keyword_row {
  const char* text;
  int32_t id;
  // Set once by Xml_init_tables: the word names a credential (see Xml_name_is_credential).
  bool credential = false;
};
// Sorts both tables once (idempotent; also done by Xml_web_start). Lookups before it may miss.
void Xml_init_tables();
void Xml_sort_keywords(Xml_keyword_row* rows, int count);
int Xml_keyword_id(const char* text);   // -1 when absent or not a keyword
int Xml_tag_code(const char* text);     // -1 when absent or not a tag
int Xml_action_id(const Xml_node* xml); // keyword id of the attribute action
int Xml_keyword_count();
int Xml_tag_count();
const Xml_keyword_row* Xml_keyword_rows();
const Xml_keyword_row* Xml_tag_rows();
// Text of an XML error code; "" for a code outside 1..88.
const char* Xml_error_message(int code);
// Writes error code `code` into the attribute `error` of an element of the reply and, for a code
// of the error table (1..88), its text into `error_text` beside it (clients test the number; the
// text says what it means). Not on the reply's root, whose error the request path sets. 0 when the
// writer could not add them.
int Xml_set_element_error(Xml_node* el, int code);
constexpr int Xml_error_count = 88;
// Keyword text of an id (the first row with it), nullptr when none.
const char* Xml_keyword_text(int id);
// True when an element or attribute name carries a credential, whatever its case and namespace
// prefix ("x:password"): the words password, pass, pwd, passwd, passcode, passphrase, auth, xauth,
// pin, code, secret, and any name holding password, passwd, passcode, passphrase or secret.
bool Xml_name_is_credential(const char* name);
// The credential flag of a name of the keyword or tag table (1 or 0), -1 for a name of neither.
int Xml_table_credential(const char* name);

// ---- Attribute slots and request options ------------------------------------------------------------
constexpr int Xml_slot_count = 513;
struct Xml_slot {
  uint8_t set;
  char val[280];
};
struct Xml_slots {
  Xml_slot slot[Xml_slot_count];
};
extern Xml_slots Xml_request_slots;
// The ids the request path clears before it copies the root's attributes (count first).
extern const uint16_t Xml_common_slots[38];

extern uint8_t Xml_language;
extern int32_t Xml_saved_language;
extern uint8_t Xml_unit_system;   // 0 base units, 1 metric, 2 configured
extern uint8_t Xml_time_format;
extern uint8_t Xml_date_format;
extern int32_t Xml_client_kind;   // from app_only

int Xml_clear_attr_slots(Xml_slots* slots, const uint16_t* list);
void Xml_clear_all_slots(Xml_slots* slots);
int Xml_get_request_attrs(const Xml_node* xml, Xml_slots* slots);
void Xml_request_options(Xml_slots* slots);
// Slot helpers for handlers: the text ("" when not set) and its decimal value (0 when the whole
// text is no integer, xml/XML-NUMBER.cpp). A value the request writes is read with Xml_slot_int or
// Xml_slot_float instead, which tell a missing or bad number apart.
const char* Xml_slot_text(const Xml_slots* slots, int id);
bool Xml_slot_set(const Xml_slots* slots, int id);
long Xml_slot_long(const Xml_slots* slots, int id);

// Reply builder. Type codes: 0 "%d" int, 1 "%.2f" double, 2 text, 3 no text (children only, the
// argument is taken and ignored), 4 "yes"/"no" int (children only), 5 "%lu" unsigned, 6..9 "%.1f"
// to "%.4f" double. Each value is preceded by its name and type code.
int Xml_set_attrs(Xml_node* xml, int count, ...);
Xml_node* Xml_add_children(Xml_node* parent, int count, ...);
int Xml_count_same_name(Xml_node* xml, const char* name);
// 46-byte rows: NUL-terminated name in bytes 0..21, 16-bit id (host order) in bytes 22..23.
int Find_sorted_name(const uint8_t* rows, uint16_t count, const char* name, int* pos);
int Find_sorted_u32(const uint32_t* values, uint16_t count, uint32_t key);

// ---- Dispatcher ------------------------------------------------------------------------------
// Handler contract: (request root already named resp, slots) -> non-zero on success with the
// results added to the root; 0 with Xml_status set (or 0, answered as error 10) on failure.
using Xml_handler = int (*)(Xml_node* root, Xml_slots* slots);
using Xml_handler_id = int (*)(Xml_node* root, Xml_slots* slots, int action_id);
using Xml_handler_raw = int (*)(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw);
int Xml_dispatch(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw);

// ---- Text, phrases and units (replies) --------------------------------------------------------------
int Xml_text_to_utf8(char* text);       // buffer of at least 200 bytes
int Xml_utf8_to_text(char* buf, const char* text);
int Xml_phrase_text(int phrase, char* out, int max);
int Xml_list_text(int list, int value, char* out, int max);
int Xml_list_item_text(char* out, int list, int value);
float Convert_by_value_type(uint32_t raw, int row, int mode);
float Xml_units_to_base(float value, int unit_code);
// A value a request gave in its own unit system (Xml_unit_system: 0 base units, 1 metric, 2 the
// site's configured units) back in the stored base unit of its value-type row: the inverse of
// Convert_by_value_type with the same mode. Rows without a conversion come back unchanged.
double Xml_request_to_base(double value, int row);
int Units_code_for_type(int row, int mode);
int Pnum_units_code(int* row, int pnum, ...);
int Pnum_units_code_va(int* row, int pnum, va_list ap);
// Unit code of an analog point's value type (1..64 table, 65..74 configurable, 91..94 percent).
int Anlg_type_units_code(int value_type);
int Units_code_row(int code);  // value-type row used to convert a value of that unit code

// ---- Web version -----------------------------------------------------------------------------------
bool Read_webver_file(char* version, char* timestamp);  // each out at least 200 bytes
int Compare_nocase_n(const char* a, const char* b, int n);
// (Web_root_dir, the directory holding the web pages, is the web server's: port/WIN-NET.h.)
// Writes head (head_len bytes) and then data (len bytes) as the file `name` of the web folder
// (html/ of the web root), under a temporary name renamed over the old file; the file's time is
// the controller's local_secs when not 0. name must be a plain file name (no separator, not "..").
// Returns the bytes written, -1 on failure.
int Web_write_file(const char* name, const void* head, int head_len, const void* data, int len, uint32_t local_secs);

// ---- Command handlers (this module and the later handler modules) --------------------------------------
#include "xml/XML-HANDLERS.h"
#include "xml/XML-FMT.h"

// The tests' build checks the address words these functions hand on to the database engine (see the
// end of Database/DB.h); their definitions name them in parentheses.
#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include "Database/DB.h"
namespace db_words {
DB_WORDS_ENTRY(Pnum_units_code, 1)
}  // namespace db_words
#define Pnum_units_code(...) db_words::Call<db_words::Pnum_units_code_entry>(__FILE__, __LINE__, __VA_ARGS__)
#endif
