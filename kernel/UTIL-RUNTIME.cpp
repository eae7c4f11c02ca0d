// Small runtime utilities: the run mode and own addresses, bit arrays, byte sums, packed decimal,
// block copy, IPv4 address text, run-mode checks and the alternate-view text cursors.
#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

#include "kernel/KERN-TASK.h"

int32_t unit_type = 74;
uint8_t this_unit_addr = 0;
uint8_t this_74_addr = 0;
uint8_t this_74_connport = 0;
uint8_t this_uconn = 0;

uint8_t Xml_request_flag = 0;
uint16_t Xml_session_word = 0;
char Xml_client_address[64] = "";

// Bit arrays, least significant bit first; the bit number is taken modulo 256.
int Test_bit(const uint8_t* array, uint32_t n) {
  n &= 0xFF;
  return (array[n / 8] >> (n % 8)) & 1;
}
void Set_bit(uint8_t* array, uint32_t n) {
  n &= 0xFF;
  array[n / 8] = static_cast<uint8_t>(array[n / 8] | (1u << (n % 8)));
}
uint8_t Clear_bit(uint8_t* array, uint32_t n) {
  n &= 0xFF;
  array[n / 8] = static_cast<uint8_t>(array[n / 8] & ~(1u << (n % 8)));
  return array[n / 8];
}

// Bit arrays, most significant bit first.
int Test_bit_msb(const uint8_t* array, uint32_t n) { return (array[n / 8] >> (7 - n % 8)) & 1; }
uint8_t Set_bit_msb(uint8_t* array, uint32_t n) {
  array[n / 8] = static_cast<uint8_t>(array[n / 8] | (0x80u >> (n % 8)));
  return array[n / 8];
}
uint8_t Clear_bit_msb(uint8_t* array, uint32_t n) {
  array[n / 8] = static_cast<uint8_t>(array[n / 8] & ~(0x80u >> (n % 8)));
  return array[n / 8];
}
int Set_bits_msb(uint8_t* array, const uint8_t* bits, int count) {
  for (int i = 0; i < count; i++) Set_bit_msb(array, bits[i]);
  return count;
}

uint32_t Sum_bytes(const void* block, size_t len) {
  const uint8_t* p = static_cast<const uint8_t*>(block);
  uint32_t sum = 0;
  for (size_t i = 0; i < len; i++) sum += p[i];
  return sum;
}

uint8_t Bcd_to_bin(uint8_t b) { return static_cast<uint8_t>((b >> 4) * 10 + (b & 0x0F)); }
uint8_t Bin_to_bcd(uint8_t v) { return static_cast<uint8_t>(((v / 10) << 4) | (v % 10)); }

void Copy_block_fast(void* dst, const void* src, size_t len) {
  // memmove keeps overlapping copies sound; the word-wise copy is the library's business.
  std::memmove(dst, src, len);
}

int Parse_ip_addr(const char* text, uint32_t* addr) {
  if (!text || !addr) return -1;
  int dots = 0;
  for (const char* p = text; *p; p++)
    if (*p == '.') dots++;
  if (dots != 3) return -1;
  in_addr a{};
  if (inet_pton(AF_INET, text, &a) != 1) return -1;
  *addr = a.s_addr;  // network order
  return 0;
}

int Format_ip_addr(const uint32_t* addr, char* out) {
  if (!addr || !out) return -1;
  const uint32_t a = *addr;
  std::snprintf(out, 16, "%u.%u.%u.%u", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF,
                a & 0xFF);
  return 0;
}

int Is_simulator_mode() { return unit_type == 74 ? 1 : 0; }
int Always_true() { return 1; }
