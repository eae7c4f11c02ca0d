// Host files in the data directory: paths, text mode, directories, attributes, refused paths.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flash/FLASH.h"
#include "port/PORT.h"
#include "tests/flash/data_dir_fixture.h"

namespace {
class FsHost : public Data_dir_fixture {};
}  // namespace

TEST_F(FsHost, TextModeRoundTrip) {
  Fs_handle h = Fs_creat(".\\notes.txt", FS_O_WRONLY);
  ASSERT_NE(h, -1);
  EXPECT_EQ(Fs_write(h, "a\nb\n", 4), 4);
  EXPECT_EQ(Fs_close(h), 0);
  EXPECT_EQ(Read("notes.txt"), "a\r\nb\r\n");
  h = Fs_open("notes.txt", FS_O_RDONLY);
  char out[16] = {};
  ASSERT_EQ(Fs_read(h, out, sizeof out), 4);
  EXPECT_EQ(std::string(out, 4), "a\nb\n");
  Fs_close(h);
  h = Fs_open("notes.txt", FS_O_RDONLY | FS_O_BINARY);
  EXPECT_EQ(Fs_read(h, out, sizeof out), 6);
  Fs_close(h);
}

TEST_F(FsHost, BackslashPathsAndLetterCase) {
  ASSERT_EQ(Fs_mkdir("Sub\\Dir"), 0);
  Fs_handle h = Fs_creat("sub\\dir\\File.TXT", FS_O_WRONLY | FS_O_BINARY);
  ASSERT_NE(h, -1);
  Fs_write(h, "xyz", 3);
  Fs_close(h);
  EXPECT_EQ(Read("Sub/Dir/File.TXT"), "xyz");
  EXPECT_EQ(Fs_file_size("SUB/DIR/file.txt"), 3);
  EXPECT_EQ(Fs_file_size("/Sub/Dir/File.TXT"), 3);  // the root is the data directory
  EXPECT_EQ(Fs_file_mode("sub/dir"), 68);
  EXPECT_EQ(Fs_file_mode("sub/dir/file.txt"), 70);
  EXPECT_EQ(Fs_file_mode("missing"), 0);
}

TEST_F(FsHost, PathsLeavingTheDataDirectoryAreRefused) {
  const char* paths[] = {"../escape.txt", "a/../../escape.txt", "..\\escape.txt", "C:\\escape.txt"};
  for (const char* p : paths) {
    captured.clear();
    EXPECT_EQ(Fs_creat(p, FS_O_WRONLY), -1) << p;
    EXPECT_NE(captured.find("refused"), std::string::npos) << p;
    EXPECT_NE(Fs_unlink(p), 0) << p;
    EXPECT_EQ(Fs_file_size(p), -1) << p;
  }
  EXPECT_EQ(Fs_rename("x", "../y"), -1);
  EXPECT_EQ(Fs_mkdir("../newdir"), -1);
  struct stat st;
  EXPECT_NE(stat((dir + "/../escape.txt").c_str(), &st), 0);
  EXPECT_EQ(Write_whole_file("x", "../escape.txt", 0, 1), -1);
  // Climbing down and up again stays inside.
  EXPECT_NE(Fs_creat("a/../inside.txt", FS_O_WRONLY), -1);
}

TEST_F(FsHost, MkdirCreatesMissingLevels) {
  ASSERT_EQ(Fs_mkdir("one"), 0);
  EXPECT_EQ(Fs_mkdir("one/two/three"), 0);
  EXPECT_EQ(Fs_file_mode("one/two/three"), 68);
  EXPECT_EQ(Fs_mkdir("one/two/three"), 0);
  Fs_close(Fs_creat("one/file", FS_O_WRONLY));
  EXPECT_EQ(Fs_mkdir("one/file/four"), -1);
}

TEST_F(FsHost, UnlinkClearsReadOnlyFirst) {
  Fs_close(Fs_creat("ro.txt", FS_O_WRONLY));
  ASSERT_EQ(Fs_set_read_only("ro.txt", 1), 0);
  EXPECT_EQ(Fs_file_mode("ro.txt"), 102);
  EXPECT_EQ(Fs_unlink("ro.txt"), 0);
  EXPECT_EQ(Fs_file_mode("ro.txt"), 0);
  EXPECT_EQ(Fs_unlink("ro.txt"), 2);  // ENOENT as the result
}

TEST_F(FsHost, ChsizeExtendsButNeverShortens) {
  Fs_handle h = Fs_creat("c.bin", FS_O_RDWR | FS_O_BINARY);
  Fs_write(h, "abcdef", 6);
  EXPECT_EQ(Fs_chsize(h, 3), 3);
  EXPECT_EQ(Fs_chsize(h, 10), 10);
  Fs_close(h);
  EXPECT_EQ(Fs_file_size("c.bin"), 10);
}

TEST_F(FsHost, WriteWholeFileReplacesThroughTemporaryName) {
  EXPECT_EQ(Write_whole_file("old", "w.txt", 0, 3), 3);
  EXPECT_EQ(Write_whole_file("new!", "w.txt", 1500000000u, 4), 4);
  EXPECT_EQ(Read("w.txt"), "new!");
  EXPECT_TRUE(Same_time(Fs_file_time_pc("w.txt"), 1500000000u));
  EXPECT_EQ(Fs_file_mode("w.txt.~tmp"), 0);
  EXPECT_EQ(Write_whole_file("x", "neg.txt", 0, -1), -1);
  EXPECT_EQ(Fs_file_mode("neg.txt"), 0);
}

TEST_F(FsHost, StatAndTimes) {
  uint32_t t;
  long size;
  EXPECT_EQ(Fs_stat("none", &t, &size), 0u);
  EXPECT_EQ(t, 0u);
  Write_whole_file("12345", "s.bin", 0, 5);
  EXPECT_EQ(Fs_set_mtime("s.bin", 0), -1);
  EXPECT_EQ(Fs_set_mtime("s.bin", 1400000000u), 0);
  EXPECT_EQ(Fs_mtime("s.bin"), 1400000000u);
  EXPECT_NE(Fs_stat("s.bin", &t, &size) & 0x8000u, 0u);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(t, Pc_utc_to_local(1400000000u));
}

TEST_F(FsHost, DirectoryListing) {
  Fs_mkdir("d");
  Write_whole_file("a", "d/a.edf", 0, 1);
  Write_whole_file("b", "d/b.edf", 0, 1);
  Fs_dir* d = Fs_opendir("d");
  ASSERT_NE(d, nullptr);
  int n = 0;
  while (const char* name = Fs_readdir(d)) {
    EXPECT_TRUE(std::string(name) == "a.edf" || std::string(name) == "b.edf");
    ++n;
  }
  Fs_closedir(d);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Fs_opendir("../"), nullptr);
}

namespace {
// A listing of a folder of the data directory, in the order the host gives.
std::vector<std::string> List(const char* folder) {
  std::vector<std::string> names;
  if (Fs_dir* d = Fs_opendir(folder)) {
    while (const char* name = Fs_readdir(d)) names.push_back(name);
    Fs_closedir(d);
  }
  return names;
}
}  // namespace

// Symbolic links placed in the data directory are never followed: not as a file, not as a folder
// on the way to one, not when listed; what lies outside stays as it was.
TEST_F(FsHost, SymbolicLinksAreNotFollowed) {
  char tmpl[] = "/tmp/outside_XXXXXX";
  const std::string outside = mkdtemp(tmpl);
  std::ofstream(outside + "/secret.txt") << "outside";
  ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), Host("file-link").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), Host("dir-link").c_str()), 0);
  Write_whole_file("in", "inside.txt", 0, 2);
  for (const char* p : {"file-link", "dir-link/secret.txt", "dir-link/new.txt", "./dir-link/../dir-link/secret.txt"}) {
    captured.clear();
    EXPECT_EQ(Fs_open(p, FS_O_RDONLY), -1) << p;
    EXPECT_EQ(Fs_open_create(p, FS_O_RDWR | FS_O_TRUNC), -1) << p;
    EXPECT_NE(captured.find("symbolic link"), std::string::npos) << p << captured;
    EXPECT_NE(Fs_unlink(p), 0) << p;
    EXPECT_EQ(Fs_rename(p, "moved.txt"), -1) << p;
    EXPECT_EQ(Fs_rename("inside.txt", p), -1) << p;
    EXPECT_EQ(Fs_file_size(p), -1) << p;
    EXPECT_EQ(Fs_file_mode(p), 0) << p;
    EXPECT_EQ(Write_whole_file("new", p, 0, 3), -1) << p;
  }
  EXPECT_EQ(Fs_opendir("dir-link"), nullptr);
  EXPECT_EQ(Fs_mkdir("dir-link/sub"), -1);
  // Listings leave the links out.
  EXPECT_EQ(List(""), std::vector<std::string>{"inside.txt"});
  // Nothing outside changed, and the links are still there.
  std::ifstream in(outside + "/secret.txt");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "outside");
  EXPECT_FALSE(std::ifstream(outside + "/new.txt").good());
  struct stat st;
  EXPECT_EQ(lstat(Host("file-link").c_str(), &st), 0);
  EXPECT_EQ(Read("inside.txt"), "in");
  (void)std::system(("rm -rf " + outside).c_str());
}

// The settings file in the data directory's root, and the temporary file its writes go through, are
// out of the file layer's reach: no open, listing, copy, move or delete, in any letter case or path
// form. A file of that name in a folder below is an ordinary file.
TEST_F(FsHost, TheSettingsFileIsOutOfReach) {
  std::ofstream(Host("VQA82.INI")) << "[Win 74]\nServiceCodeSecret=s3cret-value\n";
  std::ofstream(Host("VQA82.INI.tmp")) << "half";
  for (const char* p : {"VQA82.INI", "vqa82.ini", "/VQA82.INI", ".\\VQA82.INI", "d/../VQA82.INI", "VQA82.INI.tmp"}) {
    EXPECT_EQ(Fs_open(p, FS_O_RDONLY), -1) << p;
    EXPECT_EQ(Fs_file_size(p), -1) << p;
    EXPECT_NE(Fs_unlink(p), 0) << p;
    EXPECT_EQ(Fs_rename(p, "copy.ini"), -1) << p;
    EXPECT_EQ(Write_whole_file("x", p, 0, 1), -1) << p;
  }
  EXPECT_EQ(List(""), std::vector<std::string>{});
  EXPECT_EQ(Read("VQA82.INI"), "[Win 74]\nServiceCodeSecret=s3cret-value\n");
  Fs_mkdir("d");
  EXPECT_EQ(Write_whole_file("x", "d/VQA82.INI", 0, 1), 1);
  EXPECT_EQ(List("d"), std::vector<std::string>{"VQA82.INI"});
}

// A positioned read leaves a binary file's position where it was; a text-mode file is read
// through its position with the line ends converted.
TEST_F(FsHost, ReadAtLeavesTheBinaryPositionAlone) {
  Fs_handle h = Fs_creat("at.bin", FS_O_WRONLY | FS_O_BINARY);
  ASSERT_NE(h, -1);
  EXPECT_EQ(Fs_write(h, "0123\r\n6789", 10), 10);
  Fs_close(h);
  h = Fs_open("at.bin", FS_O_RDONLY | FS_O_BINARY);
  char out[16] = {};
  ASSERT_EQ(Fs_read_at(h, 4, out, 3), 3);
  EXPECT_EQ(std::string(out, 3), "\r\n6");
  EXPECT_EQ(Fs_read_at(h, 8, out, 8), 2);
  EXPECT_EQ(Fs_read_at(h, 10, out, 4), 0);
  EXPECT_EQ(Fs_read_at(h, -1, out, 4), -1);
  ASSERT_EQ(Fs_read(h, out, 2), 2);
  EXPECT_EQ(std::string(out, 2), "01");
  Fs_close(h);
  h = Fs_open("at.bin", FS_O_RDONLY);
  ASSERT_EQ(Fs_read_at(h, 2, out, 4), 3);
  EXPECT_EQ(std::string(out, 3), "23\n");
  Fs_close(h);
}
