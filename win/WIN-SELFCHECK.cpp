// The start-up's memory-layout self-checks and the boxes they leave on the pages.
#include "win/WIN-SELFCHECK.h"

#include "Database/DB-IMAGE.h"
#include "Database/DB74-DEF.h"
#include "port/PORT.h"
#include "port/WIN-SERVICES.h"

namespace {

// What the controller's image and boot loader are made for.
constexpr int BOOTUP_MSG_OFFSET = 184;
// 1024 x 1024 bytes; the whole sram object must have exactly this size.
constexpr int SRAM_SIZE_EXPECTED = 1048576;
constexpr int SRAM_HDR_SIZE_EXPECTED = 256;
// Compared only when a layout gives a size of zero or more, so the -1 from Built_memory_layout
// leaves it unused.
constexpr int FBS_STRUCT_SIZE = 434176;
// Goes only into the text of the header mismatch, where it makes "Boot740".
constexpr int PRODUCT = 740;

// The boot loader's view of the image header: the fields it reads (offset and size), which are the
// first part of the image's header.
struct Boot_field {
  int offset, size;
};
// The fields follow each other without gaps, each offset being the previous offset plus its size:
// 8 + 2 gives 10, 10 + 1 gives 11, and the last ends at byte 20.
constexpr Boot_field BOOT740_SRAM_HDR[] = {{0, 4}, {4, 4}, {8, 2}, {10, 1}, {11, 1}, {12, 4}, {16, 4}};
// The same fields as the image's header lays them out.
constexpr Boot_field Image_header_first_part[] = {{HDR_SIGNATURE, HDR_VERSION - HDR_SIGNATURE},
                                                  {HDR_VERSION, HDR_PARM_PIDX - HDR_VERSION},
                                                  {HDR_PARM_PIDX, HDR_LANGUAGE - HDR_PARM_PIDX},
                                                  {HDR_LANGUAGE, HDR_SCHEME - HDR_LANGUAGE},
                                                  {HDR_SCHEME, HDR_SIZE_FIELD - HDR_SCHEME},
                                                  {HDR_SIZE_FIELD, HDR_VER_EXT - HDR_SIZE_FIELD},
                                                  {HDR_VER_EXT, HDR_UNUSED - HDR_VER_EXT}};

// Kept oldest first: new boxes go to the back and closing takes the front.
std::vector<Shell_notice> notices;

}  // namespace

Memory_layout Built_memory_layout() {
  // Both tables have the same element type, so equal byte sizes mean equal counts. The loop is
  // bounded by the first table alone and relies on this to stay inside the second.
  bool same = sizeof BOOT740_SRAM_HDR == sizeof Image_header_first_part;
  for (size_t i = 0; same && i < sizeof BOOT740_SRAM_HDR / sizeof BOOT740_SRAM_HDR[0]; i++)
    same = BOOT740_SRAM_HDR[i].offset == Image_header_first_part[i].offset && BOOT740_SRAM_HDR[i].size == Image_header_first_part[i].size;
  // The header ends with the previous start's bootup_msg.
  return {HDR_BOOTUP_MSG, same, int(sizeof sram), HDR_PREV_BOOTUP_MSG + BOOTUP_MSG_LEN + 1, -1};
}

// The checks are independent, so one layout can give several texts; an empty result means that
// every compared value matched.
std::vector<std::string> Layout_self_check(const Memory_layout& b) {
  std::vector<std::string> out;
  if (b.bootup_msg_offset != BOOTUP_MSG_OFFSET)
    out.push_back(Str_printf("Variable sram.bootup_msg is at offset %d but should be 184.\nUpdate SRAM_SEG to fix the sram.bootup_msg offset.",
                             b.bootup_msg_offset));
  if (!b.boot_header_matches)
    out.push_back(Str_printf("BOOT740_SRAM_HDR does not match the 1st part of SRAM_SEG.\nThis will cause sram.version to be incorrect in "
                             "Boot%d.\nUpdate BOOT740_SRAM_HDR or SRAM_SEG to fix the problem.",
                             PRODUCT));
  if (b.sram_size != SRAM_SIZE_EXPECTED)
    out.push_back(Str_printf("SRAM_SIZE = %d, but sizeof(sram) = %d.\nUpdate SRAM_SIZE or SRAM_SEG to fix the problem.", SRAM_SIZE_EXPECTED,
                             b.sram_size));
  if (b.sram_hdr_size != SRAM_HDR_SIZE_EXPECTED)
    out.push_back(Str_printf("SRAM_HDR_SIZE = %d, but sizeof(sram.hdr) = %d.\nUpdate SRAM_HDR_SIZE or SRAM_SEG to fix the problem.",
                             SRAM_HDR_SIZE_EXPECTED, b.sram_hdr_size));
  // A negative size means there is no flash block store to measure, and the check is skipped.
  if (b.fbs_size >= 0 && b.fbs_size != FBS_STRUCT_SIZE)
    out.push_back(Str_printf("FBS_STRUCT_SIZE = %d, but sizeof(fbs) = %d.\nUpdate fbs and maybe linker definitions to fix this.",
                             FBS_STRUCT_SIZE, b.fbs_size));
  return out;
}

void Shell_layout_self_checks() {
  for (const std::string& text : Layout_self_check(Built_memory_layout())) {
    // The finished text goes through "%s" so that it is not parsed as a format a second time.
    Win_message_box(BOX_NO_OWNER, MB_OK | MB_ICONSTOP, "%s", text.c_str());
    Shell_notice_add(Win_box_caption(BOX_NO_OWNER), text);
  }
}

void Shell_notice_add(const std::string& caption, const std::string& text) { notices.push_back({caption, text}); }
// Gives the live list, not a copy: adding or closing a box can invalidate references and iterators
// taken from it.
const std::vector<Shell_notice>& Shell_notices() { return notices; }
void Shell_notice_close() {
  // Erasing at begin() of an empty vector is undefined, so an OK with no box waiting does nothing.
  if (!notices.empty()) notices.erase(notices.begin());
}
