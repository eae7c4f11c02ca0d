// Questions about the program's own memory, answered by the kernel without touching the memory.
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "port/PORT.h"
#include "port/PORT-MEM.h"

namespace {
// Walks the pages covering [p, p + n) in runs of the same state, from the kernel's page map of
// this process: each(run start, run end, touched) with the run clipped to [p, p + n); a walk
// ends early when each returns false.  The map is read 512 entries at a time, the first read
// `first` entries only: a walk that is likely to end at its first page (the question whether
// anything was touched, of memory in use) asks the kernel about that page alone, as the kernel's
// cost grows with the pages asked about.  False (nothing walked past the failure) when the map
// cannot be read.
template <class F>
bool Walk_pages(const void* p, size_t n, F each, size_t first = 512) {
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return false;
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p), hi = lo + n;
    const uintptr_t first_page = lo / (uintptr_t)page, last = (hi - 1) / (uintptr_t)page;
    // Opened once: an open and close of the map cost more than reading it.  Child processes are
    // started by exec, which closes it.
    static const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One 64-bit entry per page: bit 63 the page is present, bit 62 it is swapped out.  A page of
    // anonymous memory that is neither has never held anything.
    constexpr uint64_t PRESENT_OR_SWAPPED = 3ull << 62;
    bool ok = true;
    uint64_t entry[512];
    size_t chunk = std::clamp<size_t>(first, 1, 512);
    for (uintptr_t at = first_page; at <= last;) {
        const size_t k = (size_t)std::min<uintptr_t>(chunk, last - at + 1);
        chunk = 512;
        const ssize_t got = ::pread(fd, entry, k * sizeof entry[0], (off_t)(at * sizeof entry[0]));
        if (got != (ssize_t)(k * sizeof entry[0])) {
            ok = false;
            break;
        }
        for (size_t i = 0; i < k;) {
            const bool touched = entry[i] & PRESENT_OR_SWAPPED;
            size_t j = i + 1;
            while (j < k && ((entry[j] & PRESENT_OR_SWAPPED) != 0) == touched) j++;
            const uintptr_t from = std::max<uintptr_t>(lo, (at + i) * (uintptr_t)page);
            const uintptr_t to = std::min<uintptr_t>(hi, (at + j) * (uintptr_t)page);
            if (!each(from, to, touched)) return true;
            i = j;
        }
        at += k;
    }
    return ok;
}

// Areas this thread marked as touched (see Port_mark_touched).  Each thread keeps its own: the
// thread that knows what it touched is the one that asks about it.
struct Touched_mark {
    uintptr_t from, to;
};
thread_local Touched_mark touched_marks[PORT_TOUCHED_MARKS];
thread_local int touched_count = 0;

bool Marked_touched(const void* p, size_t n) {
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p), hi = lo + n;
    for (int i = 0; i < touched_count; i++)
        if (lo >= touched_marks[i].from && hi <= touched_marks[i].to) return true;
    return false;
}
}  // namespace

void Port_mark_touched(const void* p, size_t n) {
    if (n == 0 || touched_count == PORT_TOUCHED_MARKS) return;
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p);
    touched_marks[touched_count++] = {lo, lo + n};
}

void Port_clear_touched_marks() { touched_count = 0; }

bool Port_memory_untouched(const void* p, size_t n) {
    if (n == 0) return true;
    if (Marked_touched(p, n)) return false;
    bool untouched = true;
    // Memory in use is touched from its first page on, as a rule: that page is asked about first.
    const bool read = Walk_pages(p, n, [&](uintptr_t, uintptr_t, bool touched) {
        untouched = !touched;
        return untouched;
    }, 1);
    return read && untouched;
}

bool Port_touched_runs(const void* p, size_t n, const std::function<void(size_t from, size_t to)>& each) {
    if (n == 0) return true;
    if (Marked_touched(p, n)) {
        each(0, n);
        return true;
    }
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p);
    std::vector<std::pair<size_t, size_t>> runs;
    const bool read = Walk_pages(p, n, [&](uintptr_t from, uintptr_t to, bool touched) {
        if (touched) runs.push_back({size_t(from - lo), size_t(to - lo)});
        return true;
    });
    if (!read) return false;
    for (const auto& [from, to] : runs) each(from, to);
    return true;
}

void Port_zero_memory(void* p, size_t n) {
    if (n == 0) return;
    if (Marked_touched(p, n)) {
        std::memset(p, 0, n);
        return;
    }
    const bool read = Walk_pages(p, n, [](uintptr_t from, uintptr_t to, bool touched) {
        if (touched) std::memset(reinterpret_cast<void*>(from), 0, to - from);
        return true;
    });
    if (!read) std::memset(p, 0, n);
}

void Port_prefault(void* p, size_t n) {
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = (uintptr_t)::sysconf(_SC_PAGESIZE);
    if (n == 0 || page == 0) return;
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p) / page * page;
    const uintptr_t hi = (reinterpret_cast<uintptr_t>(p) + n + page - 1) / page * page;
    ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)n;
#endif
}

size_t Port_release_startup_pages() {
    struct Found {
        uintptr_t from[8], to[8];
        int n = 0;
        bool text_relocated = false;
    } found;
    // The first object dl_iterate_phdr reports is the program itself.
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            Found& f = *static_cast<Found*>(data);
            const long page = ::sysconf(_SC_PAGESIZE);
            for (int i = 0; i < info->dlpi_phnum; i++) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type == PT_DYNAMIC) {
                    // A program whose code is patched at load time holds written copies in
                    // these pages: they cannot be read again from the file.
                    for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL; d++)
                        if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
                            f.text_relocated = true;
                }
                if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || f.n == 8) continue;
                // Whole pages inside the segment only.
                const uintptr_t lo = info->dlpi_addr + ph.p_vaddr, hi = lo + ph.p_memsz;
                const uintptr_t from = (lo + uintptr_t(page) - 1) / uintptr_t(page) * uintptr_t(page);
                const uintptr_t to = hi / uintptr_t(page) * uintptr_t(page);
                if (to > from) f.from[f.n] = from, f.to[f.n] = to, f.n++;
            }
            return 1;   // the program only
        },
        &found);
    if (found.text_relocated) return 0;
    size_t released = 0;
    for (int i = 0; i < found.n; i++)
        if (::madvise(reinterpret_cast<void*>(found.from[i]), found.to[i] - found.from[i], MADV_DONTNEED) == 0)
            released += found.to[i] - found.from[i];
    return released;
}
