// File screens: the chosen configuration file in the listing, the device-file directory over two
// lines, a gateway unit's copy that differs, the text-update line, and the text viewer (line
// index, widest line, windows into the text, an empty file).
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "tests/Mmi/mmi_fixture.h"

extern char mmi_filepath[MMI_TEXT_SIZE];

namespace {

class Mmi_files : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    char tmpl[] = "/tmp/mmi_files_XXXXXX";
    dir = mkdtemp(tmpl);
    kept = Fs_data_dir();
    Fs_set_data_dir(dir.c_str());
    Set_device_dir(".\\");
  }
  void TearDown() override {
    Fs_set_data_dir(kept.c_str());
    Set_device_dir(".\\");
    unit_type = 74;
    this_uconn = 1;
    (void)!std::system(("rm -rf " + dir).c_str());
  }
  std::string Text(unsigned code, int o = 0, int width = 40) {
    field.t = FT_ST;
    field.o = uint16_t(o);
    field.w = uint8_t(width);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  static void Listed(int entry, int column, const char* name, const char* version, int beta = 0) {
    Db_puts(name, octl_dir_result, entry, column);
    Db_puts(version, octl_dir_result_ver, entry, column);
    Db_putval(beta, octl_dir_result_beta, entry, column);
    if (Db_getval(octl_dir_result_num, column) < entry) Db_putval(entry, octl_dir_result_num, column);
  }
  // Writes a text file into the device folder and opens it in the viewer.
  void View(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
    Listed(1, 1, name.c_str(), "");
    cur_dim[DK_FILES] = 1;
    Txview_file.path[0] = '\0';
    Run_init_code(8291);
  }
  Variable_field field;
  std::string dir, kept;
};

TEST_F(Mmi_files, ListingFieldsAndDirectory) {
  Listed(1, 1, "a.cfx", "");
  Listed(2, 1, "pack.cfx", "");
  Copy_text(mmi_filepath, "pack.cfx", MMI_TEXT_SIZE - 1);
  EXPECT_EQ(Text(6466), "pack.cfx");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  Copy_text(mmi_filepath, "gone.cfx", MMI_TEXT_SIZE - 1);
  EXPECT_EQ(Text(6466), "None");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  EXPECT_STREQ(mmi_filepath, "None");
  Text(6500);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);

  // A device folder of 45 characters: the first line is cut by its field, the second shows 39-45.
  const std::string folder = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI";
  Set_device_dir(folder.c_str());
  EXPECT_EQ(Text(6442, 0).substr(0, 38), folder.substr(0, 38));
  EXPECT_EQ(Text(6442, 1), folder.substr(38));
  Set_device_dir("short\\");
  EXPECT_EQ(Text(6442, 1), "");
}

TEST_F(Mmi_files, GatewayCopyThatDiffers) {
  field.phrase = 535;  // the mark shown
  cur_dim[DK_FILES] = 1;
  Listed(1, 2, "case.edf", "1.0");
  Listed(1, 1, "other.edf", "1.0");
  Listed(2, 1, "case.edf", "1.1");
  EXPECT_EQ(Text(6449), "");  // a controller has no gateway listing to differ from
  unit_type = 82;
  this_uconn = 2;
  EXPECT_EQ(Text(6449), Get_phrase(535));
  Db_puts("1.0", octl_dir_result_ver, 2, 1);
  EXPECT_EQ(Text(6449), "");
  Db_putval(1, octl_dir_result_beta, 2, 1);
  EXPECT_EQ(Text(6449), Get_phrase(535));
  // The detail fields: line 1 shows the controller's twin, the others this connection's entry.
  EXPECT_EQ(Text(6443, 1), "case.edf");
  EXPECT_EQ(Text(6445, 1), "1.0");
  EXPECT_EQ(Text(6446, 1), Get_phrase(535));
  EXPECT_EQ(Text(6446, 2), "");
}

TEST_F(Mmi_files, TextUpdateLine) {
  field.phrase = 2479;
  EXPECT_EQ(Text(6448, 1), std::string("740 ") + Get_phrase(2479));
  Db_putval(-3, syst_uconn_vals, 2, 1);
  Db_putval(1700000000, syst_uconn_vals, 2, 3);
  Db_putval(20000000, syst_uconn_vals, 2, 4);
  std::string line = Text(6448, 2);
  EXPECT_EQ(line.substr(0, 4), "82  ");
  EXPECT_EQ(line.substr(line.size() - 7), "9999999") << line;
  char name[64] = "";
  Text_update_file_name(name, 3);
  EXPECT_NE(line.find(std::string(name).substr(0, 12)), std::string::npos) << line;
}

TEST_F(Mmi_files, TextViewer) {
  View("notes.txt", "first line\nsecond, a longer line\n\nlast");
  EXPECT_EQ(Txview.lines, 4);
  EXPECT_EQ(Txview.width, 21);
  const struct {
    int col, row, o, width;
    const char* line;
  } cases[] = {{0, 0, 1, 40, "first line"}, {0, 0, 2, 40, "second, a longer line"}, {0, 0, 3, 40, ""},
               {0, 0, 4, 40, "last"},       {0, 0, 5, 40, ""},   {7, 0, 2, 40, " a longer line"},
               {7, 1, 1, 5, " a lo"},       {20, 0, 1, 40, ""}, {0, 3, 1, 40, "last"}};
  for (const auto& c : cases) {
    Txview.col = c.col;
    Txview.row = c.row;
    EXPECT_EQ(Text(6447, c.o, c.width), c.line) << c.col << "," << c.row << "," << c.o;
  }
  // The header names the file; the message line tells the window and the size.
  Txview.col = Txview.row = 0;
  EXPECT_EQ(Text(6447, 0, 9), "notes.txt");
  std::string message = Message_line_text();
  EXPECT_EQ(message.substr(0, 17), "Row 1-20, Col 1-4") << message;
  EXPECT_NE(message.find("4,21"), std::string::npos) << message;

  // A line of two-byte characters is twice as wide; seen from its second column it starts blank.
  int lead = 0;
  for (int b = 128; b < 256 && !lead; ++b)
    if (char_info[b].cls >= CHAR_CLASS_LEAD) lead = b;
  if (lead) {
    std::string wide;
    for (int i = 0; i < 30; ++i) wide += char(lead), wide += 'A';
    View("wide.txt", wide);
    EXPECT_EQ(Txview.width, 60);
    Txview.col = 1;
    std::string shown = Text(6447, 1, 5);
    EXPECT_EQ(shown.substr(0, 1), " ");
    EXPECT_EQ(shown.size(), 5u);
    Txview.col = 0;
  }
  // An empty file: no lines.
  View("empty.txt", "");
  EXPECT_EQ(Txview.lines, 0);
  EXPECT_EQ(Text(6447, 1), "");
}

// The configuration file of a generic controller: written into the device folder and read back;
// a file of another layout or a name that leaves the folder is refused with a message and changes
// nothing.
TEST_F(Mmi_files, ConfigFileWrittenAndReadInsideTheDeviceFolder) {
  Db_putval(0, syst_auth_level, 1);
  cur_dim[DK_OCTL] = 3;
  cur_dim[DK_DFILE] = 1;
  std::string all = Open_and_read(7684);
  EXPECT_EQ(Row(4).substr(18, 2), Get_phrase(FPH_No)) << all;
  auto Put = [this](unsigned code, int value, const char* text = "") {
    global_v_fld = &field;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    std::strncpy(Mmi_value_register.text, text, MMI_TEXT_SIZE - 1);
    Run_put_code(code);
  };
  auto Run = [&](int write, const char* name) {
    Put(6944, write);
    Put(6945, 0, name);
    msgbox_key_callback = nullptr;
    Put(6943, 0);
    EXPECT_TRUE(msgbox_key_callback) << name;
    if (msgbox_key_callback) msgbox_key_callback('1');
    return std::string(Message_line_text());
  };
  const std::string ok = Get_phrase(2687), cancelled = Get_phrase(MPH_Operation_Cancelled);
  Db_putval(7, almg_gn_action, 3, 1);
  Db_putval(1234, octl_generic_value, BPINDEX, 3, 5);
  EXPECT_EQ(Run(1, "pack").find(ok), 0u);
  EXPECT_EQ(access((dir + "/pack.cfx").c_str(), F_OK), 0);
  all = Open_and_read(7684);
  EXPECT_EQ(Row(4).substr(18, 3), Get_phrase(FPH_Yes)) << all;
  EXPECT_EQ(Row(6).substr(18, 4), "pack") << all;

  Db_putval(0, almg_gn_action, 3, 1);
  Db_putval(0, octl_generic_value, BPINDEX, 3, 5);
  EXPECT_EQ(Run(0, "pack.cfx").find(ok), 0u);
  EXPECT_EQ(Db_getval(almg_gn_action, 3, 1), 7);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 3, 5), 1234);

  // Another layout, a cut file, and names that leave the folder: refused, nothing changed.
  std::ofstream(dir + "/other.cfx", std::ios::binary) << "<CFG_DEVICE_ID>x\n<CFG_FILE_LAYOUT_TYPE>2\n" << std::string(3000, '\1');
  std::ofstream(dir + "/cut.cfx", std::ios::binary) << "<CFG_DEVICE_ID>x\n<CFG_FILE_LAYOUT_TYPE>1\n" << std::string(100, '\1');
  Db_putval(9, almg_gn_action, 3, 1);
  for (const char* name : {"other.cfx", "cut.cfx", "../pack.cfx", "sub/pack.cfx"}) {
    EXPECT_EQ(Run(0, name).find(cancelled), 0u) << name;
    EXPECT_EQ(Db_getval(almg_gn_action, 3, 1), 9) << name;
  }
  EXPECT_EQ(Run(1, "../escaped").find(cancelled), 0u);
  EXPECT_NE(access((dir + "/../escaped.cfx").c_str(), F_OK), 0);
}

// The variable field of the open screen whose put is `put`, made the current field; -1 when none.
int Field_with_put(unsigned put) {
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    Set_cursor_field(i);
    if (global_v_fld && global_v_fld->put == put) return i;
  }
  return -1;
}

// The menu line and the listing's view line lead where their puts say; the chooser's other places.
TEST_F(Mmi_files, FileScreenLinesLeadToTheirScreens) {
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(7092);
  Open_and_read(7671);
  ASSERT_GE(Field_with_put(6929), 0);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7683u);
  ASSERT_GE(Field_with_put(6928), 0);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7686u);

  const struct {
    int o;
    unsigned put, link;
  } cases[] = {{0, 6929, 7683}, {1, 6929, 7683}, {2, 6929, 7687}, {3, 6929, 7688}, {0, 6928, 7686}};
  for (const auto& c : cases) {
    field.o = uint16_t(c.o);
    field.link = 0;
    global_v_fld = &field;
    Run_put_code(c.put);
    EXPECT_EQ(field.link, c.link) << c.put << " o=" << c.o;
  }
}

// The configuration file is picked from this connection's listing; 0 picks none. A listed name
// that would leave the device folder is still refused by the file operation.
TEST_F(Mmi_files, ConfigFileChosenFromTheListing) {
  Db_putval(0, syst_auth_level, 1);
  cur_dim[DK_OCTL] = 3;
  cur_dim[DK_DFILE] = 1;
  this_uconn = 2;
  Listed(1, 2, "a.cfx", "");
  Listed(2, 2, "pack.cfx", "");
  Listed(3, 2, "../out.cfx", "");
  Listed(2, 1, "other.cfx", "");
  auto Put = [this](unsigned code, int value) {
    global_v_fld = &field;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Run_put_code(code);
  };
  Put(6946, 2);
  EXPECT_STREQ(mmi_filepath, "pack.cfx");
  Put(6946, 0);
  EXPECT_STREQ(mmi_filepath, Get_phrase(2479));

  // On the listing the line is a choice of the listed files showing the chosen one.
  Open_and_read(7683);
  ASSERT_GE(Field_with_put(6946), 0);
  EXPECT_EQ(global_v_fld->t, FT_DY);
  EXPECT_EQ(global_v_fld->E, 1);

  Put(6946, 3);
  Put(6944, 1);
  EXPECT_STREQ(mmi_filepath, Get_phrase(1491));  // choosing write or read starts from a plain name
  Put(6946, 3);
  msgbox_key_callback = nullptr;
  Put(6943, 0);
  ASSERT_TRUE(msgbox_key_callback);
  msgbox_key_callback('1');
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Operation_Cancelled)), 0u);
  EXPECT_NE(access((dir + "/../out.cfx").c_str(), F_OK), 0);
  EXPECT_NE(access((dir + "/../out.cfx.cfx").c_str(), F_OK), 0);
}

// On a gateway unit the listing shown is the controller's own when the directory location says so;
// a controller always shows its own and the listing's init puts the flag back.
TEST_F(Mmi_files, ListingLocationOfTheContextController) {
  for (int32_t& d : cur_dim) d = 1;
  Listed(1, 1, "case.edf", "");
  Listed(2, 1, "pack.edf", "");
  Listed(1, 2, "mine.edf", "");
  unit_type = 82;
  this_uconn = 2;
  Text(6500);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
  ASSERT_EQ(Db_putval(1, octl_dir_location), 0);
  Text(6500);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);

  unit_type = 74;
  Run_init_code(8277);
  EXPECT_EQ(Db_getval(octl_dir_location), 0);
}

// The point list of the point alarm menu: every point of the kind with the number of its alarm
// settings; a line leads to that point's settings.
TEST_F(Mmi_files, PointAlarmListShowsTheSlotCounts) {
  Db_putval(0, syst_auth_level, 1);
  struct Placed {
    int kind, addr, point, n;
  } placed[] = {{0, 3, 1, 0}, {0, 3, 2, 1}, {0, 4, 7, 2}};
  int index[3] = {};
  for (int i = 0; i < 3; ++i) {
    Bdpt bp;
    Bdpt_from_addr(&bp, placed[i].kind, placed[i].addr, 0, placed[i].point);
    Db_poke(Bp_kind[0].pnum[0], placed[i].n, bp.num);
  }
  const uint8_t was_new = dbparm.bNewDB;
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  dbparm.bNewDB = was_new;
  const char* names[3] = {"Door switch", "Dock heater", "Smoke alarm"};
  const int counts[3] = {2, 0, 3};
  for (int i = 0; i < 3; ++i) {
    Bdpt bp;
    Bdpt_from_addr(&bp, 0, placed[i].addr, 0, placed[i].point);
    ASSERT_NE(bp.bpidx, 0) << i;
    index[i] = bp.bpidx;
    Db_puts(names[i], digi_name, BPINDEX, index[i]);
    Db_putval(counts[i], digi_alarm_count, BPINDEX, index[i]);
  }
  for (int32_t& d : cur_dim) d = 1;
  // The menu's inputs line opens the list of on/off inputs.
  Open_and_read(7092);
  Open_and_read(7571);
  Set_cursor_field(0);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7769u);
  std::string all = Open_and_read(7769);
  EXPECT_NE(Row(1).find(Get_phrase(2286)), std::string::npos) << all;
  EXPECT_NE(Row(1).find(Get_phrase(2663)), std::string::npos) << all;
  for (int i = 0; i < 3; ++i) {
    const int row = 4 + (Db_getval(list_mmi_bp, 2) == index[i] ? 0 : Db_getval(list_mmi_bp, 3) == index[i] ? 1 : 2);
    EXPECT_EQ(Row(row).substr(1, std::strlen(names[i])), names[i]) << all;
    EXPECT_EQ(Row(row).substr(30, 1), std::to_string(counts[i])) << all;
  }
  EXPECT_EQ(Row(7).substr(0, 40), std::string(40, ' ')) << all;  // no fourth point

  // The list's kind decides which count is read: relays share the digital counts; a kind past
  // the networked controllers has none.
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(index[0], list_mmi_bp, 2);
  field.o = 1;
  const struct {
    int kind, count;
  } kinds[] = {{0, 2}, {1, 2}, {2, 0}, {7, 0}};
  for (const auto& k : kinds) {
    Db_putval(k.kind, list_nodetype, 1);
    Text(6198);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), k.count) << k.kind;
  }

  // The second line leads to the settings of its own point.
  all = Open_and_read(7769);
  const int second = Db_getval(list_mmi_bp, 3);
  int i = 0;
  while (i < Mmi_screen_hdr.var_count && !(screen_v_flds[i].o == 2 && screen_v_flds[i].link)) ++i;
  ASSERT_LT(i, int(Mmi_screen_hdr.var_count));
  Set_cursor_field(i);
  Run_sublist_code(global_v_fld->sublist);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7581u);
  EXPECT_EQ(Db_getval(list_bpindex, 1), second);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 0);
}

// On an empty site each point alarm list opens empty under the title of its kind.
TEST_F(Mmi_files, PointAlarmListsOfAnEmptySite) {
  for (int32_t& d : cur_dim) d = 1;
  const struct {
    unsigned screen, kind_phrase;
  } lists[] = {{7767, 3040}, {7768, 3238}, {7769, 2663}, {7770, 3779}, {7771, 349}};
  for (const auto& l : lists) {
    const std::string all = Open_and_read(l.screen);
    EXPECT_NE(Row(1).find(Get_phrase(l.kind_phrase)), std::string::npos) << all;
    for (int r = 4; r < 16; ++r) EXPECT_EQ(Row(r), std::string(40, ' ')) << l.screen << all;
  }
}

}  // namespace
