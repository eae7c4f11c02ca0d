// System and log-on getters: the software version, the RAM disk, the processor and flash
// identification, the language chooser and the logged-on user's access word.
#include <string>

#include <cstdlib>
#include <unistd.h>

#include "Database/DB-IMAGE.h"
#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "port/WIN-INI.h"
#include "tests/Mmi/mmi_fixture.h"

extern int32_t view_code_entered;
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
    return Mmi_value_register.value.integer;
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
  Db_putval(4, syst_lang_error, 6);
  EXPECT_EQ(Get_text(5939), "(" + std::string(Get_phrase(1373)).substr(0, 5) + "=4)");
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
    Mmi_value_register.flags = 0x100;
    Mmi_value_register.value.integer = c.value;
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
    Go_to_screen(7592);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, 7592u);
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
