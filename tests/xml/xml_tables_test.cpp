// Keyword and tag-code tables, error texts and the action dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "xml/XML.h"
#include "tests/test_paths.h"

namespace {
// One line of a cross-reference list. The third tab-separated column is read past and not kept, so
// table holds the fourth.
struct Index_row {
  int id;
  std::string word;
  std::string table;
};

// Splits each line at its tabs, skipping blank lines and those starting with '#'. A file that
// can't be opened gives no rows rather than an error, so callers check with REQUIRE_INDEX first. A
// line whose first column is not a number makes std::stoi throw, which fails the test.
std::vector<Index_row> read_index(const char* file) {
  std::vector<Index_row> rows;
  std::ifstream in(std::string(SHARED_INDEX) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream ss(line);
    std::string id, word, parts, table;
    std::getline(ss, id, '\t');
    std::getline(ss, word, '\t');
    std::getline(ss, parts, '\t');
    std::getline(ss, table, '\t');
    rows.push_back({std::stoi(id), word, table});
  }
  return rows;
}

// The cross-reference lists live beside the repository; tests that compare against them skip
// when they are not there.
#define REQUIRE_INDEX(file)                                              \
  if (!std::ifstream(std::string(SHARED_INDEX) + "/" + (file)))           \
  GTEST_SKIP() << "no cross-reference at " << SHARED_INDEX

class XmlTables : public ::testing::Test {
 protected:
  // Runs before each test, so the tables are initialised again and again in one process; the
  // lookups must give the same answers after every repeat.
  void SetUp() override { Xml_init_tables(); }
};

TEST_F(XmlTables, EveryIndexedWordFindsItsId) {
  REQUIRE_INDEX("xml-keywords.tsv");
  auto rows = read_index("xml-keywords.tsv");
  ASSERT_GT(rows.size(), 800u);
  int keywords = 0, tags = 0;
  for (const Index_row& r : rows) {
    // The table column decides which lookup a word is checked against: any mention of "tag" means
    // the tag codes, anything else the keywords.
    if (r.table.find("tag") != std::string::npos) {
      tags++;
      // Skipped only after tags was raised, so this row still counts towards the 434 below.
      // LookupEdges checks the code the word does have, 56.
      if (r.word == "COND_CYS" && r.id == 55) continue;   // code 55 is COND_CY here
      int code = Xml_tag_code(r.word.c_str());
      if (r.table.find("lookup returns") != std::string::npos) {
        // "lookup returns" is 14 characters long, so adding 15 also steps over the separator:
        // "lookup returns 56" leaves "56" for std::stoi, which stops at the first character that
        // is not a digit.
        int expect = std::stoi(r.table.substr(r.table.find("lookup returns") + 15));
        EXPECT_EQ(code, expect) << r.word;
      } else {
        EXPECT_EQ(code, r.id) << r.word;
      }
    } else {
      keywords++;
      EXPECT_EQ(Xml_keyword_id(r.word.c_str()), r.id) << r.word;
    }
  }
  EXPECT_EQ(Xml_keyword_count(), 402);  // 400 words, "type" and "HR" in two rows each
  EXPECT_EQ(Xml_tag_count(), 435);
  EXPECT_EQ(tags, 434);                 // the index lacks code 212
  EXPECT_EQ(keywords, 400);
}

// Two words may share one id (acct and user are both 81), matching is case-sensitive ("cmd" is
// found, "Cmd" is not), and an unknown, empty or null word gives -1.
TEST_F(XmlTables, LookupEdges) {
  EXPECT_EQ(Xml_keyword_id("acct"), 81);
  EXPECT_EQ(Xml_keyword_id("user"), 81);
  EXPECT_EQ(Xml_keyword_id("auth"), 82);
  EXPECT_EQ(Xml_keyword_id("password"), 82);
  EXPECT_EQ(Xml_keyword_id("zzz"), -1);
  EXPECT_EQ(Xml_keyword_id(""), -1);
  EXPECT_EQ(Xml_keyword_id(nullptr), -1);
  EXPECT_EQ(Xml_keyword_id("Cmd"), -1);
  EXPECT_EQ(Xml_keyword_id("cmd"), 1);
  EXPECT_EQ(Xml_tag_code("SA"), 380);
  EXPECT_EQ(Xml_tag_code("COND_CYS"), 56);
  EXPECT_EQ(Xml_tag_code("val_per_e_u"), 415);
  EXPECT_EQ(Xml_tag_code("val_spd_e_u"), 419);
  EXPECT_EQ(Xml_tag_code("COND_CY"), 55);   // the condenser's cycle item, walkable
  EXPECT_EQ(Xml_tag_code("zzz"), -1);
}

TEST_F(XmlTables, SortedInByteOrder) {
  const Xml_keyword_row* t = Xml_tag_rows();
  // Neighbours may compare equal, because a word can stand in two rows; only a descending pair
  // fails.
  for (int i = 1; i < Xml_tag_count(); i++) EXPECT_LE(std::strcmp(t[i - 1].text, t[i].text), 0) << t[i].text;
  const Xml_keyword_row* k = Xml_keyword_rows();
  for (int i = 1; i < Xml_keyword_count(); i++) EXPECT_LE(std::strcmp(k[i - 1].text, k[i].text), 0) << k[i].text;
  int act = -1, a_c = -1;
  for (int i = 0; i < Xml_tag_count(); i++) {
    if (!std::strcmp(t[i].text, "ACT")) act = i;
    if (!std::strcmp(t[i].text, "A_C")) a_c = i;
  }
  // 'C' (0x43) comes before '_' (0x5F) in byte order. A sort that folded to lower case would put
  // '_' before 'c' (0x63) and turn this pair round.
  EXPECT_LT(act, a_c);
  // The sort is idempotent.
  Xml_init_tables();
  EXPECT_EQ(Xml_tag_code("SA"), 380);
}

TEST_F(XmlTables, ErrorTextsMatchTheIndex) {
  REQUIRE_INDEX("xml-errors.tsv");
  std::ifstream in(std::string(SHARED_INDEX) + "/xml-errors.tsv");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream ss(line);
    std::string code, text;
    std::getline(ss, code, '\t');
    std::getline(ss, text, '\t');
    EXPECT_EQ(Xml_error_message(std::stoi(code)), text);
    EXPECT_LE(text.size(), 59u);
    n++;
  }
  EXPECT_EQ(n, 88);
  // The listed codes end at 88. Codes just outside the list give an empty string, not a null
  // pointer, which EXPECT_STREQ would tell apart.
  EXPECT_STREQ(Xml_error_message(0), "");
  EXPECT_STREQ(Xml_error_message(89), "");
  EXPECT_STREQ(Xml_error_message(11), "Error in XML Attribute Value");
}

// Dispatches a request element with no attribute slot set before (as a new request has them);
// returns the result and leaves the status in *status.
int dispatch(const char* text, int* status, Xml_root** out = nullptr) {
  Xml_root* r = Xml_parse_copy(text);
  Xml_clear_all_slots(&Xml_request_slots);
  // Starts out filled, so the two checks after the call prove that the dispatcher itself emptied
  // it.
  Xml_raw_reply_rec raw{"x", 5, 1};
  // A status none of the tests expects: if the dispatcher left the old one in place, 77 would show
  // up in the comparison.
  Xml_status = 77;
  int result = Xml_dispatch(Xml_of(r), &Xml_request_slots, &raw);
  EXPECT_EQ(raw.length, 0);
  EXPECT_EQ(raw.data, nullptr);
  *status = Xml_status;
  // With out given, the tree passes to the caller, who must free it; otherwise it is freed here.
  if (out) *out = r;
  else Xml_free_tree(r);
  return result;
}

TEST_F(XmlTables, DispatcherOutcomes) {
  struct Case {
    const char* request;
    int result;
    int status;
  } cases[] = {
      {"<cmd action=\"no_such_action\"/>", 0, 11},
      {"<cmd/>", 0, 11},
      {"<cmd action=\"abort_query\"/>", 0, 0},
      {"<cmd action=\"get_list\"/>", 0, 0},
      {"<cmd action=\"read_refrigeration\"/>", 0, 3},
      {"<cmd action=\"copy_edf_files\"/>", 0, 3},
      {"<cmd action=\"lang\"/>", 0, 0},           // an attribute word used as action
      {"<cmd action=\"read_ftp_status\"/>", 0, 0},
      {"<cmd action=\"read_hvac_service\"/>", 0, 64},  // no unit index
  };
  for (const Case& c : cases) {
    int status = -1;
    EXPECT_EQ(dispatch(c.request, &status), c.result) << c.request;
    EXPECT_EQ(status, c.status) << c.request;
    EXPECT_EQ(Xml_request_flag, 0);
    // The OR is 0 only when all three entries are 0.
    EXPECT_EQ(Xml_list_context[0] | Xml_list_context[1] | Xml_list_context[2], 0);
  }
  int status = -1;
  Xml_root* r = nullptr;
  // A nonzero result comes with a reply built into the request's own tree: "operation" is not in
  // the request text, so the dispatch added it. That is why the tree is kept here and freed
  // afterwards.
  EXPECT_NE(dispatch("<cmd action=\"read_webversion\"/>", &status, &r), 0);
  EXPECT_NE(Xml_find_child(Xml_of(r), "operation"), nullptr);
  Xml_free_tree(r);
}

TEST_F(XmlTables, SystemTreeActionsSetTheirModes) {
  struct Case {
    const char* action;
    int mode, mode2;
  } cases[] = {{"read_system", 2, 2},    {"read_branch", 3, 3},    {"read_value", 4, 3},
               {"write_value", 5, 3},    {"read_phrase_list", 6, 2}, {"set_shed_level", 5, 3},
               {"set_shed_meter", 5, 3}, {"set_load_shed", 5, 3}};
  for (const Case& c : cases) {
    // Both modes are zeroed before each case, since neighbouring rows expect equal values and a
    // leftover from the row before could otherwise pass.
    Xml_request_mode = Xml_request_mode2 = 0;
    int status;
    dispatch((std::string("<cmd action=\"") + c.action + "\"/>").c_str(), &status);
    EXPECT_EQ(Xml_request_mode, c.mode) << c.action;
    EXPECT_EQ(Xml_request_mode2, c.mode2) << c.action;
  }
  // Other actions leave the modes as they were.
  int status;
  // The 5 expected next is what set_load_shed, the last row of the table, left behind.
  dispatch("<cmd action=\"read_units\"/>", &status);
  EXPECT_EQ(Xml_request_mode, 5);
}

TEST_F(XmlTables, EveryActionKeywordHasARow) {
  REQUIRE_INDEX("xml-keywords.tsv");
  std::map<int, int> rows;
  // Counts the rows for each keyword id. An id with no row reads as 0 from the map, so the
  // comparison with 1 catches a missing action as well as a doubled one.
  for (int i = 0; i < Xml_action_count(); i++) rows[Xml_action_keyword(i)]++;
  int actions = 0;
  for (const Index_row& r : read_index("xml-keywords.tsv")) {
    if (r.table != "action keyword") continue;
    actions++;
    EXPECT_EQ(rows[r.id], 1) << r.word;
  }
  EXPECT_EQ(actions, 153);
  EXPECT_EQ(Xml_action_count(), 153);
}
}  // namespace
