// The screen engine's faults mended: the display as text (LCDDUMP) with characters of 128 and more,
// the character picker and the edited field while a text is edited, and the popup cells an escape
// leaves behind.
#include <string>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_running_fixture.h"
#include "tests/service/console_fixture.h"

namespace {

// The number of characters of a UTF-8 text (its bytes that start a character).
int Utf8_length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

class Mmi_lcddump : public Console_fixture {};

// A row holding a degree sign and the four arrows is dumped as 40 characters like every other
// row, with nothing after them.
TEST_F(Mmi_lcddump, RowsAreFortyCharactersWithCharactersAbove127) {
  lcd_model_setting = 4;
  Mmi_display_init(0, 0);
  const char row[] = "72.0\xB0" "F \x7F\x80\x81\x82 end";
  Draw_text_run(0, 5, row, int(sizeof row - 1), 0);
  Draw_text_run(30, 6, "\xB0\xB0\xB0", 3, 0);
  ASSERT_TRUE(Run("LCDDUMP"));
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(out.substr(at, nl - at));
  ASSERT_GE(lines.size(), 24u) << out;
  for (int r = 0; r < 24; ++r) EXPECT_EQ(Utf8_length(lines[r]), 40) << "row " << r << ": " << lines[r];
  EXPECT_EQ(lines[5].substr(0, 6), "72.0\xC2\xB0") << lines[5];
  EXPECT_NE(lines[5].find(" end"), std::string::npos) << lines[5];
}

}  // namespace
