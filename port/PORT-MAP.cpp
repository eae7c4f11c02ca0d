// Files mapped for reading, and what becomes of them when the file shrinks under the mapping.
//
// A page of a file mapping that lies past the file's end (the file was cut after it was mapped)
// faults with SIGBUS on its next read (mmap, unlike most calls, is safe in the handler on Linux:
// it is one system call).  The handler below answers such a fault in a watched
// mapping by putting a page of zeros in its place and noting it on the mapping, so the reader goes
// on (reading zeros) and learns afterwards that the file changed; a fault anywhere else gets the
// handler that was there before, as if none were installed.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "port/PORT.h"

namespace {
// Mappings watched at once: the loads of a state file or image map one file at a time.
constexpr int WATCHED = 8;
struct Watched {
    std::atomic<uintptr_t> lo{0}, hi{0};   // the file's pages; 0: the slot is free
    std::atomic<int> changed{0};
};
Watched watched[WATCHED];
struct sigaction before_us;
std::once_flag installed;
uintptr_t page_size = 4096;

void On_sigbus(int sig, siginfo_t* info, void* context) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Watched& w : watched) {
        const uintptr_t lo = w.lo.load(std::memory_order_acquire), hi = w.hi.load(std::memory_order_acquire);
        if (lo == 0 || at < lo || at >= hi) continue;
        void* const page = reinterpret_cast<void*>(at & ~(page_size - 1));
        if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            w.changed.store(1, std::memory_order_release);
            return;   // the read is made again, from the zeros
        }
        break;
    }
    // Not a watched page: the handler before this one (the default action stops the program).
    if (before_us.sa_flags & SA_SIGINFO) {
        before_us.sa_sigaction(sig, info, context);
        return;
    }
    ::sigaction(SIGBUS, &before_us, nullptr);   // the faulting read is made again, under it
}

void Install() {
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0) page_size = (uintptr_t)page;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = On_sigbus;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, &before_us);
}

uintptr_t Round_up(uintptr_t n) { return (n + page_size - 1) & ~(page_size - 1); }
}  // namespace

bool Port_map_file(int fd, size_t size, size_t before, Port_mapped_file* m) {
    *m = Port_mapped_file{};
    if (fd < 0) return false;
    std::call_once(installed, Install);
    int slot = -1;
    for (int k = 0; k < WATCHED && slot < 0; k++) {
        uintptr_t free = 0;
        // A slot is taken by marking it with an address no mapping has (1) until its range is set.
        if (watched[k].lo.compare_exchange_strong(free, 1, std::memory_order_acq_rel)) slot = k;
    }
    if (slot < 0) return false;
    const size_t front = Round_up(before), body = Round_up(size);
    const size_t len = front + body + page_size;
    void* region = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        watched[slot].lo.store(0, std::memory_order_release);
        return false;
    }
    uint8_t* const base = static_cast<uint8_t*>(region);
    // The file's pages only read (a writable private mapping would take a copy of each page it
    // faults in, the fresh memory a mapping avoids), and faulted in as they are read.
    if (size > 0 && ::mmap(base + front, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        ::munmap(region, len);
        watched[slot].lo.store(0, std::memory_order_release);
        return false;
    }
    watched[slot].changed.store(0, std::memory_order_relaxed);
    watched[slot].hi.store(reinterpret_cast<uintptr_t>(base + front + body), std::memory_order_release);
    watched[slot].lo.store(reinterpret_cast<uintptr_t>(base + front), std::memory_order_release);
    m->data = base + front;
    m->size = size;
    m->region = base;
    m->region_len = len;
    m->slot = slot;
    return true;
}

bool Port_mapped_file_changed(const Port_mapped_file* m) {
    return m && m->slot >= 0 && watched[m->slot].changed.load(std::memory_order_acquire) != 0;
}

void Port_unmap_file(Port_mapped_file* m) {
    if (!m || !m->region) return;
    if (m->slot >= 0) {
        watched[m->slot].hi.store(0, std::memory_order_release);
        watched[m->slot].lo.store(0, std::memory_order_release);
    }
    ::munmap(m->region, m->region_len);
    *m = Port_mapped_file{};
}
