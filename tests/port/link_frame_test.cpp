// Frames of the link transport: each kind survives encoding and decoding, and malformed bodies
// are refused before anything of them is kept; the greeting proves the key on both sides without
// sending it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "port/PORT-LINK.h"

namespace {
Link_frame Make(uint8_t kind, uint16_t conv, const char* n1, const char* n2, std::vector<uint8_t> data = {}, uint8_t ok = 0) {
  Link_frame f;
  f.kind = kind;
  f.conv = conv;
  f.ok = ok;
  std::snprintf(f.name1, sizeof f.name1, "%s", n1);
  std::snprintf(f.name2, sizeof f.name2, "%s", n2);
  f.data_len = uint16_t(data.size());
  if (!data.empty()) std::memcpy(f.data, data.data(), data.size());
  return f;
}

TEST(LinkFrame, EveryKindRoundTrips) {
  Link_frame challenge = Make(LINK_CHALLENGE, 0, "", "");
  Link_frame proof = Make(LINK_PROOF_OF_KEY, 0, "", "");
  for (int i = 0; i < LINK_NONCE; i++) challenge.nonce[i] = uint8_t(i + 1);
  for (int i = 0; i < LINK_PROOF; i++) challenge.proof[i] = proof.proof[i] = uint8_t(0xF0 - i);
  const Link_frame frames[] = {
      Make(LINK_HELLO, 0, "", "VQC 74"),
      challenge,
      proof,
      Make(LINK_HELLO_OK, 0, "", "", {}, 1),
      Make(LINK_CONNECT, 0x8001, "Win 743", "MsgTopic"),
      Make(LINK_CONNECT_ACK, 7, "", "", {}, 1),
      Make(LINK_POKE, 7, "Corvane", "", std::vector<uint8_t>(LINK_MAX_POKE, 0x5A)),
      Make(LINK_POKE, 7, "Percentage", "", {}),
      Make(LINK_DISCONNECT, 9, "", ""),
  };
  for (const Link_frame& f : frames) {
    uint8_t out[LINK_MAX_BODY + 2];
    const int n = Link_encode(f, out, sizeof out);
    ASSERT_GT(n, 2) << int(f.kind);
    EXPECT_EQ(n - 2, out[0] << 8 | out[1]);
    Link_frame g;
    ASSERT_EQ(0, Link_decode(out + 2, size_t(n - 2), &g)) << int(f.kind);
    EXPECT_EQ(f.kind, g.kind);
    EXPECT_EQ(f.conv, g.conv);
    EXPECT_EQ(f.ok, g.ok);
    EXPECT_STREQ(f.name1, g.name1);
    EXPECT_STREQ(f.name2, g.name2);
    EXPECT_EQ(0, std::memcmp(f.nonce, g.nonce, LINK_NONCE));
    EXPECT_EQ(0, std::memcmp(f.proof, g.proof, LINK_PROOF));
    EXPECT_EQ(f.data_len, g.data_len);
    EXPECT_EQ(0, std::memcmp(f.data, g.data, f.data_len));
  }
}

TEST(LinkFrame, MalformedBodiesAreRefused) {
  std::vector<uint8_t> long_name(1 + LINK_NONCE, LINK_HELLO);
  long_name.insert(long_name.end(), LINK_NAME_MAX, 'k');
  long_name.push_back(0);
  long_name.push_back(0);
  std::vector<uint8_t> big_poke{LINK_POKE, 0, 1, 'C', 0};
  big_poke.insert(big_poke.end(), LINK_MAX_POKE + 1, 1);
  const std::vector<std::vector<uint8_t>> bodies = {
      {},                                    // empty
      {9},                                   // unknown kind
      {LINK_HELLO, 1, 2, 3},                 // nonce cut short
      {LINK_CHALLENGE, 1, 2, 3},             // nonce and proof cut short
      {LINK_PROOF_OF_KEY, 1},                // proof cut short
      long_name,                             // name longer than allowed
      {LINK_CONNECT, 0},                     // conversation cut short
      {LINK_CONNECT_ACK, 0, 1},              // result missing
      {LINK_DISCONNECT, 0, 1, 5},            // bytes left over
      big_poke,                              // poke longer than a task message
  };
  for (const auto& b : bodies) {
    Link_frame f;
    EXPECT_EQ(-1, Link_decode(b.data(), b.size(), &f)) << b.size();
  }
  Link_frame f = Make(LINK_POKE, 1, "x", "");
  f.data_len = LINK_MAX_POKE + 1;
  uint8_t out[2 * LINK_MAX_BODY];
  EXPECT_EQ(-1, Link_encode(f, out, sizeof out));
}

// The proofs bind the key, the side, both nonces and the service name.
TEST(LinkFrame, ProofsDifferWithEachInput) {
  uint8_t pn[LINK_NONCE] = {1}, rn[LINK_NONCE] = {2}, other[LINK_NONCE] = {3};
  uint8_t base[LINK_PROOF], p[LINK_PROOF];
  ASSERT_TRUE(Link_proof("shared", 'p', pn, rn, "FEX", base));
  ASSERT_TRUE(Link_proof("shared", 'p', pn, rn, "FEX", p));
  EXPECT_TRUE(Link_proofs_equal(base, p));
  struct Case {
    const char* key;
    char side;
    const uint8_t *pn, *rn;
    const char* service;
  } cases[] = {{"sharee", 'p', pn, rn, "FEX"}, {"shared", 'r', pn, rn, "FEX"}, {"shared", 'p', other, rn, "FEX"},
               {"shared", 'p', pn, other, "FEX"}, {"shared", 'p', pn, rn, "VQC 74"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Link_proof(c.key, c.side, c.pn, c.rn, c.service, p));
    EXPECT_FALSE(Link_proofs_equal(base, p)) << c.key << " " << c.side << " " << c.service;
  }
  EXPECT_FALSE(Link_proof("", 'p', pn, rn, "FEX", p));  // no key configured: no proof at all
}

// One greeting over a socket pair: the program's side (Link_greet) against a relay side that
// answers with the given key (empty: a listener that does not know it and answers at random).
// Answers Link_greet's result; what the relay side received is kept in heard.
int Greet_against(const char* relay_key, const char* program_key, std::string* heard) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return -99;
  std::thread relay([&] {
    auto next = [&](Link_frame* f) {
      uint8_t head[2], body[LINK_MAX_BODY];
      if (read(sv[1], head, 2) != 2) return false;
      const size_t len = size_t(head[0] << 8 | head[1]);
      size_t got = 0;
      while (got < len) {
        const ssize_t r = read(sv[1], body + got, len - got);
        if (r <= 0) return false;
        got += size_t(r);
      }
      heard->append(reinterpret_cast<char*>(head), 2);
      heard->append(reinterpret_cast<char*>(body), len);
      return Link_decode(body, len, f) == 0;
    };
    auto send = [&](const Link_frame& f) {
      uint8_t out[LINK_MAX_BODY + 2];
      const int n = Link_encode(f, out, sizeof out);
      return n > 0 && write(sv[1], out, size_t(n)) == n;
    };
    Link_frame hello, challenge, proof, ok;
    Link_greeting g;
    if (!next(&hello)) return;
    if (relay_key[0]) {
      if (!Link_challenge(relay_key, hello, &g, &challenge)) return;
    } else {
      challenge.kind = LINK_CHALLENGE;
      Link_make_nonce(challenge.nonce);
      Link_make_nonce(challenge.proof);
    }
    if (!send(challenge) || !next(&proof)) return;
    ok.kind = LINK_HELLO_OK;
    ok.ok = Link_proof_ok(relay_key, g, proof) ? 1 : 0;
    send(ok);
  });
  const int r = Link_greet(sv[0], program_key, "VQC 74", 2000);
  shutdown(sv[0], SHUT_RDWR);
  relay.join();
  close(sv[0]);
  close(sv[1]);
  return r;
}

TEST(LinkGreeting, BothSidesProveTheKeyWithoutSendingIt) {
  std::string heard;
  EXPECT_EQ(Greet_against("shared-link-key", "shared-link-key", &heard), 0);
  EXPECT_EQ(heard.find("shared-link-key"), std::string::npos);
  // A relay that cannot prove the key gets no proof, and the program does not join.
  heard.clear();
  EXPECT_EQ(Greet_against("", "shared-link-key", &heard), -2);
  EXPECT_EQ(heard.find("shared-link-key"), std::string::npos);
  Link_frame first;
  ASSERT_EQ(Link_decode(reinterpret_cast<const uint8_t*>(heard.data()) + 2, heard.size() - 2, &first), 0);
  EXPECT_EQ(first.kind, LINK_HELLO);   // the HELLO was all it heard
  // A program with another key is refused by the relay (it cannot prove the relay's key either).
  EXPECT_EQ(Greet_against("shared-link-key", "another-key", &heard), -2);
  EXPECT_EQ(Greet_against("shared-link-key", "", &heard), -2);
}

// The relay's side: a proof without a challenge, or for another service, is refused.
TEST(LinkGreeting, RelayChecksTheProofOfItsOwnChallenge) {
  Link_frame hello, challenge, proof;
  hello.kind = LINK_HELLO;
  std::snprintf(hello.name2, sizeof hello.name2, "%s", "FEX");
  ASSERT_TRUE(Link_make_nonce(hello.nonce));
  Link_greeting g;
  proof.kind = LINK_PROOF_OF_KEY;
  EXPECT_FALSE(Link_proof_ok("k-e-y", g, proof));                         // nothing challenged yet
  ASSERT_TRUE(Link_challenge("k-e-y", hello, &g, &challenge));
  ASSERT_TRUE(Link_proof("k-e-y", 'p', hello.nonce, challenge.nonce, "VQC 74", proof.proof));
  EXPECT_FALSE(Link_proof_ok("k-e-y", g, proof));                         // another service's proof
  ASSERT_TRUE(Link_proof("k-e-y", 'r', hello.nonce, challenge.nonce, "FEX", proof.proof));
  EXPECT_FALSE(Link_proof_ok("k-e-y", g, proof));                         // the relay's own proof sent back
  ASSERT_TRUE(Link_proof("k-e-y", 'p', hello.nonce, challenge.nonce, "FEX", proof.proof));
  EXPECT_TRUE(Link_proof_ok("k-e-y", g, proof));
  EXPECT_FALSE(Link_challenge("", hello, &g, &challenge));                // no key: nobody is greeted
}
}  // namespace
