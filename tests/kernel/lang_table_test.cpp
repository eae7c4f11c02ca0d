// Language table lookups and the rules of the character table.
#include <gtest/gtest.h>

#include "kernel/KERNEL.h"

// Checks the language lookups and the listing order, then walks the character table to see that
// its cross references agree in both directions. Languages are numbered 0 to 14; the index lookups
// return 15 when nothing matches, while Check_language turns a number outside the range into 0.
TEST(LangTable, Lookups) {
  EXPECT_EQ(Check_language(15), 0);
  EXPECT_EQ(Check_language(-1), 0);
  EXPECT_EQ(Check_language(14), 14);
  EXPECT_EQ(Language_index_of_code('x'), 15);
  EXPECT_EQ(Language_index_of_code('z'), 11);
  EXPECT_EQ(Language_index_of_name("eng"), 0);
  EXPECT_EQ(Language_index_of_name_exact("eng"), 15);
  EXPECT_EQ(Language_index_of_name_exact("Tur"), 14);
}

TEST(LangTable, ListOrder) {
  uint8_t flags[15] = {};
  uint8_t out[15];
  // With no flag set, the list holds just the language given as the last argument.
  EXPECT_EQ(List_languages(out, flags, 1, 8), 1);
  EXPECT_EQ(out[0], 8);
  for (uint8_t& f : flags) f = 1;
  ASSERT_EQ(List_languages(out, flags, 1, 0), 15);
  const uint8_t expect[15] = {0, 4, 11, 5, 6, 3, 12, 7, 13, 2, 10, 8, 9, 1, 14};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(out[i], expect[i]) << i;
  EXPECT_EQ(Language_at(2, flags, 1, 0), 11);
  // Position 15 is past the last entry.
  EXPECT_EQ(Language_at(15, flags, 1, 0), 15);
}

// Every row keeps the rules the conversions rely on.
TEST(LangTable, CharacterTableRules) {
  for (int b = 0x20; b < 0x7F; ++b)
    for (int g = 0; g < 3; ++g) EXPECT_EQ(char_info[b].unicode[g], b) << b;
  for (int b = 0; b < 256; ++b) {
    const Char_info& c = char_info[b];
    if (c.cls >= CHAR_CLASS_LEAD && b != 0xFF) { EXPECT_EQ(char_info[c.cls].block_map, b) << b; }
    for (int g = 1; g < 3; ++g) {
      unsigned u = c.unicode[g];
      unsigned block = g == 1 ? 0x04 : 0x01;
      // The low byte picks the row that must lead back: 0x0410 in group 1 needs
      // char_info[0x10].reverse[1] to be b.
      if ((u >> 8) == block) { EXPECT_EQ(char_info[u & 0xFF].reverse[g], b) << b << " group " << g; }
    }
  }
  for (int blk = 8; blk < 256; ++blk) {
    // Zero means that no lead byte selects this block.
    uint8_t lead = char_info[blk].block_map;
    if (lead) { EXPECT_EQ(char_info[lead].cls, blk) << blk; }
  }
  // Every language's phrase group can be told from the table.
  EXPECT_EQ(lang_info[8].group, 1);
  EXPECT_EQ(lang_info[4].two_byte, 1);
}
