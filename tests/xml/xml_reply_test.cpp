// Reply builder, request attribute slots and options, sorted searches, unit conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "kernel/KERN-TEXT.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"

namespace {
std::string write(Xml_node* x) {
  char* s = Xml_to_string(x);
  // The 38 bytes skipped are the length of the XML declaration with version 1.0 and encoding
  // utf-8, so a declaration of another length would shift every comparison that uses this helper.
  std::string r = s ? s + 38 : "<null>";  // without the declaration
  Xml_free(s);
  return r;
}

TEST(XmlReply, SetAttrsFormatsAndReplacesInPlace) {
  long start = Xml_block_count();
  Xml_root* r = Xml_new_root("resp");
  Xml_node* x = Xml_of(r);
  // After the count, each attribute is a name, a type code and a value whose C type must fit the
  // code: 0 reads an int, 5 an unsigned, 6 and 9 a double written with one or four decimals.
  EXPECT_EQ(Xml_set_attrs(x, 3, "x", 0, 5, "y", 9, 0.5, "z", 5, 0xFFFFFFFFu), 1);
  // An existing name keeps its place and takes the new type too: x turns from 5 into 2.5 ahead of
  // y, while the new w goes to the end.
  EXPECT_EQ(Xml_set_attrs(x, 2, "x", 6, 2.5, "w", 0, -1), 1);
  EXPECT_EQ(write(x), "<resp x=\"2.5\" y=\"0.5000\" z=\"4294967295\" w=\"-1\"></resp>");
  EXPECT_EQ(Xml_set_attrs(x, 0), 1);
  // A count of 0 succeeds, but a null node or an element without a name answers 0.
  EXPECT_EQ(Xml_set_attrs(nullptr, 1, "a", 0, 1), 0);
  Xml_root* nameless = Xml_new_root(nullptr);
  EXPECT_EQ(Xml_set_attrs(Xml_of(nameless), 1, "a", 0, 1), 0);
  Xml_free_tree(nameless);
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

// Numbers read as printf writes them: rounding of halves (exact and not), signs, zero, the
// extremes of int and unsigned, values past the fraction's reach, and values too long to keep.
TEST(XmlReply, NumbersAreWrittenAsPrintfWritesThem) {
  // 0.125 is an exact half and goes to the even digit, 0.12; 1.005 is stored slightly below its
  // decimal value and gives 1.00.
  const double fractions[] = {0.0,    -0.0,    0.125,  0.375,   2.5,     0.005,    1.005,   -1.005,
                              0.05,   -0.05,   0.45,   123456.785, 1e-7, -1e-7,    1e15 + 0.5, 9.995,
                              1e300,  -1e300,  3.0e38, 1.0 / 3, 2.675,  1e21,     -2.5,    0.00005};
  const struct { int code; const char* fmt; } kinds[] = {{1, "%.2f"}, {6, "%.1f"}, {7, "%.2f"}, {8, "%.3f"}, {9, "%.4f"}};
  for (double v : fractions)
    for (const auto& k : kinds) {
      Xml_root* r = Xml_new_root("n");
      ASSERT_EQ(Xml_set_attrs(Xml_of(r), 1, "v", k.code, v), 1);
      char want[200];
      // 1e300 has 301 digits before the point, so snprintf cuts the expected text to 199
      // characters, and the attribute must be cut at the same length.
      std::snprintf(want, sizeof want, k.fmt, v);
      EXPECT_STREQ(Xml_get_attr(Xml_of(r), "v"), want) << k.fmt << " of " << v;
      Xml_free_tree(r);
    }
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. As
  // unsigned, -1 must read 4294967295.
  const int ints[] = {0, -1, 7, 10, -10, 2147483647, -2147483647 - 1};
  for (int v : ints) {
    Xml_root* r = Xml_new_root("n");
    ASSERT_EQ(Xml_set_attrs(Xml_of(r), 2, "i", 0, v, "u", 5, static_cast<unsigned>(v)), 1);
    EXPECT_EQ(std::string(Xml_get_attr(Xml_of(r), "i")), std::to_string(v));
    EXPECT_EQ(std::string(Xml_get_attr(Xml_of(r), "u")), std::to_string(static_cast<unsigned>(v)));
    Xml_free_tree(r);
  }
}

TEST(XmlReply, AddChildrenByTypeCode) {
  long start = Xml_block_count();
  Xml_root* r = Xml_new_root("resp");
  // Code 3 still takes its argument but writes an empty element; leaving the argument out would
  // shift all later ones. Code 4 writes yes or no, and code 2 escapes the text. The result is the
  // last child added.
  Xml_node* last = Xml_add_children(Xml_of(r), 9, "a", 0, 7, "b", 1, 1.005, "c", 2, "t<x", "d", 3, "ignored", "e", 4, 3,
                                    "f", 4, 0, "g", 6, 1.25, "h", 8, 2.0, "i", 7, 0.125);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->name, "i");
  EXPECT_EQ(write(Xml_of(r)),
            "<resp><a>7</a><b>1.00</b><c>t&lt;x</c><d></d><e>yes</e><f>no</f><g>1.2</g><h>2.000</h><i>0.12</i></resp>");
  EXPECT_EQ(Xml_add_children(nullptr, 1, "a", 0, 1), nullptr);
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlReply, EqualNamedChildrenJoinOneChain) {
  Xml_root* r = Xml_new_root("resp");
  Xml_node* first = Xml_add_children(Xml_of(r), 1, "alarm", 0, 1);
  Xml_add_children(Xml_of(r), 1, "ref", 0, 5);
  Xml_node* second = Xml_add_children(Xml_of(r), 1, "alarm", 0, 2);
  EXPECT_EQ(write(Xml_of(r)), "<resp><alarm>1</alarm><ref>5</ref><alarm>2</alarm></resp>");
  EXPECT_EQ(Xml_find_child(Xml_of(r), "alarm"), first);
  // Equal names are linked through next even with ref between them, while the written reply keeps
  // the order of adding.
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "alarm"), 2);
  Xml_free_tree(r);
}

TEST(XmlReply, AllocationFailureStopsTheBuilders) {
  for (long n = 0; n < 8; n++) {
    long start = Xml_block_count();
    Xml_root* r = Xml_new_root("resp");
    // The failure is armed only after the root exists and switched off before the tree is freed.
    // Each n lets the builders get a little further before memory runs out, and whatever they
    // leave must still free completely.
    Xml_fail_alloc_after(n);
    Xml_set_attrs(Xml_of(r), 2, "a", 2, "x", "b", 0, 2);
    Xml_add_children(Xml_of(r), 2, "c", 2, "y", "d", 0, 3);
    Xml_fail_alloc_after(-1);
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start) << n;
  }
}

// Copies the attributes of a request element into cleared slots.
void copy_attrs(const char* text) {
  Xml_init_tables();
  // The slots are global, so values of the previous case would remain without this.
  Xml_clear_all_slots(&Xml_request_slots);
  Xml_root* r = Xml_parse_copy(text);
  Xml_get_request_attrs(Xml_of(r), &Xml_request_slots);
  // The tree is gone before a test reads the slots, so the slots must not point into it.
  Xml_free_tree(r);
}

TEST(XmlSlots, CredentialPrecedenceAndValues) {
  struct Case {
    const char* request;
    const char* acct;
  } cases[] = {
      {"<cmd user=\"a\" acct=\"b\"/>", "b"},
      {"<cmd acct=\"b\" user=\"a\"/>", "b"},
      {"<cmd acct=\"\" user=\"a\"/>", "a"},
      {"<cmd user=\"a\" user=\"c\"/>", "a"},
      {"<cmd user=\"\"/>", ""},
  };
  // Both names fill slot 81: acct wins in either order unless it is empty, and of two user
  // attributes the first stays.
  for (const Case& c : cases) {
    copy_attrs(c.request);
    EXPECT_STREQ(Xml_slot_text(&Xml_request_slots, 81), c.acct) << c.request;
  }
  copy_attrs("<cmd index=\"12  \" name=\"  x\" bogus=\"1\" index2=\"3\"/>");
  // Trailing blanks of index are dropped, but the leading blanks of name below are kept.
  EXPECT_STREQ(Xml_slot_text(&Xml_request_slots, 337), "12");
  EXPECT_EQ(Xml_slot_long(&Xml_request_slots, 337), 12);
  EXPECT_STREQ(Xml_slot_text(&Xml_request_slots, 37), "  x");
  const std::string big = std::string("<cmd name=\"").append(400, 'n').append("\"/>");
  copy_attrs(big.c_str());
  // The 400 characters are cut to 279.
  EXPECT_EQ(std::strlen(Xml_slot_text(&Xml_request_slots, 37)), 279u);
  // The first entry is the number of slot ids that follow it.
  uint16_t list[] = {2, 37, 600};
  EXPECT_EQ(Xml_clear_attr_slots(&Xml_request_slots, list), 2);
  EXPECT_FALSE(Xml_slot_set(&Xml_request_slots, 37));
  EXPECT_EQ(Xml_get_request_attrs(nullptr, &Xml_request_slots), 0);
}

TEST(XmlSlots, RequestOptions) {
  struct Case {
    const char* attrs;
    int lang, units, time, date;
  } cases[] = {
      {"lang=\"SP\"", 9, 2, 0, 0},     {"lang=\"en\"", 0, 2, 0, 0},       {"lang=\"ENG\"", 0, 2, 0, 0},
      {"lang=\"xyz\"", 0, 2, 0, 0},    {"lang=\"ger\"", 3, 2, 0, 0},      {"lang=\"English\"", 5, 2, 0, 0},
      {"units=\"Metric\"", 5, 2, 0, 0}, {"units=\"Standard\"", 5, 1, 0, 0}, {"units=\"us\"", 5, 0, 0, 0},
      {"time_format=\"257\"", 5, 2, 1, 0}, {"time_format=\"-1\"", 5, 2, 0, 0}, {"date_format=\"6\"", 5, 2, 0, 0},
      {"date_format=\"5\" app_only=\"3\"", 5, 2, 0, 5},
  };
  // The site's own formats, which a request without a valid format keeps: month first, 12-hour.
  Db_putval(0, syst_mmiunits_date);
  Db_putval(0, syst_mmiunits_time);
  // An unknown three-letter language gives 0, whereas the full word English leaves the current 5.
  // Time format 257 counts as 1, its low byte, while -1 and date format 6 keep the site's 0.
  for (const Case& c : cases) {
    copy_attrs((std::string("<cmd ") + c.attrs + "/>").c_str());
    Xml_language = 5;
    // The display language of the moment is Dutch (5): the request keeps it unless lang selects.
    Xsys_set_display_language(5);
    Xml_request_options(&Xml_request_slots);
    EXPECT_EQ(Xml_language, c.lang) << c.attrs;
    EXPECT_EQ(Xml_unit_system, c.units) << c.attrs;
    EXPECT_EQ(Xml_time_format, c.time) << c.attrs;
    EXPECT_EQ(Xml_date_format, c.date) << c.attrs;
    EXPECT_EQ(Xml_saved_language, 5);
    // The display language outlives the test, so it is put back to 0 for the next one.
    Xsys_set_display_language(0);
  }
  // Only the last case sends app_only, so its 3 is still in force after the loop.
  EXPECT_EQ(Xml_client_kind, 3);
}

TEST(XmlSlots, SortedSearches) {
  uint8_t rows[3 * 46] = {};
  const char* names[] = {"alpha", "beta", "gamma"};
  // A row is 46 bytes: the zero-terminated name at its start and a 16-bit id at offset 22. The
  // names must be in ascending order for the search.
  for (int i = 0; i < 3; i++) {
    std::strcpy(reinterpret_cast<char*>(rows + 46 * i), names[i]);
    uint16_t id = static_cast<uint16_t>(100 + i);
    std::memcpy(rows + 46 * i + 22, &id, 2);
  }
  // The odd start value shows that a miss leaves the position untouched. A hit returns the row's
  // id, 101, and sets the 0-based position, 1.
  int pos = -7;
  EXPECT_EQ(Find_sorted_name(rows, 3, "beta", &pos), 101);
  EXPECT_EQ(pos, 1);
  pos = -7;
  EXPECT_EQ(Find_sorted_name(rows, 3, "zzz", &pos), -1);
  EXPECT_EQ(Find_sorted_name(rows, 3, "a", &pos), -1);
  EXPECT_EQ(pos, -7);
  uint32_t v[] = {1, 5, 0xFFFFFFF0u};
  // Here the result is the 1-based position. Compared as signed, 0xFFFFFFF0 would be -16 and break
  // the ascending order.
  EXPECT_EQ(Find_sorted_u32(v, 3, 0xFFFFFFF0u), 3);
  EXPECT_EQ(Find_sorted_u32(v, 3, 2), -1);
  EXPECT_EQ(Find_sorted_u32(v, 0, 1), -1);
}

float as_float_conv(float v, int row, int mode) {
  uint32_t raw;
  // The converter takes the float's bit pattern, not its value, as a 32-bit integer.
  std::memcpy(&raw, &v, 4);
  return Convert_by_value_type(raw, row, mode);
}

TEST(XmlUnits, Conversions) {
  constexpr int F2PSI = 17, F2DEGF = 18, F2DEGFD = 19, F2PCT = 16;
  // Mode 1 converts: (50 - 32) / 1.8 = 10, 29 / 14.5 = 2, and a temperature difference without the
  // offset, 18 / 1.8 = 10. Mode 0 returns the value as it is, and mode 2 follows the site's
  // settings.
  EXPECT_FLOAT_EQ(as_float_conv(50, F2DEGF, 1), 10);
  EXPECT_FLOAT_EQ(as_float_conv(29, F2PSI, 1), 2);
  EXPECT_FLOAT_EQ(as_float_conv(18, F2DEGFD, 1), 10);
  EXPECT_FLOAT_EQ(as_float_conv(50, F2DEGF, 0), 50);
  EXPECT_FLOAT_EQ(as_float_conv(29, F2PSI, 0), 29);
  ASSERT_EQ(Db_putval(3, syst_mmiunits_temp), AOK);  // the site's units: degrees F and psi
  ASSERT_EQ(Db_putval(1, syst_mmiunits_pres), AOK);
  EXPECT_FLOAT_EQ(as_float_conv(50, F2DEGF, 2), 50);  // configured in degrees F
  EXPECT_FLOAT_EQ(as_float_conv(50, F2PCT, 1), 50);
  EXPECT_FLOAT_EQ(as_float_conv(50, 60, 1), 50);
  Xml_unit_system = 1;
  // The way back under unit system 1: 10 * 1.8 + 32 = 50, 2 * 14.5 = 29, and for the difference 10
  // * 1.8 = 18. Unit system 2 leaves the value alone.
  EXPECT_FLOAT_EQ(Xml_units_to_base(10, 4), 50);
  EXPECT_FLOAT_EQ(Xml_units_to_base(2, 2), 29);
  EXPECT_FLOAT_EQ(Xml_units_to_base(10, 16), 18);
  Xml_unit_system = 2;
  EXPECT_FLOAT_EQ(Xml_units_to_base(10, 4), 10);
  EXPECT_EQ(Units_code_for_type(F2DEGFD, 1), 4);
  EXPECT_EQ(Units_code_for_type(F2DEGFD, 0), 3);
  EXPECT_EQ(Units_code_for_type(F2PSI, 1), 2);
  EXPECT_EQ(Units_code_for_type(F2PSI, 2), 1);
  EXPECT_EQ(Units_code_for_type(51, 1), 25);
  EXPECT_EQ(Units_code_for_type(52, 1), 0);
  EXPECT_STREQ(Get_xml_unit_name(15), "degfd");
  // A code without a name gives an empty text, not null.
  EXPECT_STREQ(Get_xml_unit_name(26), "");
  EXPECT_STREQ(Get_xml_unit_name(25), "lx");
  EXPECT_EQ(Anlg_type_units_code(1), 3);
  EXPECT_EQ(Anlg_type_units_code(13), 20);
  EXPECT_EQ(Anlg_type_units_code(64), 6);
  EXPECT_EQ(Anlg_type_units_code(92), 5);
  EXPECT_EQ(Anlg_type_units_code(80), 0);
  // This is no inverse of Units_code_for_type, which answers 4 or 3 for the same row.
  EXPECT_EQ(Units_code_row(16), F2DEGFD);
}

TEST(XmlUnits, Texts) {
  char buf[300];
  std::memset(buf, 'a', 250);
  buf[250] = '\0';
  // The conversion works in place and keeps at most 199 bytes. The text can grow, as the four
  // bytes below become five, so the buffer needs room beyond the input.
  EXPECT_EQ(Xml_text_to_utf8(buf), 199);
  EXPECT_EQ(std::strlen(buf), 199u);
  std::strcpy(buf, "caf\xE9");
  EXPECT_EQ(Xml_text_to_utf8(buf), 5);
  EXPECT_STREQ(buf, "caf\xC3\xA9");
  // A text that is UTF-8 already (a phrase taken in the reply language) is not converted again.
  EXPECT_EQ(Xml_text_to_utf8(buf), 5);
  EXPECT_STREQ(buf, "caf\xC3\xA9");
  std::string long_utf8;
  for (int i = 0; i < 120; i++) long_utf8 += "\xC3\xA9";
  std::strcpy(buf, long_utf8.c_str());
  // The 240 bytes would be cut at 199, inside a two-byte character, so 99 whole characters remain.
  EXPECT_EQ(Xml_text_to_utf8(buf), 198);  // cut at a character boundary
  // Byte runs shaped like UTF-8 but not well-formed (a surrogate, an overlong form, a code past
  // U+10FFFF), as a file header may hold them, are converted as controller text: the reply that
  // carries them stays UTF-8.
  for (const char* odd : {"a\xED\xA0\x80", "a\xE0\x80\x80", "a\xF4\x90\x80\x80", "\xFF\xD8"}) {
    std::strcpy(buf, odd);
    const int n = Xml_text_to_utf8(buf);
    const auto* p = reinterpret_cast<const uint8_t*>(buf);
    for (int i = 0; i < n;) {
      const int k = Utf8_char_length(p + i, size_t(n - i));
      // Stopping on a length of 0 or less also guarantees that the loop advances.
      ASSERT_GT(k, 0) << "byte " << i << " of the text made from " << testing::PrintToString(std::string(odd));
      i += k;
    }
  }
  EXPECT_EQ(Xml_utf8_to_text(buf, "caf\xC3\xA9"), 4);
  EXPECT_STREQ(buf, "caf\xE9");
  std::strcpy(buf, "keep");
  // A list without such an item answers 0 and leaves the buffer's old text.
  EXPECT_EQ(Xml_list_item_text(buf, 4311, 0), 0);
  EXPECT_EQ(Xml_list_item_text(buf, 4638, 0), 0);
  EXPECT_STREQ(buf, "keep");
  // Only the first n characters count: two are equal regardless of case, and the third, c before
  // d, gives -1.
  EXPECT_EQ(Compare_nocase_n("ABC", "abd", 2), 0);
  EXPECT_EQ(Compare_nocase_n("ABC", "abd", 3), -1);
}
}  // namespace
