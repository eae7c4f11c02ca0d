// The page encoder and reader: byte codes of runs, changes, gaps and markers, the width of each
// data kind, clock-back rewinds and the reader's answers around a page.
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t T0 = 1500000000u;   // a multiple of 5 and of 60

using B = std::vector<uint8_t>;

void Feed(int n, int rate, int kind, const std::vector<int32_t>& values, uint32_t t0 = T0, int deadband = 0) {
  const uint32_t iv = uint32_t(Hist_rate_secs[rate]);
  for (size_t k = 0; k < values.size(); k++) Hist_append_sample(n - 1, t0 + uint32_t(k) * iv, values[k], rate, kind, deadband);
}

class HistPage : public HistTest {};

TEST_F(HistPage, RunsOfEqualValuesUseCounts) {
  Define(1, 1, 0);
  Feed(1, 1, 0, std::vector<int32_t>(1000, 20));
  EXPECT_EQ(Bytes(1), (B{0x14, 0x7E, 0x03, 0xE7}));
  Define(2, 1, 0);
  Feed(2, 1, 0, std::vector<int32_t>(300, 20));
  EXPECT_EQ(Bytes(2), (B{0x14, 0x7E, 0x01, 0x2B}));
  Define(3, 1, 1);
  Feed(3, 1, 1, {100, 100, 100});
  EXPECT_EQ(Bytes(3), (B{0x00, 0x64, 0x7D, 0x02}));
  EXPECT_EQ(Trailer(1).newest, T0 + 999 * 5);
  EXPECT_EQ(Value_at(1, T0 + 999 * 5, 1, 0), 20);
}

TEST_F(HistPage, FirstValueAndChangesByWidth) {
  struct Case {
    int kind;
    std::vector<int32_t> values;
    B bytes;
  } cases[] = {
      {1, {0x7E05}, {0x80, 0x7E, 0x05}},                          // first byte would read as a code
      {0, {10, 134}, {0x0A, 0x7C}},                               // +124 is one byte
      {0, {10, 135}, {0x0A, 0x80, 0x87}},                         // +125 is an absolute value
      {3, {-5, -129}, {0xFF, 0xFB, 0x84}},                        // -124 is one byte
      {4, {70000, 69000}, {0x00, 0x01, 0x11, 0x70, 0x80, 0x00, 0x01, 0x0D, 0x88}},
      {15, {HIST_BAD_STATUS, 5}, {0x82, 0x80, 0x00, 0x00, 0x00, 0x05}},
      {2, {HIST_NO_DATA}, {0x81}},                                // every other marker reads back as "no value"
  };
  int n = 1;
  for (const Case& c : cases) {
    Define(n, 1, c.kind);
    Feed(n, 1, c.kind, c.values);
    EXPECT_EQ(Bytes(n), c.bytes) << "kind " << c.kind;
    n++;
  }
}

TEST_F(HistPage, DeadbandHoldsSmallDrifts) {
  Define(1, 1, 2);
  Feed(1, 1, 2, {700, 704, 709}, T0, 5);
  // 704 is a repeat of 700; 709 differs from 700 by 9.
  EXPECT_EQ(Bytes(1), (B{0x02, 0xBC, 0x00, 0x09}));
  EXPECT_EQ(Value_at(1, T0 + 5, 1, 2), 700);
  EXPECT_EQ(Value_at(1, T0 + 10, 1, 2), 709);
}

TEST_F(HistPage, GapIsRecordedAsMissingValues) {
  Define(1, 1, 1);
  Hist_append_sample(0, T0, 500, 1, 1, 0);
  Hist_append_sample(0, T0 + 15, 600, 1, 1, 0);   // T0+5 and T0+10 missed
  EXPECT_EQ(Bytes(1), (B{0x01, 0xF4, 0x81, 0x00, 0x80, 0x02, 0x58}));
  EXPECT_EQ(Value_at(1, T0 + 5, 1, 1), HIST_NO_VALUE);
  EXPECT_EQ(Value_at(1, T0 + 10, 1, 1), HIST_NO_VALUE);
  EXPECT_EQ(Value_at(1, T0 + 15, 1, 1), 600);
}

TEST_F(HistPage, ReaderOutsideThePage) {
  Define(1, 3, 0);
  Feed(1, 3, 0, {1, 2, 3});
  EXPECT_EQ(Value_at(1, T0 - 60, 3, 0), HIST_NO_DATA);
  EXPECT_EQ(Value_at(1, T0 + 120, 3, 0), 3);
  EXPECT_EQ(Value_at(1, T0 + 121, 3, 0), 3);   // between grid times: the last one before
  EXPECT_EQ(Value_at(1, T0 + 300, 3, 0), HIST_NO_VALUE);
}

TEST_F(HistPage, ClockBackCutsTheRunAndContinues) {
  Define(1, 1, 0);
  Feed(1, 1, 0, std::vector<int32_t>(10, 7));   // 07 7D 09
  EXPECT_EQ(Bytes(1), (B{0x07, 0x7D, 0x09}));
  // Back to the fifth instant: the run is cut after four repeats and the new value follows.
  Hist_append_sample(0, T0 + 4 * 5, 9, 1, 0, 0);
  EXPECT_EQ(Bytes(1), (B{0x07, 0x7D, 0x03, 0x02}));
  EXPECT_EQ(Trailer(1).newest, T0 + 20);
  EXPECT_EQ(Value_at(1, T0 + 15, 1, 0), 7);
  EXPECT_EQ(Value_at(1, T0 + 20, 1, 0), 9);
  // Back before the page's oldest time: a fresh page keeping the previous page.
  Hv_set(hist_sram_previous_page, 0, 2033);
  Hist_append_sample(0, T0 - 5, 4, 1, 0, 0);
  EXPECT_EQ(Bytes(1), (B{0x04}));
  EXPECT_EQ(Trailer(1).oldest, T0 - 5);
  EXPECT_EQ(Trailer(1).prev, 2033);
}

// Every kind, with markers and values at the edges of its width, reads back as written.
TEST_F(HistPage, RoundTripPerKind) {
  const int kinds[] = {0, 1, 2, 3, 4, 15};
  uint32_t x = 12345;
  for (int kind : kinds) {
    const int n = kind + 1;
    Define(n, 2, kind);
    std::vector<int32_t> v;
    for (int k = 0; k < 90; k++) {
      x = x * 1103515245u + 12345u;
      int32_t val;
      switch (kind) {
      case 0: val = int32_t(x >> 24); break;
      case 1: val = int32_t(x >> 16); break;
      case 2: case 3: val = int32_t(int16_t(x >> 16)); break;
      default: val = int32_t(x); if (Is_marker(val)) val = 0; break;
      }
      if (k % 7 == 3) val = v.empty() ? val : v.back();           // repeats
      if (k % 11 == 5) val = (k % 3 == 0) ? HIST_NO_VALUE : (k % 3 == 1) ? HIST_BAD_STATUS : HIST_MARK5;
      if (k % 13 == 0 && !v.empty() && !Is_marker(v.back()) && v.back() >= 0 && v.back() <= 250) val = v.back() + 3;
      v.push_back(val);
    }
    Feed(n, 2, kind, v);
    ASSERT_LE(Info_get(Hist_dram_rec(n - 1)).wpos, HIST_DATA);
    ASSERT_EQ(Trailer(n).oldest, T0) << "kind " << kind << " page filled up";
    for (size_t k = 0; k < v.size(); k++) {
      const int32_t want = v[k];
      EXPECT_EQ(Value_at(n, T0 + uint32_t(k) * 30, 2, kind), want) << "kind " << kind << " sample " << k;
    }
  }
}

TEST_F(HistPage, ReaderStopsAtDamagedCodes) {
  Define(1, 1, 4);
  uint8_t* p = Hist_page(0);
  Hist_start_page(0, 1, 4, T0, 0);
  // A page whose bytes run out inside an absolute value of its last position.
  std::memset(p, 0x01, HIST_DATA);
  p[0] = 0x00;
  p[1] = 0x00;
  p[2] = 0x00;
  p[3] = 0x01;
  p[508] = 0x80;
  Hist_trailer tr = Trailer_get(p + HIST_DATA);
  tr.newest = T0 + 5 * 1000;
  Trailer_put(p + HIST_DATA, tr);
  EXPECT_EQ(Value_at(1, T0 + 5 * 504, 1, 4), 1 + 504);
  EXPECT_EQ(Value_at(1, T0 + 5 * 506, 1, 4), HIST_NO_DATA);
  p[511] = 0x7E;   // a count that would run past the page
  p[508] = 0x01;
  EXPECT_EQ(Value_at(1, T0 + 5 * 600, 1, 4), HIST_NO_DATA);
}

}  // namespace
