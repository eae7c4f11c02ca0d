// The start-up's memory-layout self-checks: the constants that describe the controller's RAM image
// and its boot loader, compared with the layout the program was built with. A mismatch shows an
// error box (no owner, stop icon) and start-up goes on; the box also waits on every open page of
// the shell until someone presses OK there.
#pragma once
#include <string>
#include <vector>

// The layout as built: where bootup_msg lies in the image, whether the boot loader's view of the
// header matches the image's first part, the sizes of the image and of its header, and the size of
// the flash block store (-1: this build has none, its flash lives in files).
struct Memory_layout {
  int bootup_msg_offset;
  bool boot_header_matches;
  int sram_size;
  int sram_hdr_size;
  int fbs_size;
};
Memory_layout Built_memory_layout();
// The texts of the boxes a layout gives, in the order of the checks (none when it is sound).
std::vector<std::string> Layout_self_check(const Memory_layout& built);
// Runs the checks on the built layout: each mismatch is shown as its box and kept for the pages.
void Shell_layout_self_checks();

// The boxes waiting on the pages: caption and text, the oldest first. Main thread.
struct Shell_notice {
  std::string caption, text;
};
void Shell_notice_add(const std::string& caption, const std::string& text);
const std::vector<Shell_notice>& Shell_notices();
// OK on a page: the oldest box is closed.
void Shell_notice_close();
