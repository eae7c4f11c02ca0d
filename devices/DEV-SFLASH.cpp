// The serial NAND flash driver of the boot volume: command, address and data bytes through three
// byte ports, block erase, page program and read, block operations on pool buffers, and the boot
// buffers. On the desktop the ports are memory bytes, the part is always ready and holds no blocks
// (block count 0), so every block operation refuses.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "kernel/KERN-TASK.h"

// Drives the NAND part through three ports in layers: page program and read, then whole blocks,
// then updates of a block range or a file. Block numbers are checked against a count kept in the
// first four bytes of boot_control, so nothing succeeds while that count is 0. Block requests work
// on the buffer in base, which comes from the caller or from a pool of four guarded by pool_lock.
// A pool buffer must go back through Sflash_free_block_buffer.
volatile uint8_t sflash_cmd_port, sflash_addr_port, sflash_data_port;
uint8_t boot_control[4096];
uint8_t boot_block_buffer[SFLASH_BLOCK_BYTES];
uint8_t boot_logo_area[19 * SFLASH_BLOCK_BYTES];
uint32_t boot_config_word;

namespace {
uint8_t pool[4][SFLASH_BLOCK_BYTES];
uint8_t pool_used[4];
std::mutex pool_lock;  // orders the pool between threads (the flash lock of the controller build)

void Cmd(uint8_t c) { sflash_cmd_port = c; }
void Addr(uint8_t a) { sflash_addr_port = a; }
uint8_t Status() {
  Cmd(0x70);
  return sflash_data_port;
}
// In the NAND status byte bit 6 means ready and bit 0 means the last program or erase failed. The
// mask keeps both, so 0x40 is success and 0x41 is ready but failed.
bool Status_ok() { return (Status() & 0x41) == 0x40; }
// One address byte reaches only 256 columns, so the command selects the part of the page and the
// byte counts within it. Column 300 gives command 0x01 and address byte 44.
uint8_t Pointer_cmd(int column) { return column < 256 ? 0x00 : column < 512 ? 0x01 : 0x50; }
bool Block_ok(uint32_t block) { return block < Sflash_block_count(); }
}  // namespace

uint32_t Sflash_block_count() {
  uint32_t n;
  std::memcpy(&n, boot_control, 4);
  return n;
}

int Sflash_wait_ready() { return 1; }

// Sends only the first half of an erase; the caller checks the block and follows with 0xD0. The
// bytes are the number of the block's first page, low byte first: block 9 starts at page 288, sent
// as 0x20, 0x01, 0x00.
void Sflash_block_address(uint32_t block) {
  Cmd(0x60);
  uint32_t page = block * SFLASH_PAGES;
  Addr(uint8_t(page & 0xFF));
  Addr(uint8_t(block >> 3));
  Addr(uint8_t((block >> 11) & 1));
}

int Sflash_erase_block(uint32_t block) {
  if (!Block_ok(block)) return 0;
  Sflash_block_address(block);
  Cmd(0xD0);
  if (!Sflash_wait_ready()) return 0;
  return Status_ok() ? 1 : 0;
}

void Sflash_program_setup(uint32_t page, int column) {
  Cmd(Pointer_cmd(column));
  Cmd(0x80);
  Sflash_wait_ready();
  Addr(uint8_t(column));
  Addr(uint8_t(page));
  Addr(uint8_t(page >> 8));
  Addr(uint8_t(page >> 16));
}

// The first byte of data belongs to column, not to the start of the page. Success never returns 0,
// because column is below SFLASH_PAGE_BYTES, so 0 means refused or failed. Programming can only
// clear bits, so the page must be erased beforehand.
int Sflash_program_page(const uint8_t* data, uint32_t page, int column) {
  if (column < 0 || column >= SFLASH_PAGE_BYTES || !Block_ok(page >> 5)) return 0;
  Sflash_program_setup(page, column);
  for (int c = column; c < SFLASH_PAGE_BYTES; ++c) sflash_data_port = data[c - column];
  Cmd(0x10);
  Sflash_wait_ready();
  return Status_ok() ? SFLASH_PAGE_BYTES - column : 0;
}

void Sflash_read_setup(uint32_t page, int column) {
  Sflash_wait_ready();
  Cmd(Pointer_cmd(column));
  Addr(uint8_t(column));
  Addr(uint8_t(page));
  Addr(uint8_t(page >> 8));
  Addr(uint8_t(page >> 16));
}

int Sflash_read_page(uint8_t* buffer, uint32_t page, int column) {
  if (column < 0 || column >= SFLASH_PAGE_BYTES || !Block_ok(page >> 5)) return 0;
  Sflash_read_setup(page, column);
  if (!Sflash_wait_ready()) return 0;
  for (int c = column; c < SFLASH_PAGE_BYTES; ++c) buffer[c - column] = sflash_data_port;
  return SFLASH_PAGE_BYTES - column;
}

void Sflash_format() {
  uint32_t n = Sflash_block_count();
  Debug_printf("FORMATIING SFLASH \n");
  Debug_printf("Blocks in Serial Flash 0x%x\n", n);
  uint32_t erased = 0;
  for (uint32_t b = 0; b < n; ++b) erased += uint32_t(Sflash_erase_block(b));
  Debug_printf("Blocks Erased 0x%x\n", erased);
}

int Sflash_erase_blocks(uint32_t first, uint32_t last) {
  // Checking last covers the whole range, and it also keeps b from wrapping past the largest
  // uint32_t in the loop below.
  if (last < first || last >= Sflash_block_count()) return 0;
  int n = 0;
  for (uint32_t b = first; b <= last; ++b) n += Sflash_erase_block(b);
  return n;
}

int Sflash_erase_fill(uint32_t block, uint8_t fill) {
  if (!Block_ok(block) || !Sflash_erase_block(block)) return 0;
  // Erased NAND reads as 0xFF, so this fill needs no programming and every page counts as done.
  if (fill == 0xFF) return SFLASH_PAGES;
  uint8_t page[SFLASH_PAGE_BYTES];
  std::memset(page, fill, sizeof page);
  int n = 0;
  for (int p = 0; p < SFLASH_PAGES; ++p)
    if (Sflash_program_page(page, block * SFLASH_PAGES + uint32_t(p), 0) == SFLASH_PAGE_BYTES) ++n;
  return n;
}

int Sflash_write_page_req(Sflash_page_req* r) {
  // base is the buffer of a whole block, and the low five bits of the page give the place in it.
  // Page 70 is page 6 of block 2, so its data lies at base + 6 * SFLASH_PAGE_BYTES.
  r->data = r->base + (r->page & 31) * SFLASH_PAGE_BYTES;
  r->block = r->page >> 5;
  return Sflash_program_page(r->data, r->page, 0);
}
int Sflash_read_page_req(Sflash_page_req* r) {
  r->data = r->base + (r->page & 31) * SFLASH_PAGE_BYTES;
  r->block = r->page >> 5;
  return Sflash_read_page(r->data, r->page, 0);
}

int Sflash_write_block(Sflash_block_req* r) {
  if (!Block_ok(r->block) || !Sflash_erase_block(r->block)) return 0;
  int n = 0;
  for (int p = 0; p < SFLASH_PAGES; ++p)
    if (Sflash_program_page(r->base + p * SFLASH_PAGE_BYTES, r->block * SFLASH_PAGES + uint32_t(p), 0)) ++n;
  return n;
}

// Each page lands at its own place in the block buffer, so base needs room up to page last even
// for a partial read. A result below last - first + 1 means that some page failed.
int Sflash_read_pages(Sflash_block_req* r, int first, int last) {
  if (last < first || first < 0 || last > 31 || !Block_ok(r->block)) return 0;
  r->data = r->base + first * SFLASH_PAGE_BYTES;
  int n = 0;
  for (int p = first; p <= last; ++p)
    if (Sflash_read_page(r->base + p * SFLASH_PAGE_BYTES, r->block * SFLASH_PAGES + uint32_t(p), 0)) ++n;
  return n;
}
int Sflash_read_block(Sflash_block_req* r) { return Sflash_read_pages(r, 0, 31); }

int Sflash_block_fill_value(uint32_t block, int column) {
  if (!Block_ok(block) || column < 0 || column >= SFLASH_PAGE_BYTES) return -1;
  uint8_t page[SFLASH_PAGE_BYTES];
  int value = -1;
  for (int p = 0; p < SFLASH_PAGES; ++p) {
    if (Sflash_read_page(page, block * SFLASH_PAGES + uint32_t(p), 0) != SFLASH_PAGE_BYTES) return -1;
    for (int c = column; c < SFLASH_PAGE_BYTES; ++c) {
      if (value < 0) value = page[c];
      else if (page[c] != value) return -1;
    }
  }
  return value;
}

int Sflash_get_block_buffer(Sflash_block_req* r, uint8_t* data) {
  if (data) {
    r->pool_index = 0;
    r->base = data;
    return 1;
  }
  std::lock_guard<std::mutex> g(pool_lock);
  for (int i = 4; i >= 1; --i)
    if (!pool_used[i - 1]) {
      pool_used[i - 1] = 1;
      r->pool_index = i;
      r->base = pool[i - 1];
      return 1;
    }
  r->pool_index = 0;
  r->base = nullptr;
  return 0;
}

void Sflash_free_block_buffer(Sflash_block_req* r) {
  std::lock_guard<std::mutex> g(pool_lock);
  if (r->pool_index >= 1 && r->pool_index <= 4) pool_used[r->pool_index - 1] = 0;
  // Index 0 marks a buffer that is not from the pool. Setting it here makes a second free of the
  // same request harmless to a caller who has taken the buffer since.
  r->pool_index = 0;
}

int Sflash_update_block(const uint8_t* buffer, uint32_t first, uint32_t last) {
  if (last < first || !Block_ok(last)) return -1;
  Sflash_block_req r{};
  if (!Sflash_get_block_buffer(&r, nullptr)) return -1;
  int n = 0;
  for (uint32_t b = first; b <= last; ++b) {
    r.block = b;
    const uint8_t* want = buffer + size_t(b - first) * SFLASH_BLOCK_BYTES;
    // A block that already matches is skipped, which spares an erase, and is not counted in the
    // result. A block that cannot be read completely is rewritten.
    if (Sflash_read_block(&r) == SFLASH_PAGES && std::memcmp(r.base, want, SFLASH_BLOCK_BYTES) == 0) continue;
    std::memcpy(r.base, want, SFLASH_BLOCK_BYTES);
    if (Sflash_write_block(&r) == SFLASH_PAGES) ++n;
  }
  Sflash_free_block_buffer(&r);
  return n;
}

long File_update_range(const uint8_t* data, const char* path, long offset, long size) {
  if (!data || !path || offset < 0 || size < 0) return -1;
  long old = Fs_file_size(path);
  if (old < 0) old = 0;
  // Nothing overlaps the old contents, so the file is first stretched to offset and then written.
  // The result is the growth: 10 bytes at offset 120 of a 100-byte file return 30.
  if (offset >= old) {
    Fs_handle h = Fs_open_create(path, FS_O_RDWR | FS_O_BINARY);
    if (h < 0) return -1;
    bool ok = Fs_chsize(h, offset) >= 0 && Fs_lseek(h, offset, 0) == offset && Fs_write(h, data, int(size)) == size;
    Fs_close(h);
    return ok ? offset + size - old : -1;
  }
  Fs_handle h = Fs_open(path, FS_O_RDWR | FS_O_BINARY);
  if (h < 0) return -1;
  Sflash_block_req r{};
  if (!Sflash_get_block_buffer(&r, nullptr)) {
    Fs_close(h);
    return -1;
  }
  long span = old - offset < size ? old - offset : size;
  long first = -1, last = -1;
  bool ok = Fs_lseek(h, offset, 0) == offset;
  for (long at = 0; ok && at < span; at += SFLASH_BLOCK_BYTES) {
    int step = int(span - at < SFLASH_BLOCK_BYTES ? span - at : SFLASH_BLOCK_BYTES);
    ok = Fs_read(h, r.base, step) == step;
    for (int i = 0; ok && i < step; ++i)
      if (r.base[i] != data[at + i]) {
        if (first < 0) first = at + i;
        last = at + i;
      }
  }
  Sflash_free_block_buffer(&r);
  long result = 0;
  if (ok && first >= 0) {
    ok = Fs_lseek(h, offset + first, 0) == offset + first &&
         Fs_write(h, data + first, int(last - first + 1)) == last - first + 1;
    result = size - first;
  }
  if (ok && offset + size > old) {
    long extra = offset + size - old;
    ok = Fs_lseek(h, old, 0) == old && Fs_write(h, data + (old - offset), int(extra)) == extra;
    // When the overlap differed, size - first already includes the appended bytes. With old size
    // 100, offset 90, size 30 and the first difference at 4 the result is 26; with no difference
    // it is the 20 appended bytes.
    if (first < 0) result = extra;
  }
  Fs_close(h);
  return ok ? result : -1;
}

void Boot_buffers_init() {
  std::memset(boot_control, 0, sizeof boot_control);
  std::memset(boot_block_buffer, 0xFF, sizeof boot_block_buffer);
  std::memset(boot_logo_area, 0xFF, sizeof boot_logo_area);
  // This must follow the clearing of boot_control, which would wipe the word and which also sets
  // the block count in bytes 0 to 3 to 0.
  std::memcpy(boot_control + 4, &boot_config_word, 4);
}
