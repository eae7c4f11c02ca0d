// Shared by the tests of the XML handlers: a cleared database with the keyword tables sorted, the
// test clock and no failed log-ins, and the reply body of one request.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Database/DB.h"
#include "http/HTTP.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "xml/XML.h"

// Debug lines printed since Collect_diag(), e.g. the audit lines of a write.
inline std::string& diag() {
  static std::string d;
  return d;
}
inline void Collect_diag() {
  diag().clear();
  Port_set_diag_sink([](const char* t) { diag() += t; });
}

inline const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class XmlDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(sram, 0, SRAM_SIZE);
    std::memset(Db_ram, 0, Db_ram_size);
    unit_type = 74;
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    Xml_client_address[0] = '\0';
  }
  void TearDown() override { Port_use_real_clock(); }
};

// The reply body of one request, without acct and auth attributes of the reply root (whether the
// request path sends the request's credentials back is not these tests' matter).
inline std::string Reply_body(const std::string& xml) {
  Xml_conn c;
  Xml_handle_request(xml.data(), xml.size(), false, &c);
  size_t p = c.out.find("\r\n\r\n");
  std::string b = p == std::string::npos ? c.out : c.out.substr(p + 4);
  for (const char* a : {" acct=\"", " auth=\""}) {
    size_t root_end = b.find('>', b.find("<resp"));
    size_t q = b.find(a);
    if (q != std::string::npos && q < root_end) b.erase(q, b.find('"', q + 7) + 1 - q);
  }
  return b;
}
