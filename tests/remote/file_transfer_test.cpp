// The controller's side of the file transfer commands (862 steps answered with 863): reads and
// writes in 512-byte blocks with the file time first, listings across blocks, deletes, refusals.
#include <fstream>
#include <set>
#include <sstream>

#include "remote_fixture.h"

using namespace remote_test;

namespace {
constexpr uint16_t UNIT = 100 * 256 + 200;
constexpr uint16_t CTL = 0 * 256 + 200;
constexpr int KIND_WRITE = 0, KIND_READ = 1;

class FileTransfer : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    dir = Temp_dir("transfer");
    Sent().clear();
  }
  void TearDown() override {
    File_cmd_end(0);
    RemoteTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Sends one step with a name (start steps) or a block; answers the reply or nullptr for none.
  const Task_msg* Step(int kind, int step, const std::string& payload, bool block = false, int declared = -1) {
    std::vector<uint8_t> d{uint8_t(step), 0, 0, 0};
    const int n = declared >= 0 ? declared : int(payload.size());
    if (block) d[2] = uint8_t(n >> 8), d[3] = uint8_t(n);
    d.insert(d.end(), payload.begin(), payload.end());
    if (!block) d.push_back(0);
    const size_t before = With_fc(863).size();
    To_dbif(862, UNIT, CTL, kind, 0, d);
    const auto replies = With_fc(863);
    if (replies.size() == before) return nullptr;
    last = replies.back();
    return &last;
  }
  static int N(const Task_msg* m) { return m->data[2] << 8 | m->data[3]; }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name, std::ios::binary) << text; }
  std::string Read(const std::string& name) {
    std::ifstream f(dir + "/" + name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string dir;
  Task_msg last{};
};

TEST_F(FileTransfer, ReadOfAnEmptyFileIsOneFinalBlockHoldingTheTime) {
  Write("empty.txt", "");
  const Task_msg* r = Step(KIND_READ, 9, "empty.txt");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(12, r->data[0]);
  EXPECT_EQ(0, r->data[1]);
  EXPECT_EQ(4, N(r));
  EXPECT_EQ(Fs_file_time("empty.txt"), uint32_t(r->data[4]) << 24 | r->data[5] << 16 | r->data[6] << 8 | r->data[7]);
}

TEST_F(FileTransfer, ReadOf508BytesEndsWithAnEmptyFinalBlock) {
  Write("f508.bin", std::string(508, 'r'));
  const Task_msg* r = Step(KIND_READ, 9, "f508.bin");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(11, r->data[0]);
  EXPECT_EQ(512, N(r));
  r = Step(KIND_READ, 10, "", true);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(12, r->data[0]);
  EXPECT_EQ(0, N(r));
  EXPECT_NE(std::string::npos, Diag().find("Operation succesful"));
}

TEST_F(FileTransfer, WriteStoresTheBlocksAndTheSendersTime) {
  std::string content(1020, '\0');
  for (size_t i = 0; i < content.size(); i++) content[i] = char(i % 251);
  const Task_msg* r = Step(KIND_WRITE, 4, "new.bin");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(5, r->data[0]);
  const uint32_t t = 1500000000;
  std::string first = {char(t >> 24), char(t >> 16), char(t >> 8), char(t)};
  first += content.substr(0, 508);
  EXPECT_EQ(5, Step(KIND_WRITE, 6, first, true)->data[0]);
  EXPECT_EQ(5, Step(KIND_WRITE, 6, content.substr(508, 512), true)->data[0]);
  r = Step(KIND_WRITE, 6, "", true);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(7, r->data[0]);
  EXPECT_EQ(content, Read("new.bin"));
  EXPECT_TRUE(Same_time(t, Fs_file_time("new.bin")));
}

TEST_F(FileTransfer, ListingSpreadsOverBlocksAndNamesEveryEntryOnce) {
  std::set<std::string> names;
  for (int i = 0; i < 40; i++) {
    const std::string n = "entry_with_a_rather_long_name_" + std::to_string(i) + ".txt";
    Write(n, "x");
    names.insert(n);
  }
  std::multiset<std::string> seen;
  const Task_msg* r = Step(KIND_READ, 14, "");
  int blocks = 0;
  while (r) {
    blocks++;
    for (int i = 0; i < N(r);) {
      const std::string e(reinterpret_cast<const char*>(r->data + 4 + i));
      seen.insert(e);
      i += int(e.size()) + 1;
    }
    if (r->data[0] == 17) break;
    ASSERT_EQ(16, r->data[0]);
    r = Step(KIND_READ, 15, "", true);
  }
  EXPECT_GT(blocks, 1);
  for (const std::string& n : names) EXPECT_EQ(1u, seen.count(n)) << n;
}

TEST_F(FileTransfer, FailuresAreOnlyPrintedAndPartialFilesRemoved) {
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 19, "missing.txt"));   // delete fails: nothing is sent
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 7"));
  ASSERT_NE(nullptr, Step(KIND_WRITE, 4, "partial.bin"));
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 6, std::string(500, 'x'), true, 600));   // N above 512
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 6"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/partial.bin"));
  // A second start while one is active fails with 3 and ends the active one.
  ASSERT_NE(nullptr, Step(KIND_WRITE, 4, "first.bin"));
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 4, "second.bin"));
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 3"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/first.bin"));
  // Names that leave the data folder.
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 4, "../outside.bin"));
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 5"));
  EXPECT_EQ(nullptr, Step(KIND_READ, 9, "/etc/hostname"));
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 10"));
  EXPECT_EQ(nullptr, Step(KIND_READ, 3, ""));   // a step the kind does not have
  EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 8"));
}

// The controller's settings file (its link key and service secret) is never handed to a unit:
// not read, listed, overwritten, renamed or deleted, whatever the name's letter case or form.
TEST_F(FileTransfer, TheSettingsFileIsNeverHandedOut) {
  const std::string settings = "[Win 74]\nLinkKey=the-link-key\nServiceCodeSecret=the-secret\n";
  Write("VQA82.INI", settings);
  Write("other.txt", "x");
  for (const char* name : {"VQA82.INI", "vqa82.ini", "./VQA82.INI", "sub/../VQA82.INI"}) {
    EXPECT_EQ(nullptr, Step(KIND_READ, 9, name)) << name;
    EXPECT_NE(std::string::npos, Diag().find("Operation Failed   code 10")) << name;
    EXPECT_EQ(nullptr, Step(KIND_WRITE, 4, name)) << name;
    EXPECT_EQ(nullptr, Step(KIND_WRITE, 19, name)) << name;
    EXPECT_EQ(nullptr, Step(KIND_WRITE, 22, std::string("other.txt") + '\0' + name)) << name;
    EXPECT_EQ(nullptr, Step(KIND_WRITE, 22, std::string(name) + '\0' + "copy.txt")) << name;
  }
  EXPECT_EQ(settings, Read("VQA82.INI"));
  EXPECT_EQ("x", Read("other.txt"));
  // The listing leaves it out.
  const Task_msg* r = Step(KIND_READ, 14, "");
  ASSERT_NE(nullptr, r);
  std::string listed(reinterpret_cast<const char*>(r->data + 4), size_t(N(r)));
  EXPECT_NE(std::string::npos, listed.find("other.txt"));
  EXPECT_EQ(std::string::npos, listed.find("VQA82"));
}

// A link placed in the data folder that leads outside: nothing is read, written or deleted through
// it, and the listing does not show it.
TEST_F(FileTransfer, LinksLeadingOutOfTheDataFolderAreNotFollowed) {
  // A folder outside the data folder (Temp_dir would make it the data folder).
  const std::string outside = dir + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/target.txt") << "outside";
  std::filesystem::create_symlink(outside + "/target.txt", dir + "/link.txt");
  std::filesystem::create_directory_symlink(outside, dir + "/out");
  EXPECT_EQ(nullptr, Step(KIND_READ, 9, "link.txt"));
  EXPECT_EQ(nullptr, Step(KIND_READ, 9, "out/target.txt"));
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 4, "out/target.txt"));
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 19, "out/target.txt"));
  EXPECT_EQ(nullptr, Step(KIND_WRITE, 22, std::string("out/target.txt") + '\0' + "here.txt"));
  const Task_msg* r = Step(KIND_READ, 14, "");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(0, N(r));
  std::ifstream in(outside + "/target.txt");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ("outside", text);
  std::filesystem::remove_all(outside);
}
}  // namespace
