// Frames of the link transport: each kind survives encoding and decoding, and malformed bodies
// are refused before anything of them is kept.
#include <gtest/gtest.h>

#include <cstring>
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
  const Link_frame frames[] = {
      Make(LINK_HELLO, 0, "key", "VQC 74"),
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
    EXPECT_EQ(f.data_len, g.data_len);
    EXPECT_EQ(0, std::memcmp(f.data, g.data, f.data_len));
  }
}

TEST(LinkFrame, MalformedBodiesAreRefused) {
  std::vector<uint8_t> long_name(1, LINK_HELLO);
  long_name.insert(long_name.end(), LINK_NAME_MAX, 'k');
  long_name.push_back(0);
  long_name.push_back(0);
  std::vector<uint8_t> big_poke{LINK_POKE, 0, 1, 'C', 0};
  big_poke.insert(big_poke.end(), LINK_MAX_POKE + 1, 1);
  const std::vector<std::vector<uint8_t>> bodies = {
      {},                                    // empty
      {9},                                   // unknown kind
      {LINK_HELLO, 'k', 'e', 'y'},           // name without its NUL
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

TEST(LinkFrame, KeyComparison) {
  EXPECT_TRUE(Link_key_matches("shared", "shared"));
  EXPECT_FALSE(Link_key_matches("shared", "sharedx"));
  EXPECT_FALSE(Link_key_matches("shared", "share"));
  EXPECT_FALSE(Link_key_matches("", ""));   // no key configured: nobody is accepted
}
}  // namespace
