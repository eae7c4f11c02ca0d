// The diagnostic console actions: view_bdoutput's commands and their texts, the files it may show,
// bd_commands and clear_bdcmd with their supervisor check.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Database/DB-STARTUP.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "service/SERVICE.h"
#include "xtree_golden.h"

namespace {
// Sends console lines and test commands as XML requests and compares the replies with known texts.
// SetUp fills the database with two users and a data folder with small files, some holding the
// marker hidden-secret, which must not appear in a reply. The view_bdoutput tests mostly go
// through console(), which wraps one line in a request and returns the unescaped text, while the
// bd_commands and clear_bdcmd tests call Tree_reply directly with their credentials as attributes.
// Lines within a test can depend on earlier ones, because the console keeps its width and browse
// target between requests.
class XcmdConsole : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
    Service_register_xml_services();
    Build_version_banner();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    // A second valid user, whose account 9 and code 55 must still be refused by the supervisor
    // commands.
    Db_putval(55, syst_auth_codes, 2);
    Db_putval(9, syst_acct_codes, 2, 1);
    Db_putval(1, audt_next_bnum);
    folder_ = std::make_unique<Test_folder>("xcmdcon", Test_folder::DATA_DIR);
    dir_ = folder_->path();
    // The folders must exist before the writes below, since an ofstream does not create missing
    // directories.
    std::filesystem::create_directories(dir_ / "sub" / "deep");
    write("a.xml", "<a/>");
    write("sub/b.xml", "<b/>");
    write("sub/deep/c.txt", "ccc");
    write("VQA82.INI", "[Win 74]\nServiceCodeSecret=hidden-secret\n");
    // Files the web pages give the supervisor only: the system report and the session logs.
    write("report.txt", "hidden-secret report");
    write("sim74.out", "hidden-secret session");
    write("WIN74.OUT", "hidden-secret session");
  }
  // Releases the folder before the base fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    folder_.reset();
    XmlDbTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  // The text of the reply to one console line (the text element's content).
  static std::string console(const std::string& line) {
    std::string r = Tree_reply("<cmd action=\"view_bdoutput\"><function>" + line + "</function></cmd>");
    size_t a = r.find("<text>"), b = r.rfind("</text>");
    // A reply without a text element comes back whole behind a "?", so a failed comparison shows
    // what was answered.
    if (a == std::string::npos || b == std::string::npos) return "?" + r;
    std::string t = r.substr(a + 6, b - a - 6);
    // The ampersand must be replaced last: "&amp;lt;" then ends as the literal "&lt;" and is not
    // decoded a second time to "<".
    for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
      for (size_t p = t.find(from); p != std::string::npos; p = t.find(from, p + 1)) t.replace(p, from.size(), to);
    return t;
  }
  std::unique_ptr<Test_folder> folder_;
  // A copy of the folder's path, set in SetUp; it outlives folder_ but then no longer names a
  // folder to use.
  std::filesystem::path dir_;
};

TEST_F(XcmdConsole, CommandsAnswerTheirTexts) {
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      {"WID 10", "max width for BROW is 40\n"},
      {"wid 30000", "max width for BROW is 20000\n"},
      {"WID", "max width for BROW is 20000\n"},
      {"frob x", "Bad command: FROB\nEnter HELP to show available commands\n"},
      {"VER", "VERSION: E02.244\n"},
  };
  // The order of the cases matters: "wid 30000" is limited to 20000, and the bare "WID" after it
  // reads that stored width back.
  for (const Case& c : cases) EXPECT_EQ(console(c.line), c.text) << c.line;
  const std::string help = console("HELP");
  // rfind with position 0 can only match at the start, so this checks that the help begins with
  // the BROW line.
  EXPECT_EQ(help.rfind("BROW pnum           - brow param, arg1-3 dims - BROW 4972 or BROW 24 (dims not ready yet)\n", 0), 0u);
  EXPECT_TRUE(Golden(help, "...WID [n]             - view/set max BROW width - BROW 40 (default is 132)\n\n"));
}

TEST_F(XcmdConsole, ViewAnswersTheViewOutputText) {
  Term_printf(-1, -1, "%s", "");
  Term_printf(0, 0, "%s", "event one\n");
  EXPECT_EQ(console("view"), "event one\n");
  // A request without a function element gives the same text as the view line.
  EXPECT_EQ(Tree_reply("<cmd action=\"view_bdoutput\"/>"), "<resp action=\"view_bdoutput\" error=\"0\"><text>event one\n</text></resp>");
}

TEST_F(XcmdConsole, BrowseKeepsItsTargetAndMasksSecrets) {
  EXPECT_TRUE(Golden(console("BROW"), "Browse param 4972"));
  EXPECT_TRUE(Golden(console("BROW 1001"), "Browse WORD  1001 (KL)\n...\nparm_count ..."));
  // Numbers 0 and 22 leave the target on 1001, which the line before selected.
  EXPECT_TRUE(Golden(console("BROW 0"), "Browse WORD  1001 ..."));
  EXPECT_TRUE(Golden(console("BROW 22"), "Browse WORD  1001 ..."));
  const std::string codes = console("BROW 4826");
  EXPECT_TRUE(Golden(codes, "Browse INT   4826 ...\nsyst_auth_codes ...****...")) << codes;
  // 1234 is the code SetUp stored for user 1, so finding it would mean the masking failed.
  EXPECT_EQ(codes.find("1234"), std::string::npos);
  // A view: the image header, read through the database's accessors.
  EXPECT_TRUE(Golden(console("BROW 7"), "Brows STR_41 0007 ...\nsram.hdr x00000000 ...\nsignature ..."));
}

TEST_F(XcmdConsole, DirectoryListsMatchingFilesOfTheDataFolderAndItsSubfolders) {
  // a.xml and sub/b.xml hold 4 bytes each, which makes the 2 files and 8 bytes of the heading.
  const std::string t = console("DIRB *.xml");
  EXPECT_TRUE(Golden(t, "Directory of " + dir_.string() + "/*.xml\n2 files;  8 bytes                       \n...\n\n"))
      << t;
  EXPECT_NE(t.find("a.xml"), std::string::npos);
  EXPECT_NE(t.find(">b.xml"), std::string::npos);
  EXPECT_EQ(t.find("c.txt"), std::string::npos);
}

TEST_F(XcmdConsole, FileDumpStaysInsideTheDataFolderAndShowsNoSecretsNorTheSupervisorsFiles) {
  EXPECT_EQ(console("READB a.xml"), dir_.string() + "/a.xml, starting at 0\n<a/>");
  // The offset counts bytes from 0, so starting at 1 drops the "<" of "<b/>".
  EXPECT_EQ(console("READU sub/b.xml 1"), dir_.string() + "/sub/b.xml, starting at 1\nb/>");
  EXPECT_EQ(console("READB a.xml 99"), dir_.string() + "/a.xml, starting at 99\n** Error seeking start byte **");
  EXPECT_EQ(console("READU none.txt"), dir_.string() + "/none.txt, starting at 0\n** Error opening file **");
  // Refusals give the same message as a missing file. The list varies letter case and path
  // spelling, as in sub/../report.txt, which stays inside the folder yet still names the
  // supervisor's report.
  for (const char* name : {"../x.txt", "sub/../../x", "/etc/passwd", "c:\\\\boot.ini", "VQA82.INI", "vqa82.ini",
                           "WIN74.RAM", "site.S74", "report.txt", "REPORT.TXT", "./report.txt", "sub/../report.txt",
                           "sim74.out", "win74.out"}) {
    const std::string t = console(std::string("READB ") + name);
    EXPECT_TRUE(Golden(t, "...** Error opening file **")) << name << ": " << t;
    EXPECT_EQ(t.find("hidden-secret"), std::string::npos);
  }
}

TEST_F(XcmdConsole, FileDumpStopsAtTheEndOfTheConsoleText) {
  write("big.bin", std::string(30000, 'x'));
  const std::string t = console("READB big.bin");
  // The limit covers the heading line too, so fewer than 20000 of the file's 30000 bytes are
  // shown.
  EXPECT_EQ(t.size(), 20000u);
}

TEST_F(XcmdConsole, TestCommandsNeedASupervisor) {
  EXPECT_EQ(Tree_reply("<cmd action=\"bd_commands\" acct=\"9\" auth=\"55\" index=\"3\" arg1=\"1\"/>"),
            "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(Tree_reply("<cmd action=\"clear_bdcmd\" index=\"8\"/>"), "<resp error=\"15\">Error in User Authorization</resp>");
  EXPECT_EQ(Tree_reply("<cmd action=\"bd_commands\" acct=\"50\" auth=\"1234\" index=\"1\"/>"),
            "<resp error=\"10\">Error in Data Access</resp>");
  EXPECT_TRUE(Golden(Tree_reply("<cmd action=\"bd_commands\" acct=\"50\" auth=\"1234\" index=\"4\" arg1=\"2\"/>"),
                     "<resp ... message=\"Complex Alarm Not Configured\" error=\"0\"></resp>"));
}

TEST_F(XcmdConsole, SimpleAlarmTestRaisesAndClearsAtMostFiftyTimes) {
  // Every raise and every clear takes one alarm message buffer.
  auto taken = [] { return dbg_buff_get_buffer_ok + dbg_buff_get_buffer_bad; };
  // The counters are compared by difference because they may already be above zero. Successful and
  // failed requests are added together, so the result does not depend on free buffers.
  const int32_t before = taken();
  EXPECT_TRUE(Golden(Tree_reply("<cmd action=\"bd_commands\" acct=\"50\" auth=\"1234\" index=\"3\" arg1=\"200\"/>"),
                     "...error=\"0\"></resp>"));
  // The requested 200 rounds are cut to 50, each taking one buffer to raise and one to clear: 50 *
  // 2 = 100.
  EXPECT_EQ(taken() - before, 100);
}

TEST_F(XcmdConsole, ClearAuditTrailRecordsThatItWasCleared) {
  Audit_notice(211, "old record", "");
  EXPECT_TRUE(Golden(Tree_reply("<cmd action=\"clear_bdcmd\" acct=\"50\" auth=\"1234\" index=\"8\"/>"), "...error=\"0\"></resp>"));
  const int newest = Audit_newest();
  ASSERT_NE(newest, 0);
  // Must run before the row check below, as it fills Audit_view_rows for the newest record.
  ASSERT_EQ(Format_audit_line(newest, 0), 3);
  EXPECT_STREQ(Audit_view_rows[1], "Audit Trail Cleared");
  // Only the clearing's first record is older.
  EXPECT_EQ(Audit_prev(Audit_prev(newest)), 0);
}
}  // namespace
