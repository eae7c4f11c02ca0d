// Questions about the program's own memory, answered by the kernel without touching the memory.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "port/PORT.h"

bool Port_memory_untouched(const void* p, size_t n) {
    if (n == 0) return true;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return false;
    const uintptr_t first = reinterpret_cast<uintptr_t>(p) / (uintptr_t)page;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(p) + n - 1) / (uintptr_t)page;
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One 64-bit entry per page: bit 63 the page is present, bit 62 it is swapped out.  A page of
    // anonymous memory that is neither has never held anything.
    constexpr uint64_t PRESENT_OR_SWAPPED = 3ull << 62;
    bool untouched = true;
    uint64_t entry[512];
    for (uintptr_t at = first; untouched && at <= last;) {
        const size_t k = (size_t)std::min<uintptr_t>(512, last - at + 1);
        const ssize_t got = ::pread(fd, entry, k * sizeof entry[0], (off_t)(at * sizeof entry[0]));
        if (got != (ssize_t)(k * sizeof entry[0])) {
            untouched = false;
            break;
        }
        for (size_t i = 0; i < k && untouched; i++) untouched = !(entry[i] & PRESENT_OR_SWAPPED);
        at += k;
    }
    ::close(fd);
    return untouched;
}
