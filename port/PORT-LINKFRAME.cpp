// Frames of the link transport: encoding, checked decoding and the relay's side of the greeting.
// Kept apart from the connection so that the relay links only this.
//
// The keyed hash of the greeting comes from the host's crypto library, which is loaded the first
// time a proof is made: a program whose link is not configured never maps it (it would make about
// 1.4 MB resident at start for nothing).  It is loaded by its fixed library name (the one the
// build found), never by a path from settings or requests; when it cannot be loaded every proof
// fails and the diagnostic log says why.
#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "port/PORT-LINK.h"
#include "port/PORT.h"

#ifndef LINK_CRYPTO_LIBRARY
#define LINK_CRYPTO_LIBRARY "libcrypto.so.3"
#endif

namespace {
// The two functions of the crypto library the proofs use; null when it could not be loaded (every
// proof then fails: no link is set up without its key check).
struct Crypto_lib {
  decltype(&HMAC) hmac = nullptr;
  decltype(&EVP_sha256) sha256 = nullptr;
  std::string failure;   // why it could not be loaded (the log line), empty once loaded
};
const Crypto_lib& Crypto() {
  static Crypto_lib lib;
  static std::once_flag once;
  std::call_once(once, [] {
    void* h = ::dlopen(LINK_CRYPTO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* why = ::dlerror();
      lib.failure = std::string("Link: the crypto library " LINK_CRYPTO_LIBRARY " could not be loaded (") +
                    (why ? why : "no reason given") + "): the link key cannot be proved, no link is set up\n";
      return;
    }
    auto hmac = reinterpret_cast<decltype(&HMAC)>(::dlsym(h, "HMAC"));
    auto sha256 = reinterpret_cast<decltype(&EVP_sha256)>(::dlsym(h, "EVP_sha256"));
    if (hmac && sha256) {
      lib.hmac = hmac;
      lib.sha256 = sha256;
    } else {
      lib.failure = "Link: the crypto library " LINK_CRYPTO_LIBRARY
                    " lacks the keyed hash: the link key cannot be proved, no link is set up\n";
    }
  });
  return lib;
}

// Appends a name with its NUL; false when it has no NUL within LINK_NAME_MAX bytes.
bool Put_name(uint8_t* out, size_t& n, const char* name) {
  const size_t len = strnlen(name, LINK_NAME_MAX);
  if (len >= LINK_NAME_MAX) return false;
  std::memcpy(out + n, name, len + 1);
  n += len + 1;
  return true;
}

// Reads a NUL-terminated name at pos into dst; false when none ends within the body and the limit.
bool Get_name(const uint8_t* body, size_t len, size_t& pos, char* dst) {
  size_t i = 0;
  while (pos + i < len && i < LINK_NAME_MAX && body[pos + i] != 0) i++;
  if (pos + i >= len || i >= LINK_NAME_MAX) return false;
  std::memcpy(dst, body + pos, i);
  dst[i] = 0;
  pos += i + 1;
  return true;
}

bool Get_conv(const uint8_t* body, size_t len, size_t& pos, uint16_t& conv) {
  if (pos + 2 > len) return false;
  conv = uint16_t(body[pos] << 8 | body[pos + 1]);
  pos += 2;
  return true;
}

bool Get_bytes(const uint8_t* body, size_t len, size_t& pos, uint8_t* dst, size_t n) {
  if (pos + n > len) return false;
  std::memcpy(dst, body + pos, n);
  pos += n;
  return true;
}
}  // namespace

int Link_encode(const Link_frame& f, uint8_t* out, size_t out_size) {
  uint8_t body[LINK_MAX_BODY];
  size_t n = 0;
  body[n++] = f.kind;
  auto conv = [&] {
    body[n++] = uint8_t(f.conv >> 8);
    body[n++] = uint8_t(f.conv);
  };
  switch (f.kind) {
    case LINK_HELLO:
      std::memcpy(body + n, f.nonce, LINK_NONCE);
      n += LINK_NONCE;
      if (!Put_name(body, n, f.name2)) return -1;
      break;
    case LINK_CHALLENGE:
      std::memcpy(body + n, f.nonce, LINK_NONCE);
      n += LINK_NONCE;
      [[fallthrough]];
    case LINK_PROOF_OF_KEY:
      std::memcpy(body + n, f.proof, LINK_PROOF);
      n += LINK_PROOF;
      break;
    case LINK_HELLO_OK:
      body[n++] = f.ok;
      break;
    case LINK_CONNECT:
      conv();
      if (!Put_name(body, n, f.name1) || !Put_name(body, n, f.name2)) return -1;
      break;
    case LINK_CONNECT_ACK:
      conv();
      body[n++] = f.ok;
      break;
    case LINK_POKE:
      conv();
      if (!Put_name(body, n, f.name1) || f.data_len > LINK_MAX_POKE) return -1;
      if (f.data_len) std::memcpy(body + n, f.data, f.data_len);
      n += f.data_len;
      break;
    case LINK_DISCONNECT:
      conv();
      break;
    default:
      return -1;
  }
  if (n + 2 > out_size) return -1;
  out[0] = uint8_t(n >> 8);
  out[1] = uint8_t(n);
  std::memcpy(out + 2, body, n);
  return int(n + 2);
}

int Link_decode(const uint8_t* body, size_t len, Link_frame* f) {
  if (!body || !f || len < 1 || len > LINK_MAX_BODY) return -1;
  f->kind = body[0];
  f->conv = 0;
  f->ok = 0;
  f->name1[0] = f->name2[0] = 0;
  f->data_len = 0;
  size_t pos = 1;
  switch (f->kind) {
    case LINK_HELLO:
      if (!Get_bytes(body, len, pos, f->nonce, LINK_NONCE) || !Get_name(body, len, pos, f->name2)) return -1;
      break;
    case LINK_CHALLENGE:
      if (!Get_bytes(body, len, pos, f->nonce, LINK_NONCE) || !Get_bytes(body, len, pos, f->proof, LINK_PROOF)) return -1;
      break;
    case LINK_PROOF_OF_KEY:
      if (!Get_bytes(body, len, pos, f->proof, LINK_PROOF)) return -1;
      break;
    case LINK_HELLO_OK:
      if (pos + 1 > len) return -1;
      f->ok = body[pos++];
      break;
    case LINK_CONNECT:
      if (!Get_conv(body, len, pos, f->conv) || !Get_name(body, len, pos, f->name1) ||
          !Get_name(body, len, pos, f->name2))
        return -1;
      break;
    case LINK_CONNECT_ACK:
      if (!Get_conv(body, len, pos, f->conv) || pos + 1 > len) return -1;
      f->ok = body[pos++];
      break;
    case LINK_POKE: {
      if (!Get_conv(body, len, pos, f->conv) || !Get_name(body, len, pos, f->name1)) return -1;
      const size_t n = len - pos;
      if (n > LINK_MAX_POKE) return -1;
      if (n) std::memcpy(f->data, body + pos, n);
      f->data_len = uint16_t(n);
      return 0;
    }
    case LINK_DISCONNECT:
      if (!Get_conv(body, len, pos, f->conv)) return -1;
      break;
    default:
      return -1;
  }
  return pos == len ? 0 : -1;
}

bool Link_make_nonce(uint8_t* nonce) {
  size_t got = 0;
  while (got < LINK_NONCE) {
    const ssize_t r = getrandom(nonce + got, LINK_NONCE - got, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += size_t(r);
  }
  return true;
}

bool Link_proof(const char* key, char side, const uint8_t* program_nonce, const uint8_t* relay_nonce,
                const char* service, uint8_t* out) {
  if (!key || !key[0] || !service) return false;
  // The message: a label of the side, both nonces and the service name the program joins as.
  uint8_t msg[16 + 2 * LINK_NONCE + LINK_NAME_MAX];
  size_t n = 0;
  const char* label = side == 'r' ? "link relay" : "link program";
  std::memcpy(msg, label, std::strlen(label) + 1);
  n += std::strlen(label) + 1;
  std::memcpy(msg + n, program_nonce, LINK_NONCE);
  n += LINK_NONCE;
  std::memcpy(msg + n, relay_nonce, LINK_NONCE);
  n += LINK_NONCE;
  const size_t s = strnlen(service, LINK_NAME_MAX - 1);
  std::memcpy(msg + n, service, s);
  n += s;
  const Crypto_lib& c = Crypto();
  if (!c.hmac) {
    Port_diag_write(c.failure.c_str());
    return false;
  }
  unsigned int out_len = 0;
  return c.hmac(c.sha256(), key, int(strnlen(key, 4096)), msg, n, out, &out_len) && out_len == LINK_PROOF;
}

// In a time that does not depend on where the proofs differ.
bool Link_proofs_equal(const uint8_t* a, const uint8_t* b) {
  volatile uint8_t diff = 0;
  for (int i = 0; i < LINK_PROOF; i++) diff = uint8_t(diff | (a[i] ^ b[i]));
  return diff == 0;
}

bool Link_challenge(const char* key, const Link_frame& hello, Link_greeting* g, Link_frame* challenge) {
  *g = Link_greeting{};
  if (hello.kind != LINK_HELLO || !Link_make_nonce(g->relay_nonce)) return false;
  std::memcpy(g->program_nonce, hello.nonce, LINK_NONCE);
  std::memcpy(g->service, hello.name2, LINK_NAME_MAX);
  g->service[LINK_NAME_MAX - 1] = 0;
  *challenge = Link_frame{};
  challenge->kind = LINK_CHALLENGE;
  std::memcpy(challenge->nonce, g->relay_nonce, LINK_NONCE);
  if (!Link_proof(key, 'r', g->program_nonce, g->relay_nonce, g->service, challenge->proof)) return false;
  g->challenged = true;
  return true;
}

bool Link_proof_ok(const char* key, const Link_greeting& g, const Link_frame& proof) {
  uint8_t expected[LINK_PROOF];
  return g.challenged && proof.kind == LINK_PROOF_OF_KEY &&
         Link_proof(key, 'p', g.program_nonce, g.relay_nonce, g.service, expected) &&
         Link_proofs_equal(expected, proof.proof);
}
