// File, simulator, report, language and small actions: what each writes, the names they take
// from a request (inside the data folder only) and the logged-in supervisor they need.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB-STARTUP.h"
#include "Mmi/MMI-EXT.h"
#include "port/PORT-PROFILE.h"
#include "service/SERVICE.h"
#include "port/WIN-SERVICES.h"
#include "Database/WIN-STATE.h"
#include "win/WIN-MAIN.h"
#include "xtree_golden.h"

namespace fs = std::filesystem;

namespace {
// Drives the XML actions that touch files, simulator tasks, the report, language files, notes and
// point inhibits, each through one request string and its reply. The fixture builds a scratch
// folder with a data part and a web part, points the server's global paths at it and stores two
// accounts. Each test then sends requests through cmd() and checks the reply text, the files on
// disk and the database fields. Su holds the supervisor's credentials, which match slot 1 as the
// fixture fills it.
const std::string Su = "acct=\"50\" auth=\"1234\"";

// Gives each test a fresh database and folder tree. The paths, the display language and szDbPath
// are process-wide globals, so SetUp puts them back to known values instead of relying on what the
// previous test left.
class XcmdFiles : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    Load_phrases();
    Build_version_banner();
    Mmi_display_language = 0;
    Service_register_xml_services();
    Shell_register_xml_services();
    // Db_putval takes the value first, then the field, then its indices. Slot 1 gets code 1234
    // with account 50, slot 2 gets code 55 with account 9; the tests use slot 2 as a valid login
    // that is still refused supervisor actions.
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(55, syst_auth_codes, 2);
    Db_putval(9, syst_acct_codes, 2, 1);
    // The process id keeps test programs running at the same time out of each other's folder; the
    // remove_all that follows clears leftovers from an earlier run that had the same id.
    dir_ = fs::temp_directory_path() / ("xcmdfiles" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data" / "files");
    fs::create_directories(dir_ / "web" / "html");
    Fs_set_data_dir((dir_ / "data").c_str());
    Profile_set_folder((dir_ / "data").c_str());
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", (dir_ / "web").c_str());
    // win_opendirectory changes this global, so it must start from a fixed value for tests not to
    // depend on their order.
    std::strcpy(szDbPath, "./");
  }
  // The profile folder is released before the tree it points into is deleted.
  void TearDown() override {
    Profile_set_folder(nullptr);
    fs::remove_all(dir_);
    XmlDbTest::TearDown();
  }
  // The folder in rel must already exist, because ofstream creates only the file and a failed open
  // writes nothing without a message. The temporary stream closes at the end of the statement, so
  // the text is on disk when put() returns.
  void put(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel, std::ios::binary) << text; }
  // Reads in binary so that byte order marks and line ends compare exactly. A missing file gives
  // an empty string, the same as an empty file.
  std::string get(const std::string& rel) {
    std::ifstream in(dir_ / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // attrs and children are pasted in as raw XML text, so callers escape quotes and entities
  // themselves.
  static std::string cmd(const std::string& action, const std::string& attrs, const std::string& children = "") {
    return Tree_reply(Tree_request(action, attrs, children));
  }
  Roots_kept roots_;
  fs::path dir_;
};

// Compared with the whole reply, so a refusal that also carried data would fail the test.
const std::string Refused = "<resp error=\"15\">Error in User Authorization</resp>";

// Each action is tried without a login and then with the slot 2 login. update_code and force_reset
// answer error 10 to a supervisor in InactiveActionsFailAtOnce, so error 15 here shows that the
// login is checked first.
TEST_F(XcmdFiles, ActionsThatChangeFilesTasksOrInputsNeedASupervisor) {
  const std::string hvac_set = "acct=\"9\" auth=\"55\"";
  for (const char* action : {"delete_files", "win_savedatabase", "win_loaddatabase", "win_opendirectory", "sim_read_task",
                             "sim_enable_task", "sim_write_misc_value", "set_din_lang", "write_language", "update_code",
                             "force_reset", "write_sys_notes", "bd_commands", "clear_bdcmd"}) {
    // Index 2 is one that set_din_lang accepts from a supervisor, so there the refusal cannot come
    // from a bad index.
    EXPECT_EQ(cmd(action, "index=\"2\""), Refused) << action;
    EXPECT_EQ(cmd(action, hvac_set + " index=\"2\""), Refused) << action;
  }
}

// One request mixes good and bad names to show that a bad entry does not stop the ones after it:
// site2.viz comes last and is still deleted.
TEST_F(XcmdFiles, DeleteFilesTakesNamesInsideTheDataFolderOnly) {
  put("data/files/a.txt", "a");
  put("data/files/b.txt", "b");
  // This file really exists one level above the data folder, and \"files\" with
  // \"../../outside.txt\" leads exactly to it. The refusals therefore come from the name, not from
  // a missing file.
  put("outside.txt", "o");
  put("data/site2.viz", "v");
  // Two entries are enabled, 3 for site2.viz and 1 as a bystander, so that the count of 1 at the
  // end shows only entry 3 was cleared.
  Db_putval(1, web_viz_file_enable, 3);
  Db_puts("map", web_viz_file_desc, 3);
  Db_putval(1, web_viz_file_enable, 1);
  // Directories are taken relative to the data folder. \"data/files\" therefore means
  // data/data/files, which does not exist and gives 21, while \".\" is the data folder itself.
  const std::string r = cmd("delete_files", Su + " type=\"edf\"",
                            "<file directory=\"data/files\" filename=\"x\"/>"  // no such file
                            "<file directory=\"files\" filename=\"a.txt\"/>"
                            "<file filename=\"b.txt\"/>"                        // no directory: skipped
                            "<file directory=\"..\" filename=\"outside.txt\"/>"
                            "<file directory=\"files\" filename=\"../../outside.txt\"/>"
                            "<file directory=\"c:\\\" filename=\"outside.txt\"/>"
                            "<file directory=\".\" filename=\"site2.viz\"/>");
  // The reply as a whole reports error 0 even though some files failed; a caller has to look at
  // the error attribute of each file element.
  EXPECT_TRUE(Golden(r, "<resp ...error=\"0\">...")) << r;
  // Each file that is still there is marked: 21 could not be deleted, 11 a name outside the folder.
  for (const char* marked : {"<file directory=\"data/files\" filename=\"x\" error=\"21\">",
                             "<file directory=\"..\" filename=\"outside.txt\" error=\"11\">",
                             "<file directory=\"files\" filename=\"../../outside.txt\" error=\"11\">",
                             "<file directory=\"c:\\\" filename=\"outside.txt\" error=\"11\">"})
    EXPECT_NE(r.find(marked), std::string::npos) << marked << "\n" << r;
  // A deleted file is echoed without an error attribute.
  EXPECT_NE(r.find("<file directory=\"files\" filename=\"a.txt\"></file>"), std::string::npos) << r;
  EXPECT_FALSE(fs::exists(dir_ / "data/files/a.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "data/files/b.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "outside.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "data/site2.viz"));
  // An edf delete of site2.viz clears visualisation entry 3.
  EXPECT_EQ(Db_getval(web_viz_file_enable, 3), 0);
  char desc[64];
  Db_gets(desc, web_viz_file_desc, 3);
  EXPECT_STREQ(desc, "");
  EXPECT_EQ(Viz_file_count, 1);
  // Without file children: the default error.
  EXPECT_EQ(cmd("delete_files", Su), "<resp error=\"10\">Error in Data Access</resp>");
}

// Here the type sits on the file element and is not edf. site2.viz went with entry 3 in the test
// above, so entry 2 is the one that would go with site1.viz.
TEST_F(XcmdFiles, DeleteOfAnotherTypeKeepsTheVisualisationEntry) {
  put("data/site1.viz", "v");
  Db_putval(1, web_viz_file_enable, 2);
  cmd("delete_files", Su, "<file directory=\"/\" filename=\"site1.viz\" type=\"xml\"/>");
  EXPECT_FALSE(fs::exists(dir_ / "data/site1.viz"));
  EXPECT_EQ(Db_getval(web_viz_file_enable, 2), 1);
}

// The steps build on each other: the saved file is counted in the later listing, and
// win_loaddatabase lists the folder that the last successful win_opendirectory chose.
TEST_F(XcmdFiles, StateFilesAreSavedAndListedInsideTheDataFolder) {
  EXPECT_TRUE(Golden(cmd("win_savedatabase", Su + " directory=\"files\" filename=\"site1.s74\" description=\"First\""),
                     "...<operation>Success</operation></resp>"));
  // The name is put in capitals on disk, although the listing further down shows names in small
  // letters.
  EXPECT_TRUE(fs::exists(dir_ / "data/files/SITE1.S74"));
  EXPECT_STRNE(szDbPath, "/files/");  // the folder changed only for the save
  // Four ways to miss: a parent folder, a drive letter, a folder that does not exist, and a path
  // hidden in the file name.
  for (const char* bad : {"directory=\"..\" filename=\"x.s74\"", "directory=\"c:\\\" filename=\"x.s74\"",
                          "directory=\"nofolder\" filename=\"x.s74\"", "directory=\"files\" filename=\"../x.s74\""}) {
    EXPECT_TRUE(Golden(cmd("win_savedatabase", Su + " " + bad), "...<operation>Failed</operation></resp>")) << bad;
  }
  // Looks for the name in capitals, since that is how a save would have written it for the \"..\"
  // case.
  EXPECT_FALSE(fs::exists(dir_ / "X.S74"));
  // Two hand-made files: saved at 15:07 and at 00:30; one with a 31-character description.
  auto state = [&](const std::string& name, const std::string& desc, int hour, int minute) {
    // The layout is the description, a zero byte, eight header bytes, then month, day, year, hour
    // and minute. Bytes 03 05 18 (hex) come back as month 03, day 05, year 24. The length 8 is
    // given explicitly because a plain C string would stop at the first zero byte.
    std::string b = desc + std::string(1, '\0') + std::string("\0\0\0\0\0\x07\xa9\xe4", 8) + "\x03\x05\x18" +
                    std::string(1, char(hour)) + std::string(1, char(minute)) + std::string(40, '\0');
    put("data/files/" + name, b);
  };
  state("PM.S74", "afternoon", 15, 7);
  state("AM.S74", "night", 0, 30);
  state("LONG.S74", std::string(31, 'd'), 1, 1);
  // Folders are named as they are written on disk.
  const std::string files = fs::canonical(dir_ / "data" / "files").string() + "/";
  // ASSERT, not EXPECT, because the listing that follows means nothing if the folder was not
  // opened. The expected path is the canonical one, so a temp folder reached through a symbolic
  // link still matches.
  ASSERT_TRUE(Golden(cmd("win_opendirectory", Su + " directory=\"files\""),
                     "...<directory>" + files + "</directory><operation>Success</operation></resp>"));
  // The hour is shown on a 12-hour clock: 15:07 becomes 03:07 PM and 0:30 becomes 12:30 AM.
  const std::string r = cmd("win_loaddatabase", Su);
  EXPECT_TRUE(Golden(r, "...<dbfile filename=\"pm.s74\" version=\"E02.244\" year=\"24\" month=\"03\" day=\"05\" hour=\"03\" "
                        "minute=\"07\" AmPm=\"PM\" description=\"afternoon\"></dbfile>...")) << r;
  EXPECT_TRUE(Golden(r, "...hour=\"12\" minute=\"30\" AmPm=\"AM\" description=\"night\"...")) << r;
  EXPECT_EQ(r.find("long.s74"), std::string::npos);
  // Three files are counted: the saved site1 plus pm and am. The one with the 31-character
  // description is left out of both the list and the total.
  EXPECT_TRUE(Golden(r, "...<dbpath name=\"" + files + "\">...<total>3</total></resp>")) << r;
  // A folder outside the data folder is refused and the folder stays.
  EXPECT_TRUE(Golden(cmd("win_opendirectory", Su + " directory=\"../..\""),
                     "...<directory>" + files + "</directory><operation>Failed</operation></resp>"));
  // The folder as shown names that folder when it comes back.
  EXPECT_TRUE(Golden(cmd("win_opendirectory", Su + " directory=\"" + files.substr(0, files.size() - 7) + "\""),
                     "...<directory>" + files.substr(0, files.size() - 6) + "</directory><operation>Success</operation></resp>"));
  // The 7 characters cut off in the request above are \"/files/\", which leaves the data folder
  // without its closing slash; the reply, cut by 6, has the slash. szDbPath holds the path
  // relative to the data folder, so the data folder itself is \"/\".
  EXPECT_STREQ(szDbPath, "/");
}

// The tasks as they stand, not as the last sim_enable_task left them: none runs until started
// (the console's TASKS and the tasks' start words are tried end to end).
TEST_F(XcmdFiles, SimulatedTasksAnswerTheirOwnState) {
  const std::string idle = "...<refig_task_status>0</refig_task_status><hvac_task_status>0</hvac_task_status>"
                           "<lighting_task_status>0</lighting_task_status><misc_task_status>0</misc_task_status></resp>";
  EXPECT_TRUE(Golden(cmd("sim_read_task", Su), idle));
  // An unknown task name still answers error 0, so the reply alone does not tell whether anything
  // was switched; the second read does.
  EXPECT_TRUE(Golden(cmd("sim_enable_task", Su + " taskname=\"hvac\" status=\"1\""), "...error=\"0\"></resp>"));
  EXPECT_TRUE(Golden(cmd("sim_read_task", Su), idle));  // "hvac" names no task
}

TEST_F(XcmdFiles, InactiveActionsFailAtOnce) {
  struct Case {
    const char* action;
    const char* reply;
  } cases[] = {
      {"get_users", "<resp error=\"3\">Error in XML Command</resp>"},
      {"read_viz_value", "<resp error=\"3\">Error in XML Command</resp>"},
      {"read_viz_file", "<resp error=\"3\">Error in XML Command</resp>"},
      {"save_database", "<resp error=\"10\">Error in Data Access</resp>"},
      {"load_database", "<resp error=\"10\">Error in Data Access</resp>"},
      {"rename_file", "<resp error=\"10\">Error in Data Access</resp>"},
      {"win_update_viz_status", "<resp error=\"10\">Error in Data Access</resp>"},
      {"read_directory", "<resp error=\"10\">Error in Data Access</resp>"},
      {"check_db_upload_status", "<resp error=\"10\">Error in Data Access</resp>"},
      {"check_update_status", "<resp error=\"10\">Error in Data Access</resp>"},
      {"write_history", "<resp error=\"10\">Error in Data Access</resp>"},
      {"update_code", "<resp error=\"10\">Error in Data Access</resp>"},
      {"force_reset", "<resp error=\"10\">Error in Data Access</resp>"},
      {"abort_query", "<resp error=\"10\">Error in Data Access</resp>"},
      {"read_ffs_files", "<resp error=\"10\">Error in Data Access</resp>"},
      {"delete_ffs_files", "<resp error=\"10\">Error in Data Access</resp>"},
  };
  // Sent with supervisor credentials so that the action's own error shows rather than the refusal.
  for (const Case& c : cases) EXPECT_EQ(cmd(c.action, Su), c.reply) << c.action;
}

// The report is a supervisor's: it goes into the data folder (never the shared web folder), and a
// report that cannot be written answers "Failed".
TEST_F(XcmdFiles, ReportIsWrittenIntoTheDataFolderForASupervisor) {
  EXPECT_EQ(cmd("read_report", ""), Refused);
  EXPECT_EQ(cmd("read_report", "acct=\"9\" auth=\"55\""), Refused);
  // A refused request must not leave a report behind, so this is checked before the first
  // permitted one.
  EXPECT_FALSE(fs::exists(dir_ / "data" / "report.txt"));
  const std::string ok = "<resp action=\"read_report\" error=\"0\"><operation>Success</operation><filename>report.txt</filename></resp>";
  EXPECT_EQ(cmd("read_report", Su), ok);
  const std::string first = get("data/report.txt");
  // rfind with position 0 can match only at the very start, so this tests that the report begins
  // with phrase 3557.
  EXPECT_EQ(first.rfind(std::string(Get_phrase(3557)), 0), 0u) << first.substr(0, 80);
  EXPECT_FALSE(fs::exists(dir_ / "web" / "html" / "report.txt"));
  // Changing the name between two requests shows that the second one rewrites the file from the
  // current database.
  Db_puts("Store Two", syst_store_name);
  EXPECT_EQ(cmd("read_report", Su), ok);
  EXPECT_NE(get("data/report.txt").find("Store Two"), std::string::npos);
  // A folder in the report's place: the file cannot be written.
  fs::remove(dir_ / "data" / "report.txt");
  // The earlier report is removed first because a folder cannot be created over a file. The folder
  // holds x, so it is not empty and cannot be removed by a plain delete. The reply keeps error 0;
  // only the operation text tells of the failure.
  fs::create_directories(dir_ / "data" / "report.txt" / "x");
  EXPECT_EQ(cmd("read_report", Su), "<resp action=\"read_report\" error=\"0\"><operation>Failed</operation></resp>");
}

TEST_F(XcmdFiles, LanguageFileInOneRequest) {
  // 15 and 99 are rejected as index values. 5 passes that check and fails with error 10 only
  // because the request has no child elements.
  EXPECT_EQ(cmd("write_language", Su + " index=\"15\""), "<resp error=\"11\">Error in XML Attribute Value</resp>");
  EXPECT_EQ(cmd("write_language", Su + " index=\"99\""), "<resp error=\"11\">Error in XML Attribute Value</resp>");
  EXPECT_EQ(cmd("write_language", Su + " index=\"5\""), "<resp error=\"10\">Error in Data Access</resp>");
  EXPECT_TRUE(Golden(cmd("write_language", Su + " index=\"105\"", "<dutch><t0 s=\"Hallo\"/></dutch>"),
                     "...<operation>Success</operation><index>105</index></resp>"));
  const std::string f = get("web/html/dutrmt.xml");
  // The file starts with the three-byte UTF-8 byte order mark, which is skipped before the XML is
  // compared.
  EXPECT_EQ(f.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_TRUE(Golden(f.substr(3), "<?xml version=\"1.0\" encoding=\"utf-8\"?><dutch><t0 s=\"Hallo\"></t0></dutch>...")) << f;
}

// Sections count from 0 and page is the number of phrases in each. With page 2, section 0 covers
// t0 and t1, and section 1 covers t2 and t3 (1 * 2 = 2 up to 3).
TEST_F(XcmdFiles, LanguageFileAssembledFromSections) {
  EXPECT_EQ(cmd("write_language", Su + " index=\"3\" langsection=\"1\" total=\"2\" page=\"2\"", "<t2 s=\"x\"/>"),
            "<resp error=\"10\">Error in Data Access</resp>");  // no first section
  EXPECT_TRUE(Golden(cmd("write_language", Su + " index=\"3\" langsection=\"0\" total=\"2\" page=\"2\"",
                         "<t1 s=\"Eins &amp; &quot;zwei&quot;\"/><t0 s=\"Null\"/><t2 s=\"out of section\"/><t1 s=\"again\"/>"),
                     "...<operation>Success</operation><index>3</index></resp>"));
  // Nothing reaches the web folder until the last section has arrived.
  EXPECT_FALSE(fs::exists(dir_ / "web/html/ger.xml"));
  EXPECT_TRUE(Golden(cmd("write_language", Su + " index=\"3\" langsection=\"1\" total=\"2\" page=\"2\"",
                         "<t3 s=\"Drei\"/><t2/>"),
                     "...<operation>Success</operation><index>3</index></resp>"));
  // Phrases come out in number order although t1 was sent before t0, and escaped characters stay
  // escaped. The t2 sent with section 0 lies outside its range, the second t1 does not replace the
  // first, and the t2 without text in section 1 is left out.
  EXPECT_EQ(get("web/html/ger.xml"),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<german>\n<lang>\n<t0 s=\"Null\"/>\n"
            "<t1 s=\"Eins &amp; &quot;zwei&quot;\"/>\n<t3 s=\"Drei\"/>\n</lang>\n</german>");
  // An upload that would not fit the assembly buffer is refused whole.
  std::string many;
  // 250 phrases of 260 characters make 65,000 characters of text alone. With page 250, t0 to t249
  // all lie inside section 0, so only the size is left as a reason to refuse.
  for (int k = 0; k < 250; k++) many += "<t" + std::to_string(k) + " s=\"" + std::string(260, 'z') + "\"/>";
  EXPECT_TRUE(Golden(cmd("write_language", Su + " index=\"1\" langsection=\"0\" total=\"1\" page=\"250\"", many),
                     "...<operation>Fail</operation><index>1</index></resp>"));
  // The refusal must leave no partial file either.
  EXPECT_FALSE(fs::exists(dir_ / "web/html/spa.xml"));
}

TEST_F(XcmdFiles, DisplayLanguageSwitch) {
  EXPECT_EQ(cmd("set_din_lang", Su + " index=\"15\""), "<resp error=\"3\">Error in XML Command</resp>");
  EXPECT_TRUE(Golden(cmd("set_din_lang", Su + " index=\"2\""), "...error=\"0\"></resp>"));
  EXPECT_EQ(Mmi_display_language, 2);
  // The choice is stored in sram as well as in the running variable, and both must agree.
  EXPECT_EQ(sram[HDR_LANGUAGE], 2);
  // The profile file lands in the scratch data folder set in SetUp, so this setting disappears
  // with the folder. With it in place the switch to language 1 is refused.
  Profile_write_int("VQA82.INI", "Win 74", "LCDstyle", 7);
  EXPECT_EQ(cmd("set_din_lang", Su + " index=\"1\""), "<resp error=\"3\">Error in XML Command</resp>");
  // Puts the global back so that tests outside this fixture do not inherit language 2.
  Mmi_display_language = 0;
}

TEST_F(XcmdFiles, SoftwareNotesAndStatistics) {
  Db_puts("Unit A", syst_vqc74_name);
  // Sent without credentials: reading the software version needs no login.
  EXPECT_TRUE(Golden(cmd("read_software", ""), "...<count>1</count><unit_name>Unit A</unit_name><software>E02.244</software></resp>"));
  // With a txt child the action gets as far as the note file and fails with 18; without one it
  // stops earlier with 10.
  EXPECT_EQ(cmd("write_sys_notes", Su + " type=\"B\"", "<txt>note</txt>"),
            "<resp error=\"18\">Error in Creating System Note File</resp>");
  EXPECT_EQ(cmd("write_sys_notes", Su + " type=\"B\""), "<resp error=\"10\">Error in Data Access</resp>");
  EXPECT_EQ(cmd("read_sys_notes", "type=\"A\" arg1=\"1\" arg2=\"12\" arg3=\"3\""),
            "<resp error=\"19\">Error in Reading System Note File</resp>");
  EXPECT_TRUE(Golden(cmd("clear_prof_stats", "value=\"5\""), "...error=\"0\"></resp>"));
  // Value 5 sets the reset request in the database, while 6 is turned away with an error.
  EXPECT_EQ(Db_getval(hist_reset_stats), 1);
  EXPECT_EQ(cmd("clear_prof_stats", "value=\"6\""), "<resp error=\"10\">Error in Data Access</resp>");
}

// The request names a physical address, which has to lead to input 4 and from there to group 1,
// circuit 2, where the inhibit is kept. The setup lines build that chain by hand.
TEST_F(XcmdFiles, InhibitOfAMonitorInputIsWrittenAndRecorded) {
  // On/off input 4 at 12-0.3 is the defrost monitor input of group 1, circuit 2.
  Bdpt bp;
  Bdpt_from_addr(&bp, 0, 12, 0, 3);
  // Input 4 sits at index 3 because this raw write counts from 0. The tables must be rebuilt
  // afterwards so that looking up the address finds the new assignment.
  Db_poke(Bp_kind[0].pnum[0], 3, bp.num);
  Rebuild_bdpt_tables();
  Db_putval(rfct_mon_defr_oi, boot_digi_pnum, BPINDEX, 4);
  Db_putval(1, boot_digi_dim1, BPINDEX, 4);
  Db_putval(2, boot_digi_dim2, BPINDEX, 4);
  // Starting from 3 rather than 0 lets the audit line show a real old value.
  Db_putval(3, rfct_mon_pt_alrm_inhibit, 1, 2);
  const std::string point = " nodetype=\"0\" node=\"12\" mod=\"0\" point=\"3\"";
  EXPECT_TRUE(Golden(cmd("set_inhibit", Su + point + " operation=\"1\""), "...<operation>Success</operation></resp>"));
  EXPECT_EQ(Db_getval(rfct_mon_pt_alrm_inhibit, 1, 2), 4);
  // The audit rows are shared buffers filled by Format_audit_line, so they are read only after it
  // has returned the expected four rows.
  ASSERT_EQ(Format_audit_line(Audit_newest(), 0), 4);
  EXPECT_STREQ(Audit_view_rows[1], "Inhibit(via Web/XML)");
  EXPECT_STREQ(Audit_view_rows[2], "From 3 To 4");
  cmd("set_inhibit", Su + point + " operation=\"0\"");
  // The stored value moves from 3 to 4 with operation 1, to 2 with operation 0 and to 0 with
  // operation 7.
  EXPECT_EQ(Db_getval(rfct_mon_pt_alrm_inhibit, 1, 2), 2);
  cmd("set_inhibit", Su + point + " operation=\"7\"");
  EXPECT_EQ(Db_getval(rfct_mon_pt_alrm_inhibit, 1, 2), 0);
  // An input that is no circuit's monitoring input.
  Db_putval(0, boot_digi_pnum, BPINDEX, 4);
  EXPECT_EQ(cmd("set_inhibit", Su + point + " operation=\"1\""), "<resp error=\"14\">Error in Device/Point Address</resp>");
  // The input has no circuit at this point, yet the answer is the refusal and not error 14: the
  // login is checked before the address.
  EXPECT_EQ(cmd("set_inhibit", point + " operation=\"1\""), Refused);
}
}  // namespace
