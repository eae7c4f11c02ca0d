// The device library: the embedded archive and its list, installing descriptions into slots and
// reading them back, the sections of a description, user files, and files refused for their faults.
#include "dev_fixture.h"

#include <cmath>

#include "Database/DB-IMAGE.h"
#include "Database/DB-STARTUP.h"

namespace {
// A small valid description; the tests replace parts of it to make it faulty.
std::string Small_edf(const std::string& groups = "2\n1,7,Status\n2,0,Setup",
                      const std::string& params =
                          "3\n1,3,0,1,1,5,1,V,F,35.0,-40.0,80.0,0,1,R,Case temp|Case temp,s,Temp caja|\n"
                          "2,0,3,0,1,5,2,V,B,1,0,1,1,0,W,Main switch\n"
                          "3,0,1,0,1,5,3,V,W,7,0,9,1,0,W,Count",
                      const std::string& alarms = "2\n1,0,High temp\n2,1,Low temp",
                      const std::string& lists = "2\n1,0,Status,2,Off,0,On,1\n1,s,Estado,2,Apagado,0,Encendido,1",
                      const std::string& extra = "", const std::string& xml = "2\ntemp,1,Temperature\nmain,2,Main") {
  return "<EDF_FILE_VERSION> 1.00\n<EDF_FILE_LAYOUT_TYPE> 1\nRevision: 1.5\n<BASE_DESCRIPTION_START>\n"
         "<BASICINFO_SECTION_START>\n<MODEL> TEST\n<NAME> Test\n<CATEGORY> 1\n<SUBCATEGORY> 0\n<VERSION> 010x\n"
         "<BASICINFO_SECTION_END>\n<GROUPTEXT_SECTION_START>\n" + groups + "\n<GROUPTEXT_SECTION_END>\n"
         "<XMLNAME_SECTION_START>\n" + xml + "\n<XMLNAME_SECTION_END>\n"
         "<PARAMETER_SECTION_START>\n" + params + "\n<PARAMETER_SECTION_END>\n"
         "<ALARM_SECTION_START>\n" + alarms + "\n<ALARM_SECTION_END>\n" + extra +
         "<DYN_LIST_START>\n" + lists + "\n<DYN_LIST_END>\n"
         "<DEVICE_SPECIFIC_START>\n<0000_MAIN_SWITCH> 2\n<0101_EVAP_MAX_CASES> 9\n<0140_EVAP_CASE_LIGHT> 2\n"
         "<0003_SUMMARY_SET_LIST> 60 " + [] { std::string s; for (int i = 1; i <= 60; ++i) s += std::to_string(i % 3 + 1) + " "; return s; }() +
         "\n<0050_UNKNOWN> 7\n<0137_EVAP_CASE_DEFROST> 3\n<DEVICE_SPECIFIC_END>\n<BASE_DESCRIPTION_END>\n"
         "<EDF_DEVICE_ID> TEST_020x\n<BASE_MODIFICATIONS_START>\n<NO_GROUP_MOD>\n<NO_PARAMETER_MOD>\n<NO_XMLNAME_MOD>\n"
         "<NO_ALARM_MOD>\n<NO_DYNLIST_MOD>\n<DEVICE_SPECIFIC_START>\n<0003_SUMMARY_SET_LIST> 2 1 3\n"
         "<DEVICE_SPECIFIC_END>\n<BASE_MODIFICATIONS_END>\n<EDF_EOF>\n";
}
}  // namespace

using DevLib = DevTest;

// The library list comes from the embedded archive: every model the system names is offered, sorted
// by display name, and a slot assigned to a Lennox unit installs from the archive.
TEST_F(DevLib, LibraryListAndSlotLoadFromTheEmbeddedArchive) {
  Db_putval(1, octl_generic_file_idx, BPINDEX, 5);
  Assign(1, "LENNOX_010x", "Lennox-RTU-010x", "LENNOX.edf", 8);
  Install_device_library();
  EXPECT_EQ(1, dev_last_lst_result) << Dev_diag();
  int n = Db_getval(octl_generic_devlist_num);
  ASSERT_EQ(18, n);
  std::string ids;
  char prev[20] = "";
  for (int i = 1; i <= n; ++i) {
    char id[16], name[20];
    Db_gets(id, octl_generic_devlist_id, i);
    Db_gets(name, octl_generic_devlist_name, i);
    EXPECT_LE(Compare_nocase(prev, name), 0) << prev << " / " << name;
    std::strcpy(prev, name);
    ids += std::string(id) + " ";
  }
  for (const char* want : {"DT000016_000x", "DT000016_003x", "DT000015_003x", "DT001216_001x", "DT001215_001x",
                           "DT0012XX_003x", "MUN168_010x", "CARRIER_010x", "LENNOX_010x", "LENNOX_020x",
                           "VQD-102_010x", "FC-318_010x", "VQCC750_010x", "VQCC750_020x", "VQ2CC303_010x"})
    EXPECT_NE(std::string::npos, ids.find(want)) << want;
  EXPECT_EQ(1, dev_load_result[0]) << Dev_diag();
  EXPECT_EQ(1, Is_lennox_slot(1));
  EXPECT_EQ(0, Is_lennox_slot(2));
  EXPECT_EQ(0, Is_lennox_slot(11));
  EXPECT_EQ(110, dev_slots[0].num_parm);
  EXPECT_STREQ("Space temp", Dev_parm_text(0, 0));
  EXPECT_STREQ("Status", Dev_group_text(0, 0));
  EXPECT_STREQ("Heat", Dev_list_text(0, 0, 1));
  EXPECT_EQ(4, Sp_status_mode(dev_slots[0]));
  char rev[12];
  Db_gets(rev, octl_generic_pvcs_rev, 1);
  EXPECT_STREQ("1.04", rev);
}

// The version the slot's id names selects its modification block; the base id installs the base.
TEST_F(DevLib, VersionSelectsItsModificationBlock) {
  std::string edf = Small_edf();
  ASSERT_EQ(0, Install_edf_text(0, "TEST_010x", edf.c_str(), int(edf.size()))) << Dev_diag();
  EXPECT_EQ(48, dev_slots[0].summ_set_count);  // a count of 60 reads 48 and skips the rest
  EXPECT_EQ(2, dev_slots[0].summ_set_list[0]);
  EXPECT_EQ(1, dev_slots[0].summ_set_list[2]);
  EXPECT_EQ(4, Sp_max_cases(dev_slots[0]));    // 9 is stored as 4
  EXPECT_EQ(3, dev_slots[0].sp.defrost);       // the unknown entry before it was skipped with its value
  ASSERT_EQ(0, Install_edf_text(1, "TEST_020x", edf.c_str(), int(edf.size()))) << Dev_diag();
  EXPECT_EQ(2, dev_slots[1].summ_set_count);
  EXPECT_EQ(1, dev_slots[1].summ_set_list[0]);
  EXPECT_EQ(3, dev_slots[1].summ_set_list[1]);
  EXPECT_EQ(0, dev_slots[1].summ_set_list[2]);  // the base's further entries are cleared
  EXPECT_EQ(5, Install_edf_text(2, "TEST_030x", edf.c_str(), int(edf.size())));
  EXPECT_EQ(0, dev_slots[2].installed);
}

// Every section lands in the slot: groups, XML names sorted by tag, parameters with their scaling,
// alarms, lists in the display language with the language-0 fallback, device-specific roles.
TEST_F(DevLib, SectionsInstallIntoTheSlot) {
  dev_language = Language_index_of_code('s');
  std::string edf = Small_edf();
  ASSERT_EQ(0, Install_edf_text(0, "TEST_010x", edf.c_str(), int(edf.size()))) << Dev_diag();
  const Device_slot& s = dev_slots[0];
  EXPECT_EQ(2, s.num_group);
  EXPECT_EQ(7, s.group_data[0]);
  EXPECT_STREQ("Setup", Dev_group_text(0, 1));
  EXPECT_EQ(2, s.xmltag_count);
  EXPECT_STREQ("main", s.xml[0].tag);  // sorted by tag
  EXPECT_EQ(1, s.xml_index[1]);
  EXPECT_EQ(2, s.xml_index[0]);
  EXPECT_STREQ("Temp caja", Dev_parm_text(0, 0));  // the display language's column
  EXPECT_STREQ("Main switch", Dev_parm_text(0, 1)); // language 0 as fallback
  EXPECT_EQ(350, s.dev.def[0]);
  EXPECT_EQ(-400, s.min[0]);
  EXPECT_EQ('W', s.rws[2]);
  EXPECT_EQ(0, s.exponent[2]);  // a 'W' row's exponent is 0 whatever the file says
  EXPECT_EQ(1, s.dev.access[1]);  // X = 3: access 1, hidden 1
  EXPECT_EQ(1, s.dev.hidden[1]);
  EXPECT_EQ(1, s.dyn_list[0]);
  EXPECT_EQ(2, s.num_alarm);
  EXPECT_STREQ("Low temp", Dev_alarm_text(0, 1));
  EXPECT_EQ(1, Dev_alarm_attr(0, 1));
  EXPECT_STREQ("Encendido", Dev_list_text(0, 0, 1));
  EXPECT_STREQ("Status", s.dev.list[0].name);
  EXPECT_EQ(2, s.main_switch);
  EXPECT_EQ(2, s.sp.light);
  EXPECT_EQ(1, s.installed);
  // Out-of-range reads never fault.
  EXPECT_STREQ("", Dev_parm_text(10, 0));
  EXPECT_STREQ("", Dev_parm_text(0, 300));
  EXPECT_EQ(0, Dev_parm_default(0, 300));
  EXPECT_EQ(DEV_LIST_NOT_FOUND, Dev_list_find_value(0, 70, 0, 0));
  EXPECT_EQ(DEV_LIST_NOT_FOUND, Dev_list_find_value(0, 0, 0, 162));
  Gn_set_value(0, 0, 257);  // low 8 bits 1: "On"
  EXPECT_EQ(1, Dev_list_find_value(0, 0, 0, 0));
  Gn_set_value(0, 0, 7);
  EXPECT_EQ(DEV_LIST_NOT_FOUND, Dev_list_find_value(0, 0, 0, 0));
}

// An alarm section continued past its first count by the expanded marker installs all rows.
TEST_F(DevLib, ExpandedAlarmListInstallsEveryRow) {
  std::string alarms = "150\n";
  for (int i = 1; i <= 150; ++i) alarms += std::to_string(i) + ",0,Alarm " + std::to_string(i) + "\n";
  alarms += "<ALARM_EXPANDED_SUPPORT>\n393\n";
  for (int i = 151; i <= 393; ++i) alarms += std::to_string(i) + ",0,Alarm " + std::to_string(i) + "\n";
  alarms.pop_back();
  std::string edf = Small_edf("2\n1,7,Status\n2,0,Setup",
                              "1\n1,3,0,0,1,5,1,V,F,35.0,-40.0,80.0,0,1,R,Case temp", alarms);
  ASSERT_EQ(0, Install_edf_text(0, "TEST_010x", edf.c_str(), int(edf.size()))) << Dev_diag();
  EXPECT_EQ(393, dev_slots[0].num_alarm);
  EXPECT_STREQ("Alarm 393", Dev_alarm_text(0, 392));
}

// Faulty descriptions are refused with their reason and leave an empty slot.
TEST_F(DevLib, FaultyDescriptionsAreRefusedWithTheirReason) {
  const std::string p1 = "1\n1,3,0,0,1,5,1,V,F,35.0,-40.0,80.0,0,1,R,Case temp";
  std::string many_items = "1\n1,0,Big,102";
  for (int i = 0; i < 102; ++i) many_items += ",T,1";
  std::string alarms501 = "1\n1,0,A\n<ALARM_EXPANDED_SUPPORT>\n501";
  struct Case {
    std::string edf;
    const char* message;
  } cases[] = {
      {Small_edf("1\n17,0,Seventeen"), "Bad group num (17)!"},
      {Small_edf("1\n1,7,Status", "1\n301,3,0,0,1,5,1,V,F,35.0,-40.0,80.0,0,1,R,T"), "ERROR: more than 300 Rev params!"},
      {Small_edf("1\n1,7,Status", "1\n1501,3,0,0,1,5,1,V,F,35.0,-40.0,80.0,0,1,R,T"), "Bad param num (entry #1: 1501)!"},
      {Small_edf("1\n1,7,Status", "301\n1,3,0,0,1,5,1,V,F,1,0,2,0,1,R,T"), "row count (301)!"},
      {Small_edf("1\n1,7,Status", p1, "1\n1,0,A", many_items), "Bad dynlist item-count"},
      {Small_edf("1\n1,7,Status", p1, "1\n1,0,A", "1\n1,7,L,1,T,1"), "Bad dynlist 1: lng=7 ent=1!"},
      {Small_edf("1\n1,7,Status", p1, "1\n1,0,A", "1\n71,0,L,1,T,1"), "Bad dynlist 71: lng=0 ent=1!"},
      {Small_edf("1\n1,7,Status", p1, alarms501), "Bad alarm count (501)!"},
      {Small_edf("1\n1,7,Status", p1, "1\n501,0,A"), "Bad alarm num (entry 1, num 501)!"},
      {Small_edf("1\n1,7,Status", p1, "1\n1,0,A", "1\n1,0,L,1,T,1",
                 "<SP_IO_FUNC2_SECTION_START>\n1,2,11,1,1,1,1,1,1,1,1,1,1,1\n<SP_IO_FUNC2_SECTION_END>\n"),
       "Bad sp io func2 item count (11)!"},
      {Small_edf("1\n1,7,Status", p1, "1\n1,0,A", "1\n1,0,L,1,T,1", "", "1\nbig,301,Big"), "Bad xml param num"},
      {Small_edf("1\n1,7,Status", "1\n1,3,0,0,1,5,1,V,,35.0,-40.0,80.0,0,1,R,T"), "Bad vq2type (RPN 1)!"},
      {"<EDF_FILE_VERSION> 1\n<BASE_DESCRIPTION_START>\n<BASE_DESCRIPTION_END>\n", "Bad <EDF_EOF>!"},
  };
  for (const Case& c : cases) {
    Dev_diag().clear();
    EXPECT_NE(0, Install_edf_text(3, "TEST_010x", c.edf.c_str(), int(c.edf.size()))) << c.message;
    EXPECT_NE(std::string::npos, Dev_diag().find(c.message)) << c.message << "\n" << Dev_diag();
    EXPECT_EQ(0, dev_slots[3].installed);
    EXPECT_EQ(0, dev_slots[3].num_parm);
  }
}

// Raw values convert to and from their display form by unit, system and exponent.
TEST_F(DevLib, ValueConversions) {
  std::string edf = Small_edf();
  ASSERT_EQ(0, Install_edf_text(0, "TEST_010x", edf.c_str(), int(edf.size())));
  EXPECT_NEAR(-3.7222, Dev_raw_to_display(253, 0, 0, 1), 1e-3);
  EXPECT_EQ(-4, Dev_raw_to_display_int(253, 0, 0, 1));
  char text[32];
  int w = 6;
  Dev_format_value(253, 0, 0, 1, text, &w);
  EXPECT_STREQ("  -3.7", text);
  EXPECT_EQ(1, w);
  w = 5;
  Dev_format_value(77, 10, 0, 1, text, &w);
  EXPECT_STREQ("   77", text);
  EXPECT_EQ(0, w);
  EXPECT_EQ(DEV_INVALID, Dev_display_to_raw(std::nan(""), 0, 0, 1));
  EXPECT_EQ(3, Dev_round(2.5));
  EXPECT_EQ(-3, Dev_round(-2.5));
  EXPECT_EQ(253, Dev_display_to_raw(-3.7222, 0, 0, 1));
  dev_slots[0].exponent[0] = 3;
  EXPECT_EQ(12, Dev_unscale_value(1235, 0, 0));
  dev_slots[0].exponent[0] = 1;
  EXPECT_EQ(1235, Dev_unscale_value(1235, 0, 0));
}

// A user file changes the user view only, within what the description allows.
TEST_F(DevLib, UserFileAppliesToTheUserView) {
  std::string edf = Small_edf();
  Write_file("TEST.edf", edf);
  Write_file("site.udf",
             "<UDF_DEVICE_ID> TEST_010x\n<UDF_FROM_EDF> TEST.edf\n<UDF_FILE_LAYOUT_TYPE> 1\n"
             "<GROUPTEXT_SECTION_START>\n1\n1,Our status\n<GROUPTEXT_SECTION_END>\n"
             "<PARAMETER_SECTION_START>\n2\n1,0,40.0,Our temp\n2,0,0,Our switch\n<PARAMETER_SECTION_END>\n"
             "<ALARM_SECTION_START>\n2\n1,1,Our high\n2,0,Our low\n<ALARM_SECTION_END>\n<NO_DYNLIST_MOD>\n<UDF_EOF>\n");
  Assign(1, "TEST_010x", "Test-010x", "TEST.edf", 1);
  Db_puts("site.udf", octl_generic_userfile, 1);
  ASSERT_EQ(1, Load_device_slot(0)) << Dev_diag();
  EXPECT_STREQ("Case temp", Dev_parm_text(0, 0));  // user view off
  Db_putval(1, octl_gn_user_enable);
  EXPECT_STREQ("Our temp", Dev_parm_text(0, 0));
  EXPECT_STREQ("Our status", Dev_group_text(0, 0));
  EXPECT_EQ(400, Dev_parm_default(0, 0));
  EXPECT_EQ(1, Dev_parm_is_hidden(0, 1));  // hidden in the description stays hidden
  EXPECT_EQ(1, Dev_parm_access(0, 1));     // access bit 0 set: kept
  EXPECT_EQ(1, Dev_alarm_attr(0, 0));
  EXPECT_EQ(1, Dev_alarm_attr(0, 1));      // the description's dis bit 0 is kept
  EXPECT_STREQ("Temperature", Dev_xmlname_text(0, 1));
  // Names from outside keep only their leaf; ".." is refused.
  EXPECT_EQ(3, Load_udf_slot(0, "../site.udf"));
  EXPECT_EQ(1, Load_udf_slot(0, "none"));
  EXPECT_EQ(3, Load_udf_slot(0, "missing.udf"));
  EXPECT_NE(std::string::npos, Dev_diag().find("Could not read UDF!"));
  char leaf[32];
  EXPECT_EQ(1, Device_leaf_name(leaf, "a/b\\c.udf", sizeof leaf));
  EXPECT_STREQ("c.udf", leaf);
  EXPECT_EQ(0, Device_leaf_name(leaf, "..", sizeof leaf));
}

// The directory listing merges the archive and the directory without duplicates.
TEST_F(DevLib, DirectoryListingMergesArchiveAndDirectory) {
  Write_file("lennox.EDF", "Revision: 9.9\n");
  Write_file("own.udf", "x");
  Write_file("notes.bak", "x");
  Write_file("a_very_long_name_12345.edf", "x");
  get_dir_info(0);
  int n = Db_getval(octl_dir_result_num, 1);
  std::string names;
  for (int r = 1; r <= n; ++r) {
    char nm[24];
    Db_gets(nm, octl_dir_result, r, 1);
    names += std::string(nm) + " ";
  }
  EXPECT_EQ(14, n) << names;  // 13 archive members and own.udf
  EXPECT_EQ(std::string::npos, names.find("lennox.EDF")) << names;
  EXPECT_EQ(std::string::npos, names.find("notes.bak"));
  EXPECT_NE(std::string::npos, names.find("own.udf"));
  EXPECT_NE(std::string::npos, names.find("device.lst"));
  Read_edf_file_revision("VQCC750.edf", 0);
  Read_edf_file_revision("own.udf", 0);
  for (int r = 1; r <= n; ++r) {
    char nm[24], ver[12];
    Db_gets(nm, octl_dir_result, r, 1);
    Db_gets(ver, octl_dir_result_ver, r, 1);
    if (!std::strcmp(nm, "VQCC750.edf")) {
      EXPECT_STREQ("3.02", ver);
      EXPECT_EQ(0, Db_getval(octl_dir_result_beta, r, 1));
    }
    if (!std::strcmp(nm, "own.udf")) { EXPECT_EQ(0, Db_getval(octl_dir_result_beta, r, 1)); }
  }
  get_dir_info(1);
  EXPECT_EQ(0, Db_getval(octl_dir_result_num, 1));
}

// Fields of double-byte text never write past their width, however many characters they hold.
TEST_F(DevLib, DoubleByteFieldsStayWithinTheirWidth) {
  int lead = -1;
  for (int b = 128; b < 256 && lead < 0; ++b)
    if (char_info[b].cls >= CHAR_CLASS_LEAD) lead = b;
  ASSERT_GE(lead, 0);
  std::string field;
  for (int i = 0; i < 15; ++i) field += {char(lead), 'A'};
  std::string row = "1,3,0,0,1,5,1,V,F," + field + ",-40.0,80.0,0,1,R,T";
  char out[16 + 8];
  std::memset(out, 0x5A, sizeof out);
  const char* text = row.c_str() + 18;  // at the default field
  Next_csv_field(out, text - 1, row.c_str() + row.size(), 15);
  EXPECT_LE(std::strlen(out), 15u);
  EXPECT_EQ(0x5A, out[17]);
  EXPECT_NE(std::string::npos, Dev_diag().find("LONG TEXT!"));
  std::string edf = Small_edf("1\n1,7,Status", "1\n" + row);
  EXPECT_EQ(0, Install_edf_text(0, "TEST_010x", edf.c_str(), int(edf.size())));
}

namespace {
std::string& Last_status() {
  static std::string text;
  return text;
}
void Capture_status(const char* text) { Last_status() = text; }
}  // namespace

// The progress line is blanked once the library is installed, also when no slot is in use; a
// networked unit keeps the device list it was given instead of building one from device.lst.
TEST_F(DevLib, InstallLeavesNoProgressLineAndAUnitBuildsNoList) {
  Notice_display_hooks hooks = {nullptr, Capture_status, nullptr, nullptr, nullptr};
  Set_notice_display_hooks(&hooks);
  struct Case {
    int run_mode;
    bool list_built;
  };
  for (Case c : {Case{74, true}, Case{82, false}}) {
    Db_putval(0, octl_generic_devlist_num);
    Db_putval(0, syst_file_err, 1);
    unit_type = c.run_mode;
    Last_status() = "stale";
    Install_device_library();
    EXPECT_EQ(std::string(40, ' '), Last_status()) << c.run_mode;
    EXPECT_EQ(c.list_built, Db_getval(octl_generic_devlist_num) > 0) << c.run_mode;
  }
  Set_notice_display_hooks(nullptr);
}

namespace {
struct Listed {
  std::string id, name, file, info;
  int cat, sub, show;
};
std::vector<Listed> Device_list() {
  std::vector<Listed> list;
  for (int i = 1; i <= Db_getval(octl_generic_devlist_num); ++i) {
    char id[16], name[20], file[20], info[48];
    Db_gets(id, octl_generic_devlist_id, i);
    Db_gets(name, octl_generic_devlist_name, i);
    Db_gets(file, octl_generic_devlist_filename, i);
    Db_gets(info, octl_generic_devlist_info, i);
    list.push_back({id, name, file, info, Db_getval(octl_generic_devlist_category, i, 1),
                    Db_getval(octl_generic_devlist_category, i, 2), Db_getval(octl_generic_devlist_show, i)});
  }
  return list;
}
}  // namespace

// The device list is kept over a restart from the database image: a start that finds the count but
// not the entries builds the list again, whole, with the shown flags a first build gives (set when
// the device directory holds its own list file), so a slot's device is found in it again. A list
// that is still whole is not built again.
TEST_F(DevLib, DeviceListComesBackWholeAfterARestartFromTheImage) {
  struct Case {
    const char* list_file;  // device.lst of the directory, none: the archive's
    size_t entries;
    int shown;
  };
  const Case cases[] = {
      {nullptr, 18, 0},
      {"<VELMORA DEVICE LIB REVISION> 1.00 <LST_FILE_LAYOUT_TYPE> 1\n<START>\n"
       "<MODEL> LENNOX <NAME> Lennox-RTU <CATEGORY> 8 <SUBCATEGORY> 0 <VERSION> 010x <FILENAME> LENNOX.edf\n"
       "<MODEL> EMON200 <NAME> EMON-200 <CATEGORY> 16 <SUBCATEGORY> 0 <VERSION> 010x <FILENAME> EMON200.edf"
       " <INFO> Energy meter\n<END>\n",
       2, 1},
  };
  const int was_ok = ok_to_access_db, was_initialized = db_is_initialized;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list_file ? "list file in the directory" : "archive list");
    if (c.list_file) Write_file("device.lst", c.list_file);
    load_fname12[0] = 0;
    Db_clear(1, nullptr);
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Db_putval(2, octl_generic_file_idx, BPINDEX, 7);
    Assign(2, "EMON200_010x", "EMON-200-010x", "EMON200.edf", 16);
    Install_device_library();
    const std::vector<Listed> built = Device_list();
    ASSERT_EQ(c.entries, built.size()) << Dev_diag();
    for (const Listed& e : built) {
      ASSERT_FALSE(e.id.empty());
      EXPECT_EQ(c.shown, e.show) << e.id;
    }

    Db_puts("marked", octl_generic_devlist_info, 1);
    Install_device_library();
    char info[48];
    Db_gets(info, octl_generic_devlist_info, 1);
    EXPECT_STREQ("marked", info) << "a whole list is not built again";
    Db_puts(built[0].info.c_str(), octl_generic_devlist_info, 1);

    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    ASSERT_EQ(0, Db_startup()) << "the image is kept";
    EXPECT_EQ(int(c.entries), Db_getval(octl_generic_devlist_num));
    Install_device_library();
    const std::vector<Listed> again = Device_list();
    ASSERT_EQ(built.size(), again.size());
    int slot_entry = 0;
    for (size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(built[i].id, again[i].id) << i;
      EXPECT_EQ(built[i].name, again[i].name) << i;
      EXPECT_EQ(built[i].file, again[i].file) << i;
      EXPECT_EQ(built[i].info, again[i].info) << i;
      EXPECT_EQ(built[i].cat, again[i].cat) << i;
      EXPECT_EQ(built[i].sub, again[i].sub) << i;
      EXPECT_EQ(c.shown, again[i].show) << i;
      if (again[i].id == "EMON200_010x" && again[i].file == "EMON200.edf") slot_entry = int(i) + 1;
    }
    EXPECT_NE(0, slot_entry) << "the slot's device is in the list";
    EXPECT_EQ(1, dev_load_result[1]) << Dev_diag();
  }
  ok_to_access_db = was_ok;
  db_is_initialized = was_initialized;
}

// The Device Files listing dates every file in the controller's local time: a file of the
// directory and one of the web folder by their host time shifted into the controller's zone, an
// archive member by the local time stored with it, unshifted.
TEST_F(DevLib, DeviceFileDatesAreInTheControllersLocalTime) {
  constexpr uint32_t kUtc = 1700000000;       // the files' modification time
  constexpr uint32_t kMember = 1704067200;    // 2024-01-01 00:00, the archive's member time
  constexpr int32_t kZone = -5 * 3600;
  Fs_set_local_clock([](uint32_t utc) { return utc + uint32_t(kZone); },
                     [](uint32_t local) { return local - uint32_t(kZone); });
  Write_file("own.udf", "x");
  ASSERT_EQ(0, Fs_set_mtime("own.udf", kUtc));
  ASSERT_EQ(0, Fs_mkdir("/User"));
  ASSERT_EQ(0, Fs_mkdir("/User/html"));
  Write_file("User/html/page.htm", "x");
  ASSERT_EQ(0, Fs_set_mtime("/User/html/page.htm", kUtc));
  struct Case {
    const char* name;
    uint8_t web;
    uint32_t want;
  };
  for (Case c : {Case{"own.udf", 0, kUtc + uint32_t(kZone)}, Case{"LENNOX.edf", 0, kMember},
                 Case{"page.htm", 1, kUtc + uint32_t(kZone)}}) {
    if (c.web) get_web_dir_info();
    else get_dir_info(0);
    Read_edf_file_revision(c.name, c.web);
    int row = 0;
    for (int r = 1; r <= Db_getval(octl_dir_result_num, 1) && !row; ++r) {
      char nm[24];
      Db_gets(nm, octl_dir_result, r, 1);
      if (!std::strcmp(nm, c.name)) row = r;
    }
    ASSERT_NE(0, row) << c.name;
    EXPECT_EQ(c.want, uint32_t(Db_getval(octl_dir_result_date, row, 1))) << c.name;
  }
  Fs_set_local_clock(nullptr, nullptr);
}
