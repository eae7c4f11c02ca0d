// System and log-on fields: the software version, the RAM disk, the processor and flash
// identification, the language chooser and the logged-on user's access word; logging on and off,
// the account codes, the languages offered, setting the clock and the yes/no popup.
#include <string>
#include <vector>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Database/AUDIT.h"
#include "Database/DB-IMAGE.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/KERN-SMON.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "port/WIN-INI.h"
#include "port/WIN-NET.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

extern int32_t view_code_entered;
extern int32_t auth_code_entered[2];
extern uint8_t read_write;
extern char mmi_filepath[MMI_TEXT_SIZE];

namespace {

class Mmi_system : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Db_clear(1, nullptr);
    Make_current_field(field);
  }
  std::string Get_text(unsigned code) {
    field.t = FT_ST;  // a text field: the register's text is shown as it is
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  int32_t Get_value(unsigned code) {
    Get_text(code);
    return Mmi_whole(Mmi_value_register);
  }
  static void Hw(int element, int32_t v) { Db_putval(v, syst_740_hardware_info, element); }
  Variable_field field;
};

TEST_F(Mmi_system, HardwareIdentification) {
  const struct {
    int total, free;
    int32_t used;
  } disks[] = {{0, 0, 0}, {1000, 250, 75}, {1000, 1000, 0}, {3, 1, 66}};
  for (const auto& d : disks) {
    Hw(8, d.total);
    Hw(9, d.free);
    EXPECT_EQ(Get_value(5933), d.used) << d.total << " " << d.free;
  }
  Hw(10, 1);
  Hw(11, 3);
  EXPECT_EQ(Get_text(5934), "MPC5125 V1.3");
  Hw(10, 0);
  EXPECT_EQ(Get_text(5934), "MPC823 V1.3");
  const struct {
    int maker;
    const char* text;
  } flashes[] = {{32, "ST Device ID....... 0x1f"}, {152, "Toshiba Device ID.. 0x1f"}, {173, "Hynix Device ID....... 0x1f"},
                 {236, "Samsung Device ID.. 0x1f"}, {7, "Unknown Device ID.. 0x1f"}};
  Hw(13, 31);
  for (const auto& f : flashes) {
    Hw(12, f.maker);
    EXPECT_EQ(Get_text(5935), f.text) << f.maker;
  }
  Hw(14, 1);
  Hw(15, 0x22);
  EXPECT_EQ(Get_text(5936), "Spansion Device ID. 0x22");
  Hw(14, 2);
  EXPECT_EQ(Get_text(5936), "Unknown Device ID.. 0x22");
}

TEST_F(Mmi_system, VersionShowsTheFactoryApplication) {
  Decode_version_number(&this_compile_ver, DB_VERSION, -1);  // as the start-up does
  std::string normal = Get_text(5931);
  EXPECT_EQ(normal, this_compile_ver.text);
  ASSERT_EQ(normal[3], '.');
  ASSERT_EQ(Db_putval(-1, syst_uconn_vals, 1, 1), AOK);
  std::string factory = Get_text(5931);
  EXPECT_EQ(factory[3], 'F');
  EXPECT_EQ(factory.substr(4), normal.substr(4));
}

TEST_F(Mmi_system, LanguageChooser) {
  Db_putval(1, syst_lang_enabl, 1);
  Db_putval(1, syst_lang_enabl, 6);  // languages 0 and 5 offered
  const struct {
    int o, p;
    int32_t value;
  } cases[] = {{2, 0, 5}, {3, 0, 15}, {0, 0, 0}};
  for (const auto& c : cases) {
    field.o = uint16_t(c.o);
    field.p = uint16_t(c.p);
    EXPECT_EQ(Get_value(5938), c.value) << c.o;
    EXPECT_EQ(Mmi_value_register.min, 0);
  }
  // With a parameter: its value at the language's element; no language reads 0.
  field.p = syst_lang_enabl;
  field.o = 2;
  EXPECT_EQ(Get_value(5938), 1);
  field.o = 3;
  EXPECT_EQ(Get_value(5938), 0);
  // An invalid display language falls back to 0, also in the image header.
  field.o = 0;
  field.p = 0;
  Mmi_display_language = 20;
  sram[HDR_LANGUAGE] = 20;
  EXPECT_EQ(Get_value(5938), 0);
  EXPECT_EQ(Mmi_display_language, 0);
  EXPECT_EQ(sram[HDR_LANGUAGE], 0);
  // The title or the phrase file's error.
  field.o = 2;
  EXPECT_EQ(Get_text(5939), std::string(" ") + std::string(Get_phrase(FPH_Language)).substr(0, 8));
  Db_putval(4, syst_lang_error, 6);  // the phrase file of language 5, the second offered
  EXPECT_EQ(Get_text(5939), "(" + std::string(Get_phrase(1373)).substr(0, 5) + "=4)");
  field.o = 1;  // language 0 keeps its title
  EXPECT_EQ(Get_text(5939), std::string(" ") + std::string(Get_phrase(FPH_Language)).substr(0, 8));
}

TEST_F(Mmi_system, LogOnFields) {
  field.p = syst_auth_acct_level;
  field.b = 0;
  field.o = 0;
  ASSERT_EQ(Db_putval(0x101, syst_auth_acct_level, 1), AOK);  // a stored user's access word
  EXPECT_EQ(Get_text(5943), "1-01");
  Db_putval(0, syst_auth_acct_level, 1);
  EXPECT_EQ(Get_text(5943), "");
  view_code_entered = 1234;
  field.t = FT_IN;
  EXPECT_EQ(Get_value(5942), 1234);
  EXPECT_EQ(field.t, FT_HIDDEN);
  pending_system_time = 1700000000;
  EXPECT_EQ(Get_value(5940), 1700000000);
  EXPECT_EQ(Mmi_value_register.min, MMI_NO_MIN);
  pending_system_time = 0;
}

TEST_F(Mmi_system, DisplayFormatsAlsoGoToTheSettingsFile) {
  char tmpl[] = "/tmp/mmi_formats_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  Profile_set_folder(dir.c_str());
  const struct {
    unsigned put;
    int pnum;
    const char* key;
    int32_t value;
  } cases[] = {{6745, syst_mmiunits_pres, "PresFormat", 2}, {6746, syst_mmiunits_temp, "TempFormat", 4},
               {6747, syst_mmiunits_date, "DateFormat", 3}, {6748, syst_mmiunits_time, "TimeFormat", 0}};
  for (const auto& c : cases) {
    field.p = uint16_t(c.pnum);
    field.t = FT_LI;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, c.value);
    Run_put_code(c.put);
    EXPECT_EQ(Db_getval(c.pnum), c.value) << c.key;
    EXPECT_EQ(Ini_get_int(c.key, -1), c.value) << c.key;
  }
  Profile_set_folder(nullptr);
  (void)std::system(("rm -rf " + dir).c_str());
}

TEST_F(Mmi_system, UnitsScreenRendersOnEmptyAndConfiguredSites) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, syst_lang_enabl, 1);
      Db_putval(1, syst_lang_enabl, 3);
      Db_putval(2, syst_mmiunits_pres);
    }
    Go_to_screen(7599);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, 7599u);
    std::string all;
    for (int r = 0; r < 22; ++r) {
      std::string row = Row(r);
      EXPECT_EQ(row.find('?'), std::string::npos) << "row " << r << ": " << row;
      all += row + "\n";
    }
    if (configured) {
      EXPECT_NE(all.find(Get_phrase(FPH_Language)), std::string::npos) << all;
      EXPECT_NE(Row(4).find("Bar"), std::string::npos) << all;  // pressure format 2
    }
  }
}

// A generic controller's configuration through a ".cfx" file of the device directory: written,
// changed, read back; malformed files and names outside the folder change nothing.
TEST_F(Mmi_system, ConfigurationFileExportAndImport) {
  char tmpl[] = "/tmp/mmi_cfx_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  const std::string kept = Fs_data_dir();
  ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
  const int node = 3;
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = 2;
  auto Run_operation = [](int write, const char* name) {
    read_write = uint8_t(write);
    Copy_text(mmi_filepath, name, MMI_TEXT_SIZE - 1);
    Run_put_code(6943);
    ASSERT_TRUE(msgbox_key_callback);
    msgbox_key_callback('1');
  };
  Db_putval(5, almg_gn_action, node, 150);
  Db_putval(2, almg_generic_vq2, node, 4);
  Run_operation(1, "pack");
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(2687)), 0u) << Message_line_text();
  long size = Fs_file_size("pack.cfx");
  ASSERT_EQ(size, 40 + 150 + 300 * 4 + 150 * 3 + 32 * 2);  // both tags (no device id), then the body

  // Changed values come back from the file.
  Db_putval(0, almg_gn_action, node, 150);
  Db_putval(0, almg_generic_vq2, node, 4);
  Run_operation(0, "pack.cfx");
  EXPECT_EQ(Db_getval(almg_gn_action, node, 150), 5);
  EXPECT_EQ(Db_getval(almg_generic_vq2, node, 4), 2);

  // Malformed files and names: refused with "Operation Cancelled", nothing stored.
  Db_putval(9, almg_gn_action, node, 150);
  auto Write = [&](const char* name, const std::string& bytes) {
    Fs_handle h = Fs_open_mode(name, FS_O_CREAT | FS_O_TRUNC | FS_O_WRONLY | FS_O_BINARY, 0666);
    ASSERT_GE(h, 0);
    Fs_write(h, bytes.data(), int(bytes.size()));
    Fs_close(h);
  };
  Write("nolayout.cfx", "<CFG_DEVICE_ID>x\n" + std::string(3000, '\1'));
  Write("layout2.cfx", "<CFG_DEVICE_ID>x\n<CFG_FILE_LAYOUT_TYPE>2\n" + std::string(3000, '\1'));
  Write("short.cfx", "<CFG_DEVICE_ID>x\n<CFG_FILE_LAYOUT_TYPE>1\n" + std::string(500, '\1'));
  for (const char* name : {"nolayout.cfx", "layout2.cfx", "short.cfx", "missing.cfx", "../pack.cfx", "/tmp/x.cfx", ""}) {
    Run_operation(0, name);
    EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Operation_Cancelled)), 0u) << name;
    EXPECT_EQ(Db_getval(almg_gn_action, node, 150), 9) << name;
  }
  Run_operation(1, "../outside");
  EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(MPH_Operation_Cancelled)), 0u);
  // Without a device slot nothing is written either.
  cur_dim[DK_DFILE] = 0;
  Run_operation(1, "noslot");
  EXPECT_EQ(Fs_file_size("noslot.cfx"), -1);
  Fs_set_data_dir(kept.c_str());
  (void)std::system(("rm -rf " + dir).c_str());
}

}  // namespace

// ---- Log-on, languages, clock and dialogs -------------------------------------------------------

class Mmi_logon : public Mmi_system {
 protected:
  void SetUp() override {
    Mmi_system::SetUp();
    Drain();
    auth_code_entered[0] = auth_code_entered[1] = 0;
    Db_putval(7, syst_auth_level, ALL);
  }
  void TearDown() override {
    Drain();
    Mmi_system::TearDown();
  }
  void Put(unsigned code, int32_t value, uint16_t o = 0, uint16_t p = 0) {
    field.o = o;
    field.p = p;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Mmi_edit_register = Mmi_value_register;
    Run_put_code(code);
  }
  // Messages queued since the last call with function code fc (the others are dropped).
  static std::vector<Task_msg> Drain(int fc = -1) {
    std::vector<Task_msg> out;
    for (int i = 0; i < task_queue_len; ++i) {
      if (task_queue[i].msg->function_code == fc) out.push_back(*task_queue[i].msg);
      Release_buffer(task_queue[i].msg, MMIT);
    }
    task_queue_len = 0;
    return out;
  }
  static std::string Message() { return Message_line_text(); }
};

TEST_F(Mmi_logon, LogOnAndOff) {
  Db_putval(2222, syst_auth_codes, 3);    // level 2
  Db_putval(11, syst_acct_codes, 3, 4);   // level 2, account 4
  Db_putval(55, syst_acct_codes, 6, 1);   // level 5 only
  const std::string refused = Get_phrase(MPH_Access_Denied_Improper_authori);
  // The authorization code (first field) alone logs nobody on.
  Put(6542, 2222, 1);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 0);
  // Level 2's code with an account listed only under level 5 is refused.
  auth_code_entered[0] = 0;
  Put(6542, 2222, 1);
  Put(6542, 55, 2);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(Message().find(refused), 0u) << Message();
  // Another connection logged on: refused with its own phrase.
  Db_putval(1, syst_uconn_info, 2);
  Db_putval(0, syst_auth_level, 2);
  ASSERT_EQ(First_logged_in_connection(), 2);
  Put(6542, 2222, 1);
  Put(6542, 11, 2);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 0);
  EXPECT_EQ(Message().find(Get_phrase(MPH_Access_Denied_Other_user_autho)), 0u) << Message();
  Db_putval(7, syst_auth_level, 2);
  // The database takes the word only after a granted password check: without one, refused.
  Put(6542, 2222, 1);
  Put(6542, 11, 2);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(Message().find(refused), 0u) << Message();
  // Accepted: the access word (level + 1) x 256 + account position, the level follows.
  Db_putval(3, syst_auth_cs_user);
  Db_putval(2, syst_auth_cs_level, 4);
  Put(6542, 2222, 1);
  Put(6542, 11, 2);
  EXPECT_EQ(Db_getval(syst_auth_acct_level, 1), 3 * 256 + 4);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 2);
  EXPECT_EQ(Message().find(Get_phrase(MPH_Access_accepted)), 0u) << Message();
  // Log-off; with view-only access the view code is asked for again.
  Db_putval(1, syst_auth_view_enable);
  Db_putval(1, syst_auth_view_validated);
  view_code_entered = 4321;
  Put(6541, 0);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);
  EXPECT_EQ(Db_getval(syst_auth_view_validated), 0);
  EXPECT_EQ(view_code_entered, 0);
}

TEST_F(Mmi_logon, NetworkedUnitAsksTheController) {
  Db_putval(2222, syst_auth_codes, 3);
  Db_putval(11, syst_acct_codes, 3, 4);
  unit_type = 82;
  Put(6542, 2222, 1);
  Put(6542, 11, 2);
  unit_type = 74;
  std::vector<Task_msg> sent = Drain(828);
  ASSERT_EQ(sent.size(), 1u);
  const Task_msg& m = sent[0];
  EXPECT_EQ(m.destination, this_74_addr * 256 + DBIF);
  EXPECT_EQ(m.source, this_unit_addr * 256 + MMIT);
  ASSERT_EQ(m.length, 14);
  uint16_t w[7];
  std::memcpy(w, m.data, sizeof w);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[1], 4849);
  EXPECT_EQ(w[3], 1);
  EXPECT_EQ(w[6], 3 * 256 + 4);
  EXPECT_EQ(Db_getval(syst_auth_level, 1), 7);  // the controller logs the user on, not this unit
}

TEST_F(Mmi_logon, AccountCodesAndSupervisorItems) {
  flds_per_page = 5;
  const struct {
    int page;
    uint16_t o;
    int32_t value;
    int level, position;
    int32_t expect;
  } cases[] = {
      {1, 11, 0, 1, 1, 9},   // the first account cannot be removed
      {2, 11, 0, 1, 6, 0},   // the same column on page 2 is account 6
      {1, 12, 0, 1, 2, 0},
      {1, 34, 42, 3, 4, 42},
      {3, 72, 17, 7, 12, 17},
  };
  for (const auto& c : cases) {
    Db_putval(9, syst_acct_codes, c.level, c.position);
    page_num = c.page;
    Put(6573, c.value, c.o);
    EXPECT_EQ(Db_getval(syst_acct_codes, c.level, c.position), c.expect) << c.o << " page " << c.page;
  }
  page_num = 1;
  flds_per_page = 0;
  for (int level : {0, 3, 7}) {
    Db_putval(level, syst_auth_level, 1);
    field.link = 7585;
    Put(6632, 0);
    EXPECT_EQ(field.link, level == 0 ? 7585 : 0) << level;
    std::vector<Task_msg> keys = Drain();
    (void)keys;
  }
}

TEST_F(Mmi_logon, Languages) {
  char tmpl[] = "/tmp/mmi_lang_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  Profile_set_folder(dir.c_str());
  Db_putval(1, syst_lang_enabl, 1);
  Db_putval(1, syst_lang_enabl, 2);  // languages 0 and 1 offered
  // Display language: an invalid index changes nothing, a valid one switches and is kept.
  Put(6539, 20);
  EXPECT_EQ(Mmi_display_language, 0);
  Put(6539, 1);
  EXPECT_EQ(Mmi_display_language, 1);
  EXPECT_EQ(sram[HDR_LANGUAGE], 1);
  EXPECT_EQ(Ini_get_int("Language", -1), 1);
  EXPECT_NE(Message().find(Get_list_phrase(LIS_LANGUAGE, 1)), std::string::npos) << Message();
  Put(6539, 0);
  ASSERT_EQ(Mmi_display_language, 0);
  const std::string s1 = Get_list_phrase(LIS_LANGUAGE_SHORT, 1), s3 = Get_list_phrase(LIS_LANGUAGE_SHORT, 3);
  // Slot 2 (language 1) replaced by language 3: both short names joined.
  Put(6539, 3, 2);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 2), 0);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 1);
  EXPECT_EQ(Message().find(s1 + " " + Get_phrase(FPH_replaced_by) + " " + s3), 0u) << Message();
  // By a language already offered: nothing.
  Put(6539, 0, 2);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 1);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 1), 1);
  // By none: the old language is only disabled.
  Put(6539, 15, 2);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 4), 0);
  EXPECT_EQ(Message().find(std::string(Get_phrase(FPH_Disabled)) + ": " + Get_list_phrase(LIS_LANGUAGE, 3)), 0u) << Message();
  // An empty slot takes a language.
  Put(6539, 5, 2);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 6), 1);
  EXPECT_EQ(Message().find(std::string(Get_phrase(FPH_Enabled)) + ": " + Get_list_phrase(LIS_LANGUAGE, 5)), 0u) << Message();
  // The first language cannot be disabled: refused, nothing changes.
  Put(6539, 15, 1);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 1), 1);
  EXPECT_EQ(Message().find(std::string(Get_phrase(FPH_Denied)) + ": " + Get_list_phrase(LIS_LANGUAGE, 0)), 0u) << Message();
  // A per-language setting: the element of the slot's language.
  Put(6539, 1, 2, syst_lang_enabl);
  EXPECT_EQ(Db_getval(syst_lang_enabl, 6), 1);
  Put(6539, 1, 3, syst_lang_enabl);  // slot 3 is empty: nothing
  Profile_set_folder(nullptr);
  (void)std::system(("rm -rf " + dir).c_str());
}

TEST_F(Mmi_logon, ClockAndTheRepeatedHour) {
  // Daylight saving time ends on the first Sunday of November at 02:00.
  Db_putval(1, syst_dst_enable);
  Db_putval(11, syst_dst_fb_month);
  Db_putval(1, syst_dst_fb_week);
  Db_putval(7, syst_dst_fb_day);
  Db_putval(200, syst_dst_fb_time);
  Clock_rec c{0, 30, 1, 3, 11, 24, 0, 20};  // 3 November 2024 01:30, a Sunday
  const uint32_t repeated = Clock_to_secs(&c);
  ASSERT_NE(repeated, 0u);
  const struct {
    uint32_t secs;
    bool asks;
    int key;
    int hour_sent;  // -1: nothing sent
  } cases[] = {
      {repeated, true, '2', 101},
      {repeated, true, '1', 1},
      {repeated, true, '3', -1},
      {repeated + 3 * 3600 + 17, false, 0, 4},  // 04:30: no question, sent at once with seconds 0
  };
  for (const auto& k : cases) {
    erase_messagebox = 0;
    msgbox_key_callback = nullptr;
    Put(6536, int32_t(k.secs));
    EXPECT_EQ(msgbox_key_callback != nullptr, k.asks);
    if (k.asks) {
      ASSERT_TRUE(msgbox_key_callback);
      EXPECT_EQ(pending_system_time, k.secs);
      msgbox_key_callback('9');  // ignored: the question stays
      EXPECT_EQ(erase_messagebox, 0);
      EXPECT_TRUE(Drain(790).empty());
      msgbox_key_callback(k.key);
      EXPECT_EQ(erase_messagebox, 1);
    }
    EXPECT_EQ(pending_system_time, 0u);
    std::vector<Task_msg> sent = Drain(790);
    if (k.hour_sent < 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(audit_mode, 0);
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << k.key;
    EXPECT_EQ(sent[0].destination, this_74_addr * 256 + RTIM);
    EXPECT_EQ(sent[0].data[0], 0);  // seconds
    EXPECT_EQ(sent[0].data[2], k.hour_sent);
    EXPECT_EQ(audit_mode, 3);
  }
  msgbox_key_callback = nullptr;
}

TEST_F(Mmi_logon, DialogsAndRunAlwaysFields) {
  // Calculated point chooser: 1..96 open the detail screen, 97 does nothing.
  cur_dim[DK_CALPT] = 1;
  field.link = 0;
  Put(6550, 97);
  EXPECT_EQ(cur_dim[DK_CALPT], 1);
  EXPECT_EQ(field.link, 0);
  Db_putval(3, cal_formula_units, 12);
  Put(6550, 12);
  EXPECT_EQ(cur_dim[DK_CALPT], 12);
  EXPECT_EQ(field.link, 7773);
  const int queued = task_queue_len;  // formula units set: no keys
  Put(6550, 13);
  EXPECT_EQ(task_queue_len, queued + 3);  // no formula units: three keys move on to the first setting
  Drain();
  // History freeze switch.
  Db_putval(1, hist_disp_sampling_realtime);
  Db_putval(5000, hist_disp_start_time);
  Put(6548, 1);
  EXPECT_EQ(Db_getval(hist_disp_sampling_realtime), 0);
  EXPECT_EQ(Db_getval(hist_disp_start_time), 0);
  Put(6548, 0);
  EXPECT_EQ(Db_getval(hist_disp_sampling_realtime), 0);
  Put(6548, 1);
  EXPECT_EQ(Db_getval(hist_disp_sampling_realtime), 1);
  // Pending screen and the whole-parameter language fill.
  pending_screen_moi = 7592;
  Put(6538, 0);
  EXPECT_EQ(field.link, 7592);
  Mmi_display_language = 2;
  Put(6540, 0, 0, comm_alarm_language);
  for (int ch = 1; ch <= 8; ++ch) EXPECT_EQ(Db_getval(comm_alarm_language, ch), 2) << ch;
  Mmi_display_language = 0;
  // Are-you-sure: the question in the view lines and the yes/no popup open.
  Mmi_value_register = Mmi_value_reg{};
  std::strcpy(Mmi_value_register.text, "Reset");
  Run_put_code(6544);
  EXPECT_STREQ(list_view_lines[0], "Reset");
  EXPECT_EQ(std::string(list_view_lines[1]), std::string(Get_phrase(FPH_Are_you_sure)) + "?");
  EXPECT_EQ(Screen_code_of(dialog_screen), 7834u);
  Run_put_code(6545);
  EXPECT_EQ(dialog_screen, nullptr);
}

// ---- Unit labels, versions, override timers and the communication logs ---------------------------

TEST_F(Mmi_system, UnitSymbolsAndSensorUnits) {
  const std::string degf = Get_list_phrase(LIS_UNITS, 3), degc = Get_list_phrase(LIS_UNITS, 4);
  std::string kelvin = degc;
  kelvin.back() = 'K';
  Db_putval(3, syst_mmiunits_temp);
  EXPECT_EQ(Get_text(6153), degf);
  EXPECT_EQ(Get_text(6152), degf);
  Db_putval(4, syst_mmiunits_temp);
  EXPECT_EQ(Get_text(6153), kelvin);  // a difference in Celsius reads in kelvin
  EXPECT_EQ(Get_text(6152), degc);
  Db_putval(2, syst_mmiunits_pres);
  EXPECT_EQ(Get_text(6154), "Bar");
  const struct {
    int type;
    std::string text;
  } inputs[] = {{9, "ppm"}, {0, ""}, {7, "%"}, {3, degc}, {11, degc}, {12, ""}};
  cur_dim[DK_AH] = 2;
  field.o = 3;
  for (const auto& in : inputs) {
    Db_putval(in.type, rtc_si3_type_cfg, 2);
    EXPECT_EQ(Get_text(6282), in.text) << in.type;
  }
  field.o = 9;
  EXPECT_EQ(Get_text(6282), "");
}

TEST_F(Mmi_system, VersionsDatesAndOverrideTimers) {
  field.p = syst_store_name;
  const struct {
    const char* id;
    const char* version;
  } ids[] = {{"CTRL 2.31", "v2.31"}, {"CTRL 1.2.31", "v2.31"}, {"CTRL 123456", "v?.??"}, {"2.31", "v?.??"}, {"", "v?.??"}};
  for (const auto& v : ids) {
    Db_puts(v.id, syst_store_name);
    EXPECT_EQ(Get_text(6157), v.version) << v.id;
  }
  field.p = comm_modem_mode;
  Db_putval(205, comm_modem_mode);
  EXPECT_EQ(Get_text(6158), "v2.05");
  // Dates: seconds since 1970 in the display formats.
  field.p = hist_disp_start_time;
  Clock_rec c{0, 5, 13, 2, 3, 24, 0, 20};
  Db_putval(int32_t(Clock_to_secs(&c)), hist_disp_start_time);
  char expect[FORMAT_DATE_TIME_MAX];
  Format_date_time(expect, &c, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  EXPECT_EQ(Get_text(6155), expect);
  // Override 2: the time left while its timed input is on; otherwise "N/A".
  field.o = 2;
  const std::string na = Get_phrase(2366);
  EXPECT_EQ(Get_text(6159), na);
  ASSERT_EQ(Db_putval(BP_ALLOCATE, movr_oi_index, 2), AOK);
  const int point = Db_getval(movr_oi_index, 2);
  ASSERT_GT(point, 0);
  Db_putval(1, movr_timed_override_enable, 2);
  Db_putval(3725, movr_timer_remaining, 2);
  Db_putval(1, digi_current_value, BPINDEX, point);
  EXPECT_EQ(Get_text(6159), "01:02:05");
  Db_putval(0, digi_current_value, BPINDEX, point);
  EXPECT_EQ(Get_text(6159), na);
  Db_putval(1, digi_current_value, BPINDEX, point);
  Db_putval(0, movr_timed_override_enable, 2);
  EXPECT_EQ(Get_text(6159), na);
}

// A line shows the event of its slot in the channel's ring of entries (every slot holds the same
// event here); a code beyond the channel's list reads "Error", and no line shows while the log is
// empty.
TEST_F(Mmi_system, CommunicationLogs) {
  auto Line = [&](unsigned code, int o) {
    field.o = uint16_t(o);
    return Get_text(code);
  };
  auto Ends = [](const std::string& s, const std::string& tail) { return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0; };
  const struct {
    unsigned code, list;
    int stat, item;
  } events[] = {{6042, 4573, 25, 0}, {6042, 4573, 13, 13}, {6042, 4573, 19, 19}, {6043, 4574, 7, 0}, {6043, 4574, 3, 3}};
  for (const auto& e : events) {
    Db_putval(e.stat, comi_stat, ALL, ALL);
    const std::string line = Line(e.code, 1);
    EXPECT_TRUE(Ends(line, std::string("  ") + Get_list_phrase(e.list, e.item))) << e.code << " " << e.stat << ": " << line;
  }
  Db_putval(0, comi_count, ALL);
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5317), 0);
  EXPECT_EQ(Eval_cond_code(5318), 0);
  const struct {
    int mode;
    unsigned phrase;
  } modes[] = {{0, 1806}, {11, 1806}, {14, 1806}, {1, 2404}, {2, 3894}, {12, 3894}};
  for (const auto& m : modes) {
    Db_putval(m.mode, comm_modem_mode);
    EXPECT_EQ(Get_text(6041), Get_phrase(m.phrase)) << m.mode;
  }
}

TEST_F(Mmi_system, LogScreensRenderOnEmptyAndConfiguredSites) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(3, comi_stat, ALL, ALL);
      Db_putval(1, comi_count, ALL);
    }
    std::string modem = Open_and_read(7655);
    std::string serial = Open_and_read(7656);
    std::string auth = Open_and_read(7584);
    EXPECT_NE(auth.find(Get_phrase(1449)), std::string::npos) << auth;  // "Log Off"
    if (configured) Show_notice(211, "Panel notice for the trail", "");
    std::string trail = Open_and_read(7585);
    EXPECT_NE(trail.find(Get_phrase(FPH_Audit_Trail)), std::string::npos) << trail;
    if (configured && Audit_newest() != 0) {
      EXPECT_NE(trail.find("Panel notice for the trail"), std::string::npos) << trail;
    }
    if (configured) {
      EXPECT_NE(modem.find(Get_list_phrase(4573, 3)), std::string::npos) << modem;
      EXPECT_NE(serial.find(Get_list_phrase(4574, 3)), std::string::npos) << serial;
    } else {
      EXPECT_EQ(modem.find(Get_list_phrase(4573, 0)), std::string::npos) << modem;
    }
  }
}

// ---- Conditions of the site-wide and list screens ----------------------------------------------------

TEST_F(Mmi_system, HolidayAndNetworkAlarmRows) {
  auto Cond = [&](unsigned code, int o) {
    field.o = uint16_t(o);
    return int(Eval_cond_code(code));
  };
  // Four holidays in slots 1..4: page index 1 shows slots 3 and 4, page index 4 none.
  for (int h = 1; h <= 4; ++h) Db_putval(1, syst_hol_config, h);
  page_num = 2;
  EXPECT_EQ(Cond(4709, 1), 1);
  EXPECT_EQ(Cond(4709, 2), 1);
  page_num = 3;
  EXPECT_EQ(Cond(4709, 1), 0);
  page_num = 5;
  Db_putval(1, syst_hol_config, 8);
  EXPECT_EQ(Cond(4709, 0), 0);
  page_num = 1;
  // Network alarm log: newest first; status bits of byte 3 choose the views.
  const int bits[] = {0, 2, 2 | 4 | 8, 2 | 4, 2 | 1 | 4};  // storage order, slot 0 oldest
  for (int s = 0; s < 5; ++s) Db_putval(bits[s], alog_network_data, s + 1, 4);
  Db_putval(5, alog_network_index);
  Db_putval(5, alog_network_count);
  flds_per_page = 0;
  const struct {
    unsigned code;
    int o;
    int expect;
  } rows[] = {
      {4793, 5, 1}, {4793, 6, 0},
      {4796, 1, 1}, {4796, 2, 0},                 // one active (slot 0)
      {4794, 1, 1}, {4794, 2, 1}, {4794, 3, 0},   // acknowledged: slots 4 (bit 1) and 1 (no bit 4)
      {4795, 1, 1}, {4795, 2, 0},                 // cleared: slot 2
  };
  for (const auto& r : rows) EXPECT_EQ(Cond(r.code, r.o), r.expect) << r.code << " row " << r.o;
  // Paging prompts: an empty log hides the prompt and leaves no pages.
  Db_putval(0, alog_network_count);
  flds_per_page = 4;
  total_pages = 9;
  Mmi_screen_hdr.next_page = 7530;
  EXPECT_EQ(Cond(4797, 0), 0);
  EXPECT_EQ(total_pages, 0);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  EXPECT_EQ(Cond(4796, 1), 0);
  flds_per_page = 0;
}

TEST_F(Mmi_system, RelayUserHistoryAndOwnParameterConditions) {
  auto Cond = [&](unsigned code, int o = 0) {
    field.o = uint16_t(o);
    return int(Eval_cond_code(code));
  };
  // Supervisor_plus: the levels of the panel's own connection only.
  const int levels[] = {0, 1, 2, 3, 4, 6, 7};
  Db_putval(0, syst_auth_level, 2);
  for (int l : levels) {
    Db_putval(l, syst_auth_level, 1);
    EXPECT_EQ(Cond(5036), l <= 3) << l;
  }
  // Alarm actions with repeat; relays of this controller.
  EXPECT_EQ(Cond(5782), 0);
  Db_putval(4, acfg_action_stop, 21);
  EXPECT_EQ(Cond(5782), 1);
  EXPECT_EQ(Cond(5795), 0);
  Db_putval(1, glob_oab_enable_oi_needed, 7);
  EXPECT_EQ(Cond(5796), 1);
  EXPECT_EQ(Cond(5781, 7), 0);
  EXPECT_EQ(Cond(5781, 6), 1);
  // History display points of the shown view: analog and digital counted apart.
  Db_putval(3, hist_num_of_ldps);
  Db_putval(1, hist_ldp_node_type, 1);
  Db_putval(5, hist_ldp_node_type, 2);
  Db_putval(5, hist_ldp_node_type, 3);
  Db_putval(1, hist_disp_dp, 1, 1);
  Db_putval(2, hist_disp_dp, 2, 1);
  Db_putval(3, hist_disp_dp, 4, 1);
  Db_putval(0, hist_disp_auto_view);
  EXPECT_EQ(Cond(5080, 1), 1);
  EXPECT_EQ(Cond(5080, 2), 0);
  EXPECT_EQ(Cond(5079, 2), 1);
  EXPECT_EQ(Cond(5079, 3), 0);
  Db_putval(0, syst_auth_level, 1);
  EXPECT_EQ(Cond(5034), 1);
  // Single_digit: the field's own parameter at (b, o).
  field.p = syst_acct_codes;
  field.b = 2;
  for (int v : {9, 10, 1}) {
    Db_putval(v, syst_acct_codes, 2, 3);
    EXPECT_EQ(Cond(5071, 3), v < 10) << v;
  }
  EXPECT_EQ(Cond(5014), 0);
}

TEST_F(Mmi_logon, TimeoutsViewCodeAndAuthorizationCodes) {
  // Communication timeouts: at least a minute; field 8 also sets element 15.
  const struct {
    uint16_t o;
    int32_t value, stored;
  } timeouts[] = {{3, 30, 60}, {3, 120, 120}, {8, 45, 60}};
  for (const auto& t : timeouts) {
    Db_putval(0, syst_comm_timeout_std, 15);
    Put(6801, t.value, t.o, syst_comm_timeout_std);
    EXPECT_EQ(Db_getval(syst_comm_timeout_std, t.o), t.stored) << t.o << " " << t.value;
    EXPECT_EQ(Db_getval(syst_comm_timeout_std, 15), t.o == 8 ? t.stored : 0) << t.o;
  }
  // The view-access code: a wrong code is forgotten, the stored password lets the user view.
  Db_putval(2468, syst_auth_view_password);
  Db_putval(0, syst_auth_view_validated);
  for (int32_t code : {1357, 0}) {
    Put(6855, code);
    EXPECT_EQ(view_code_entered, 0) << code;
    EXPECT_EQ(Db_getval(syst_auth_view_validated), 0) << code;
    EXPECT_EQ(Message().find(Get_phrase(MPH_Access_Denied_Improper_authori)), 0u) << Message();
  }
  Put(6855, 2468);
  EXPECT_EQ(Db_getval(syst_auth_view_validated), 1);
  EXPECT_EQ(view_code_entered, 2468);
  view_code_entered = 0;
  // Authorization code of level o; the e-mail recipients only for a supervisor.
  Put(6808, 4242, 4);
  EXPECT_EQ(Db_getval(syst_auth_codes, 4), 4242);
  Db_putval(2, syst_auth_level, 1);
  field.link = 1;
  Put(6854, 0);
  EXPECT_EQ(field.link, 0);
  Db_putval(0, syst_auth_level, 1);
  Put(6854, 0);
  EXPECT_EQ(field.link, 7670);
  Drain();
}

TEST_F(Mmi_logon, AcknowledgeANetworkAlarm) {
  // Five unacknowledged entries of this controller (bytes 1, 2, 4..6 tell them apart), slot 4
  // newest; the second newest unacknowledged is slot 3.
  for (int s = 0; s < 5; ++s) {
    Db_putval(this_74_addr, alog_network_data, s + 1, 1);
    for (int i = 1; i <= 6; ++i)
      if (i != 3) Db_putval(i * 10 + s, alog_network_data, s + 1, i + 1);
    Db_putval(1, alog_network_data, s + 1, 4);
  }
  Db_putval(5, alog_network_index);
  Db_putval(5, alog_network_count);
  Db_putval(3, syst_auth_cs_user);  // a granted password check of level 2
  Db_putval(2, syst_auth_cs_level, 4);
  ASSERT_EQ(Db_putval(0x0304, syst_auth_acct_level, 1), AOK);
  current_screen.screen = Get_screen_record(7531);
  flds_per_page = 4;
  Put(6762, 0, 2);
  std::vector<Task_msg> sent = Drain(802);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].destination, this_74_addr * 256 + ALRM);
  ASSERT_EQ(sent[0].length, 7);
  const uint8_t expect[7] = {13, 23, 43, 53, 63, 3, 4};
  EXPECT_EQ(std::memcmp(sent[0].data, expect, 7), 0);
  EXPECT_EQ(Db_getval(alog_network_data, 4, 4), 3);
  // Marked: the unacknowledged view no longer lists it; the list moves up.
  current_screen.screen = Get_screen_record(7531);
  field.o = 2;
  EXPECT_EQ(Eval_cond_code(4796), 1);
  Put(6762, 0, 4);  // only four left: line 4 is the oldest, line 5 none
  EXPECT_EQ(Drain(802).size(), 1u);
  current_screen.screen = Get_screen_record(7531);
  Put(6762, 0, 4);
  EXPECT_TRUE(Drain(802).empty());
  // The acknowledged view's entries are not sent again.
  current_screen.screen = Get_screen_record(7532);
  Put(6762, 0, 1);
  EXPECT_TRUE(Drain(802).empty());
  flds_per_page = 0;
  current_screen.screen = nullptr;
}

TEST_F(Mmi_logon, AuditTrailPagingEnds) {
  Db_putval(77, audt_view_bnum);
  Db_putval(0, audt_view_top);
  Put(6756, 0, 101);
  EXPECT_EQ(Db_getval(audt_view_bnum), 0);
  EXPECT_EQ(Db_getval(audt_view_top), 1);
  Put(6756, 0, 108);
  EXPECT_EQ(Db_getval(audt_view_top), 0);
  // A record number that is not in the trail changes nothing.
  Db_putval(77, audt_view_bnum);
  Put(6756, 4321, 104);
  EXPECT_EQ(Db_getval(audt_view_bnum), 77);
  // The run-always field pages the same way.
  Put(6549, 0, 101);
  EXPECT_EQ(Db_getval(audt_view_bnum), 0);
  EXPECT_EQ(Db_getval(audt_view_top), 1);
}

TEST_F(Mmi_system, SmallValuesPageNumbersAndChannels) {
  // Minute counters: 135 minutes read 2:15, hour and minute apart.
  field.p = syst_comm_timeout_cal;
  Db_putval(135, syst_comm_timeout_cal);
  EXPECT_EQ(Get_text(6110), " 2:15");
  EXPECT_EQ(Get_text(6075), "15");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 15);
  // Output channels: an e-mail channel shows its first set recipient up to the at sign.
  Db_puts("", acfg_email_send_to, 2, 1);
  Db_puts("night.shift@store.example", acfg_email_send_to, 2, 2);
  field.o = 5;
  EXPECT_EQ(Get_text(6072), "night.shift");
  Db_puts("", acfg_email_send_to, 2, 2);
  Db_putval(0, comm_ethernet_type, 5);
  EXPECT_EQ(Get_text(6072), "");
  Db_puts("5551234", comm_phone_number, 2);
  Db_puts("", comm_phone_name, 2);
  field.o = 2;
  EXPECT_EQ(Get_text(6072), "5551234");
  Db_puts("Service", comm_phone_name, 2);
  EXPECT_EQ(Get_text(6073), "Service");
  // Page numbers into the field's phrase: only a single integer conversion is taken as a format.
  page_num = 3;
  field.o = 1;
  EXPECT_EQ(Get_text(6068), "3");
  EXPECT_EQ(Get_text(6069), "2");
  field.phrase = FPH_Audit_Trail;  // no conversion: shown as it stands
  EXPECT_EQ(Get_text(6070), Get_phrase(FPH_Audit_Trail));
  EXPECT_EQ(Get_text(6071), Get_phrase(FPH_Audit_Trail));
  page_num = 1;
  // Account table: row o / 10, column o mod 10 on the page; host-link controllers.
  Db_putval(42, syst_acct_codes, 3, 2);
  field.o = 32;
  EXPECT_EQ(Get_value(6044), 42);
  Db_putval(2, syst_num_of_vqc74s);
  Db_putval(0x85, syst_address_of_vqc74, 2);
  field.o = 2;
  EXPECT_EQ(Get_value(6092), 5);
  EXPECT_EQ(Get_value(6093), 1);
  EXPECT_EQ(Get_value(6091), 2);
  const struct {
    int mode;
    unsigned phrase;
  } modes[] = {{1, 998}, {13, 1609}, {14, 1609}, {12, 1129}};
  for (const auto& m : modes) {
    Db_putval(m.mode, comm_modem_mode);
    EXPECT_EQ(Get_text(6067), Get_phrase(m.phrase)) << m.mode;
  }
  Db_putval(7, comm_modem_mode);
  EXPECT_EQ(Get_text(6067), " ");
}

TEST_F(Mmi_system, AccountTableOnlyForASupervisor) {
  Db_putval(37, syst_acct_codes, 2, 3);
  Db_putval(3, syst_auth_level, 1);
  std::string all = Open_and_read(7584);
  EXPECT_EQ(all.find("37"), std::string::npos) << all;
  Db_putval(0, syst_auth_level, 1);
  all = Open_and_read(7584);
  EXPECT_NE(Row(15).find("37"), std::string::npos) << all;
}

// Menu-line hints on the message line.
TEST_F(Mmi_system, MenuLineHints) {
  auto line = [] { return std::string(Message_line_text()); };
  // A compressor with one unloader of 50 percent. A suction group has two compressors; a new
  // unloader count shares the capacity out equally among the steps, so the steps' percentages are
  // written after the count.
  cur_dim[DK_SG] = 2;
  field.o = 2;
  float btus = 12000.0f;
  Db_putf(&btus, rfcp_btus, 2, 2);
  Db_putval(1, rfcp_num_of_unld, 2, 2);
  Db_putval(50, rfcp_unld_pct, 2, 2, 1);
  ASSERT_EQ(Db_getval(rfcp_num_of_unld, 2, 2), 1);
  Run_sublist_code(7949);
  EXPECT_EQ(line().substr(0, 30), "Comp:2 (12000.0) Unloader 50% ");
  Db_putval(2, rfcp_num_of_unld, 2, 2);
  Db_putval(50, rfcp_unld_pct, 2, 2, 1);
  Db_putval(25, rfcp_unld_pct, 2, 2, 2);
  Run_sublist_code(7949);
  EXPECT_EQ(line().substr(0, 34), "Comp:2 (12000.0) Unloaders 50% 25%");

  const struct {
    unsigned code, phrase;
  } hints[] = {{7981, 1192}, {7982, 3715}, {7983, 888}, {7985, 1782}, {7987, 777},
               {7988, 2032}, {7989, 1414}, {7990, 2992}, {7995, 4058}};
  for (const auto& h : hints) {
    Show_message("");
    field.p = 4321;
    Run_sublist_code(h.code);
    EXPECT_EQ(line().substr(0, std::strlen(Get_phrase(h.phrase))), Get_phrase(h.phrase)) << h.code;
  }
  EXPECT_EQ(mmi_cells[0], 4321);  // the copy hint keeps the field's parameter

  // Without a networked controller the alarm hint leaves the line as it was; a field other than the
  // device-list rows clears it.
  Show_message("kept");
  cur_dim[DK_OCTL] = 0;
  Run_sublist_code(7961);
  EXPECT_EQ(line().substr(0, 4), "kept");
  field.p = 1;
  Run_sublist_code(7980);
  EXPECT_EQ(line().find_first_not_of(' '), std::string::npos);
  Db_puts("Pack controller 12", octl_generic_devlist_info, 2);
  field.p = 5700;
  field.o = 2;
  Run_sublist_code(7980);
  EXPECT_EQ(line().substr(0, 18), "Pack controller 12");
}

// Small values of the context's objects.
TEST_F(Mmi_system, ContextValues) {
  for (int32_t& d : cur_dim) d = 1;
  const struct {
    int kind;
    std::string text;
  } floats[] = {{1, Get_phrase(532)}, {2, Get_phrase(317)}, {3, Get_phrase(532)}, {4, ""}};
  for (const auto& f : floats) {
    Db_putval(f.kind, rfsg_float_on_type, 1);
    EXPECT_EQ(Get_text(6083), f.text) << f.kind;
  }
  const float dew = 50.0f;
  Db_putf(&dew, hvdh_calculated_dewpoint, 1);
  Db_putval(4, syst_mmiunits_temp);
  Get_text(6079);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 10.0, 0.01);
  Db_putval(3, syst_mmiunits_temp);
  field.p = hist_disp_scroll_rate;  // any counter of minutes
  Db_putval(150, hist_disp_scroll_rate);
  EXPECT_EQ(Get_value(6074), 2);
}

// The rescan-all request leaves the rescan status popup pending, clears the pending-dialog setting
// and asks the supervisor task of this unit for a complete rescan.
TEST_F(Mmi_logon, RescanAllRequestGoesToTheSupervisor) {
  pending_dialog_snum = 0;
  Db_putval(5, syst_pending_dialog_snum);
  Send_rescan_all_request();
  EXPECT_EQ(pending_dialog_snum, 990207u);
  EXPECT_EQ(Db_getval(syst_pending_dialog_snum), 0);
  std::vector<Task_msg> sent = Drain(861);
  ASSERT_EQ(sent.size(), 1u);
  const Task_msg& m = sent[0];
  EXPECT_EQ(m.function_code, 861);
  EXPECT_EQ(m.destination, uint16_t(this_74_addr * 256 + SMON));
  EXPECT_EQ(m.source, uint16_t(this_unit_addr * 256 + MMIT));
  EXPECT_EQ(m.code, 78);
  EXPECT_EQ(m.answer_code, 2);
  EXPECT_EQ(m.flags & 3, 3);
  ASSERT_EQ(m.length, 1);
  EXPECT_EQ(m.data[0], 1);
}

namespace {

// A panel circuit names the zone and relay it switches: the relay's letter only when the zone has
// several, the zone's number too for a list name, all in 15 characters.
TEST_F(Mmi_system, PanelCircuitZoneNames) {
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(2, lite_num_of_panels);  // a zone of panel circuits needs panels
  Db_putval(4, lite_num_of_zones);
  Db_putval(0, lite_zone_type, 4);
  Db_putval(8, lite_zone_name_type, 4);
  Db_putval(2, lite_num_of_relays, 4);
  ASSERT_EQ(Db_getval(lite_num_of_relays, 4), 2);
  ASSERT_EQ(Db_getval(lite_zone_type, 4), 0);
  const std::string produce = Get_list_phrase(4344, 8);
  cur_dim[DK_LZ] = 4;
  EXPECT_EQ(Get_text(6162), produce);
  cur_dim[DK_LP] = 1;
  cur_dim[DK_CH] = 2;
  field.o = 3;  // circuit 3
  const struct {
    int panel, v;
    std::string text;
  } cases[] = {
      {7, 4 * 8 + 2, produce + " 4b"}, {7, 4 * 8 + 3, Get_phrase(2489)}, {7, 0 * 8 + 1, Get_phrase(2489)},
      {14, 4 * 8 + 1, produce + " 4a"},
  };
  for (const auto& c : cases) {
    Db_putval(c.panel, list_arg2, 1);
    Db_putval(c.v, c.panel == 7 ? lite_powerlink_zone : lite_cutler_zone, c.panel == 7 ? 1 : 2, 3);
    EXPECT_EQ(Get_text(6165), c.text) << c.v;
    EXPECT_LE(Get_text(6165).size(), 15u);
  }
  // A user-defined name gets the letter alone.
  int user = -1;
  for (int i = 0; i <= 40 && user < 0; ++i)
    if (Get_list_phrase_id(4344, i) == 3748) user = i;
  ASSERT_GE(user, 0);
  Db_putval(user, lite_zone_name_type, 4);
  Db_puts("Bakery", lite_zone_edited_name, 4);
  Db_putval(7, list_arg2, 1);
  Db_putval(4 * 8 + 2, lite_powerlink_zone, 1, 3);
  EXPECT_EQ(Get_text(6165), "Bakery b");
  // A zone of the controller's own relays, or with one relay.
  Db_putval(1, lite_num_of_relays, 4);
  Db_putval(4 * 8 + 1, lite_powerlink_zone, 1, 3);
  EXPECT_EQ(Get_text(6165), "Bakery");
  Db_putval(1, lite_zone_type, 4);
  EXPECT_EQ(Get_text(6165), Get_phrase(2489));
}

}  // namespace

namespace {

// Service settings: the profile statistics start afresh; the panel count follows the panel type.
TEST_F(Mmi_system, ProfilerAndPowerLinePanels) {
  Db_putval(9, prof_maximum_samples, 60);
  Db_putval(4, prof_slip, 2);
  Db_putval(7, prof_delay_ms, 1);
  Run_put_code(6981);
  EXPECT_EQ(Db_getval(prof_maximum_samples, 60), 0);
  EXPECT_EQ(Db_getval(prof_slip, 2), 0);
  EXPECT_EQ(Db_getval(prof_delay_ms, 1), 1000);
  EXPECT_EQ(Db_getval(prof_delay_ms, 60), 1000);

  for (int32_t& d : cur_dim) d = 1;
  const struct {
    int pnum, value;  // the field and the value put
    int count_before, type_before;
    int count, type;  // afterwards
    bool message;
  } cases[] = {
      {lite_num_of_panels, 7, 0, 0, 7, 2, false},   // more than five: the second type
      {lite_num_of_panels, 4, 0, 0, 4, 0, false},
      {lite_powerlink_type, 0, 7, 2, 5, 0, true},   // the first type: five at most
      {lite_powerlink_type, 0, 3, 2, 3, 0, false},
  };
  for (const auto& c : cases) {
    Db_putval(c.count_before, lite_num_of_panels);
    Db_putval(c.type_before, lite_powerlink_type);
    Show_message("");
    field.p = uint16_t(c.pnum);
    field.t = FT_IN;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, c.value);
    Run_put_code(6989);
    EXPECT_EQ(Db_getval(lite_num_of_panels), c.count) << c.pnum << " " << c.value;
    EXPECT_EQ(Db_getval(lite_powerlink_type), c.type) << c.pnum << " " << c.value;
    EXPECT_EQ(std::string(Message_line_text()).find(Get_phrase(2185)) != std::string::npos, c.message) << c.value;
  }
}

// The browser is asked to open the controller's own web pages at the web server's port.
TEST_F(Mmi_system, OpenBrowserAtTheWebPort) {
  char tmpl[] = "/tmp/mmi_browser_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string out = dir + "/opened";
  const std::string opener = dir + "/xdg-open";
  FILE* f = std::fopen(opener.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "#!/bin/sh\nprintf '%%s' \"$1\" > %s.tmp && mv %s.tmp %s\n", out.c_str(), out.c_str(), out.c_str());
  std::fclose(f);
  chmod(opener.c_str(), 0755);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir + ":" + old_path).c_str(), 1);
  char saved_port[8];
  std::memcpy(saved_port, Web_port_text, sizeof saved_port);
  std::snprintf(Web_port_text, sizeof Web_port_text, "%s", "8123");
  Run_put_code(6980);
  std::string opened;
  for (int i = 0; i < 200 && opened.empty(); ++i) {
    usleep(10000);
    if (FILE* r = std::fopen(out.c_str(), "r")) {
      char buf[128] = "";
      if (std::fgets(buf, sizeof buf, r)) opened = buf;
      std::fclose(r);
    }
  }
  EXPECT_EQ(opened, "http://localhost:8123/");
  // Without a web server there is nothing to open.
  std::remove(out.c_str());
  Web_port_text[0] = '\0';
  Run_put_code(6980);
  usleep(100000);
  EXPECT_NE(access(out.c_str(), F_OK), 0);
  std::memcpy(Web_port_text, saved_port, sizeof saved_port);
  setenv("PATH", old_path.c_str(), 1);
  (void)std::system(("rm -rf " + dir).c_str());
}

}  // namespace

namespace {

// The communication timeouts, the view-access portal and the alarm service's silence line, on an
// empty and a configured site.
TEST_F(Mmi_system, SettingsScreensRenderOnEmptyAndConfiguredSites) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    if (configured) Db_putval(300, syst_comm_timeout_std, 3);
    const std::string timeouts = Open_and_read(unsigned(Find_screen_by_number(60809)));
    EXPECT_NE(timeouts.find(Get_phrase(FPH_Sensor_Inputs)), std::string::npos) << timeouts;
    EXPECT_NE(timeouts.find(configured ? "300" : "120"), std::string::npos) << timeouts;
    const std::string portal = Open_and_read(unsigned(Find_screen_by_number(3)));
    EXPECT_NE(portal.find(Get_phrase(504)), std::string::npos) << portal;
    const std::string service = Open_and_read(unsigned(Find_screen_by_number(40003)));
    EXPECT_NE(service.find(Get_phrase(502)), std::string::npos) << service;
    const std::string menu = Open_and_read(unsigned(Find_screen_by_number(60001)));
    EXPECT_NE(menu.find(Get_phrase(503)), std::string::npos) << menu;
  }
}

}  // namespace

namespace {

// Fast recovery needs a rack with a configured drop-leg temperature sensor: without one a box
// explains it and nothing is written.
TEST_F(Mmi_system, FastRecoveryNeedsADropLegSensor) {
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
  ASSERT_EQ(Db_getval(refr_num_of_racks), 1);
  field.p = rffn_fast_recovery_enabl;
  field.t = FT_IN;
  msgbox_key_callback = nullptr;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(6986);
  EXPECT_EQ(Db_getval(rffn_fast_recovery_enabl), 0);
  ASSERT_NE(msgbox_key_callback, nullptr);
  EXPECT_EQ(msgbox_key_callback('5'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  msgbox_key_callback = nullptr;
  // Switching it off needs no sensor.
  Db_putval(1, rffn_fast_recovery_enabl);
  Mmi_set_whole(Mmi_value_register, 0);
  Run_put_code(6986);
  EXPECT_EQ(Db_getval(rffn_fast_recovery_enabl), 0);
  EXPECT_EQ(msgbox_key_callback, nullptr);
  // With the rack's drop-leg sensor assigned to an address, fast recovery is switched on.
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfcd_dleg_temp, 1));
  const int point = Db_getval(rfcd_dleg_temp, 1);
  ASSERT_GT(point, 0);
  ASSERT_EQ(AOK, Db_putval(301, dbsy_anlg_si_bdpt_num, BPINDEX, point));
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(6986);
  EXPECT_EQ(Db_getval(rffn_fast_recovery_enabl), 1);
  EXPECT_EQ(msgbox_key_callback, nullptr);
}

}  // namespace

namespace {

// A file line of the directory listing: 1 views it, 2 asks and then deletes it from the data
// folder, 3 runs a command on it only on a front end; a name with a folder part is never acted on.
TEST_F(Mmi_logon, FileLineChoices) {
  char tmpl[] = "/tmp/mmi_files_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string kept = Fs_data_dir();
  ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
  auto Write = [](const char* name) {
    Fs_handle h = Fs_open_mode(name, FS_O_CREAT | FS_O_TRUNC | FS_O_WRONLY | FS_O_BINARY, 0666);
    ASSERT_GE(h, 0);
    Fs_write(h, "x", 1);
    Fs_close(h);
  };
  Write("notes.txt");
  Db_puts("notes.txt", octl_dir_result, 1, this_uconn);
  Db_puts("../notes.txt", octl_dir_result, 2, this_uconn);
  page_num = 1;
  flds_per_page = 0;
  field.link = 0;
  Put(6927, 1, 1);
  EXPECT_EQ(field.link, 7685);
  EXPECT_EQ(cur_dim[DK_FILES], 1);
  EXPECT_STREQ(mmi_filepath, "notes.txt");
  // Delete: asked first; key 2 keeps the file, key 1 deletes it.
  msgbox_key_callback = nullptr;
  Put(6927, 2, 1);
  ASSERT_TRUE(msgbox_key_callback);
  EXPECT_EQ(msgbox_key_callback('2'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  EXPECT_GT(Fs_file_size("notes.txt"), 0);
  Put(6927, 2, 1);
  EXPECT_EQ(msgbox_key_callback('1'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  EXPECT_EQ(Fs_file_size("notes.txt"), -1);
  // A listed name that climbs out of the folder: nothing asked, nothing opened.
  msgbox_key_callback = nullptr;
  field.link = 0;
  for (int choice : {1, 2, 3}) Put(6927, choice, 2);
  EXPECT_EQ(msgbox_key_callback, nullptr);
  EXPECT_EQ(field.link, 0);
  // Command 3: nothing in run mode 74; a front end sends the command with the file's name.
  Db_puts("run.bat", octl_dir_result, 1, this_uconn);
  Drain();
  Put(6927, 3, 1);
  EXPECT_TRUE(Drain(863).empty());
  unit_type = 82;
  Put(6927, 3, 1);
  const std::vector<Task_msg> sent = Drain(863);
  unit_type = 74;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data[0], 3);
  EXPECT_EQ(sent[0].length, std::strlen("run.bat") + 5);
  EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].data + 4), "run.bat");
  // The listing of the context's controller kept at its second location: the name comes from the
  // first column and a front end sends command 8.
  cur_dim[DK_OCTL] = 1;
  ASSERT_EQ(Db_putval(1, octl_dir_location), 0);
  Db_puts("remote.bat", octl_dir_result, 1, 1);
  unit_type = 82;
  Put(6927, 3, 1);
  const std::vector<Task_msg> second = Drain(863);
  unit_type = 74;
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].data[0], 8);
  EXPECT_STREQ(reinterpret_cast<const char*>(second[0].data + 4), "remote.bat");
  Db_putval(0, octl_dir_location);
  msgbox_key_callback = nullptr;
  Fs_set_data_dir(kept.c_str());
  (void)std::system(("rm -rf " + dir).c_str());
}

// Networked HVAC controllers: the economiser command follows its mode (and, in the automatic
// mode, the outside air); the fan control of the drying unit; a humidity sensor choice.
TEST_F(Mmi_logon, NetworkedHvacControllerSettings) {
  cur_dim[DK_AH] = 1;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  const int node = Db_getval(hvgn_addr, 1);
  ASSERT_GT(node, 0);
  auto value = [&](int k) { return Db_getval(octl_generic_value, BPINDEX, node, k); };
  auto set = [&](int k, int32_t v) { Db_putval(v, octl_generic_value, BPINDEX, node, k); };
  // Without a device slot nothing is written.
  cur_dim[DK_DFILE] = 0;
  set(76, 1);
  Put(6978, 0);
  EXPECT_EQ(value(64), 0);
  cur_dim[DK_DFILE] = 1;
  const struct {
    int mode, command;
  } modes[] = {{0, 1}, {1, 0}, {2, 2}, {3, 1}};
  for (const auto& m : modes) {
    set(76, m.mode);
    set(64, 9);
    Put(6978, 0);
    EXPECT_EQ(value(64), m.command) << m.mode;
  }
  // Mode 3 with the outside-air limit set and the outside air above its high limit: 0.
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_outside_air_temp));
  const int air = Db_getval(glob_outside_air_temp);
  ASSERT_GT(air, 0);
  Db_putval(301, dbsy_anlg_si_bdpt_num, BPINDEX, air);
  Db_putfval(90.0f, anlg_current_value, BPINDEX, air);
  set(77, 1);
  set(78, 80);
  set(79, 50);
  Put(6978, 0);
  float t = 0;
  ASSERT_GT(Db_cgetf(&t, anlg_current_value, glob_outside_air_temp), 0);
  EXPECT_EQ(value(64), 0);
  // The drying unit's fan: 1 and 2 command it, 0 clears a command.
  Put(6948, 1);
  EXPECT_EQ(value(50), 1);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
  cur_dim[DK_OCTL] = node;
  Put(6948, 0);
  EXPECT_EQ(value(50), 0);
  // Schedule control follows the controller's night setback when the unit asks for it (85 = 2).
  set(85, 2);
  Db_putval(1, octl_gsp_nite_setbk, BPINDEX, node);
  Db_putval(1, octl_gsp_nite_setbk_state, BPINDEX, node);
  Put(6976, 0);
  EXPECT_EQ(value(4), 1);
  set(85, 1);
  Put(6976, 0);
  EXPECT_EQ(value(4), 0);
  // An application mode without an option list is taken as it is.
  Put(6977, 3);
  EXPECT_EQ(value(1), 3);
  // The lost-datagram counts start again, of every address and both directions.
  ASSERT_EQ(AOK, Db_putval(7, rscn_ip_udp_lost, 1, 1));
  ASSERT_EQ(AOK, Db_putval(5, rscn_ip_udp_lost, 1, 2));
  ASSERT_EQ(AOK, Db_putval(9, rscn_ip_udp_lost, 199, 2));
  Put(6971, 0);
  EXPECT_EQ(Db_getval(rscn_ip_udp_lost, 1, 1), 0);
  EXPECT_EQ(Db_getval(rscn_ip_udp_lost, 1, 2), 0);
  EXPECT_EQ(Db_getval(rscn_ip_udp_lost, 199, 2), 0);
}

// A breaker panel that gains a type frees the channel that named it; an unchanged type does nothing.
TEST_F(Mmi_logon, LightPanelType) {
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(2, list_mmi_bp, 2);  // the line's panel: 2
  Db_putval(2, lite_num_of_cutlers);
  Db_putval(2, lite_ch_addr, 2);  // breaker panel slot 2 names panel 2
  const int value_pnum = Bp_kind[14].pnum[2];
  Db_putval(5, value_pnum, BPINDEX, 2);
  Put(6973, 3, 1, lite_cutlr_siem_type);
  EXPECT_EQ(Db_getval(lite_cutlr_siem_type, 2), 3);
  EXPECT_EQ(Db_getval(value_pnum, BPINDEX, 2), 0);
  Db_putval(5, value_pnum, BPINDEX, 2);
  Put(6973, 3, 1, lite_cutlr_siem_type);  // unchanged
  Put(6973, 4, 1, lite_cutlr_siem_type);  // from one type to another
  EXPECT_EQ(Db_getval(lite_cutlr_siem_type, 2), 4);
  EXPECT_EQ(Db_getval(value_pnum, BPINDEX, 2), 5);
}

// The service messages are cleared all together from the system page (its line has no o), or one.
TEST_F(Mmi_logon, ServiceMessagesCleared) {
  for (int m : {1, 3, 10}) Db_puts("CALL SERVICE", comm_service_msg, m);
  Put(6709, 0, 3);
  char text[40] = "";
  Db_gets(text, comm_service_msg, 3);
  EXPECT_EQ(std::string(text).find("CALL"), std::string::npos);
  Db_gets(text, comm_service_msg, 1);
  EXPECT_STREQ(text, "CALL SERVICE");
  Put(6709, 0, 0);
  for (int m : {1, 10}) {
    Db_gets(text, comm_service_msg, m);
    EXPECT_EQ(std::string(text).find("CALL"), std::string::npos) << m;
  }
}

// The new system, phone, holiday and load-shedding screens open from their menus and render on
// an empty and on a configured site.
TEST_F(Mmi_system, SystemPhoneHolidayAndSheddingScreens) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) {
      Hw(7, 4096);
      for (int h = 1; h <= 3; ++h) Db_putval(1, syst_hol_config, h);
      Db_puts("NEW YEAR", syst_hol_name, 1);
      Db_puts("MIDSUMMER", syst_hol_name, 3);
      Db_puts("HEAD OFFICE", comm_phone_name, 2);
      Db_putval(2, comm_modem_mode);
      Db_putval(2, lite_num_of_zones);
      Db_putval(3, lite_shed_level, 2);
      Db_putval(2, lite_zone_status, 2);
      Db_putval(12, mis_ro_count);
      Db_putval(4, mis_ro_shed_level, 12);
    }
    const std::string store = Open_and_read(7586);
    EXPECT_NE(store.find(Get_phrase(1842)), std::string::npos) << store;
    const std::string system = Open_and_read(7596);
    EXPECT_NE(system.find(Get_phrase(1836)), std::string::npos) << system;
    EXPECT_NE(system.find(Get_phrase(1852)), std::string::npos) << system;
    EXPECT_NE(system.find(Get_phrase(1849)), std::string::npos) << system;  // a supervisor is logged on
    if (configured) {
      EXPECT_NE(system.find("4096"), std::string::npos) << system;
    }
    // Holidays, two a page: the first page shows holidays 1 and 2 and offers the next page.
    std::string holidays = Open_and_read(7589);
    EXPECT_EQ(holidays.find("NEW YEAR") != std::string::npos, configured) << holidays;
    EXPECT_EQ(holidays.find(Get_phrase(FPH_PG_DN_for_more)) != std::string::npos, configured) << holidays;
    EXPECT_EQ(flds_per_page, 2);
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, configured);
    if (configured) {
      Page_key(3);  // page down
      Update_mmi_screen();
      holidays.clear();
      for (int r = 0; r < 24; ++r) holidays += Row(r) + "\n";
      EXPECT_NE(holidays.find("MIDSUMMER"), std::string::npos) << holidays;
      EXPECT_EQ(holidays.find(Get_phrase(FPH_PG_DN_for_more)), std::string::npos) << holidays;
      EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
    }
    // Phones, one a page; the second page names the second connection.
    Open_and_read(7591);
    EXPECT_EQ(cur_dim[DK_PN], 1);
    if (configured) {
      Page_key(3);
      Update_mmi_screen();
      std::string phone;
      for (int r = 0; r < 24; ++r) phone += Row(r) + "\n";
      EXPECT_NE(phone.find("HEAD OFFICE"), std::string::npos) << phone;
      EXPECT_NE(phone.find(Get_phrase(2995)), std::string::npos) << phone;  // the modem is ready
    }
    const std::string printer = Open_and_read(7617);
    EXPECT_NE(printer.find(Get_phrase(1847)), std::string::npos) << printer;
    EXPECT_EQ(cur_dim[DK_PN], 8);
    const std::string meter = Open_and_read(7797);
    EXPECT_NE(meter.find(Get_phrase(4248)), std::string::npos) << meter;
    const std::string energy = Open_and_read(7778);
    EXPECT_NE(energy.find(Get_phrase(1845)), std::string::npos) << energy;
    const std::string zones = Open_and_read(7808);
    EXPECT_EQ(zones.find(" 3") != std::string::npos, configured) << zones;
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_LZ] = 2;
    const std::string zone = Open_and_read(7782);
    EXPECT_NE(zone.find(Get_phrase(1844)), std::string::npos) << zone;
    const std::string relays = Open_and_read(7809);
    EXPECT_EQ(relays.find("Relay 1 shed level") != std::string::npos, configured) << relays;
  }
}

}  // namespace

namespace {

// Reads that ask for an allocated and configured point answer the point's index (0 when it is
// not configured): the dimmer row of the lighting list and the remote setpoint input of a rooftop
// unit follow the configured point, not the reverse.
TEST_F(Mmi_system, ConfiguredPointReadsFollowTheAssignedPoint) {
  struct Case {
    bool allocate, configure;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Make_current_field(field);
    const bool readable = c.allocate && c.configure;
    // The lighting list: row 1 is zone 1's dimmer, its controller on line.
    Db_putval(2, lite_num_of_zones);
    Db_putval(3, list_nodetype, 1);
    Db_putval(1, list_arg1, 1);
    Db_putval(1, list_level, 1);
    // Rooftop unit 1's remote setpoint input.
    Db_putval(1, hvac_num_of_ahu);
    if (c.allocate) {
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, lite_dimmer, 1));
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rtc_target_adjust_pot, 1));
      const int dimmer = Db_getval(lite_dimmer, 1), pot = Db_getval(rtc_target_adjust_pot, 1);
      ASSERT_GT(dimmer, 0);
      ASSERT_GT(pot, 0);
      if (c.configure) {
        ASSERT_EQ(AOK, Db_putval(401, dbsy_anlg_vo_bdpt_num, BPINDEX, dimmer));
        ASSERT_EQ(AOK, Db_putval(302, dbsy_anlg_si_bdpt_num, BPINDEX, pot));
      }
      Db_putval(42, anlg_current_value, BPINDEX, dimmer);
      Db_putval(3, anlg_current_value, BPINDEX, pot);
    }
    field.o = 1;
    const std::string row = Get_text(5971);
    EXPECT_NE(row.find(Get_phrase(1136)), std::string::npos) << row;
    EXPECT_EQ(row.find("42%") != std::string::npos, readable) << row;
    EXPECT_EQ(row.find(Get_phrase(2489)) != std::string::npos, !readable) << row;
    EXPECT_EQ(Eval_cond_code(5563), readable ? 1 : 0) << c.allocate << c.configure;
  }
}

// The audited-users screen names when the first user's level was authorized, in the date and
// time form of the panel; without an audited user the line stays empty.
TEST_F(Mmi_system, AuditedUserShowsWhenItWasAuthorized) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    const uint8_t when[5] = {26, 12, 14, 9, 30};
    if (configured) {
      Db_putval(5, audu_final_anum, 1);
      ASSERT_EQ(AOK, Db_puta(when, audu_ymdhm_auth, 1));
    }
    const std::string all = Open_and_read(7566);
    char expected[48];
    Format_ymdhm(expected, when, 17);
    EXPECT_EQ(Row(9).find(Get_phrase(1520)) != std::string::npos, configured) << all;
    EXPECT_EQ(Row(9).find(expected) != std::string::npos, configured) << expected << "\n" << all;
    if (!configured) {
      EXPECT_EQ(Row(9).find_first_not_of(' '), std::string::npos) << all;
    }
  }
}


// The manager overrides: the list names the overrides in use; an override's settings show the
// zones only for a lighting override (or one of both kinds), the units only for an HVAC override
// (or one of both kinds), and the line to the zone marks or the unit marks only while it does not
// act on all of them; the zone marks run ten a page, and the timing page shows the duration only
// for a timed override.
TEST_F(Mmi_system, ManagerOverrideShowsTheZonesAndUnitsOfItsKind) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) {
      Db_putval(2, movr_number_of_overrides);
      Db_puts("FRONT DOOR", movr_name, 1);
      Db_puts("BACK ROOM", movr_name, 2);
      Db_puts("THIRD", movr_name, 3);
    }
    const std::string list = Open_and_read(7592);
    EXPECT_EQ(list.find("FRONT DOOR") != std::string::npos, configured) << list;
    EXPECT_EQ(list.find("BACK ROOM") != std::string::npos, configured) << list;
    EXPECT_EQ(list.find("THIRD"), std::string::npos) << list;
  }
  const struct {
    int type, all_zones, all_units;
    bool all_zones_line, zone_marks, all_units_line, unit_marks;
  } cases[] = {
      {0, 0, 0, true, true, false, false}, {0, 1, 0, true, false, false, false},
      {1, 0, 0, false, false, true, true}, {1, 0, 1, false, false, true, false},
      {2, 0, 0, true, true, true, true},   {2, 1, 1, true, false, true, false},
      {3, 0, 0, false, false, false, false},
  };
  for (const auto& c : cases) {
    Db_clear(1, nullptr);
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_MOVR] = 2;
    Db_putval(2, movr_number_of_overrides);
    Db_putval(c.type, movr_type, 2);
    Db_putval(c.all_zones, movr_all_zones_enable, 2);
    Db_putval(c.all_units, movr_all_units_enable, 2);
    Db_putval(1, movr_zones_selected, 2, 7);
    Db_putval(1, movr_units_selected, 2, 25);
    const std::string all = Open_and_read(7593);
    const std::string where = "type " + std::to_string(c.type);
    EXPECT_EQ(Row(7).find(Get_phrase(1521)) != std::string::npos, c.all_zones_line) << where << "\n" << all;
    EXPECT_EQ(Row(8).find(Get_phrase(FPH_Lighting_Zones)) != std::string::npos, c.zone_marks) << where << "\n" << all;
    EXPECT_EQ(Links_to(7593, 7595), true);  // the zone line opens the override's zones
    EXPECT_EQ(Row(10).find(Get_phrase(1522)) != std::string::npos, c.all_units_line) << where << "\n" << all;
    // Unit 25 is the last cell of the units.
    EXPECT_EQ(Row(16).substr(36, 3) == std::string(Get_phrase(FPH_Yes)), c.unit_marks) << where << "\n" << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, 7594u) << "the override's timing follows";
  }
  // The override's zones, ten a page: zone 7 is marked, zone 12 on the second page is not.
  Db_putval(12, lite_num_of_zones);
  std::string zones = Open_and_read(7595);
  EXPECT_EQ(Row(11).substr(1, 2), " 7") << zones;
  EXPECT_EQ(Row(11).substr(26, 3), Get_phrase(FPH_Yes)) << zones;
  EXPECT_EQ(Row(10).substr(26, 2), Get_phrase(FPH_No)) << zones;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 7595u) << zones;
  Mmi_key(18);
  Update_mmi_screen();
  zones = "";
  for (int r = 0; r < 24; ++r) zones += Row(r) + "\n";
  EXPECT_EQ(Row(6).substr(1, 2), "12") << zones;
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << zones;  // no zone 13
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << zones;
  // The timing: duration, ending by the input and the time left only for a timed override.
  for (int timed : {0, 1}) {
    Db_putval(timed, movr_timed_override_enable, 2);
    Db_putval(3, movr_duration_hours, 2);
    const std::string timing = Open_and_read(7594);
    EXPECT_NE(Row(4).find(Get_phrase(1305)), std::string::npos) << timing;
    EXPECT_EQ(Row(5).find(Get_phrase(FPH_Duration)) != std::string::npos, timed == 1) << timing;
    EXPECT_EQ(Row(5).substr(18, 1) == "3", timed == 1) << timing;
    EXPECT_EQ(Row(6).find(Get_phrase(FPH_Ended_by_input)) != std::string::npos, timed == 1) << timing;
  }
}


// The energy history screens of a meter: all days, this month, this week from its Sunday, today;
// opening the same screen again keeps the range the operator stepped to.
TEST_F(Mmi_system, EnergyHistoryRangesOfTheMeter) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    Emon_log_clear(1);
    const uint32_t today = Clock_to_secs(nullptr) / 86400u;
    if (configured) {
      Db_putval(1, emon_num_of_meters);
      Emon_log_record(1, 1, 1500);
    }
    Clock_rec c{};
    Open_and_read(7800);
    EXPECT_EQ(Emon_log_stat(8), 0u);
    EXPECT_EQ(Emon_log_stat(9), 65535u);
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, Emon_log_stat(0) != 0);
    Open_and_read(7801);
    const uint32_t first = Emon_log_stat(8), last = Emon_log_stat(9);
    EXPECT_LE(first, today);
    EXPECT_GE(last, today);
    Secs_to_clock(&c, first * 86400u);
    EXPECT_EQ(c.day, 1);
    const int month = c.month;
    Secs_to_clock(&c, last * 86400u);
    EXPECT_EQ(c.month, month);
    Secs_to_clock(&c, (last + 1) * 86400u);
    EXPECT_EQ(c.day, 1);
    EXPECT_NE(c.month, month);
    // A redraw of the month keeps a range moved to meanwhile.
    Emon_log_stats(1, 5, 6);
    Open_and_read(7801);
    EXPECT_EQ(Emon_log_stat(8), 5u);
    EXPECT_EQ(Emon_log_stat(9), 6u);
    Open_and_read(7802);
    EXPECT_EQ(Emon_log_stat(9), Emon_log_stat(8) + 6);
    EXPECT_LE(Emon_log_stat(8), today);
    EXPECT_GE(Emon_log_stat(9), today);
    EXPECT_EQ((Emon_log_stat(8) + 4) % 7, 0u);  // a Sunday
    Open_and_read(7803);
    EXPECT_EQ(Emon_log_stat(8), today);
    EXPECT_EQ(Emon_log_stat(9), today);
  }
}


// The system status names the loaded database (file, date, description) only once a load has
// stamped its time.
TEST_F(Mmi_system, SystemStatusNamesTheLoadedDatabase) {
  for (bool loaded : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    Db_puts("STORE12", syst_load_file_name);
    Db_puts("12/14/26 09:30 AM", syst_load_file_date);
    Db_puts("SPRING UPDATE", syst_load_file_desc);
    if (loaded) Db_putval(1765704600, syst_load_time);
    const std::string all = Open_and_read(7596);
    EXPECT_EQ(Row(21).find(Get_phrase(FPH_Database_Loaded)) != std::string::npos, true) << all;
    EXPECT_EQ(Row(21).find("12/14/26 09:30 AM") != std::string::npos, loaded) << all;
    EXPECT_EQ(Row(22).find("STORE12") != std::string::npos, loaded) << all;
    EXPECT_EQ(Row(22).find("SPRING UPDATE") != std::string::npos, loaded) << all;
  }
}

}  // namespace

namespace {

// The key lines of the audit trail page on Enter at the panel, with no value typed: the last one
// pins the view to the oldest end, the first to the newest.
TEST_F(Mmi_logon, AuditTrailKeyLinesPageOnEnter) {
  Open_and_read(7585);
  const struct {
    int location;
    int32_t top;
  } keys[] = {{24, 0}, {18, 1}, {24, 0}};
  Db_putval(77, audt_view_bnum);
  Db_putval(1, audt_view_top);
  timers_started = 1;  // the display is awake: Enter is not spent waking it
  for (const auto& k : keys) {
    ASSERT_LT(k.location, Mmi_screen_hdr.var_count);
    current_location = uint8_t(k.location);
    global_v_fld = &screen_v_flds[k.location];
    Mmi_key(21);
    EXPECT_EQ(Db_getval(audt_view_top), k.top) << k.location;
    EXPECT_EQ(Db_getval(audt_view_bnum), 0) << k.location;
    EXPECT_EQ(current_screen_moi, 7585u);
    Db_putval(77, audt_view_bnum);
  }
}

}  // namespace

namespace {

class Mmi_panel_fields : public Mmi_system {
 protected:
  // Types `digits` into field `location` of the open screen and presses Enter, as at the panel.
  static void Type_into(int location, const char* digits) {
    ASSERT_LT(location, Mmi_screen_hdr.var_count);
    Set_cursor_field(location);  // the cursor moves there: the field is drawn with its value
    Raise_refresh(3);
    Update_mmi_screen();
    for (const char* c = digits; *c; ++c) Mmi_key(*c);
    Mmi_key(21);
  }
  // The index of the first field of the open screen that writes parameter `p` through put `put`.
  static int Field_of(unsigned p, unsigned put) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].p == p && screen_v_flds[i].put == put) return i;
    return -1;
  }
};

// The panel count and the panel type of the power-line panels, typed at the panel: more than five
// panels switch to the second type; the first type cuts the count back to five with a message.
TEST_F(Mmi_panel_fields, PowerLinePanelCountAndTypeOnTheLightingScreen) {
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(3, lite_num_of_panels);
  Db_putval(1, lite_num_of_zones);
  const std::string lighting = Open_and_read(7499);
  const int count = Field_of(lite_num_of_panels, 6989);
  const int type = Field_of(lite_powerlink_type, 6989);
  ASSERT_GE(count, 0);
  ASSERT_GE(type, 0);
  EXPECT_NE(lighting.find(" 3 "), std::string::npos) << lighting;
  Type_into(count, "7");
  EXPECT_EQ(Db_getval(lite_num_of_panels), 7);
  EXPECT_EQ(Db_getval(lite_powerlink_type), 2);
  Update_mmi_screen();
  Type_into(type, "1");
  EXPECT_EQ(Db_getval(lite_powerlink_type), 1);
  EXPECT_EQ(Db_getval(lite_num_of_panels), 5);
  EXPECT_NE(std::string(Message_line_text()).find(Get_phrase(2185)), std::string::npos) << Message_line_text();
  // No field of the screen writes the count or the type past the rule.
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].put && (screen_v_flds[i].p == lite_num_of_panels || screen_v_flds[i].p == lite_powerlink_type))
      { EXPECT_EQ(screen_v_flds[i].put, 6989) << i; }
}

}  // namespace

namespace {

// Fast recovery on the exhaust-fan settings page: offered while the fans are enabled, refused (with
// the message box) without a drop-leg sensor, switched on with one; its setpoint shows once it is on.
TEST_F(Mmi_panel_fields, FastRecoveryIsSwitchedOnFromTheFanSettings) {
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
  Db_putval(1, rffn_exhaust_fan_enabl);
  const float setpoint = 275.0f;
  ASSERT_EQ(AOK, Db_putf(&setpoint, rffn_fast_recovery_psi_sp));
  timers_started = 1;
  std::string page = Open_and_read(7328);
  EXPECT_NE(page.find(Get_phrase(251)), std::string::npos) << page;
  EXPECT_EQ(page.find(Get_phrase(FPH_Setpoint)), std::string::npos) << page;
  const int line = Field_of(rffn_fast_recovery_enabl, 6986);
  ASSERT_GE(line, 0);
  auto choose_yes = [&] {
    Set_cursor_field(line);
    Raise_refresh(3);
    Update_mmi_screen();
    Mmi_key(20);  // the list opens on "No"
    Mmi_key(24);  // "Yes"
    Mmi_key(21);
  };
  msgbox_key_callback = nullptr;
  choose_yes();
  EXPECT_EQ(Db_getval(rffn_fast_recovery_enabl), 0);
  ASSERT_NE(msgbox_key_callback, nullptr);  // "not available" box
  Mmi_key('1');
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfcd_dleg_temp, 1));
  ASSERT_EQ(AOK, Db_putval(301, dbsy_anlg_si_bdpt_num, BPINDEX, Db_getval(rfcd_dleg_temp, 1)));
  Raise_refresh(4);
  Update_mmi_screen();
  choose_yes();
  EXPECT_EQ(Db_getval(rffn_fast_recovery_enabl), 1);
  Raise_refresh(4);
  Update_mmi_screen();
  page.clear();
  for (int r = 0; r < 24; ++r) page += Row(r) + "\n";
  EXPECT_NE(page.find(Get_phrase(FPH_Setpoint)), std::string::npos) << page;
  EXPECT_NE(page.find("19.0"), std::string::npos) << page;  // 275 psi in the bar shown
}

}  // namespace

namespace {

// The meter's default display is chosen on the meter page by the number of the value shown first.
TEST_F(Mmi_panel_fields, MeterDefaultDisplayIsChosenOnTheMeterPage) {
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(1, emon_num_of_meters);
  timers_started = 1;
  Open_and_read(7789);
  const int line = Field_of(ver_default_display, 6987);
  ASSERT_GE(line, 0);
  // The line is a choice among the meter's values; the choice goes through the meter's put.
  EXPECT_EQ(screen_v_flds[line].t, FT_DY);
  for (int choice : {4, 12}) {
    global_v_fld = &screen_v_flds[line];
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_value_register, choice);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(screen_v_flds[line].put);
    EXPECT_EQ(Db_getval(ver_default_display), choice);
  }
  Raise_refresh(4);
  Update_mmi_screen();
  for (int r = 0; r < 24; ++r) EXPECT_EQ(Row(r).find('?'), std::string::npos) << Row(r);
}

}  // namespace

namespace {

// The clear line of the gateway device packet counts starts every count again from zero.
TEST_F(Mmi_panel_fields, GatewayPacketCountsClearedFromTheirScreen) {
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  ASSERT_EQ(AOK, Db_putval(100, rscn_ip_udp_lost, 12, 1));
  ASSERT_EQ(AOK, Db_putval(93, rscn_ip_udp_lost, 12, 2));
  timers_started = 1;
  const std::string all = Open_and_read(7652);
  EXPECT_NE(all.find(Get_phrase(FPH_Clear)), std::string::npos) << all;
  const int line = Field_of(0, 6971);
  ASSERT_GE(line, 0);
  Set_cursor_field(line);
  Raise_refresh(3);
  Update_mmi_screen();
  Mmi_key(21);
  EXPECT_EQ(Db_getval(rscn_ip_udp_lost, 12, 1), 0);
  EXPECT_EQ(Db_getval(rscn_ip_udp_lost, 12, 2), 0);
}

}  // namespace

namespace {

// A networked HVAC unit's controller imports a sensor of this controller: the unit's page names the
// point, and a name typed on that line renames the point itself.
TEST_F(Mmi_panel_fields, ImportedPointIsRenamedOnTheUnitPage) {
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  const int node = Db_getval(hvgn_addr, 1);
  ASSERT_GT(node, 0);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = 0;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_outside_air_temp));
  const int point = Db_getval(glob_outside_air_temp);
  ASSERT_GT(point, 0);
  ASSERT_EQ(AOK, Db_putval(point, octl_generic_si_bdpt, node, 1));
  ASSERT_EQ(AOK, Db_puts("ROOF AIR", anlg_name, BPINDEX, point));
  timers_started = 1;
  const std::string page = Open_and_read(7467);
  EXPECT_NE(page.find("ROOF AIR"), std::string::npos) << page;
  const int line = Field_of(0, 6968);
  ASSERT_GE(line, 0);
  Set_cursor_field(line);
  Raise_refresh(3);
  Update_mmi_screen();
  Mmi_key(21);  // Enter alone keeps the name
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, anlg_name, BPINDEX, point);
  EXPECT_STREQ(name, "ROOF AIR");
  Type_into(line, "X");
  Db_gets(name, anlg_name, BPINDEX, point);
  EXPECT_NE(std::string(name), "ROOF AIR");
  EXPECT_NE(std::string(name).find('X'), std::string::npos) << name;
}

}  // namespace

namespace {

// The keypad test opens from the controller information, clears the record of pressed keys, draws
// the keypad and takes the keys: a pressed key is recorded instead of acting on the screen. The
// information screen's labels (and the store overview's) end in a colon, not a question mark.
TEST_F(Mmi_panel_fields, KeypadTestOpensFromTheInformationScreen) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) Db_putval(1, syst_lang_enabl, 2);
    timers_started = 1;
    const std::string info = Open_and_read(7615);
    EXPECT_NE(info.find("Software Version :"), std::string::npos) << info;
    int link = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].link == 7618) link = i;
    ASSERT_GE(link, 0);
    test_keys[1] = 1;
    Set_cursor_field(link);
    Mmi_key(21);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, 7618u);
    EXPECT_EQ(test_keys[1], 0);  // opening cleared the record
    EXPECT_EQ(test_process_keys, 1);
    EXPECT_EQ(Row(2).substr(10, 2), "F1");
    EXPECT_EQ(Row(7).substr(17, 5), "Enter");
    Mmi_key('5');
    EXPECT_EQ(test_keys['5'], 1);
    EXPECT_EQ(current_screen_moi, 7618u);
    test_process_keys = 0;
    Open_and_read(7093);  // the store overview's labels too
  }
}

}  // namespace

namespace {

// The store-information menu opens the operating hours and the daylight-saving rule; both show the
// stored settings, and a time typed at the panel becomes the weekday's opening time.
TEST_F(Mmi_panel_fields, OperatingHoursAndDaylightSaving) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) {
      Db_putval(800, syst_building_hours_open, 1);
      Db_putval(2130, syst_building_hours_closed, 1);
      Db_putval(1100, syst_building_hours_open, 7);
      Db_putval(0, syst_dst_enable);
      Db_putval(4, syst_dst_sf_month);
      Db_putval(5, syst_dst_sf_week);
      Db_putval(6, syst_dst_sf_day);
    }
    timers_started = 1;
    const std::string menu = Open_and_read(7586);
    int hours = -1, dst = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
      if (screen_v_flds[i].link == 7588) hours = i;
      if (screen_v_flds[i].link == 7590) dst = i;
    }
    ASSERT_GE(hours, 0);
    ASSERT_GE(dst, 0);
    const std::string week = Open_and_read(7588);
    EXPECT_EQ(Row(6), configured ? " Monday        :  08:00     21:30       "
                                 : " Monday        :  07:00     00:00       ")
        << week;
    EXPECT_EQ(Row(18).substr(1, 6), Get_phrase(FPH_Sunday)) << week;
    EXPECT_EQ(Row(18).substr(18, 5), configured ? "11:00" : "07:00") << week;
    const int monday = Field_of(syst_building_hours_open, 6533);
    ASSERT_GE(monday, 0);
    Type_into(monday + 2, "0930");  // Tuesday opens at 09:30
    EXPECT_EQ(Db_getval(syst_building_hours_open, 2), 930);
    EXPECT_EQ(Db_getval(syst_building_hours_open, 3), 700);
    const std::string rule = Open_and_read(7590);
    EXPECT_NE(rule.find(Get_list_phrase(LIS_DISABLED_ENABLED, configured ? 0 : 1)), std::string::npos) << rule;
    EXPECT_NE(rule.find(Get_list_phrase(LIS_MONTH, configured ? 4 : 3)), std::string::npos) << rule;
    EXPECT_NE(rule.find(Get_list_phrase(LIS_MONTH, 10)), std::string::npos) << rule;
    EXPECT_EQ(rule.find(Get_phrase(FPH_Saturday)) != std::string::npos, configured) << rule;
  }
}

}  // namespace

namespace {

// The alarm languages of the output channels: each channel is named by its connection (an e-mail
// channel by the part before the at sign of its first recipient set), shows its language, and the
// last line gives every channel the display's language.
TEST_F(Mmi_panel_fields, AlarmLanguagesOfTheOutputChannels) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) {
      Db_puts("HEAD OFFICE", comm_phone_name, 2);
      Db_puts("", comm_phone_name, 3);  // no name: the number names the channel
      Db_puts("5551234", comm_phone_number, 3);
      Db_puts("service@example.com", acfg_email_send_to, 1, 2);  // channel 4, second recipient
      Db_puts("NIGHT DESK", comm_phone_name, 8);
      ASSERT_EQ(AOK, Db_putval(5, comm_alarm_language, 3));
    }
    timers_started = 1;
    Open_and_read(7599);  // the units and languages
    bool linked = false;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) linked = linked || screen_v_flds[i].link == 7601;
    EXPECT_TRUE(linked);
    const std::string all = Open_and_read(7601);
    char channel[32];
    std::snprintf(channel, sizeof channel, Get_phrase(1892), 8);
    EXPECT_NE(all.find(channel), std::string::npos) << all;
    EXPECT_NE(all.find(Get_phrase(1890)), std::string::npos) << all;
    EXPECT_EQ(Row(5).substr(12, 11) == "HEAD OFFICE", configured) << all;
    EXPECT_EQ(Row(6).substr(12, 7) == "5551234", configured) << all;
    EXPECT_EQ(Row(7).substr(12, 8) == "service ", configured) << all;
    EXPECT_EQ(Row(11).substr(12, 10) == "NIGHT DESK", configured) << all;
    const std::string language = Get_list_phrase(LIS_LANGUAGE, configured ? 5 : 0);
    EXPECT_EQ(Row(6).substr(27, language.size()), language) << all;
    const int set_all = Field_of(comm_alarm_language, 6540);
    ASSERT_GE(set_all, 0);
    Set_cursor_field(set_all);
    Raise_refresh(3);
    Update_mmi_screen();
    Mmi_key(21);
    for (int ch = 1; ch <= 8; ++ch) EXPECT_EQ(Db_getval(comm_alarm_language, ch), Mmi_display_language) << ch;
  }
}

}  // namespace

namespace {

// Every screen of the system, store-information, energy and access groups opens on an empty site
// and on one with a meter, a lighting zone, a holiday and a supervisor logged on, without a "?"
// where a text belongs.
TEST_F(Mmi_panel_fields, SystemGroupScreensShowNoQuestionMark) {
  const unsigned codes[] = {7092, 7093, 7094, 7098, 7584, 7585, 7586, 7588, 7589, 7590, 7591, 7592, 7593,
                            7594, 7595, 7596, 7597, 7601, 7599, 7603, 7615, 7617, 7618, 7778, 7779, 7782, 7785,
                            7786, 7787, 7788, 7789, 7797, 7799, 7800, 7801, 7802, 7803, 7808, 7809, 7811,
                            7812, 7813, 7814, 7815, 7816, 7575, 7682, 7566};
  for (bool configured : {false, true}) {
    for (unsigned code : codes) {
      Db_clear(1, nullptr);
      for (int32_t& d : cur_dim) d = 1;
      if (configured) {
        Db_putval(0, syst_auth_level, 1);
        Db_putval(1, emon_num_of_meters);
        Db_putval(1, lite_num_of_zones);
        Db_putval(1, syst_hol_config, 1);
      }
      SCOPED_TRACE(code);
      Open_and_read(code);
      test_process_keys = 0;
    }
  }
}

}  // namespace

namespace {

// The store's contacts open from the store information menu: four, each with its name, phone and
// address; a name typed on its line is stored for that contact.
TEST_F(Mmi_panel_fields, ContactInfoOfTheStore) {
  for (bool configured : {false, true}) {
    Db_clear(1, nullptr);
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) {
      Db_puts("J SMITH", comm_contact_name, 3);
      Db_puts("555 0100", comm_contact_phone, 3);
      Db_puts("1 MAIN ST", comm_contact_address, 4);
    }
    timers_started = 1;
    Open_and_read(7586);
    bool linked = false;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) linked = linked || screen_v_flds[i].link == 7603;
    EXPECT_TRUE(linked);
    const std::string all = Open_and_read(7603);
    char title[32];
    std::snprintf(title, sizeof title, Get_phrase(51), 4);
    EXPECT_NE(all.find(title), std::string::npos) << all;
    EXPECT_EQ(Row(14).substr(14, 7) == "J SMITH", configured) << all;
    EXPECT_EQ(Row(15).substr(14, 8) == "555 0100", configured) << all;
    EXPECT_EQ(Row(21).substr(14, 9) == "1 MAIN ST", configured) << all;
    int name1 = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && name1 < 0; ++i)
      if (screen_v_flds[i].p == comm_contact_name && screen_v_flds[i].o == 1) name1 = i;
    ASSERT_GE(name1, 0);
    Type_into(name1, "Q");
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, comm_contact_name, 1);
    EXPECT_NE(std::string(name).find('Q'), std::string::npos) << name;
    Db_gets(name, comm_contact_name, 3);
    EXPECT_EQ(std::string(name), configured ? "J SMITH" : "");
  }
}

}  // namespace

namespace {

// A site with two leak detectors (a zoned gas monitor whose zone 3 "FREEZER" is monitored and
// reads 250 ppm, and a single-input detector with its alarm relay and one shunt-trip relay) and two
// energy meters (a generic meter on a networked node whose device file has a readable, a writable
// and a second readable parameter, all shown in every group, and a pulse meter).
class Mmi_leak_meter : public Mmi_panel_fields {
 protected:
  void TearDown() override { dev_slots[0] = Device_slot{}; }
  static void Empty_site() {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(0, syst_auth_level, 1);
    for (int32_t& d : cur_dim) d = 1;
    timers_started = 1;
    dev_slots[0] = Device_slot{};
  }
  static void Leak_site() {
    Db_putval(2, glob_leak_number_of_detectors);
    Db_putval(1, glob_leak_type, 1);
    Db_puts("FREEZER", glob_zone_name, 1, 3);
    Db_puts("DOCK", glob_zone_name, 1, 4);
    Db_putval(1, glob_leak_monitor_zone, 1, 3);
    Db_putfval(250.0f, glob_leak_zone_ppm, 1, 3);
    Db_putval(0, glob_leak_type, 2);
    Db_putval(1, glob_leak_alarm_relay_enable, 2);
    Db_putval(1500, glob_leak_alarm_cutin, 2);
    Db_putval(1, glob_leak_num_of_shunt_relay, 2);
    Db_putval(3500, glob_leak_shunt_cutin, 2);
  }
  static void Meter_site() {
    ASSERT_EQ(Db_putval(BP_ALLOCATE, emgn_addr, 1), AOK);
    Db_putval(2, emon_num_of_meters);
    Db_putval(5, emon_is_an_emon, 1);
    Db_putval(6, emon_is_an_emon, 2);
    const int node = Node_of_meter(1);
    ASSERT_GT(node, 0);
    Device_slot& s = dev_slots[0];
    s.installed = 1;  // the slot holds a loaded device file
    s.num_parm = 3;
    const char* names[] = {"KW DEMAND", "CT RATIO", "KWH TOTAL"};
    const char access[] = {'R', 'W', 'R'};
    for (int i = 0; i < 3; ++i) {
      s.rws[i] = uint8_t(access[i]);
      s.group[i] = 16;
      std::snprintf(s.dev.parm_text[i], sizeof s.dev.parm_text[i], "%s", names[i]);
      std::snprintf(s.user.parm_text[i], sizeof s.user.parm_text[i], "%s", names[i]);
    }
    ASSERT_EQ(Db_putval(1, octl_generic_file_idx, BPINDEX, node), AOK);
    ASSERT_EQ(Db_puts("MAIN METER", octl_name, BPINDEX, node), AOK);
    cur_dim[DK_OCTL] = node;
  }
  static int Node_of_meter(int meter) { return Db_getval(emgn_addr, meter); }
  // Picks the first field of the open screen that links to `link` (and shows list position `o`),
  // as a click on it does, and presses Enter; answers the screen that opened.
  static unsigned Enter_on_link(unsigned link, int o = -1) {
    int at = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && at < 0; ++i)
      if (screen_v_flds[i].link == link && (o < 0 || screen_v_flds[i].o == o)) at = i;
    EXPECT_GE(at, 0) << link;
    if (at < 0) return 0;
    return Click_and_enter(at);
  }
};

// The leak detector and meter status screens open on an empty site and on one with detectors and
// meters without a "?" where a text belongs.
TEST_F(Mmi_leak_meter, LeakAndMeterScreensShowNoQuestionMark) {
  const unsigned codes[] = {7604, 7606, 7607, 7608, 7611, 7790, 7791, 7794, 7795};
  for (bool configured : {false, true}) {
    for (unsigned code : codes) {
      Empty_site();
      if (configured) {
        Leak_site();
        Meter_site();
        Db_putval(23, list_class);
      }
      SCOPED_TRACE(code);
      Open_and_read(code);
    }
  }
}

// The leak menu's status line opens the zoned monitor's own status page only when the site has
// that one detector; the page lists the monitored zones with their reading, the others not.
TEST_F(Mmi_leak_meter, LeakStatusOfTheSingleZonedMonitor) {
  struct Case {
    int detectors, type;
    unsigned opens;
  } cases[] = {{1, 1, 7611}, {2, 1, 7610}, {1, 0, 7610}};
  for (const Case& c : cases) {
    Empty_site();
    Leak_site();
    Db_putval(c.detectors, glob_leak_number_of_detectors);
    Db_putval(c.type, glob_leak_type, 1);
    Open_and_read(7604);
    EXPECT_EQ(Enter_on_link(7610), c.opens) << c.detectors << " " << c.type;
  }
  Empty_site();
  Leak_site();
  const std::string all = Open_and_read(7611);
  EXPECT_NE(all.find("FREEZER"), std::string::npos) << all;
  EXPECT_NE(all.find("250"), std::string::npos) << all;
  EXPECT_EQ(all.find("DOCK"), std::string::npos) << all;
}

// The single-input detector's page shows the alarm relay's settings only while the relay is used,
// and a zone name typed on the zoned monitor's page is stored for that detector and zone.
TEST_F(Mmi_leak_meter, LeakDetectorConfigurationPages) {
  for (bool relay : {false, true}) {
    Empty_site();
    Leak_site();
    Db_putval(relay, glob_leak_alarm_relay_enable, 2);
    cur_dim[DK_LEAK] = 2;
    const std::string all = Open_and_read(7607);
    EXPECT_EQ(all.find("1500") != std::string::npos, relay) << all;
    EXPECT_NE(all.find("3500"), std::string::npos) << all;  // the shunt-trip cut-in
  }
  Empty_site();
  Leak_site();
  Open_and_read(7606);
  int zone2 = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && zone2 < 0; ++i)
    if (screen_v_flds[i].p == glob_zone_name && screen_v_flds[i].o == 2) zone2 = i;
  ASSERT_GE(zone2, 0);
  Type_into(zone2, "Q");
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, glob_zone_name, 1, 2);
  EXPECT_NE(std::string(name).find('Q'), std::string::npos) << name;
  Db_gets(name, glob_zone_name, 1, 3);
  EXPECT_EQ(std::string(name), "FREEZER");
}

// The leak menu chooses the leak alarms for the alarm configuration, four a page.
TEST_F(Mmi_leak_meter, LeakAlarmConfigurationFromTheMenu) {
  Empty_site();
  Leak_site();
  Db_putval(0, list_class);
  Open_and_read(7604);
  ASSERT_EQ(Enter_on_link(7608), 7608u);
  EXPECT_EQ(Db_getval(list_class), 23);
  EXPECT_EQ(flds_per_page, 4);
}

// The meter status menu pages sixteen meters (32 meters: two pages), names them, and opens the
// pulse meter's status page or, for the other meters, the meter status page of the chosen meter.
TEST_F(Mmi_leak_meter, MeterStatusMenuOpensTheMetersPage) {
  Empty_site();
  Db_putval(32, emon_num_of_meters);
  Open_and_read(7790);
  EXPECT_EQ(flds_per_page, 16);
  EXPECT_EQ(total_pages, 2);
  Empty_site();
  Meter_site();
  // The meters' list (type and name) names the generic meter by its node.
  EXPECT_NE(Open_and_read(7779).find("MAIN METER"), std::string::npos);
  EXPECT_NE(Open_and_read(7790).find("MAIN METER"), std::string::npos);
  EXPECT_EQ(Enter_on_link(7791, 2), 7797u);
  EXPECT_EQ(cur_dim[DK_EM], 2);
  Open_and_read(7790);
  EXPECT_EQ(Enter_on_link(7791, 1), 7791u);
  EXPECT_EQ(cur_dim[DK_EM], 1);
}

// The meter status page offers its next page for a watt-node-plus or a generic meter only, and
// lists a generic meter's readable device values; the measures page lists them too and the
// settings page the writable ones.
TEST_F(Mmi_leak_meter, GenericMeterPagesListTheDeviceParameters) {
  struct Case {
    int type;
    bool next;
  } cases[] = {{1, false}, {3, true}, {5, true}};
  for (const Case& c : cases) {
    Empty_site();
    Meter_site();
    Db_putval(c.type, emon_is_an_emon, 1);
    cur_dim[DK_EM] = 1;
    const std::string all = Open_and_read(7791);
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, c.next) << c.type;
    EXPECT_EQ(all.find("KW DEMAND") != std::string::npos, c.type == 5) << all;
    EXPECT_EQ(all.find("CT RATIO"), std::string::npos) << all;
  }
  Empty_site();
  Meter_site();
  cur_dim[DK_EM] = 1;
  std::string all = Open_and_read(7795);
  EXPECT_NE(all.find("KW DEMAND"), std::string::npos) << all;
  EXPECT_NE(all.find("KWH TOTAL"), std::string::npos) << all;
  EXPECT_EQ(all.find("CT RATIO"), std::string::npos) << all;
  all = Open_and_read(7794);
  EXPECT_NE(all.find("CT RATIO"), std::string::npos) << all;
  EXPECT_EQ(all.find("KW DEMAND"), std::string::npos) << all;
}

// The store information pages step with prev and next through the leak detector menu, between
// the daylight saving and the contact pages.
TEST_F(Mmi_leak_meter, StoreInformationPagesStepThroughTheLeakMenu) {
  Empty_site();
  struct Case {
    unsigned from;
    int key;
    unsigned to;
  } cases[] = {{7590, 14, 7604}, {7604, 14, 7603}, {7604, 13, 7590}, {7603, 13, 7604}};
  for (const Case& c : cases) {
    Open_and_read(c.from);
    Mmi_key(c.key);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.to) << c.from << " " << c.key;
  }
}

}  // namespace
