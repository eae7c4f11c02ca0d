// Shared by the tests of the XML handlers: a cleared database with the keyword tables sorted, the
// test clock and no failed log-ins, and the reply body of one request.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/DB.h"
#include "flash/FLASH.h"
#include "http/HTTP.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "port/WIN-NET.h"
#include "xml/XML.h"
#include "tests/kernel/task_start.h"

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
    // The image map as at program start: it describes the cleared image, not the database an
    // earlier test built (whose heap blocks would otherwise be copied over the static values).
    dbparm = Db_image_map{};
    Drop_queued_messages();
    unit_type = 74;
    this_unit_addr = 0;  // a stand-alone unit: messages stay on this unit
    this_74_addr = 0;
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    Xml_client_address[0] = '\0';
  }
  void TearDown() override {
    // Messages the handlers sent to tasks no test runs: released, so the queue is empty again.
    Drop_queued_messages();
    Port_use_real_clock();
  }
};

// Keeps the file layer's root (data directory) and the web root: whatever a test sets them to, the
// ones before are back when the holder ends, so no later test finds a removed folder of this one
// or writes into the working directory.
class Roots_kept {
 public:
  Roots_kept() : data_(Fs_data_dir()), web_(Web_root_dir) {}
  ~Roots_kept() {
    Fs_set_data_dir(data_.c_str());
    std::snprintf(Web_root_dir, sizeof Web_root_dir, "%s", web_.c_str());
  }
  Roots_kept(const Roots_kept&) = delete;
  Roots_kept& operator=(const Roots_kept&) = delete;

 private:
  std::string data_, web_;
};

// A folder of the test's own under the temporary folder (made empty), removed when the holder
// ends; as DATA_DIR it is the file layer's root meanwhile.
class Test_folder {
 public:
  enum Use { PLAIN, DATA_DIR };
  explicit Test_folder(const std::string& name, Use use = PLAIN)
      : path_(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (use == DATA_DIR) Fs_set_data_dir(path_.c_str());
  }
  ~Test_folder() { std::filesystem::remove_all(path_); }
  Test_folder(const Test_folder&) = delete;
  Test_folder& operator=(const Test_folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  Roots_kept kept_;
  std::filesystem::path path_;
};

// Checks that every element error of a reply carries the error table's text of its code in
// `error_text` right after `error` (and only a code of the table does), and takes the texts out:
// the tests compare the numbers, the texts are checked here once for all.
inline std::string Without_error_texts(std::string b) {
  for (size_t e = b.find(" error=\""); e != std::string::npos; e = b.find(" error=\"", e + 1)) {
    const size_t v = e + 8, q = b.find('"', v);
    if (q == std::string::npos) break;
    const int code = std::atoi(b.c_str() + v);
    const std::string text = " error_text=\"";
    const bool has = b.compare(q + 1, text.size(), text) == 0;
    const size_t resp = b.find("<resp");
    const bool root = resp != std::string::npos && e > resp && e < b.find('>', resp);
    if (!has) {
      if (code >= 1 && code <= 88 && !root) ADD_FAILURE() << "error " << code << " without its text: " << b.substr(e, 80);
      continue;
    }
    const size_t t = q + 1 + text.size(), end = b.find('"', t);
    EXPECT_EQ(b.substr(t, end - t), Xml_error_message(code)) << "error " << code;
    b.erase(q + 1, end + 1 - (q + 1));
  }
  return b;
}

// The reply body of one request, without acct and auth attributes of the reply root (whether the
// request path sends the request's credentials back is not these tests' matter) and with the
// element errors' texts checked and taken out (Without_error_texts).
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
  return Without_error_texts(b);
}

// The value of attribute `name` of the first element at or after position from of a reply, "" when
// there is none.
inline std::string Attr(const std::string& text, const std::string& name, size_t from = 0) {
  size_t p = text.find(" " + name + "=\"", from);
  if (p == std::string::npos) return "";
  p += name.size() + 3;
  return text.substr(p, text.find('"', p) - p);
}

// Credentials of the tests of writing actions: a supervisor (authorization 1234, account 50) and a
// user of the "Alarms" level (66, account 5), as request attributes.
inline const std::string Test_super = " acct=\"50\" auth=\"1234\"";
inline const std::string Test_alarms_user = " acct=\"5\" auth=\"66\"";

// Board points at I/O addresses: each row puts the address (kind, node, module, point) at position
// n (0-based) of its kind's point list, then the point maps are rebuilt from the lists.
struct Test_point_addr {
  int kind, node, module, point, n;
};
inline void Place_points(std::initializer_list<Test_point_addr> points) {
  for (const Test_point_addr& p : points) {
    Bdpt bp;
    Bdpt_from_addr(&bp, p.kind, p.node, p.module, p.point);
    Db_poke(Bp_kind[p.kind].pnum[0], p.n, bp.num);
  }
  const uint8_t was_new = dbparm.bNewDB;
  dbparm.bNewDB = 1;
  Rebuild_bdpt_lists();
  dbparm.bNewDB = was_new;
}

// The database of XmlDbTest with both users stored, collecting the debug lines (the audit lines of
// the writes) from the start of each test.
class XmlWriteTest : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    Db_putval(66, syst_auth_codes, 7);
    Db_putval(5, syst_acct_codes, 7, 1);
    Collect_diag();
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    XmlDbTest::TearDown();
  }
};
