// Web configuration screens of the site as a client uses them (read_list, write_list): the store's
// closing hours, the controller clock, the e-mail port of an alarm connection, the language and
// display-unit choices of the system screen, and the web folder's file list.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Mmi/MMI-EXT.h"
#include "flash/FLASH.h"
#include "kernel/KERN-TASK.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
const std::string Creds = "acct=\"50\" auth=\"1234\"";

// A built list: its lines (each an l element with its choices) by label.
struct Screen {
  std::string reply;
  std::vector<std::string> lines;  // the l elements with their listdata children
  // The line whose label (without its indent) is name and, when bnum is given, whose bnum is that.
  std::string line(const std::string& name, int bnum = -1) const {
    for (const std::string& l : lines) {
      std::string label = Attr(l, "name");
      label.erase(0, label.find_first_not_of(' '));
      if (label == name && (bnum < 0 || Attr(l, "bnum") == std::to_string(bnum))) return l;
    }
    return "";
  }
};
// The datavalues of a line's choices, in order.
std::vector<int> Choices(const std::string& line) {
  std::vector<int> out;
  for (size_t p = line.find("datavalue=\""); p != std::string::npos; p = line.find("datavalue=\"", p + 1))
    out.push_back(std::stoi(line.substr(p + 11)));
  return out;
}

class XscrSite : public XmlWriteTest {
 protected:
  void SetUp() override {
    XmlWriteTest::SetUp();
    Load_phrases();
    Mmi_display_language = 0;
  }
  // Tab `tab` of group g as read_list lists it.
  static Screen Read(int g, int tab) {
    Screen s;
    s.reply = Tree_reply("<cmd action=\"read_list\" tableaddress=\"" + std::to_string(Scr_group_handle(g)) +
                         "\" index=\"" + std::to_string(tab) + "\"/>");
    for (size_t p = s.reply.find("<l "); p != std::string::npos; p = s.reply.find("<l ", p + 1))
      s.lines.push_back(s.reply.substr(p, s.reply.find("</l>", p) - p));
    return s;
  }
  // Writes ival (and the same text) through a listed line as a client does; the reply.
  static std::string Write(int g, int tab, const std::string& line, int32_t ival, const std::string& more = "") {
    EXPECT_FALSE(line.empty());
    const std::string v = std::to_string(ival);
    return Tree_reply("<cmd action=\"write_list\" " + Creds + " tableaddress=\"" +
                      std::to_string(Scr_group_handle(g)) + "\" index=\"" + std::to_string(tab) + "\" enterfunc=\"" +
                      Attr(line, "ef") + "\" pnum=\"" + Attr(line, "pnum") + "\" bnum=\"" + Attr(line, "bnum") +
                      "\" over=\"" + Attr(line, "over") + "\" ival=\"" + v + "\" value=\"" + v + "\"" + more + "/>");
  }
  static bool Succeeded(const std::string& reply) { return reply.find("<operation>Success</operation>") != std::string::npos; }
  static bool Failed(const std::string& reply) { return reply.find("<operation>Failed</operation>") != std::string::npos; }
};

// "Close <day>" stores the weekday's closing time (hours x 100 + minutes), any time of day.
TEST_F(XscrSite, CloseTimesAreTheWeekdaysClosingTimes) {
  const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  for (int d = 1; d <= 7; ++d) {
    SCOPED_TRACE(days[d - 1]);
    const std::string close = Read(G_CONFIGURE, 0).line(std::string("Close ") + days[d - 1]);
    ASSERT_FALSE(close.empty());
    for (int32_t t : {2130, 200, 0}) {
      EXPECT_TRUE(Succeeded(Write(G_CONFIGURE, 0, close, t))) << t;
      EXPECT_EQ(Db_getval(syst_building_hours_closed, d), t);
    }
    EXPECT_FALSE(Succeeded(Write(G_CONFIGURE, 0, close, 2400)));
    EXPECT_EQ(Db_getval(syst_building_hours_closed, d), 0);
  }
  EXPECT_EQ(Db_getval(syst_building_hours_close), 0);
  // The listed value is the time written.
  Db_putval(2130, syst_building_hours_closed, 1);
  const std::string close = Read(G_CONFIGURE, 0).line("Close Monday");
  EXPECT_EQ(Attr(close, "iVal"), "2130") << close;
}

// "Set date and time" sends the written moment to the clock task and records the notice; a moment
// that is no time after 1970 is refused and sends nothing.
TEST_F(XscrSite, SetDateAndTimeMovesTheClock) {
  static std::vector<Clock_rec> sent;
  sent.clear();
  // The kernel runs with a supervisor that starts nothing; the clock task records what it is sent.
  // The kernel is given back as it was when the test ends: later tests send to tasks nobody runs.
  const Kernel_kept kept;
  const Task_entry smon = Set_task_entry(SMON, [](Task_msg* m) {
    Release_buffer(m, Running_task_id());
    return 0;
  });
  Start_kernel();
  const Task_entry saved = Set_task_entry(RTIM, [](Task_msg* m) {
    if (m->type == MSG_TASK && m->function_code == 790) {
      Clock_rec c{};
      Clock_from_bytes(m->data, c);
      sent.push_back(c);
    }
    Release_buffer(m, Running_task_id());
    return 0;
  });
  const std::string line = Read(G_CONFIGURE, 0).line("Set date and time");
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(Attr(line, "eda"), "1");
  constexpr int32_t Noon = 1590580800;  // 2020-05-27 12:00:00
  EXPECT_TRUE(Succeeded(Write(G_CONFIGURE, 0, line, Noon)));
  for (int i = 0; i < 1000 && task_queue_len > 0; ++i) Run_pending_task();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].year, 20);
  EXPECT_EQ(sent[0].month, 5);
  EXPECT_EQ(sent[0].day, 27);
  EXPECT_EQ(sent[0].hour, 12);
  EXPECT_EQ(sent[0].minute, 0);
  EXPECT_NE(diag().find("Notice 211:"), std::string::npos) << diag();
  EXPECT_NE(diag().find("05/27/20"), std::string::npos) << diag();
  for (int32_t bad : {0, -5}) {
    EXPECT_TRUE(Failed(Write(G_CONFIGURE, 0, line, bad))) << bad;
    for (int i = 0; i < 1000 && task_queue_len > 0; ++i) Run_pending_task();
    EXPECT_EQ(sent.size(), 1u);
  }
  Set_task_entry(RTIM, saved);
  Set_task_entry(SMON, smon);
}

// A network connection's type sets its port: e-mail 25, the others 3001.
TEST_F(XscrSite, ConnectionTypeSetsThePort) {
  Db_putval(2, acfg_comm_num_nets);
  Db_putval(1, comm_ethernet_type, 5);
  Db_putval(3001, comm_net_port, 5);
  const std::string type = Read(G_CFG_ALARMS, 0).line("Type", 5);
  ASSERT_FALSE(type.empty());
  for (int t : {0, 2, 1, 0}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(Succeeded(Write(G_CFG_ALARMS, 0, type, t)));
    EXPECT_EQ(Db_getval(comm_ethernet_type, 5), t);
    EXPECT_EQ(Db_getval(comm_net_port, 5), t == 0 ? 25 : 3001);
  }
  EXPECT_EQ(Db_getval(comm_net_port, 4), 0);  // the other connection keeps its port
}

// The display language offers the enabled languages only and refuses any other; a slot offers none,
// the languages not enabled and its own, and refuses a language another slot holds.
TEST_F(XscrSite, LanguageLinesOfferWhatTheSiteCanTake) {
  Db_putval(1, syst_lang_enabl, 1);  // English
  Db_putval(1, syst_lang_enabl, 4);  // German
  Screen s = Read(G_SYSTEM, 0);
  EXPECT_EQ(Choices(s.line("Display")), (std::vector<int>{0, 3}));
  std::vector<int> slot = Choices(s.line("Enabled 2"));
  ASSERT_EQ(slot.size(), size_t(1 + LANG_COUNT - 1));  // none, the 13 not enabled and German
  EXPECT_EQ(slot.front(), LANG_NONE);
  EXPECT_NE(std::find(slot.begin(), slot.end(), 3), slot.end());
  EXPECT_EQ(std::find(slot.begin(), slot.end(), 0), slot.end());
  EXPECT_EQ(Attr(s.line("Enabled 2"), "value"), "German");
  // The alarm connections' language: the enabled ones.
  Db_putval(1, acfg_comm_num_phones);
  EXPECT_EQ(Choices(Read(G_CFG_ALARMS, 0).line("Language", 1)), (std::vector<int>{0, 3}));

  // Spanish is not enabled: refused, the display keeps its language.
  std::string r = Write(G_SYSTEM, 0, s.line("Display"), 1);
  EXPECT_TRUE(Failed(r)) << r;
  EXPECT_EQ(r.find("set_disp_lang"), std::string::npos) << r;
  EXPECT_EQ(Mmi_display_language, 0);
  r = Write(G_SYSTEM, 0, s.line("Display"), 3);
  EXPECT_TRUE(Succeeded(r)) << r;
  EXPECT_EQ(Mmi_display_language, 3);
  Mmi_display_language = 0;
  // German is in slot 2 already: slot 3 refuses it; it takes French.
  EXPECT_TRUE(Failed(Write(G_SYSTEM, 0, s.line("Enabled 3"), 3)));
  EXPECT_TRUE(Succeeded(Write(G_SYSTEM, 0, s.line("Enabled 3"), 6)));
  EXPECT_EQ(Db_getval(syst_lang_enabl, 7), 1);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 1);
}

// The light level unit and the colours of old controller data show their names and offer their
// choices; a light level unit that is none of the three settings is refused.
TEST_F(XscrSite, LightLevelAndColourLinesNameTheirChoices) {
  struct Case {
    int32_t light;
    const char* text;
  } cases[] = {{5, "%"}, {20, "fc"}, {25, "lx"}};
  for (const Case& c : cases) {
    Db_putval(c.light, syst_mmiunits_lite);
    EXPECT_EQ(Attr(Read(G_SYSTEM, 0).line("Light Level"), "value"), c.text);
  }
  Screen s = Read(G_SYSTEM, 0);
  EXPECT_EQ(Choices(s.line("Light Level")), (std::vector<int>{5, 20, 25}));
  EXPECT_NE(s.line("Light Level").find(">fc</listdata>"), std::string::npos);
  EXPECT_TRUE(Failed(Write(G_SYSTEM, 0, s.line("Light Level"), 7)));
  EXPECT_EQ(Db_getval(syst_mmiunits_lite), 25);
  EXPECT_TRUE(Succeeded(Write(G_SYSTEM, 0, s.line("Light Level"), 20)));
  EXPECT_EQ(Db_getval(syst_mmiunits_lite), 20);

  const std::string colour = s.line("Color for old controller data");
  EXPECT_EQ(Attr(colour, "value"), "Standard");
  EXPECT_EQ(Choices(colour), (std::vector<int>{0, 1}));
  EXPECT_NE(colour.find(">Alternate</listdata>"), std::string::npos);
  EXPECT_TRUE(Succeeded(Write(G_SYSTEM, 0, colour, 1)));
  EXPECT_EQ(Attr(Read(G_SYSTEM, 0).line("Color for old controller data"), "value"), "Alternate");
}

// The internet files are the files of the web folder, each of which can be deleted.
TEST_F(XscrSite, InternetFilesListTheWebFolder) {
  const Test_folder folder("xscrweb", Test_folder::DATA_DIR);
  ASSERT_GE(Fs_mkdir("/User"), 0);
  ASSERT_GE(Fs_mkdir("/User/html"), 0);
  for (const char* name : {"/User/html/index.htm", "/User/html/logo.gif"}) {
    const Fs_handle h = Fs_creat(name, 0);
    ASSERT_GE(h, 0) << name;
    Fs_write(h, "x", 1);
    Fs_close(h);
  }
  Screen s = Read(G_FILEMANAGEMENT, 0);
  ASSERT_EQ(s.lines.size(), 3u) << s.reply;
  EXPECT_EQ(Attr(s.lines[0], "name").substr(0, 9), "Files (2)");
  EXPECT_EQ(Attr(s.lines[1], "name").substr(0, 9), "index.htm");
  EXPECT_EQ(Attr(s.lines[2], "name").substr(0, 8), "logo.gif");
  EXPECT_TRUE(Succeeded(Write(G_FILEMANAGEMENT, 0, s.lines[2], 1)));
  EXPECT_EQ(Fs_file_mode("/User/html/logo.gif"), 0);
  EXPECT_NE(Fs_file_mode("/User/html/index.htm"), 0);
  s = Read(G_FILEMANAGEMENT, 0);
  EXPECT_EQ(s.lines.size(), 2u) << s.reply;
  Fs_unlink("/User/html/index.htm");
  s = Read(G_FILEMANAGEMENT, 0);
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(Attr(s.lines[0], "name"), "No data (or not authorized)");
}
}  // namespace
