// Fuzz target of the image stream decoder: any bytes, any load mode and block length.  A stream
// that is refused must leave the database exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "flash/FLASH.h"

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
    if ((data[0] & 0xC0) == 0xC0) {
        // A stored image with a damaged header or self-description: the check must refuse it or
        // describe it so that a backup (save mode 0, reading the stored rows) stays inside it.
        static const int kParm[] = {1000, 1001, 4780, 4781, 4782, 4783, 4784, 4785};
        for (size_t i = 2; i + 4 <= size; i += 4) {
            const int which = data[i] % 9;
            const int elem = (data[i + 1] << 4) % 3600;
            const uint16_t v = (uint16_t)(data[i + 2] << 8 | data[i + 3]);
            if (which == 8) {
                sram[elem % 256] = (uint8_t)v;
            } else {
                const int pidx = Db_pidx(kParm[which]);
                uint8_t* at = Db_storage(pidx) + (size_t)elem * Parm_defs[pidx].elem_size;
                if (elem < Db_elem_count(Parm_defs[pidx])) std::memcpy(at, &v, Parm_defs[pidx].elem_size < 2 ? 1 : 2);
            }
        }
        Db_check_image();
        if (dbparm.cnt > 0) {
            Db_bytes b{};
            Db_save_stream(&b, 0, 528, nullptr);
            Db_bytes_free(&b);
        }
        return 0;
    }
    if (data[0] & 0x40) {
        // Filtering through the dictionary (pass-through items): nothing in the database changes.
        static std::vector<uint8_t> in, out(65536);
        in.assign(data + 2, data + size);
        Mem_file rec{};
        Mem_file_init(&rec, "&:fuzz", in.data(), (int32_t)in.size(), (int32_t)in.size());
        Fs_handle h = Fs_open(&rec, FS_O_RDONLY | FS_O_BINARY);
        int32_t len = (int32_t)out.size() >> (data[1] % 8);
        Db_load_file(h, out.data(), &len, mode == 5 ? 1 : mode);
        Fs_close(h);
        if (std::memcmp(sram, base_sram.data(), SRAM_SIZE) != 0 ||
            std::memcmp(Db_ram, base_ram.data(), Db_ram_size) != 0)
            std::abort();
        return 0;
    }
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
