// Operator-interface tests: a cleared database image with the stored units as the user's units,
// the name tables and the dispatch table built, and the display started in a chosen model.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "tests/kernel/task_start.h"

// The messages handed to the generic-node send hook, and a hook that records them there.
struct Sent_message {
  uint16_t dest;
  std::vector<uint8_t> bytes;
};
inline std::vector<Sent_message>& Sent_log() {
  static std::vector<Sent_message> log;
  return log;
}
inline int Capture_sent(uint16_t dest, const uint8_t* data, int length, int) {
  Sent_log().push_back({dest, std::vector<uint8_t>(data, data + length)});
  return 1;
}
// The variable fields of screen `code` as its record holds them (none for a screen without one).
inline std::vector<Variable_field> Screen_fields(unsigned code) {
  std::vector<Variable_field> fields(MAX_VAR_FIELDS);
  const Screen_record* r = Get_screen_record(code);
  fields.resize(r ? Unpack_variable_fields(fields.data(), r) : 0);
  return fields;
}
// The screens that the fields of screen `code` lead to.
inline std::vector<unsigned> Screen_links(unsigned code) {
  std::vector<unsigned> out;
  for (const Variable_field& f : Screen_fields(code))
    if (f.link) out.push_back(f.link);
  return out;
}
inline bool Links_to(unsigned from, unsigned to) {
  const std::vector<unsigned> l = Screen_links(from);
  return std::find(l.begin(), l.end(), to) != l.end();
}

// A circuits screen of one editable field, the target temperature of the context's circuit (row 6,
// column 20), read and committed through the generic get and put functions (display codes 5929 and
// 6533): its title on title_row, a header marker on row 3 and a table opener on row 5 above it, the
// rows an audit record captures. The field is made the current one and the display is not editing.
inline Variable_field& Install_target_screen(int title_row) {
  const Fixed_field fixed[] = {
      {uint8_t(title_row), 0, 40, 1, 0, 0, FPH_Circuits},  // title
      {3, 0, 1, 0, 0, 0, 1},                               // header marker
      {3, 2, 10, 0, 0, 0, FPH_Name},
      {5, 0, 1, 0, 0, 0, 2},                               // table opener
      {5, 4, 10, 0, 0, 0, FPH_Target},
      {6, 0, 10, 0, 0, 0, FPH_Name},
  };
  int n = 0;
  for (const Fixed_field& t : fixed) screen_f_flds[n++] = t;
  Mmi_screen_hdr = Screen_header{};
  Mmi_screen_hdr.fixed_count = uint8_t(n);
  Mmi_screen_hdr.var_count = 1;
  Mmi_screen_hdr.access = 1;
  Variable_field& v = screen_v_flds[0];
  v = Variable_field{};
  v.r = 6, v.c = 20, v.w = 6, v.j = 2, v.t = FT_FL, v.E = 1, v.N = 1;
  v.p = rfct_target_temp;
  v.get = 5929;
  v.put = 6533;
  global_v_fld = &v;
  current_location = 0;
  return v;
}

class Mmi_fixture : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  void Start_display(int model) {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    // What is derived from the image follows it: the map a program has before its database is
    // cleared or loaded, and the tables of configured board points (none).
    dbparm = Db_image_map{};
    // Not started: a clear writes every parameter, and messages follow the router's own network
    // status, as in a new program.
    ok_to_access_db = 0;
    Msg_db_started = false;
    Route_io_network_status = 0;
    Rebuild_bdpt_tables();
    unit_type = 74;
    this_uconn = 1;
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Db_putval(1, syst_mmiunits_time);
    Build_mmi_name_tables();
    Build_mmi_dispatch();
    // No popup of an earlier test stays open over this test's screens, nor a message box, an
    // edit, the service terminal, the keypad test or a message on the message line.
    dialog_screen = nullptr;
    deferred_popup = nullptr;
    popup_box = Popup_box{};
    draw_messagebox = 0;
    erase_messagebox = 0;
    msgbox_key_callback = nullptr;
    edit_mode = 0;
    display_mode = 0;
    test_process_keys = 0;
    Show_message("");
    // The screen history is empty, as at start.
    Reset_screen_stack();
    current_screen.screen = nullptr;
    last_opened_screen = previous_screen = nullptr;  // the first screen opened is a new one
    Mmi_display_language = 0;
    lcd_model_setting = static_cast<uint8_t>(model);
    lcd_color_theme = 0;
    text_artwork = 0;
    Mmi_display_init(0, 0);
    Flush_lcd_changes();
  }
  void SetUp() override { Start_display(4); }
  // Makes `f` the current field (an integer input at row 5, column 10, width 8) of the first page
  // of a screen with no fields listed, every context index 1.
  static void Make_current_field(Variable_field& f) {
    for (int32_t& d : cur_dim) d = 1;
    f = Variable_field{5, 10, 8, 0, 0, FT_IN, 1, 1, 0, 0, 0, 0, {255, 255, 255, 255}, 0, 0, 0, 0, 0, 0};
    global_v_fld = &f;
    flds_per_page = 0;
    page_num = 1;
    page_offset = 0;
    Mmi_screen_hdr = Screen_header{};
  }
  // A current field (as Make_current_field makes it) that lives as long as the process: the display
  // code keeps its address (global_v_fld) after the test has ended, where a test's own local would
  // be gone.
  static Variable_field& Fixture_field() {
    static Variable_field field;
    Make_current_field(field);
    return field;
  }
  // An empty site: a cleared database, the stored units shown, `f` the current field of the first
  // page of no particular screen (paging on towards screen 7777), an empty value register.
  static void Clear_site(Variable_field& f) {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Make_current_field(f);
    Mmi_screen_hdr.next_page = 7777;
    current_screen.screen = nullptr;
    Mmi_value_register = Mmi_value_reg{};
    extra_refresh = 0;  // a put code of an earlier test may have asked for a refresh pass
  }
  // A row with the unknown-version text of a controller that has not reported its version
  // ("v?.??", a text of its own) taken out, so that any "?" left stands for a missing text.
  static std::string Without_unknown_version(std::string row) {
    for (size_t at; (at = row.find("v?.??")) != std::string::npos;) row.erase(at, 5);
    return row;
  }
  // Opens screen `code`, checks that it opened and that none of its first `rows` rows shows "?",
  // and answers those rows as text, one line each.
  static std::string Open_and_read(unsigned code, int rows = 24) {
    Go_to_screen(code);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, code);
    std::string all;
    for (int r = 0; r < rows; ++r) {
      std::string row = Row(r);
      EXPECT_EQ(Without_unknown_version(row).find('?'), std::string::npos) << code << " row " << r << ": " << row;
      all += row + "\n";
    }
    return all;
  }
  // Screen `code` opened afresh (no screen behind it, no popup, every context index 1) and read as
  // Open_and_read reads it.
  static std::string Open_fresh(unsigned code) {
    Reset_screen_stack();
    dialog_screen = nullptr;
    popup_box = Popup_box{};
    for (int32_t& d : cur_dim) d = 1;
    return Open_and_read(code);
  }
  static bool Has(const std::string& all, const std::string& text) { return all.find(text) != std::string::npos; }
  // Row `row` of the screen as text.
  // Commits `value` (an integer) on field `i` of the open screen through the field's put, as the
  // numeric editors hand it over.
  static void Commit(int i, int32_t value) {
    ASSERT_GE(i, 0);
    global_v_fld = &screen_v_flds[i];
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 1 << 8);
    Mmi_set_whole(Mmi_value_register, value);
    Mmi_edit_register = Mmi_value_register;
    Run_put_code(screen_v_flds[i].put);
  }
  // A variable output (taken through the circuit's valve output) at board address `address`,
  // named "Misc VO 1"; answers its point index, 0 when it could not be placed there.
  static int Named_output_at(int address) {
    if (Db_putval(BP_ALLOCATE, rfct_temp_cntl_vo, 1, 1) != AOK) return 0;
    const int vo = Db_getval(rfct_temp_cntl_vo, 1, 1);
    if (vo <= 0 || Db_putval(address, dbsy_anlg_vo_bdpt_num, BPINDEX, vo) != AOK) return 0;
    Rebuild_bdpt_tables();
    Db_puts("Misc VO 1", anlg_name, BPINDEX, vo);
    return vo;
  }
  // Moves the cursor onto field `at` of the open screen, as a click does, presses Enter and
  // redraws; answers the screen open afterwards.
  static unsigned Click_and_enter(int at) {
    goto_location = uint8_t(at);
    Go_to_clicked_field();
    Mmi_key(21);
    Update_mmi_screen();
    return current_screen_moi;
  }
  static std::string Row(int row) {
    char rows[24][41];
    Lcd_text_dump(rows);
    return rows[row];
  }
  // `racks` racks of one suction group each, suction group n named "Comp n".
  static void Single_comp_racks(int racks) {
    for (int r = 1; r <= racks; ++r) {
      Db_putval(1, refr_rack_exists, r);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
      Db_putval(r, refr_sctn_grp_index, r, 1);
      ASSERT_EQ(Db_puts(("Comp " + std::to_string(r)).c_str(), rfsg_name, r), AOK);
    }
    // Written straight into storage after the racks: the racks' write actions count them anew.
    Db_putval(racks, refr_num_of_racks);
    ASSERT_EQ(Db_getval(refr_num_of_racks), racks);
  }
  // Allocates the point of a reference element, gives it the next address and answers its index.
  int Point(int holder, int i1, int i2 = 1, int i3 = 1) {
    const Parm_def* d = Db_parm_def(holder);
    int rc = d->ndims == 1 ? Db_putval(BP_ALLOCATE, holder, i1) : d->ndims == 2 ? Db_putval(BP_ALLOCATE, holder, i1, i2)
                                                                              : Db_putval(BP_ALLOCATE, holder, i1, i2, i3);
    EXPECT_EQ(rc, AOK) << holder;
    int n = d->ndims == 1 ? Db_getval(holder, i1) : d->ndims == 2 ? Db_getval(holder, i1, i2) : Db_getval(holder, i1, i2, i3);
    EXPECT_GT(n, 0) << holder;
    int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    Db_putval(d->bp_kind <= 3 ? p * 100 + 200 + a : a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    return n;
  }
  int next_addr = 0;
};
