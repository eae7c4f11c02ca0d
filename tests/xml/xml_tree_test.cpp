// The XML tree: parsing in place, decoding, the document type declaration, hostile input, the
// tree operations and the writer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "xml/XML.h"

namespace {
// Parses a copy of text; the tree owns the copy.
Xml_root* parse(const std::string& text) { return Xml_parse_copy_n(text.data(), text.size()); }

std::string write(Xml_node* x) {
  char* s = Xml_to_string(x);
  std::string r = s ? s : "<null>";
  Xml_free(s);
  return r;
}

const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

TEST(XmlTree, EmptyRootWithApostropheAttribute) {
  long start = Xml_block_count();
  Xml_root* r = parse("<cmd action='read_webversion'/>");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->err, "");
  EXPECT_STREQ(r->xml.name, "cmd");
  EXPECT_STREQ(Xml_get_attr(Xml_of(r), "action"), "read_webversion");
  EXPECT_EQ(r->xml.attr[2], nullptr);  // exactly one attribute
  EXPECT_STREQ(r->xml.txt, "");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTree, TextWithChildrenAtOffsetsRoundTrips) {
  Xml_root* r = parse("<a>x<b/>y<c></c>z</a>");
  EXPECT_STREQ(r->xml.txt, "xyz");
  Xml_node* b = Xml_find_child(Xml_of(r), "b");
  Xml_node* c = Xml_find_child(Xml_of(r), "c");
  ASSERT_TRUE(b && c);
  EXPECT_EQ(b->off, 1u);
  EXPECT_EQ(c->off, 2u);
  EXPECT_EQ(write(Xml_of(r)), Decl + "<a>x<b></b>y<c></c>z</a>");
  Xml_free_tree(r);
}

TEST(XmlTree, WhiteSpaceOnlyRunsAreDropped) {
  Xml_root* r = parse("<a>  <b/>  </a>");
  EXPECT_STREQ(r->xml.txt, "");
  Xml_free_tree(r);
  r = parse("<a> x </a>");
  EXPECT_STREQ(r->xml.txt, " x ");
  Xml_free_tree(r);
}

TEST(XmlTree, ReferencesAndLineEnds) {
  // A CR in an attribute value is white space, which becomes a blank.
  Xml_root* r = parse("<a v=\"one &amp; two\" w=\"a&#13;b\">&#x20AC;&lt;p\r\nq\rr</a>");
  EXPECT_STREQ(Xml_get_attr(Xml_of(r), "v"), "one & two");
  EXPECT_STREQ(r->xml.txt, "\xE2\x82\xAC<p\nq\nr");
  EXPECT_EQ(write(Xml_of(r)), Decl + "<a v=\"one &amp; two\" w=\"a b\">\xE2\x82\xAC&lt;p\nq\nr</a>");
  Xml_free_tree(r);
}

TEST(XmlTree, DecodeTable) {
  struct Case {
    const char* in;
    char type;
    const char* out;
  } cases[] = {
      {"a&#65;b", '&', "aAb"},
      {"&#0;", '&', "&#0;"},            // zero is no reference
      {"&#65", '&', "&#65"},            // no ';'
      {"&#x110000;", '&', "&#x110000;"},  // beyond Unicode stays as written
      {"&#233;", '&', "\xC3\xA9"},
      {"&#x1F600;", '&', "\xF0\x9F\x98\x80"},
      {"&unknown;x", '&', "&unknown;x"},
      {"&lt;&gt;&quot;&apos;&amp;", '&', "<>\"'&"},
      {"&lt;", 'c', "&lt;"},            // CDATA keeps references
      {"a\tb\nc", ' ', "a b c"},
      {"  a \t b  ", '*', "a b"},
      {"&", '&', "&"},
      {"&#", '&', "&#"},
      {"&#x", '&', "&#x"},
      {"&#x4a;&#x4A;&#xfF;", '&', "JJ\xC3\xBF"},  // hexadecimal digits of either case
      {"&#X41;&#x:;&#x/;&#xG;&#x@;&#x`;&#xg;", '&', "&#X41;&#x:;&#x/;&#xG;&#x@;&#x`;&#xg;"},
      {"&#1114111;&#1114112;&#99999999999999999999;", '&', "\xF4\x8F\xBF\xBF&#1114112;&#99999999999999999999;"},
      // The boundaries of the UTF-8 lengths.
      {"&#x7F;&#x80;&#x7FF;&#x800;&#xFFFF;&#x10000;", '&',
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80"},
  };
  char* defaults[] = {(char*)"lt;", (char*)"&#60;", (char*)"gt;", (char*)"&#62;", (char*)"quot;", (char*)"&#34;",
                      (char*)"apos;", (char*)"&#39;", (char*)"amp;", (char*)"&#38;", nullptr};
  for (const Case& c : cases) {
    std::string buf = c.in;
    char* d = Xml_decode(buf.data(), defaults, c.type, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d, c.out) << c.in;
    if (d != buf.data()) Xml_free(d);
  }
}

TEST(XmlTree, DocumentDecodingMatchesTheTableDecoder) {
  // A document without declared entities decodes its content and attribute values in one pass;
  // the result must be the table decoder's, reference by reference.
  const char* cases[] = {
      "a &amp;lt; b",  "&lt;&gt;&quot;&apos;&amp;", "&#x20AC;&#233;&#65;", "&#0;&#65&#x110000;&#xZ;",
      "&unknown; &amp",  "&lt", "x\r\ny\rz\n", "&#13;&#10;&#9;t", "tail &", "&#38;lt; &amp;#60;",
      "  lead  and  trail  ", "&#x1F600;&#1114111;", "&#x4a;&#X41;&#x:;&#xfF;&#x7FF;&#x800;&#x10000;&#1114112;",
  };
  char* defaults[] = {(char*)"lt;", (char*)"&#60;", (char*)"gt;", (char*)"&#62;", (char*)"quot;", (char*)"&#34;",
                      (char*)"apos;", (char*)"&#39;", (char*)"amp;", (char*)"&#38;", nullptr};
  for (const char* in : cases) {
    for (char type : {'&', ' '}) {
      std::string want = in;
      char* d = Xml_decode(want.data(), defaults, type, nullptr);
      ASSERT_NE(d, nullptr);
      if (d != want.data()) {
        std::string copy = d;
        Xml_free(d);
        want = copy;
      } else {
        want.resize(std::strlen(d));
      }
      Xml_root* r = type == '&' ? parse(std::string("<r>") + in + "</r>") : parse(std::string("<r a=\"") + in + "\"/>");
      EXPECT_STREQ(r->err, "") << in;
      EXPECT_EQ(std::string(type == '&' ? r->xml.txt : Xml_get_attr(Xml_of(r), "a")), want) << type << in;
      Xml_free_tree(r);
    }
  }
}

TEST(XmlTree, ContentRunsDecodeUpToTheirMarkup) {
  // Content that needs decoding is decoded up to the '<' ending its run: a reference, CR or '&'
  // cut by the markup stays as the decoder leaves it at a terminator, and a NUL ends the run's
  // text (the rest of the run is dropped).
  const struct {
    std::string in;
    const char* txt;
  } cases[] = {
      {"<r>x\r<y/>&<z/>&#65<w/>&lt</r>", "x\n&&#65&lt"},
      {std::string("<r>a&amp;b\0c&lt;d<x/>e&gt;f</r>", 31), "a&be>f"},
      {"<r>plain<x/>&#x41;&#x42;<y/>tail</r>", "plainABtail"},
  };
  for (const auto& c : cases) {
    Xml_root* r = parse(c.in);
    EXPECT_STREQ(r->err, "") << c.in;
    EXPECT_STREQ(r->xml.txt, c.txt) << c.in;
    Xml_free_tree(r);
  }
}

TEST(XmlTree, SetAttrOnAParsedListFailsCleanly) {
  // Adding to a parsed element's list moves the list to blocks of its own; when that fails the
  // list stays as it was and nothing leaks.
  for (long n = 0; n < 4; n++) {
    long start = Xml_block_count();
    // y's value is an owned block (the entity grows it), which the moved list must still free.
    Xml_root* r = parse("<!DOCTYPE a [<!ENTITY w 'wide world'>]><a x='1' y='&w;'><b z='3'/></a>");
    Xml_fail_alloc_after(n);
    Xml_node* ok = Xml_set_attr(Xml_of(r), "w", "4");
    Xml_fail_alloc_after(-1);
    EXPECT_STREQ(Xml_get_attr(Xml_of(r), "x"), "1") << n;
    EXPECT_STREQ(Xml_get_attr(Xml_of(r), "y"), "wide world") << n;
    EXPECT_STREQ(Xml_get_attr(Xml_of(r), "w"), ok ? "4" : nullptr) << n;
    EXPECT_EQ(write(Xml_of(r)), Decl + (ok ? "<a x=\"1\" y=\"wide world\" w=\"4\"><b z=\"3\"></b></a>"
                                          : "<a x=\"1\" y=\"wide world\"><b z=\"3\"></b></a>"))
        << n;
    Xml_set_attr(Xml_of(r), "x", nullptr);  // removing from the list, wherever it lies
    EXPECT_EQ(Xml_get_attr(Xml_of(r), "x"), nullptr) << n;
    EXPECT_STREQ(Xml_get_attr(Xml_of(r), "y"), "wide world") << n;
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start) << n;
  }
}

TEST(XmlTree, OwnedValuesSetOnAParsedListAreFreed) {
  // A parsed list without owned values is not walked when the document is freed; a value set on
  // it in place (an existing name, or a removal that leaves others) must still be freed.
  long start = Xml_block_count();
  Xml_root* r = parse("<a x='1' y='2'><b z='3'/></a>");
  Xml_node* b = Xml_find_child(Xml_of(r), "b");
  Xml_set_flag(Xml_of(r), XML_DUP);
  Xml_set_attr(Xml_of(r), Xml_strdup("y"), Xml_strdup("two"));
  Xml_set_attr(Xml_of(r), "x", nullptr);
  Xml_set_flag(b, XML_DUP);
  Xml_set_attr(b, Xml_strdup("z"), Xml_strdup("three"));
  EXPECT_EQ(write(Xml_of(r)), Decl + "<a y=\"two\"><b z=\"three\"></b></a>");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTree, ACopiedDocumentGoesWholeWithItsRoot) {
  // The copy, the root and the elements share the area's blocks; a document that outgrows the
  // first block, with owned parts set on its root, still frees every block and nothing twice.
  long start = Xml_block_count();
  std::string text = "<r a='1'>";
  for (int i = 0; i < 500; i++) text += "<v n='" + std::to_string(i) + "'>x &amp; y</v>";
  text += "</r>";
  Xml_root* r = parse(text);
  ASSERT_STREQ(r->err, "");
  ASSERT_TRUE(Xml_set_text_copy(Xml_of(r), "owned text"));
  ASSERT_NE(Xml_set_attr_copy(Xml_of(r), "a", "owned value"), nullptr);
  ASSERT_NE(Xml_add_child_copy(Xml_of(r), "late", "built", 0), nullptr);
  EXPECT_STREQ(Xml_get_attr(Xml_nth_of_name(Xml_find_child(Xml_of(r), "v"), 499), "n"), "499");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
  // Text the caller keeps is parsed in place and stays the caller's.
  std::string kept = "<r><v>x</v></r>";
  r = Xml_parse_str(kept.data(), kept.size());
  EXPECT_STREQ(Xml_find_child(Xml_of(r), "v")->txt, "x");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTree, ClosingTagMismatchKeepsTree) {
  Xml_root* r = parse("<a><b></a>");
  EXPECT_STREQ(r->err, "[error near line 1]: unexpected closing tag </a>");
  EXPECT_STREQ(r->xml.name, "a");
  EXPECT_NE(Xml_find_child(Xml_of(r), "b"), nullptr);
  Xml_free_tree(r);
}

TEST(XmlTree, ErrorTexts) {
  struct Case {
    const char* in;
    const char* err;
  } cases[] = {
      {"", "[error near line 1]: root tag missing"},
      {"   ", "[error near line 1]: root tag missing"},
      {"<a></a><b/>", "[error near line 1]: markup outside of root element"},
      {"<a x=\"1></a>", "[error near line 1]: missing \""},
      {"<a x='1></a>", "[error near line 1]: missing '"},
      {"<a/ >", "[error near line 1]: missing >"},
      {"<a>\n<!-- x </a>", "[error near line 2]: unclosed <!--"},
      {"<a><![CDATA[x</a>", "[error near line 1]: unclosed <![CDATA["},
      {"<!DOCTYPE a [ <!ENTITY x 'y'> <a/> ", "[error near line 1]: unclosed <!DOCTYPE"},
      {"<?pi <a/>", "[error near line 1]: unclosed <?"},
      {"<a>< b/></a>", "[error near line 1]: unexpected <"},
      {"<a>\n<b>\n\n", "[error near line 3]: unclosed tag <b>"},
      {"<!DOCTYPE a [<!ENTITY x '&x;'>]><a/>", "[error near line 1]: circular entity declaration &x;"},
      {"<!DOCTYPE a [<!ATTLIST a b>]><a/>", "[error near line 1]: malformed <!ATTLIST"},
      {"<a>", "[error near line 1]: unclosed tag <a>"},
      {"<", "[error near line 1]: root tag missing"},
      {"<a", "[error near line 1]: unexpected <"},
      {"<a b", "[error near line 1]: missing >"},
  };
  for (const Case& c : cases) {
    long start = Xml_block_count();
    Xml_root* r = parse(c.in);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->err, c.err) << c.in;
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start) << c.in;
  }
}

TEST(XmlTree, TrailingWhiteSpaceAfterRoot) {
  Xml_root* r = parse("<a>x</a>\r\n  \n");
  EXPECT_STREQ(r->err, "");
  EXPECT_STREQ(r->xml.txt, "x");
  Xml_free_tree(r);
  // The end of text stands for a '>' that was the last byte.
  r = parse("<a/>");
  EXPECT_STREQ(r->err, "");
  Xml_free_tree(r);
}

TEST(XmlTree, SetAttrRemovesAndAppends) {
  Xml_root* r = parse("<a x=\"1\" y=\"2\" z=\"3\"/>");
  Xml_node* a = Xml_of(r);
  Xml_set_attr(a, "x", nullptr);
  EXPECT_EQ(Xml_get_attr(a, "x"), nullptr);
  Xml_set_attr(a, "x", "9");
  EXPECT_EQ(write(a), Decl + "<a y=\"2\" z=\"3\" x=\"9\"></a>");
  Xml_set_attr(a, "y", nullptr);
  Xml_set_attr(a, "z", nullptr);
  Xml_set_attr(a, "x", nullptr);
  EXPECT_EQ(write(a), Decl + "<a></a>");
  Xml_free_tree(r);
}

TEST(XmlTree, DoctypeEntitiesDefaultsAndInstructions) {
  long start = Xml_block_count();
  Xml_root* r = parse(
      "<?xml version=\"1.0\" standalone='yes'?>\n<?style href=\"s.css\"?>\n"
      "<!DOCTYPE r [\n<!ENTITY who \"the &amp; world\">\n<!ENTITY % p \"x\">\n"
      "<!ATTLIST r mode (a|b) ' a ' kind CDATA #IMPLIED fixed CDATA #FIXED \"f\">\n]>\n"
      "<r>hello &who;</r><?after x?>");
  EXPECT_STREQ(r->err, "");
  EXPECT_EQ(r->standalone, 1);
  EXPECT_STREQ(r->xml.txt, "hello the & world");
  EXPECT_STREQ(Xml_get_attr(Xml_of(r), "mode"), "a");  // a non-CDATA default is normalised
  EXPECT_STREQ(Xml_get_attr(Xml_of(r), "fixed"), "f");
  EXPECT_EQ(Xml_get_attr(Xml_of(r), "kind"), nullptr);
  EXPECT_STREQ(Xml_pi_list(Xml_of(r), "style")[0], "href=\"s.css\"");
  EXPECT_EQ(write(Xml_of(r)),
            Decl + "<?style href=\"s.css\"?>\n<r mode=\"a\" fixed=\"f\">hello the &amp; world</r>\n<?after x?>");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTree, Utf16Input) {
  for (bool be : {true, false}) {
    std::u16string text = u"<a b=\"\u00e9\">\u20ac\U0001F600</a>";
    std::string bytes = be ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    for (char16_t c : text) {
      char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      bytes += be ? std::string{hi, lo} : std::string{lo, hi};
    }
    long start = Xml_block_count();
    Xml_root* r = parse(bytes);
    EXPECT_STREQ(r->err, "");
    EXPECT_STREQ(Xml_get_attr(Xml_of(r), "b"), "\xC3\xA9");
    EXPECT_STREQ(r->xml.txt, "\xE2\x82\xAC\xF0\x9F\x98\x80");
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start);
  }
  // A lone surrogate at the end and an odd byte count never read past the input.
  Xml_root* r = parse(std::string("\xFF\xFE<\0a\0>\0\x00\xD8", 10));
  EXPECT_NE(r, nullptr);
  Xml_free_tree(r);
}

TEST(XmlTree, NestingDepthIsBounded) {
  std::string deep;
  for (int i = 0; i < 10000; i++) deep += "<a>";
  long start = Xml_block_count();
  Xml_root* r = parse(deep);
  EXPECT_NE(std::strstr(r->err, "nesting too deep"), nullptr) << r->err;
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
  std::string ok;
  for (unsigned i = 0; i < Xml_max_depth; i++) ok += "<a>";
  for (unsigned i = 0; i < Xml_max_depth; i++) ok += "</a>";
  r = parse(ok);
  EXPECT_STREQ(r->err, "");
  Xml_free_tree(r);
}

TEST(XmlTree, WideInputStaysBoundedAndLinear) {
  struct Case {
    std::string text;
    const char* err;
  } cases[] = {
      {"<r>" + [] { std::string s; for (int i = 0; i < 300; i++) s += "<n" + std::to_string(i) + "/>"; return s; }() + "</r>",
       "too many element names"},
      {"<r" + [] { std::string s; for (int i = 0; i < 300; i++) s += " a" + std::to_string(i) + "=''"; return s; }() + "/>",
       "too many attributes"},
      {"<!DOCTYPE r [" + [] { std::string s; for (int i = 0; i < 200; i++) s += "<!ENTITY e" + std::to_string(i) + " 'x'>"; return s; }() + "]><r/>",
       "too many declarations"},
  };
  for (const Case& c : cases) {
    long start = Xml_block_count();
    Xml_root* r = parse(c.text);
    EXPECT_NE(std::strstr(r->err, c.err), nullptr) << r->err;
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start);
  }
  // Many children of one name and long mixed content parse in one pass.
  std::string many = "<r>";
  for (int i = 0; i < 100000; i++) many += "x<v/>";
  many += "</r>";
  Xml_root* r = parse(many);
  EXPECT_STREQ(r->err, "");
  EXPECT_EQ(std::strlen(r->xml.txt), 100000u);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "v"), 100000);
  EXPECT_EQ(Xml_nth_of_name(Xml_find_child(Xml_of(r), "v"), 99999)->off, 100000u);
  Xml_free_tree(r);
}

TEST(XmlTree, EntityExpansionIsBounded) {
  // Ten levels of ten references each would expand to 10^10 bytes.
  std::string dtd = "<!DOCTYPE r [<!ENTITY e0 \"0123456789\">";
  for (int i = 1; i <= 10; i++) {
    dtd += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; k++) dtd += "&e" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  dtd += "]><r>&e10;</r>";
  long start = Xml_block_count();
  Xml_root* r = parse(dtd);
  EXPECT_NE(std::strstr(r->err, "entity expansion too large"), nullptr) << r->err;
  EXPECT_TRUE(r->expansion_cut);
  // The text grew by no more than the limit relative to the document's length.
  EXPECT_LE(std::strlen(r->xml.txt), Xml_expansion_limit(dtd.size()) + 100);
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

// Declared attribute defaults are written with every element of their name: a short document
// with many such elements stops at the limit instead of growing its output without bound.
TEST(XmlTree, AttributeDefaultsCountAsExpansion) {
  std::string text = "<!DOCTYPE r [<!ENTITY e '" + std::string(200, 'x') + "'><!ATTLIST v a CDATA '&e;&e;'>]><r>";
  std::string few = text + "<v/><v/></r>";
  Xml_root* r = parse(few);
  EXPECT_STREQ(r->err, "");
  EXPECT_FALSE(r->expansion_cut);
  Xml_free_tree(r);
  for (int i = 0; i < 100; i++) text += "<v/>";
  text += "</r>";
  r = parse(text);
  EXPECT_TRUE(r->expansion_cut);
  char* out = Xml_to_string(Xml_of(r));
  EXPECT_LE(std::strlen(out), text.size() + Xml_expansion_limit(text.size()));
  Xml_free(out);
  Xml_free_tree(r);
}

TEST(XmlTree, SameNameChainsAndPath) {
  Xml_root* r = parse("<r>1<a i='0'/>2<b/>3<a i='1'/>4<c/>5<a i='2'/></r>");
  Xml_node* a = Xml_find_child(Xml_of(r), "a");
  EXPECT_STREQ(Xml_get_attr(Xml_nth_of_name(a, 2), "i"), "2");
  EXPECT_EQ(Xml_nth_of_name(a, 3), nullptr);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "a"), 3);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "z"), 0);
  EXPECT_STREQ(Xml_get_attr(Xml_path(Xml_of(r), "a", 1, ""), "i"), "1");
  EXPECT_EQ(Xml_path(Xml_of(r), "a", -1, ""), a);
  // Inserting before the first of a name makes the new element the head of its chain.
  Xml_node* n = Xml_add_child(Xml_of(r), "a", 0);
  EXPECT_EQ(Xml_find_child(Xml_of(r), "a"), n);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "a"), 4);
  EXPECT_NE(Xml_find_child(Xml_of(r), "b"), nullptr);
  EXPECT_NE(Xml_find_child(Xml_of(r), "c"), nullptr);
  Xml_cut(a);
  EXPECT_EQ(Xml_count_same_name(Xml_of(r), "a"), 3);
  Xml_free_tree(a);
  Xml_free_tree(r);
}

TEST(XmlTree, ParsedChainsMatchInsertedOnes) {
  // The parser links runs of one name without a search; its chains must be those that inserting
  // the same children one by one gives.
  const char* docs[] = {
      "<r><a i='0'/><a i='1'/><b i='0'/><b i='1'/><a i='2'/><b i='2'/><b i='3'/><c i='0'/><a i='3'/></r>",
      "<r><a i='0'/>t<a i='1'><a i='x'/></a><b i='0'/>u<b i='1'/><c i='0'/><c i='1'/><a i='2'/></r>",
  };
  // One element's chains: heads in order, each with its elements' "i" values.
  auto chains = [](Xml_node* x) {
    std::string out;
    for (Xml_node* h = x->child; h; h = h->sibling) {
      out += std::string(h->name) + ":";
      for (Xml_node* e = h; e; e = e->next) out += Xml_get_attr(e, "i");
      out += " ";
    }
    return out;
  };
  auto order = [](Xml_node* x) {
    std::string out;
    for (Xml_node* c = x->child; c; c = c->ordered) out += std::string(c->name) + Xml_get_attr(c, "i") + " ";
    return out;
  };
  for (const char* doc : docs) {
    Xml_root* parsed = parse(doc);
    ASSERT_STREQ(parsed->err, "");
    Xml_root* built = Xml_new_root("r");
    for (Xml_node* c = Xml_of(parsed)->child; c; c = c->ordered)
      Xml_set_attr(Xml_add_child(Xml_of(built), c->name, c->off), "i", Xml_get_attr(c, "i"));
    EXPECT_EQ(chains(Xml_of(parsed)), chains(Xml_of(built))) << doc;
    // A later insertion in front of a chain's head still finds the chains whole.
    Xml_set_attr(Xml_add_child(Xml_of(parsed), "b", 0), "i", "-");
    Xml_set_attr(Xml_add_child(Xml_of(built), "b", 0), "i", "-");
    EXPECT_EQ(chains(Xml_of(parsed)), chains(Xml_of(built))) << doc;
    EXPECT_EQ(order(Xml_of(parsed)), order(Xml_of(built))) << doc;
    Xml_free_tree(parsed);
    Xml_free_tree(built);
  }
}

TEST(XmlTree, AllocationFailuresNeverLeak) {
  const std::string text =
      "<!DOCTYPE r [<!ENTITY w 'world &amp; more text to grow'><!ATTLIST r m CDATA 'd'>]>"
      "<r a=\"&w;\" b='2'>t&w;<x y='1'>u</x>v<![CDATA[w]]><x/>&w;</r><?p q?>";
  for (long n = 0; n < 60; n++) {
    long start = Xml_block_count();
    Xml_fail_alloc_after(n);
    Xml_root* r = parse(text);
    char* s = r ? Xml_to_string(Xml_of(r)) : nullptr;
    Xml_fail_alloc_after(-1);
    Xml_free(s);
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start) << n;
  }
}

TEST(XmlTree, LongOutputRoundTripsAndFailsCleanly) {
  // The writer's buffer grows many times for a long reply: the text comes out whole, and a
  // failed growth at any step leaks nothing and gives no text.
  std::string many = "<r>";
  for (int i = 0; i < 20000; i++) many += "x<v a='" + std::to_string(i) + "'/>";
  many += "</r>";
  Xml_root* r = parse(many);
  ASSERT_STREQ(r->err, "");
  EXPECT_EQ(write(Xml_of(r)), Decl + std::string("<r>") +
                                  [] { std::string s; for (int i = 0; i < 20000; i++) s += "x<v a=\"" + std::to_string(i) + "\"></v>"; return s; }() +
                                  "</r>");
  Xml_free_tree(r);
  const std::string text = "<r>" + std::string(20000, 'y') + "</r>";
  for (long n = 0; n < 12; n++) {
    long start = Xml_block_count();
    Xml_fail_alloc_after(n);
    Xml_root* t = parse(text);
    char* out = t ? Xml_to_string(Xml_of(t)) : nullptr;
    Xml_fail_alloc_after(-1);
    if (out) { EXPECT_EQ(std::string(out), Decl + text) << n; }
    Xml_free(out);
    Xml_free_tree(t);
    EXPECT_EQ(Xml_block_count(), start) << n;
  }
}

// Parses text held in a block of exactly its length (a read past its end is a fault under the
// address checker); the caller keeps the block while the tree lives.
Xml_root* parse_exact(const std::string& text, std::unique_ptr<char[]>& block) {
  block.reset(new char[text.size()]);
  std::memcpy(block.get(), text.data(), text.size());
  return Xml_parse_str(block.get(), text.size());
}

TEST(XmlTree, ScansFindEveryStopAndStayInTheBlock) {
  // The scans of the parser and the writer take 16 bytes at a time where they can: a character to
  // stop at must be found at every position of a piece, and no scan may read past the block.
  struct Special {
    const char* in;         // as written in the document
    char attr, text;        // as parsed in an attribute value and in content
    const char* attr_out;   // as written back
    const char* text_out;
  } specials[] = {
      {"&amp;", '&', '&', "&amp;", "&amp;"},  {"&lt;", '<', '<', "&lt;", "&lt;"},
      {">", '>', '>', "&gt;", "&gt;"},        {"\"", '"', '"', "&quot;", "\""},
      {"&#13;", ' ', '\r', " ", "&#xD;"},     {"!", '!', '!', "!", "!"},  // screened, not a stop
      {"\xE9", '\xE9', '\xE9', "\xE9", "\xE9"},
  };
  std::unique_ptr<char[]> block;
  for (const Special& sp : specials)
    for (const std::string name : {"a", "ab", "abc", "abcd"})
      for (int n = 1; n <= 40; n++)
        for (int k = 0; k < n; k++) {
          const std::string pre(k, 'x'), post(n - 1 - k, 'x');
          const std::string body = pre + sp.in + post;
          Xml_root* r = parse_exact("<" + name + " v='" + body + "'>" + body + "</" + name + ">", block);
          ASSERT_STREQ(r->err, "") << sp.in << " " << n << " " << k;
          EXPECT_EQ(std::string(Xml_get_attr(Xml_of(r), "v")), pre + sp.attr + post) << sp.in << " " << n << " " << k;
          EXPECT_EQ(std::string(r->xml.txt), pre + sp.text + post) << sp.in << " " << n << " " << k;
          EXPECT_EQ(write(Xml_of(r)), Decl + "<" + name + " v=\"" + pre + sp.attr_out + post + "\">" + pre + sp.text_out +
                                          post + "</" + name + ">")
              << sp.in << " " << n << " " << k;
          Xml_free_tree(r);
        }
  // Names, values and content that run to the end of the input.
  for (int n = 0; n <= 40; n++) {
    const std::string run(n, 'x');
    for (const std::string& text : {"<" + run, "<a" + run + " v", "<a v='" + run, "<a v=\"" + run, "<a>" + run}) {
      long start = Xml_block_count();
      Xml_root* r = parse_exact(text, block);
      EXPECT_STRNE(r->err, "") << text;
      Xml_free_tree(r);
      EXPECT_EQ(Xml_block_count(), start);
    }
  }
}

TEST(XmlTree, NamesMatchOnlyWhole) {
  // Closing names and the names of siblings are compared 8 bytes at a time where the block holds
  // them: a name that begins another never matches it, a NUL ends a name, and no compare reads
  // past the block (the text is parsed where it stands, in a block of its own size).
  const std::string unexpected = "[error near line 1]: unexpected closing tag ";
  const struct {
    std::string in;
    std::string err;
    std::string out;
  } cases[] = {
      {"<ab></a>", unexpected + "</a>", "<ab></ab>"},
      {"<a></ab>", unexpected + "</ab>", "<a></a>"},
      {"<abcdefg></abcdefg>", "", "<abcdefg></abcdefg>"},
      {"<abcdefg></abcdefh>", unexpected + "</abcdefh>", "<abcdefg></abcdefg>"},
      {"<abcdefg></abcdefgh>", unexpected + "</abcdefgh>", "<abcdefg></abcdefg>"},
      {"<abcdefgh></abcdefgh>", "", "<abcdefgh></abcdefgh>"},
      {"<abcdefgh></abcdefg>", unexpected + "</abcdefg>", "<abcdefgh></abcdefgh>"},
      {"<abcdefgh></abcdefgi>", unexpected + "</abcdefgi>", "<abcdefgh></abcdefgh>"},
      {std::string("<a\0b></a>", 9), "", "<a></a>"},
      {std::string("<a></a\0b>", 9), "", "<a></a>"},
      {"<r><ab/><a/><ab/><a/><abcdefgh/><abcdefgi/><abcdefgh/></r>", "",
       "<r><ab></ab><a></a><ab></ab><a></a><abcdefgh></abcdefgh><abcdefgi></abcdefgi><abcdefgh></abcdefgh></r>"},
  };
  std::unique_ptr<char[]> block;
  for (const auto& c : cases) {
    Xml_root* r = parse_exact(c.in, block);
    EXPECT_EQ(std::string(r->err), c.err) << c.in;
    EXPECT_EQ(write(Xml_of(r)), Decl + c.out) << c.in;
    Xml_free_tree(r);
  }
  // Siblings of a name and of a longer name that begins with it stay in chains of their own.
  Xml_root* r = parse(cases[10].in);
  for (const char* name : {"a", "ab", "abcdefgh"}) {
    Xml_node* x = Xml_find_child(Xml_of(r), name);
    ASSERT_TRUE(x && x->next) << name;
    EXPECT_STREQ(x->next->name, name);
    EXPECT_EQ(x->next->next, nullptr) << name;
  }
  EXPECT_EQ(Xml_find_child(Xml_of(r), "abcdefgi")->next, nullptr);
  Xml_free_tree(r);
}

TEST(XmlTree, WriterEscapes) {
  Xml_root* r = Xml_new_root("t");
  Xml_set_attr(Xml_of(r), "v", "q\"<&>\n\t\r");
  Xml_set_text(Xml_of(r), "q\"<&>\n\t\r");
  EXPECT_EQ(write(Xml_of(r)), Decl + "<t v=\"q&quot;&lt;&amp;&gt;&#xA;&#x9;&#xD;\">q\"&lt;&amp;&gt;\n\t&#xD;</t>");
  Xml_free_tree(r);
  EXPECT_EQ(write(nullptr), "");
}
}  // namespace
