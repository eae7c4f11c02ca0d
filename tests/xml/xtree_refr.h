// Shared by the tests of the rack branch: a database with a supervisor (acct 77, auth 4321) and one
// rack of its own control with its first suction group, and the four tree actions on one path.
#pragma once
#include <string>

#include "xtree_golden.h"

class XtreeRefrTest : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Xml_unit_system = 0;
    Xml_language = 0;
    Db_putval(4321, syst_auth_codes, 1);
    Db_putval(77, syst_acct_codes, 1, 1);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, 1);   // the rack comes with its first group
    Db_putval(0, refr_pack_enable, 1);
    Db_puts("A", refr_racks_id, 1);
  }
  static std::string read(const std::string& tag) {
    return Tree_reply(Tree_request("read_value", "", "<value tag_id=\"" + tag + "\"/>"));
  }
  // The attributes a read_value leaves on its value element (val="..." or error="...").
  static std::string answer(const std::string& tag) {
    std::string r = read(tag);
    size_t p = r.find("<value tag_id=\"" + tag + "\"");
    if (p == std::string::npos) return r;
    size_t s = p + 16 + tag.size() + 1;
    return r.substr(s, r.find('>', s) - s);
  }
  static std::string write(const std::string& tag, const std::string& set, bool user = true) {
    return Tree_reply(Tree_request("write_value", user ? "acct=\"77\" auth=\"4321\"" : "",
                                   "<setpoint tag_id=\"" + tag + "\" set=\"" + set + "\"/>"));
  }
  static std::string branch(const std::string& tag, const std::string& attrs = "") {
    return Tree_reply(Tree_request("read_branch", "tag_id=\"" + tag + "\"" + (attrs.empty() ? "" : " " + attrs)));
  }
  static std::string sys(const std::string& attrs = "") { return Tree_reply(Tree_request("read_system", attrs)); }
};
