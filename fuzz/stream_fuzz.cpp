// Fuzz target of the image stream decoder: any bytes, any load mode and block length.  A stream
// that is refused must leave the database exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"

static std::vector<uint8_t> base_sram, base_ram;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (base_sram.empty()) {
        Db_clear(1, nullptr);
        base_sram.assign(sram, sram + SRAM_SIZE);
        base_ram.assign(Db_ram, Db_ram + Db_ram_size);
    } else {
        std::memcpy(sram, base_sram.data(), SRAM_SIZE);
        std::memcpy(Db_ram, base_ram.data(), Db_ram_size);
        Db_map_current();
    }
    if (size < 2) return 0;
    const int mode = data[0] % 6;
    const bool second = (data[0] & 0x80) != 0;
    static const int kBlocks[] = {55, 100, 528, 1000};
    const int blen = kBlocks[data[1] % 4];
    const int r = Db_load_stream(data + 2, (int32_t)(size - 2), mode, blen, second, nullptr);
    if (r != 1) {
        if (std::memcmp(sram, base_sram.data(), SRAM_SIZE) != 0 ||
            std::memcmp(Db_ram, base_ram.data(), Db_ram_size) != 0)
            std::abort();
    }
    return 0;
}
