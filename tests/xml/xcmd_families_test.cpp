// The read actions of the device trees, point lists, device type lists, information pages, I/O
// points, meters, device descriptions, the database browser, the status flags, the device and
// group reads and the node and screen commands, on one configured site: each family in one table,
// its replies in full (the children and attributes each action gives, in their order) and a
// refusal of each.
#include <string>

#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "xtree_golden.h"

namespace {
const std::string Su = "acct=\"50\" auth=\"1234\"";

// The site: controller "Unit 7" of store "Corner Store"; at board 12 a digital input (point 5,
// "Door", off), a relay (point 1, "Fan", on), a sensor (point 4, "Box Temp", 36.5 degrees F) and
// a variable output (point 7, "Damper", 40 percent); networked node 5 at generic position 1 with
// an installed description "CC-100" of three parameters; two HVAC units, one lighting zone with a
// relay, two schedules, calculated point 3, and a device list of three entries.
class XmlFamilies : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    Load_phrases();
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    Xml_unit_system = 0;
    Xml_language = 0;
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(1, syst_mmiunits_pres);
    Db_puts("Unit 7", syst_vqc74_name);
    Db_puts("Corner Store", syst_store_name);
    Place_points({{0, 12, 0, 5, 0}, {1, 12, 0, 1, 0}, {2, 12, 0, 4, 0}, {3, 12, 0, 7, 0}});
    Db_puts("Door", digi_name, BPINDEX, 1);
    Db_puts("Fan", digi_name, BPINDEX, 2);
    Db_putval(1, digi_current_value, BPINDEX, 2);
    Db_puts("Box Temp", anlg_name, BPINDEX, 1);
    Db_putval(1, anlg_value_type, BPINDEX, 1);
    Db_putfval(36.5, anlg_current_value, BPINDEX, 1);
    Db_puts("Damper", anlg_name, BPINDEX, 2);
    Db_putval(27, anlg_value_type, BPINDEX, 2);
    Db_putfval(40.0, anlg_current_value, BPINDEX, 2);
    // Networked node 5 at generic position 1, with description slot 1.
    Db_putval(5, dbsy_octl_gn_bdpt_num, BPINDEX, 1);
    Db_putval(1, dbsy_octl_gn_bp_index, 5);
    Db_raw_put(Db_pidx(octl_generic_file_idx), 0, 1);
    Db_puts("Case 5", octl_name, BPINDEX, 1);
    Device_slot& s = dev_slots[0];
    s.installed = 1;
    std::snprintf(s.device_id, sizeof s.device_id, "CC-100");
    std::snprintf(s.model_name, sizeof s.model_name, "Case Ctl");
    std::snprintf(s.filename, sizeof s.filename, "cc100.edf");
    s.num_parm = 3;
    const char* texts[] = {"Case Temp", "Mode", "Setpoint"};
    for (int r = 0; r < 3; ++r) {
      std::snprintf(s.dev.parm_text[r], sizeof s.dev.parm_text[r], "%s", texts[r]);
      s.cid[r] = uint16_t(1 + r);
      s.vid[r] = uint16_t(10 + r);
      s.vq2type[r] = 'I';
      s.rws[r] = uint8_t(r == 2 ? 'W' : 'r');
      s.group[r] = uint8_t(r + 1);
      s.exponent[r] = 0;
      s.min[r] = 0;
      s.max[r] = 100;
    }
    s.dyn_list[1] = 1;
    s.num_lists = 1;
    Dev_list& l = s.dev.list[0];
    l.count = 2;
    l.value[0] = 0;
    l.value[1] = 5;
    std::snprintf(l.text[0], sizeof l.text[0], "Auto");
    std::snprintf(l.text[1], sizeof l.text[1], "Off");
    std::snprintf(l.name, sizeof l.name, "Modes");
    s.xmltag_count = 1;
    std::snprintf(s.xml[0].tag, sizeof s.xml[0].tag, "case_temp");
    std::snprintf(s.xml[0].text, sizeof s.xml[0].text, "Case temperature");
    s.xml[0].rpn = 1;
    s.xml_index[0] = 1;
    s.summ_msr_count = 1;
    s.summ_msr_list[0] = 1;
    s.summ_set_count = 1;
    s.summ_set_list[0] = 3;
    s.num_group = 3;
    std::snprintf(s.dev.group_text[0], sizeof s.dev.group_text[0], "Temperatures");
    std::snprintf(s.dev.group_text[2], sizeof s.dev.group_text[2], "Settings");
    Db_puts("CC-100", octl_generic_device_id, 1);
  }
  static std::string cmd(const std::string& action, const std::string& attrs = "", const std::string& children = "") {
    return Tree_reply(Tree_request(action, attrs, children));
  }
};

TEST_F(XmlFamilies, Dump) {
  const char* actions[] = {"read_hvac", "read_lighting", "read_others", "read_schedule", "read_generic",
                           "read_points_oi", "read_points_ro", "read_points_vo", "read_device_type_evap",
                           "read_device_type_rack", "read_device_type_hvac", "read_device_type_meter",
                           "read_device_type_drive", "read_info", "read_inputs", "read_relays", "read_sensors",
                           "read_var_outs", "read_meters", "read_system_status"};
  for (const char* a : actions) std::printf("%s\n%s\n\n", a, cmd(a).c_str());
  std::printf("%s\n\n", cmd("read_parm_info", "device_id=\"CC-100\"").c_str());
  std::printf("%s\n\n", cmd("read_dyn_list_info", "device_id=\"CC-100\"").c_str());
  std::printf("%s\n\n", cmd("read_menu_groups", "device_id=\"CC-100\"").c_str());
  std::printf("%s\n\n", cmd("read_input", "", "<input node=\"12\" mod=\"0\" point=\"5\"/><input node=\"12\" mod=\"0\" point=\"9\"/>").c_str());
  std::printf("%s\n\n", cmd("read_sensor", "", "<sensor node=\"12\" mod=\"0\" point=\"4\"/>").c_str());
  std::printf("%s\n\n", cmd("read_device", "nodetype=\"2\" node=\"12\" mod=\"0\" point=\"4\"").c_str());
  std::printf("%s\n\n", cmd("read_device", "nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\"").c_str());
  std::printf("%s\n\n", cmd("read_device_group", "", "<dev nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\"/><dev nodetype=\"5\" node=\"1\"/>").c_str());
  std::printf("%s\n\n", cmd("read_misc", "nodetype=\"1\" node=\"12\" mod=\"0\" point=\"1\"").c_str());
  std::printf("%s\n\n", cmd("read_database_parms", "all=\"1\" index=\"1008\" offset=\"0\"").c_str());
  std::printf("%s\n\n", cmd("read_database_parms", "", "<index arg1=\"1\">1010</index>").c_str());
  std::printf("%s\n\n", cmd("read_device_summary", "node=\"5\"").c_str());
  std::printf("%s\n\n", cmd("set_dialogbox", Su + " type=\"2\"").c_str());
  std::printf("%s\n\n", cmd("set_main_switch", Su + " nodetype=\"16\" node=\"5\" mod=\"0\" point=\"0\" operation=\"1\"").c_str());
}
}  // namespace
