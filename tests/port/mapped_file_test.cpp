// Files mapped for reading: their bytes, the room in front and the zeros after, and a file cut
// while it is mapped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/PORT.h"

namespace {

struct Temp_file {
    std::string path;
    int fd = -1;
    explicit Temp_file(const std::vector<uint8_t>& bytes) {
        char name[] = "/tmp/mapped_file_test_XXXXXX";
        fd = ::mkstemp(name);
        path = name;
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size());
    }
    ~Temp_file() {
        ::close(fd);
        ::unlink(path.c_str());
    }
};

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = (uint8_t)(i * 7 + 1);
    return v;
}

TEST(MappedFile, BytesRoomInFrontAndZerosAfter) {
    const long page = ::sysconf(_SC_PAGESIZE);
    // A file that ends inside a page, and one that ends on a page boundary.
    for (const size_t size : {(size_t)page * 3 + 100, (size_t)page * 2}) {
        const std::vector<uint8_t> bytes = Pattern(size);
        Temp_file f(bytes);
        Port_mapped_file m;
        ASSERT_TRUE(Port_map_file(f.fd, size, 15, &m)) << size;
        EXPECT_EQ(m.size, size);
        EXPECT_EQ(std::memcmp(m.data, bytes.data(), size), 0) << size;
        // The bytes after the file read as zeros up to a whole page past its last.
        for (size_t k = 0; k < (size_t)page; k++) ASSERT_EQ(m.data[size + k], 0) << size << " +" << k;
        // The room in front can be written.
        std::memset(const_cast<uint8_t*>(m.data) - 15, 0xAB, 15);
        EXPECT_EQ(m.data[-1], 0xAB);
        EXPECT_FALSE(Port_mapped_file_changed(&m));
        Port_unmap_file(&m);
        EXPECT_EQ(m.data, nullptr);
    }
}

// A file cut to a page while mapped: its lost pages read as zeros, the mapping says it changed,
// and the program goes on; a mapping of another file is not marked.
TEST(MappedFile, FileCutWhileMappedReadsZerosAndIsNoted) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const size_t size = (size_t)page * 6;
    const std::vector<uint8_t> bytes = Pattern(size);
    Temp_file f(bytes), other(bytes);
    Port_mapped_file m, n;
    ASSERT_TRUE(Port_map_file(f.fd, size, 0, &m));
    ASSERT_TRUE(Port_map_file(other.fd, size, 0, &n));
    ASSERT_EQ(::ftruncate(f.fd, page), 0);
    unsigned sum = 0;
    for (size_t k = 0; k < size; k++) sum += m.data[k];
    unsigned want = 0;
    for (long k = 0; k < page; k++) want += bytes[(size_t)k];
    EXPECT_EQ(sum, want);
    EXPECT_TRUE(Port_mapped_file_changed(&m));
    EXPECT_EQ(std::memcmp(n.data, bytes.data(), size), 0);
    EXPECT_FALSE(Port_mapped_file_changed(&n));
    Port_unmap_file(&m);
    Port_unmap_file(&n);
    // A new mapping starts unchanged.
    ASSERT_TRUE(Port_map_file(other.fd, size, 0, &m));
    EXPECT_FALSE(Port_mapped_file_changed(&m));
    Port_unmap_file(&m);
}

TEST(MappedFile, EmptyFileAndBadDescriptor) {
    Temp_file f({});
    Port_mapped_file m;
    ASSERT_TRUE(Port_map_file(f.fd, 0, 15, &m));
    EXPECT_EQ(m.data[0], 0);
    Port_unmap_file(&m);
    EXPECT_FALSE(Port_map_file(-1, 10, 0, &m));
    EXPECT_EQ(m.data, nullptr);
}

}  // namespace
