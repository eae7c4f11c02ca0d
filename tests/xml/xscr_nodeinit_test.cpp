// The networked-node service lines that start a generic node's download or upload: the refusal
// while a node request is open, an off-line node stamped failed, and the first message of each
// transfer sent to the node; the meter lines that read a meter's node, the value choices of a
// device parameter and the user description files of a device slot.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/DEVICES.h"
#include "flash/FLASH.h"
#include "tests/xml/xml_fixture.h"
#include "xml/XSCR.h"

namespace {
std::vector<Node_msg_out> sent;
int Capture(const Node_msg_out& m) {
  sent.push_back(m);
  return 1;
}

class XscrNodeInit : public XmlDbTest {
 protected:
  Write_action saved[DB_WRITE_ACTION_COUNT];
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    std::memcpy(saved, Db_write_actions, sizeof saved);
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
    sent.clear();
    node_msg_hook = Capture;
    Node_request = {};
    gn_init.pos = gn_upload.pos = -1;
    // Generic point 3 is node 20, described by slot 1: three writable parameters.
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Device_slot& d = dev_slots[0];
    d.num_parm = 3;
    d.installed = 1;
    std::strcpy(d.device_id, "PLAIN_010x");
    for (int p = 0; p < 3; ++p) d.rws[p] = 'W';
    ASSERT_EQ(Db_putval(20, dbsy_octl_gn_bdpt_num, BPINDEX, 3), AOK);
    ASSERT_EQ(Db_putval(1, octl_generic_file_idx, BPINDEX, 3), AOK);
    ASSERT_EQ(Db_putval(1234567, syst_current_tot_sec), AOK);
  }
  void TearDown() override {
    node_msg_hook = nullptr;
    Node_request = {};
    std::memcpy(Db_write_actions, saved, sizeof saved);
    XmlDbTest::TearDown();
  }
};

TEST_F(XscrNodeInit, LinesStartOneNodesTransferOrSayWhyNot) {
  struct Case {
    const char* what;
    unsigned code;
    int busy, online;
    int32_t result, notice;
    const char* message;
    std::vector<uint8_t> first;  // data of the message sent, empty: nothing sent
    int mode;                    // of the request then open
    int32_t status;              // init / upload status of the node afterwards (-1 not stamped)
  };
  const Case cases[] = {
      {"download", EF_Line_init_node, 0, 1, 0, 0, "", {3, 3, 0, 1, 0, 2, 0, 3}, 2, -1},
      {"upload", EF_Line_upload_node, 0, 1, 0, 0, "", {1, 3, 0, 1, 0, 2, 0, 3}, 1, -1},
      {"download while a request is open", EF_Line_init_node, 1, 1, 100, 6, "Unit Busy, Please Try Again Later", {}, 0, -1},
      {"upload while a request is open", EF_Line_upload_node, 1, 1, 100, 6, "Unit Busy, Please Try Again Later", {}, 0, -1},
      {"download of a node off line", EF_Line_init_node, 0, 0, 0, 0, "", {}, 0, 0},
      {"upload of a node off line", EF_Line_upload_node, 0, 0, 0, 0, "", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    Node_request = {};
    if (c.busy) Node_request.busy = 1;
    const bool init = c.code == EF_Line_init_node;
    const int status_parm = init ? octl_init_status : octl_upload_status;
    const int time_parm = init ? octl_init_time : octl_upload_time;
    Db_putval(7, status_parm, BPINDEX, 3);
    Db_putval(0, time_parm, BPINDEX, 3);
    Db_putval(c.online, dbsy_node_status, 17, 20);
    Line_record line{};
    line.over = 3;
    Scr_line_fn fn = Scr_enter_function(c.code);
    ASSERT_NE(fn, nullptr);
    Line_outcome out;
    EXPECT_EQ(Scr_run_enter(fn, &line, &out), c.result);
    EXPECT_EQ(out.notice, c.notice);
    EXPECT_STREQ(out.message, c.message);
    if (c.first.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].fc, 890);
      EXPECT_EQ(sent[0].dest, Node_dest_addr(20));
      EXPECT_EQ(std::vector<uint8_t>(sent[0].data, sent[0].data + sent[0].length), c.first);
      EXPECT_EQ(Node_request.busy, 1);
      EXPECT_EQ(Node_request.mode, c.mode);
    }
    if (c.status >= 0) {
      EXPECT_EQ(Db_getval(status_parm, BPINDEX, 3), c.status);
      EXPECT_EQ(Db_getval(time_parm, BPINDEX, 3), 1234567);
    } else {
      EXPECT_EQ(Db_getval(status_parm, BPINDEX, 3), 7);  // not stamped yet
    }
  }
}


// Device-list flags: an entry whose description a node runs is never hidden; showing only the used
// entries keeps the first entry of each id a node's slot holds.
TEST_F(XscrNodeInit, DeviceListShownFlags) {
  const char* ids[3] = {"PLAIN_010x", "OTHER_010x", "PLAIN_010x"};
  ASSERT_EQ(Db_putval(3, octl_generic_devlist_num), AOK);
  for (int j = 1; j <= 3; ++j) {
    ASSERT_EQ(Db_puts(ids[j - 1], octl_generic_devlist_id, j), AOK);
    ASSERT_EQ(Db_putval(1, octl_generic_devlist_show, j), AOK);
  }
  struct Case {
    int entry, ival, shown;
  } cases[] = {{1, 0, 1}, {2, 0, 0}, {2, 1, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    Line_record line{};
    line.over = uint16_t(c.entry);
    line.ival = c.ival;
    Scr_enter_function(EF_Line_put_devlist_shown)(&line);
    EXPECT_EQ(Db_getval(octl_generic_devlist_show, c.entry), c.shown) << c.entry << " " << c.ival;
  }
  Line_record all{};
  Scr_enter_function(EF_Line_show_used_devices)(&all);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 1), 1);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 2), 0);
  EXPECT_EQ(Db_getval(octl_generic_devlist_show, 3), 0);
}

// Factory settings: the writable 'L' and 'W' parameters of the node take the description's
// defaults; a node without a description writes nothing.
TEST_F(XscrNodeInit, FactorySettingsAndParameterLists) {
  Device_slot& d = dev_slots[0];
  d.vq2type[0] = 'L';
  d.vq2type[1] = 'R';
  d.vq2type[2] = 'W';
  for (Dev_view* v : {&d.dev, &d.user}) v->def[0] = 77, v->def[1] = 88, v->def[2] = 99;
  Dimlist ctx{};
  Line_record line{};
  line.context = ctx;
  ctx[DK_OCTL] = 4;  // no description
  Scr_enter_function(EF_Line_load_factory_settings)(&line);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 4, 1), 0);
  ctx[DK_OCTL] = 3;
  Scr_enter_function(EF_Line_load_factory_settings)(&line);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 3, 1), 77);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 3, 2), 0);
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, 3, 3), 99);
  // The description's first stored list, in its order.
  d.summ_set_count = 2;
  d.summ_set_list[0] = 9;
  d.summ_set_list[1] = 5;
  Scr_hook_function(HK_Table_hook_slot_list_a)(ctx);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 2);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 9);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 5);
  ctx[DK_OCTL] = 4;
  Scr_hook_function(HK_Table_hook_slot_list_a)(ctx);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 0);
}

// A service-pin request arms the operator task's pending request and tells the user what to press.
TEST_F(XscrNodeInit, ServicePinRequest) {
  Dimlist ctx{};
  Line_record line{};
  line.context = ctx;
  line.bnum = 3;
  Line_outcome out;
  Scr_run_enter(Scr_enter_function(EF_Line_locate_lighting_panel), &line, &out);
  EXPECT_EQ(ctx[DK_LP], 3);
  EXPECT_EQ(out.notice, 1);
  EXPECT_EQ(Node_request.fc, 857);
  EXPECT_EQ(Node_request.dest, uint16_t(this_74_addr << 8 | 3));
  EXPECT_EQ(Node_request.reply_ticks, 601);
  EXPECT_EQ(Node_request.kind, 1);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(std::string(out.message).rfind("Press the service pin located on", 0), 0u) << out.message;
  EXPECT_EQ(std::string(out.message).find('\n'), std::string::npos);
  // An HVAC unit whose controller has no description kind of its own sends nothing.
  Node_request = {};
  Line_record unit{};
  unit.context = ctx;
  Scr_run_enter(Scr_enter_function(EF_Line_locate_hvac_unit), &unit, &out);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_EQ(out.notice, 3);
}

// A meter's first choices are kinds, not models: choice 1 makes it a "WN Plus/MB" meter. The
// candidates of a meter line are the shown meter entries, only the scanned ones while the site
// shows only scanned devices.
TEST_F(XscrNodeInit, MeterTypeLineAndItsCandidates) {
  ASSERT_EQ(Db_putval(1, emon_num_of_meters), AOK);
  ASSERT_EQ(Db_putval(2, emon_is_an_emon, 1), AOK);
  ASSERT_EQ(Db_putval(3, octl_generic_devlist_num), AOK);
  struct Entry {
    int category, excluded, shown, scanned;
  } entries[] = {{0x10, 0, 1, 1}, {0x10, 0, 1, 0}, {0x01, 0, 1, 1}};
  for (int j = 1; j <= 3; ++j) {
    const Entry& e = entries[j - 1];
    ASSERT_EQ(Db_putval(e.category, octl_generic_devlist_category, j, 1), AOK);
    ASSERT_EQ(Db_putval(e.excluded, octl_generic_devlist_category, j, 2), AOK);
    ASSERT_EQ(Db_putval(e.shown, octl_generic_devlist_show, j), AOK);
    ASSERT_EQ(Db_putval(e.scanned, octl_generic_devlist_scanned, BPINDEX, j), AOK);
  }
  ASSERT_EQ(Db_putval(1, syst_show_scanned_list), AOK);
  Dimlist ctx{};
  Line_record line{};
  line.context = ctx;
  line.over = 1;
  line.ival = 1;
  Line_outcome out;
  EXPECT_EQ(Scr_run_enter(Scr_enter_function(EF_Line_bind_meter_node), &line, &out), 0);
  EXPECT_EQ(out.notice, 5);
  EXPECT_EQ(Db_getval(emon_is_an_emon, 1), 3);
  EXPECT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), 1);
  EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, 1), 0);
  // The kind the meter has already: nothing to do.
  out = Line_outcome{};
  Scr_run_enter(Scr_enter_function(EF_Line_bind_meter_node), &line, &out);
  EXPECT_EQ(out.notice, 0);
  EXPECT_EQ(Db_getval(emon_is_an_emon, 1), 3);
}

// The meter lines read parameter p of the meter's node by the line's token; a line of another
// token, a parameter outside 0..299 or a meter without a node shows nothing.
TEST_F(XscrNodeInit, MeterLinesReadTheMetersNode) {
  ASSERT_EQ(Db_putval(3, emgn_addr, 1), AOK);
  ASSERT_EQ(Db_putval(42, octl_generic_value, BPINDEX, 3, 2), AOK);
  Db_putval(2, syst_mmiunits_pres);
  Dimlist ctx{};
  ctx[DK_EM] = 1;
  struct Case {
    unsigned code;
    uint8_t token, unit_kind;
    uint16_t bnum, over;
    int meter;
    bool read;            // the node's value was read (the preset text replaced)
    const char* ends;     // the value text's end ("" any)
    const char* units;
  } cases[] = {
      {VF_Line_meter_parameter, 6, 0, 1, 0, 1, true, "", ""},
      {VF_Line_meter_parameter, 5, 0, 1, 0, 1, false, "", ""},
      {VF_Line_meter_parameter, 6, 0, 300, 0, 1, false, "", ""},
      {VF_Line_meter_parameter, 6, 0, 1, 0, 2, false, "", ""},
      {VF_Line_meter_value, 7, 0, 0, 1, 1, true, " kWh", ""},
      {VF_Line_meter_value, 7, 0, 0, 2, 1, true, " kW", ""},
      {VF_Line_meter_value, 6, 0, 0, 1, 1, true, "", ""},
      {VF_Line_meter_parameter_scaled, 6, 1, 1, 0, 1, true, "", "Bar"},
      {VF_Line_meter_parameter_scaled, 6, 9, 1, 0, 1, true, " kW", "kW"},
      {VF_Format_point_ref_line, 5, 0, 1, 0, 1, true, "", ""},
      {VF_Format_point_ref_line, 4, 0, 1, 0, 1, false, "", ""},
  };
  for (const Case& c : cases) {
    ctx[DK_EM] = c.meter;
    Line_record line{};
    line.context = ctx;
    line.pnum = emgn_addr;
    line.token = c.token;
    line.unit_kind = c.unit_kind;
    line.bnum = c.bnum;
    line.over = c.over;
    line.dom = 99;
    std::strcpy(line.format_text, "preset");
    Scr_value_function(c.code)(&line);
    const std::string text = line.format_text;
    SCOPED_TRACE(std::string(Scr_function_name(2, c.code)) + " token " + std::to_string(c.token));
    EXPECT_EQ(text != "preset", c.read) << text;
    if (c.read && c.ends[0]) { EXPECT_EQ(text.substr(text.size() - std::strlen(c.ends)), c.ends) << text; }
    if (c.read && !c.ends[0] && c.code != VF_Format_point_ref_line) { EXPECT_EQ(text.find("kWh"), std::string::npos); }
    EXPECT_STREQ(line.units, c.units);
    if (c.code == VF_Format_point_ref_line) { EXPECT_EQ(line.dom, c.read ? 0 : 99); }
    if (c.read && c.token == 6 && c.bnum == 1 && c.code == VF_Line_meter_parameter) {
      EXPECT_EQ(line.ival, 42);
      EXPECT_EQ(line.type, 256);
    }
  }
}

// The value choices of a device parameter: its description list's items, Off and On for a No/Yes
// line without a list, none otherwise or for a slot outside the descriptions.
TEST_F(XscrNodeInit, DeviceParameterChoices) {
  Device_slot& d = dev_slots[0];
  std::memset(d.dyn_list, 0, sizeof d.dyn_list);
  d.dyn_list[2] = 1;  // row 2 takes the description's first list
  for (Dev_view* v : {&d.dev, &d.user}) {
    v->list[0].count = 2;
    v->list[0].value[0] = 5;
    v->list[0].value[1] = 9;
    std::strcpy(v->list[0].text[0], "Low");
    std::strcpy(v->list[0].text[1], "High");
  }
  struct Case {
    int slot, row, token;
    std::vector<std::string> texts;
  } cases[] = {
      {0, 2, 6, {"Low", "High"}},
      {0, 1, 4, {"Off", "On"}},
      {0, 1, 6, {}},
      {12, 1, 4, {}},
      {-1, 1, 4, {}},
  };
  for (const Case& c : cases) {
    Line_record line{};
    line.dom = uint16_t(c.slot);
    line.bnum = uint16_t(c.row);
    line.token = uint8_t(c.token);
    static Phrase_list_item item;
    item = Phrase_list_item{};
    Scr_choice_function(IT_Device_parm_choices)(&line, &item);
    std::vector<std::string> texts;
    for (int i = 0; i < item.count; ++i) texts.push_back(item.texts[i]);
    EXPECT_EQ(texts, c.texts) << c.slot << " " << c.row << " " << c.token;
  }
}

// The user files of a slot: only ".udf" files whose device id begins with the slot's, in listing
// order; a slot without an id keeps none; a slot outside 1..10 leaves the listing alone. The
// device Settings tables refresh it through their build hook.
TEST_F(XscrNodeInit, UserFileListKeepsTheFilesOfTheSlotsDevice) {
  const Test_folder folder("xscrudf", Test_folder::DATA_DIR);
  const std::filesystem::path& dir = folder.path();
  Set_device_dir(".\\");
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name, std::ios::binary) << text; };
  write("b_mine.udf", "<UDF_DEVICE_ID>RACK-D-12345_v2\nrest");
  write("a_other.udf", "<UDF_DEVICE_ID>CASE-X-1\n");
  write("c_mine.udf", "<UDF_DEVICE_ID>RACK-D-12345\n");
  write("d_noid.udf", "no key here");
  write("e_short.udf", "<UDF_DEVICE_ID>RACK-D\n");
  ASSERT_EQ(AOK, Db_puts("RACK-D-12345", octl_generic_device_id, 3));
  EXPECT_EQ(2, Load_udf_list(3, 0));
  EXPECT_EQ(2, Db_getval(octl_dir_result_num, 1));
  char nm[24] = "";
  Db_gets(nm, octl_dir_result, 1, 1);
  EXPECT_STREQ("b_mine.udf", nm);
  Db_gets(nm, octl_dir_result, 2, 1);
  EXPECT_STREQ("c_mine.udf", nm);
  ASSERT_EQ(AOK, Db_puts("", octl_generic_device_id, 4));
  EXPECT_EQ(0, Load_udf_list(4, 0));
  get_dir_info(0);
  const int listed = Db_getval(octl_dir_result_num, 1);
  EXPECT_GE(listed, 5);
  EXPECT_EQ(-1, Load_udf_list(11, 0));
  EXPECT_EQ(-1, Load_udf_list(0, 0));
  EXPECT_EQ(listed, Db_getval(octl_dir_result_num, 1));
  EXPECT_EQ(0, Load_udf_list(3, 1));  // the clear flag empties the listing first
  // The Settings tables' hook: the slot of the context.
  Dimlist ctx{};
  ctx[DK_DFILE] = 3;
  Scr_hook_function(HK_Table_hook_user_files)(ctx);
  EXPECT_EQ(2, Db_getval(octl_dir_result_num, 1));
}

// The overview value of a node: "Default", "not cfg" without a description, else the parameter's
// text; its choices are "Default" and every parameter of the node's description.
TEST_F(XscrNodeInit, OverviewValueChoice) {
  Device_slot& d = dev_slots[0];
  for (int r = 0; r < 3; ++r)
    for (Dev_view* v : {&d.dev, &d.user}) std::snprintf(v->parm_text[r], 21, "Value %c", 'A' + r);
  Dimlist ctx{};
  struct Case {
    int node;
    int32_t stored;
    const char* text;
    int dfile;
  } cases[] = {{3, 0, "Default", 1}, {3, 2, "Value B", 1}, {4, 2, "not cfg", 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Db_putval(c.stored, octl_status_overview_val, BPINDEX, c.node, 1), AOK);
    ctx[DK_OCTL] = c.node;
    Line_record line{};
    line.context = ctx;
    line.pnum = octl_status_overview_val;
    Scr_value_function(VF_Line_overview_value_choice)(&line);
    EXPECT_STREQ(line.format_text, c.text) << c.node << " " << c.stored;
    EXPECT_EQ(line.ival, c.stored);
    EXPECT_EQ(ctx[DK_DFILE], c.dfile);
  }
  struct Offer {
    int dfile, pnum;
    std::vector<std::string> texts;
  } offers[] = {
      {1, octl_status_overview_val, {"Default", "Value A", "Value B", "Value C"}},
      {1, 0, {"Not configured", "Value A", "Value B", "Value C"}},
      {0, octl_status_overview_val, {}},
  };
  for (const Offer& o : offers) {
    ctx[DK_DFILE] = o.dfile;
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(o.pnum);
    static Phrase_list_item item;
    item = Phrase_list_item{};
    Scr_choice_function(IT_Choices_device_parameters)(&line, &item);
    std::vector<std::string> texts;
    for (int i = 0; i < item.count; ++i) texts.push_back(item.texts[i]);
    EXPECT_EQ(texts, o.texts) << o.dfile << " " << o.pnum;
  }
}

}  // namespace
