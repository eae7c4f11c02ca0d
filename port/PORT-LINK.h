// The link transport: the local stand-in for the platform's data-exchange conversations between
// this program, the gateway program and the front-end program. It carries the same byte strings
// (pokes on named items) between programs on one machine over a TCP connection to the relay
// (tools/LINK-RELAY.cpp), which listens on the loopback address only.
//
// A program holds one connection to the relay. On it the program registers its own service name
// (the name peers connect to), opens conversations to other services by service and topic name,
// accepts or refuses conversations others open to it, pokes data on named items over an open
// conversation and ends conversations. A peer is accepted by the relay only when it proves that it
// holds the shared key of the settings file (key "LinkKey" of section "Win 74" in "VQA82.INI"), and
// a program joins a relay only when the relay proves it holds the key too. The key itself never
// travels: each side answers the other's random challenge with a keyed hash (HMAC-SHA256) of both
// challenges and the program's service name, under a label of its own side.
//
// Every multi-byte number of a frame travels most significant byte first.
//
// Frame on the connection: a 2-byte body length, then the body: one kind byte and its fields.
//   HELLO        nonce (16), own service name NUL        (program -> relay, first frame)
//   CHALLENGE    nonce (16), proof (32)                  (relay -> program: its nonce and proof)
//   PROOF        proof (32)                              (program -> relay)
//   HELLO_OK     result byte (1 accepted)                (relay -> program)
//   CONNECT      conversation (2), service NUL, topic NUL (either way: open a conversation)
//   CONNECT_ACK  conversation (2), result byte (1 accepted)
//   POKE         conversation (2), item NUL, data (the rest of the body, at most LINK_MAX_POKE)
//   DISCONNECT   conversation (2)
// Names (service, topic, item) are at most LINK_NAME_MAX - 1 characters. Conversation
// numbers opened by a program are 1..0x7FFF, those opened by the relay 0x8000..0xFFFF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int LINK_NAME_MAX = 64;
// Longest poke: a task message's 14 header bytes and 528 data bytes.
constexpr int LINK_MAX_POKE = 542;
// Longest frame body: kind, conversation, a name with its NUL, the poke.
constexpr int LINK_MAX_BODY = 1 + 2 + LINK_NAME_MAX + LINK_NAME_MAX + LINK_MAX_POKE;
constexpr uint16_t LINK_RELAY_CONV_FIRST = 0x8000;
constexpr int LINK_NONCE = 16;  // bytes of a greeting's random challenge
constexpr int LINK_PROOF = 32;  // bytes of a proof of the key (HMAC-SHA256)

enum Link_kind : uint8_t {
  LINK_HELLO = 1,
  LINK_HELLO_OK = 2,
  LINK_CONNECT = 3,
  LINK_CONNECT_ACK = 4,
  LINK_POKE = 5,
  LINK_DISCONNECT = 6,
  LINK_CHALLENGE = 7,
  LINK_PROOF_OF_KEY = 8,
};

// One decoded frame. name1: the service (CONNECT) or the item (POKE); name2: the own service
// (HELLO) or the topic (CONNECT). nonce: HELLO and CHALLENGE; proof: CHALLENGE and PROOF_OF_KEY.
struct Link_frame {
  uint8_t kind = 0;
  uint16_t conv = 0;
  uint8_t ok = 0;
  char name1[LINK_NAME_MAX] = {};
  char name2[LINK_NAME_MAX] = {};
  uint8_t nonce[LINK_NONCE] = {};
  uint8_t proof[LINK_PROOF] = {};
  uint16_t data_len = 0;
  uint8_t data[LINK_MAX_POKE] = {};
};

// Writes the frame with its 2-byte length into out; the byte count, or -1 when a name is too long,
// the poke is longer than LINK_MAX_POKE, the kind is unknown or out is too small.
int Link_encode(const Link_frame& f, uint8_t* out, size_t out_size);
// Decodes one body (without its length). 0, or -1 when it is malformed: an unknown kind, a body
// shorter than its fields, a name without its NUL within LINK_NAME_MAX bytes, poke data longer
// than LINK_MAX_POKE, or bytes left over after the fields of a kind without data. Nothing of a
// refused body is kept in f beyond what the checks read.
int Link_decode(const uint8_t* body, size_t len, Link_frame* f);
// ---- The greeting: each side proves the key without sending it ------------------------------------
// A random nonce from the kernel (getrandom); false when none could be had.
bool Link_make_nonce(uint8_t* nonce);
// The proof of side 'r' (the relay) or 'p' (the program) for one greeting: HMAC-SHA256 under key of
// the side's label, both nonces and the service name. false without a key.
bool Link_proof(const char* key, char side, const uint8_t* program_nonce, const uint8_t* relay_nonce,
                const char* service, uint8_t* out);
// Compares two proofs in time that does not depend on where they differ.
bool Link_proofs_equal(const uint8_t* a, const uint8_t* b);
// The relay's record of one program's greeting.
struct Link_greeting {
  bool challenged = false;                 // a CHALLENGE was sent for a HELLO
  uint8_t program_nonce[LINK_NONCE] = {};
  uint8_t relay_nonce[LINK_NONCE] = {};
  char service[LINK_NAME_MAX] = {};
};
// Relay: the CHALLENGE answering a HELLO under key (a fresh nonce and the relay's proof), recorded
// in g. false when the frame is no HELLO, no key is configured or no random nonce could be had.
bool Link_challenge(const char* key, const Link_frame& hello, Link_greeting* g, Link_frame* challenge);
// Relay: whether a PROOF_OF_KEY frame proves the key for the greeting g (compared in constant time).
bool Link_proof_ok(const char* key, const Link_greeting& g, const Link_frame& proof);
// Program: the whole greeting on a connected socket, reading one frame at a time and nothing
// beyond the relay's answer: HELLO with a fresh nonce, the relay's proof checked, the own proof
// sent, HELLO_OK awaited (each step within timeout_ms). 0 joined; -2 refused: the relay did not
// prove the key, refused this program's proof or the service name, or did not answer.
int Link_greet(int fd, const char* key, const char* service, int timeout_ms);

// ---- A peer of its own on a greeted socket (the front-end client, test stand-ins) ----------------
// Writes and reads whole frames without the program's connection thread. Next answers the next
// frame of the kind within timeout_ms and accepts every conversation offered on the way; false on
// a timeout, a broken frame or the end of the connection.
class Link_stream {
 public:
  explicit Link_stream(int fd = -1) : fd_(fd) {}
  bool Send(const Link_frame& f);
  bool Next(Link_frame* f, uint8_t kind, int timeout_ms);

 private:
  int fd_;
  std::vector<uint8_t> in_;
};

// ---- The program's connection to the relay (main thread) ----------------------------------------
// Receivers of the connection's events. They run on the main thread (posted to the message loop,
// so also inside nested pumps). on_frame gets every frame after the greeting; on_lost runs once
// when the connection ends without Link_close.
struct Link_handlers {
  void (*on_frame)(const Link_frame& f) = nullptr;
  void (*on_lost)() = nullptr;
};
// Connects to the relay on 127.0.0.1:port, greets it with the key and the own service name and
// waits (at most 3 s) for its answer. 0 connected; -1 no relay listens; -2 the relay refused the
// greeting (wrong key or the service name is taken); -3 a connection is already open.
int Link_open(int port, const char* key, const char* service, const Link_handlers& handlers);
// Sends one frame; 0, or -1 when no connection is open or the send failed.
int Link_send(const Link_frame& f);
// Ends the connection (without on_lost); waits for its reader to stop.
void Link_close();
// 1 while a connection is open.
int Link_is_open();
// The next free conversation number of this program (1..0x7FFF, cyclic).
uint16_t Link_next_conv();
