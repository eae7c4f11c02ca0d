// The desktop style's display is drawn when a panel page first asks for it, not while nobody looks:
// the first frame a page gets after a quiet start is the whole screen the display shows, and a key
// pressed after it shows in the next frame.
#include <png.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/panel_e2e.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;   // three bytes a pixel, rows top to bottom
  uint32_t At(int x, int y) const {
    const uint8_t* p = rgb.data() + (size_t(y) * size_t(w) + size_t(x)) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

// The body of a 200 reply decoded as a PNG picture; empty for any other reply.
Picture Decode(const std::string& reply) {
  Picture pic;
  const size_t body = reply.find("\r\n\r\n");
  if (reply.rfind("HTTP/1.1 200", 0) != 0 || body == std::string::npos) return pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, reply.data() + body + 4, reply.size() - body - 4)) return pic;
  image.format = PNG_FORMAT_RGB;
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) return Picture{};
  pic.w = int(image.width), pic.h = int(image.height);
  return pic;
}

// Whether the band of character row r (24 rows) holds more than one colour: something is drawn
// there.
bool Row_drawn(const Picture& p, int r) {
  const int top = r * p.h / 24, bottom = (r + 1) * p.h / 24;
  const uint32_t first = p.At(0, top);
  for (int y = top; y < bottom; y++)
    for (int x = 0; x < p.w; x++)
      if (p.At(x, y) != first) return true;
  return false;
}

// The 24 lines of the display's text in the console's last whole LCDDUMP answer.
std::vector<std::string> Text_rows(const std::string& output) {
  for (size_t at = output.rfind("LCDDUMP\n"); at != std::string::npos && at > 0; at = output.rfind("LCDDUMP\n", at - 1)) {
    std::vector<std::string> rows;
    size_t from = at + 8;
    while (rows.size() < 24) {
      const size_t end = output.find('\n', from);
      if (end == std::string::npos) break;
      rows.push_back(output.substr(from, end - from));
      from = end + 1;
    }
    if (rows.size() == 24) return rows;
  }
  return {};
}

class PanelFirstFrame : public PanelE2eTest {
 protected:
  PanelFirstFrame() { lcd_style = 0; }
};

TEST_F(PanelFirstFrame, FirstRequestGetsTheWholeScreenAndAKeyShowsInTheNext) {
  Controller& c = Start_controller();
  ASSERT_TRUE(e2e_http::wait_for_server(port));
  // The display shows the main menu while no page has asked for a frame.
  ASSERT_TRUE(c.Poll_until("LCDDUMP\n", {"Main Menu"})) << c.output;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::string> rows = Text_rows(c.output);
  ASSERT_EQ(rows.size(), 24u) << c.output;

  // The first request is answered with a frame at once, and every row holding text is drawn in it.
  const Picture first = Decode(e2e_http::page_exchange(port, "GET", "/panel/frame.png"));
  // 40 x 24 cells of the display window's size.
  ASSERT_GT(first.w, 0);
  ASSERT_EQ(first.w % 40, 0);
  ASSERT_EQ(first.h % 24, 0);
  int text_rows = 0;
  for (int r = 0; r < 24; r++) {
    if (rows[size_t(r)].find_first_not_of(' ') == std::string::npos) continue;
    text_rows++;
    EXPECT_TRUE(Row_drawn(first, r)) << "row " << r << ": " << rows[size_t(r)];
  }
  EXPECT_GT(text_rows, 3);

  // A key: the page's wait for a frame after the first ends with a new one, which differs.
  const std::string state = e2e_http::page_exchange(port, "GET", "/panel/state");
  const size_t body = state.find("\r\n\r\n");
  ASSERT_NE(body, std::string::npos);
  const std::string serial = state.substr(body + 4, state.find('\n', body + 4) - body - 4);
  Key(1);   // F1: the help screen
  std::string after;
  for (int i = 0; i < 20; i++) {
    after = e2e_http::page_exchange(port, "GET", "/panel/state?after=" + serial);
    if (after.find("\r\n\r\n" + serial + "\n") == std::string::npos) break;
  }
  const Picture next = Decode(e2e_http::page_exchange(port, "GET", "/panel/frame.png"));
  ASSERT_EQ(next.w, first.w);
  ASSERT_EQ(next.h, first.h);
  EXPECT_NE(next.rgb, first.rgb);
}

}  // namespace
