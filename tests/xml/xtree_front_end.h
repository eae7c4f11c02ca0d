// A site secret in a temporary settings folder, so that a supervisory front end can log in with
// the service code of the day (the load-shed elements are shown only to such a front end).
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "port/PORT-PROFILE.h"
#include "xtree_golden.h"

class XtreeFrontEndTest : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("xtreefe" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Profile_set_folder(dir_.c_str());
    Profile_write_string("VQA82.INI", "Win 74", Service_code_secret_key, "a-site-secret-of-this-store");
    char code[6];
    Service_code_of_day(code);
    front_end_ = "eds_only=\"1\" auth=\"" + std::string(code) + "\"";
    Db_putval(4321, syst_auth_codes, 1);   // supervisor: acct 77, auth 4321
    Db_putval(77, syst_acct_codes, 1, 1);
  }
  void TearDown() override {
    XmlDbTest::TearDown();
    Profile_set_folder(nullptr);
    std::filesystem::remove_all(dir_);
  }
  static constexpr const char* Super = "acct=\"77\" auth=\"4321\"";
  // The attributes of a request from a front end logged in with the service code.
  const char* front_end() const { return front_end_.c_str(); }

  static std::string read(const std::string& tag, const char* who = "") {
    return Tree_reply(Tree_request("read_value", who, "<value tag_id=\"" + tag + "\"/>"));
  }
  static std::string write(const std::string& tag, const std::string& set, const char* who = Super) {
    return Tree_reply(Tree_request("write_value", who, "<setpoint tag_id=\"" + tag + "\" set=\"" + set + "\"/>"));
  }
  static std::string branch(const std::string& tag, const std::string& attrs = "", const char* who = "") {
    std::string a = "tag_id=\"" + tag + "\"";
    if (*who) a += std::string(" ") + who;
    if (!attrs.empty()) a += " " + attrs;
    return Tree_reply(Tree_request("read_branch", a));
  }
  // The answer on the request's value or setpoint element: `val="..."` or `error="..."`.
  static std::string answer(const std::string& reply) {
    size_t v = reply.find("<value ");
    if (v == std::string::npos) v = reply.find("<setpoint ");
    if (v == std::string::npos) return reply;
    size_t e = reply.find('>', v);
    std::string el = reply.substr(v, e - v);
    size_t a = el.find(" val=\"");
    if (a == std::string::npos) a = el.find(" error=\"");
    return a == std::string::npos ? el : el.substr(a + 1);
  }

 private:
  std::filesystem::path dir_;
  std::string front_end_;
};
