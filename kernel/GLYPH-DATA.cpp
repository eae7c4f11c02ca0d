// Glyph and icon records of the display fonts (see kernel/icodata.h).
#include "kernel/icodata.h"

namespace {

// A stand-in glyph image: a frame around the cell with the character code's bits in the middle.
template <int BytesPerLine>
constexpr void Draw_standin(uint8_t* image, unsigned code) {
  constexpr int lines = 20;
  for (int y = 0; y < lines; ++y) {
    for (int b = 0; b < BytesPerLine; ++b) {
      uint8_t v = 0;
      if (y == 1 || y == lines - 2) v = 0xFF;
      if (b == 0) v |= 0x40;
      if (b == BytesPerLine - 1) v |= 0x02;
      if (b == 0) v &= 0x7F;
      image[y * BytesPerLine + b] = v;
    }
  }
  for (int bit = 0; bit < 16; ++bit) {  // code bits as a 4 x 4 grid of 2 x 2 dots
    if (!(code >> bit & 1)) continue;
    int y = 4 + (bit / 4) * 3, x = 3 + (bit % 4) * 2;
    for (int dy = 0; dy < 2; ++dy) image[(y + dy) * BytesPerLine + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
}

struct Glyph1_table {
  Glyph1_rec rec[GLYPH1_COUNT];
  constexpr Glyph1_table() : rec{} {
    int n = 0;
    // Letters, digits and punctuation: every font set.
    for (int c = 0x20; c <= 0x7E; ++c) rec[n++] = Make(7, c);
    // Upper half of the Latin page.
    for (int c = 0xA0; c <= 0xFF; ++c) rec[n++] = Make(1, c);
    // Letters of the Cyrillic and the Central European pages that differ from the Latin ones.
    for (int c = 0xC0; c <= 0xE1; ++c) rec[n++] = Make(2, c);
    for (int c = 0xC0; c <= 0xE1; ++c) rec[n++] = Make(4, c);
  }
  static constexpr Glyph1_rec Make(int mask, int code) {
    Glyph1_rec r{};
    r.set_mask = static_cast<uint8_t>(mask);
    r.code = static_cast<uint8_t>(code);
    Draw_standin<2>(r.image, static_cast<unsigned>(mask << 8 | code));
    return r;
  }
};

struct Glyph2_table {
  Glyph2_rec rec[GLYPH2_COUNT];
  constexpr Glyph2_table() : rec{} {
    // Two-byte characters of the Chinese phrases: the lead bytes of blocks U+4Exx, U+4Fxx and
    // U+50xx (0x08, 0x03, 0x04 in the character table).
    constexpr uint8_t leads[] = {0x08, 0x03, 0x04};
    for (int i = 0; i < GLYPH2_COUNT; ++i) {
      rec[i].lead = leads[i / 256];
      rec[i].trail = static_cast<uint8_t>(i % 256);
      Draw_standin<4>(rec[i].image, static_cast<unsigned>(rec[i].lead << 8 | rec[i].trail));
    }
  }
};

constexpr Glyph1_table glyph1;
constexpr Glyph2_table glyph2;

// Icons by display code from 6990: base code, width and height in cells, frames, invert flag,
// bitmaps.
constexpr Icon_rec icons[ICON_COUNT] = {
    {0x2001, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6990 ICO_ADD_DATA
    {0x2002, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6991 ICO_AHU_OVER
    {0x2003, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6992 ICO_AIR_HANDLING_UNIT
    {0x2004, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6993 ICO_VQC_161_CONTROLS
    {0x2005, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6994 ICO_VQC74_INFO
    {0x2006, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6995 ICO_ALARMS
    {0x2007, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6996 ICO_ALARMS_ROUTING
    {0x2008, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6997 ICO_AUTHORIZATION
    {0x2009, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6998 ICO_BITZER
    {0x200A, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 6999 ICO_BOARD_AND_POINT
    {0x200B, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7000 ICO_CALC
    {0x200C, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7001 ICO_CARRIER
    {0x200D, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7002 ICO_CIRCUIT
    {0x200E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7003 ICO_COMMUNICATIONS
    {0x200F, 2, 2, 2, 1, ICON_BMP_DEFAULT},  // 7004 ICO_COMPRESSOR
    {0x2011, 2, 2, 3, 1, ICON_BMP_DEFAULT},  // 7005 ICO_CONDENSER_FAN
    {0x2014, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7006 ICO_CONFIGURATION
    {0x2015, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7007 ICO_CONFIGURE
    {0x2016, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7008 ICO_COOL
    {0x2017, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7009 ICO_CTECH
    {0x2018, 1, 1, 1, 1, ICON_BMP_DEFAULT},  // 7010 ICO_CUSTOM_ARTWORK
    {0x2019, 26, 8, 1, 0, ICON_BMP_DEFAULT},  // 7011 ICO_VELMORA_BIG
    {0x201A, 26, 2, 1, 0, ICON_BMP_MONO},  // 7012 ICO_VELMORA_MOTTO
    {0x201B, 10, 4, 1, 0, ICON_BMP_MONO},  // 7013 ICO_VELMORA_SMALL
    {0x201C, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7014 ICO_DAYLIGHT_SAVINGS
    {0x201D, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7015 ICO_DCU_CONTROLS
    {0x201E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7016 ICO_VADE_CONTROLS
    {0x201F, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7017 ICO_DEHUM
    {0x2020, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7018 ICO_TQC
    {0x2021, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7019 ICO_ENERGY
    {0x2022, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7020 ICO_EVAPORATOR
    {0x2023, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7021 ICO_HEAT
    {0x2024, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7022 ICO_HEAT_RECLAIM
    {0x2025, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7023 ICO_HISTORY
    {0x2026, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7024 ICO_HOLIDAYS
    {0x2027, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7025 ICO_HOST_NETWORK
    {0x2028, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7026 ICO_IO_NETWORK
    {0x2029, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7027 ICO_IP_NETWORK
    {0x202A, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7028 ICO_KEY
    {0x202B, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7029 ICO_LEAK_DETECT
    {0x202C, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7030 ICO_LIGHTING
    {0x202D, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7031 ICO_LOG
    {0x202E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7032 ICO_LOUVERS
    {0x202F, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7033 ICO_MENU
    {0x2030, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7034 ICO_MISCELLANEOUS
    {0x2031, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7035 ICO_MODEM
    {0x2032, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7036 ICO_OCTL
    {0x2033, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7037 ICO_OI8_BOARDS
    {0x2034, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7038 ICO_OILCAN
    {0x2035, 1, 1, 1, 0, ICON_BMP_MONO},  // 7039 ICO_ONE_OFF
    {0x2036, 1, 1, 1, 0, ICON_BMP_MONO},  // 7040 ICO_ONE_ON
    {0x2037, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7041 ICO_OPERATING_HOURS
    {0x2038, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7042 ICO_OVERRIDE
    {0x2039, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7043 ICO_OVERVIEW
    {0x203A, 5, 2, 3, 1, ICON_BMP_DEFAULT},  // 7044 ICO_PAIRED_COND_FAN
    {0x203D, 5, 2, 3, 1, ICON_BMP_DEFAULT},  // 7045 ICO_PAIRED_COND_FAN_L
    {0x2040, 5, 2, 3, 1, ICON_BMP_DEFAULT},  // 7046 ICO_PAIRED_COND_FAN_R
    {0x2043, 2, 5, 3, 1, ICON_BMP_DEFAULT},  // 7047 ICO_PAIRED_COND_FANV
    {0x2046, 2, 5, 3, 1, ICON_BMP_DEFAULT},  // 7048 ICO_PAIRED_COND_FANV_L
    {0x2049, 2, 5, 3, 1, ICON_BMP_DEFAULT},  // 7049 ICO_PAIRED_COND_FANV_R
    {0x204C, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7050 ICO_PENDING_ALARMS
    {0x204D, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7051 ICO_PHONE_NUMBERS
    {0x204E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7052 ICO_PRINTER
    {0x204F, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7053 ICO_PUMP
    {0x2050, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7054 ICO_RACK
    {0x2051, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7055 ICO_RCO
    {0x2052, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7056 ICO_RECEIVER
    {0x2053, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7057 ICO_RO8_BOARDS
    {0x2054, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7058 ICO_RS232
    {0x2055, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7059 ICO_RTC
    {0x2056, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7060 ICO_SCHEDULE
    {0x2057, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7061 ICO_SERVICE
    {0x2058, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7062 ICO_SI8_BOARDS
    {0x2059, 3, 3, 1, 0, ICON_BMP_MONO},  // 7063 ICO_SPLIT_OFF
    {0x205A, 3, 3, 1, 0, ICON_BMP_MONO},  // 7064 ICO_SPLIT_ON_EVEN
    {0x205B, 3, 3, 1, 0, ICON_BMP_MONO},  // 7065 ICO_SPLIT_ON_ODD
    {0x205C, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7066 ICO_SQUARE_D
    {0x205D, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7067 ICO_STORE_INFO
    {0x205E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7068 ICO_SUB_DATA
    {0x205F, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7069 ICO_SUCTION
    {0x2060, 1, 1, 1, 0, ICON_BMP_MONO},  // 7070 ICO_TWO_OFF_OFF
    {0x2061, 1, 1, 1, 0, ICON_BMP_MONO},  // 7071 ICO_TWO_OFF_ON
    {0x2062, 1, 1, 1, 0, ICON_BMP_MONO},  // 7072 ICO_TWO_ON_OFF
    {0x2063, 1, 1, 1, 0, ICON_BMP_MONO},  // 7073 ICO_TWO_ON_ON
    {0x2064, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7074 ICO_UNITS
    {0x2065, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7075 ICO_KWD
    {0x2066, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7076 ICO_VO2_BOARDS
    {0x2067, 2, 1, 1, 0, ICON_BMP_MONO},  // 7077 ICO_XY_0008_1509
    {0x2068, 4, 2, 1, 0, ICON_BMP_MONO},  // 7078 ICO_XY_0010_3109_3000
    {0x2069, 4, 2, 1, 0, ICON_BMP_MONO},  // 7079 ICO_XY_0010_3111_3019
    {0x206A, 1, 7, 1, 0, ICON_BMP_MONO},  // 7080 ICO_XY_0606_0741
    {0x206B, 2, 1, 1, 0, ICON_BMP_MONO},  // 7081 ICO_XY_0608_1509
    {0x206C, 1, 7, 1, 0, ICON_BMP_MONO},  // 7082 ICO_XY_0614_0761
    {0x206D, 1, 7, 1, 0, ICON_BMP_MONO},  // 7083 ICO_XY_0618_0761
    {0x206E, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7084 ICO_WCC
    {0x206F, 1, 1, 1, 0, ICON_BMP_DEFAULT},  // 7085 ICO_DARROW_LEFT
    {0x2070, 1, 1, 1, 0, ICON_BMP_DEFAULT},  // 7086 ICO_DARROW_RIGHT
    {0x2071, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7087 ICO_CASE_A
    {0x2072, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7088 ICO_CASE_B
    {0x2073, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7089 ICO_CASE_C
    {0x2074, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7090 ICO_CASE_D
    {0x2075, 2, 2, 1, 1, ICON_BMP_DEFAULT},  // 7091 ICO_GENERIC
};
static_assert(icons[ICON_COUNT - 1].base == 0x2075);

}  // namespace

const Glyph1_rec* const Mmi_glyph_records = glyph1.rec;
const Glyph2_rec* const Mmi_glyph2_records = glyph2.rec;

const Icon_rec* Get_icon_record(unsigned code) {
  if (code < ICON_FIRST || code > ICON_LAST) return nullptr;
  return &icons[code - ICON_FIRST];
}
