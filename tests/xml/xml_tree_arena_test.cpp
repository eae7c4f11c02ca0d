// A tree's arena: what the builder adds comes from a few large blocks released with the tree; a cut
// element keeps them alive; a value set again and again is written over its old bytes; constant
// names and texts are referenced, not copied.
#include <gtest/gtest.h>

#include <string>

#include "xml/XML.h"

namespace {
const std::string Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::string written(Xml_node* x) {
  char* s = Xml_to_string(x);
  std::string r = s ? s : "<null>";
  Xml_free(s);
  return r;
}

Xml_root* arena_root(const std::string& text) {
  Xml_root* r = Xml_parse_copy_n(text.data(), text.size());
  EXPECT_TRUE(r && Xml_use_arena(r));
  return r;
}

// Names and texts built at run time (not constants), so the tree copies them.
std::string run_time(const char* text, int i) { return text + std::to_string(i); }
}  // namespace

TEST(XmlTreeArena, ACutSubtreeOutlivesItsTree) {
  const long start = Xml_block_count();
  Xml_root* r = arena_root("<cmd action=\"read\"><kept a=\"1\"/></cmd>");
  Xml_node* box = Xml_add_child_copy(Xml_of(r), run_time("box", 1).c_str(), nullptr, 1);
  for (int i = 0; i < 3; i++) {
    Xml_node* item = Xml_add_children(box, 1, run_time("item", i).c_str(), 2, run_time("text", i).c_str());
    ASSERT_TRUE(Xml_set_attrs(item, 2, run_time("n", i).c_str(), 0, i, "x", 1, 0.5));
  }
  Xml_node* parsed = Xml_find_child(Xml_of(r), "kept");
  Xml_add_children(parsed, 1, "inner", 2, "under a parsed element");
  Xml_cut(box);
  Xml_free_tree(r);  // the arena lives on for the cut element

  Xml_root* other = Xml_new_root("other");  // a tree on the heap takes the element in
  Xml_insert(box, Xml_of(other), 0);
  Xml_add_children(box, 1, run_time("late", 0).c_str(), 0, 7);  // still from the first arena
  EXPECT_EQ(written(Xml_of(other)), Decl +
                                        "<other><box1><item0 n0=\"0\" x=\"0.50\">text0</item0>"
                                        "<item1 n1=\"1\" x=\"0.50\">text1</item1>"
                                        "<item2 n2=\"2\" x=\"0.50\">text2</item2><late0>7</late0></box1></other>");
  Xml_free_tree(other);  // frees the cut element and, with it, the first tree's arena
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTreeArena, ACutElementFreedBeforeItsTreeLeavesTheArenaToTheTree) {
  const long start = Xml_block_count();
  Xml_root* r = arena_root("<cmd/>");
  Xml_node* a = Xml_add_children(Xml_of(r), 1, run_time("a", 0).c_str(), 2, "one");
  Xml_add_children(Xml_of(r), 1, "b", 2, run_time("two", 0).c_str());
  Xml_cut(a);
  Xml_insert(a, Xml_of(r), 2);  // back in, and cut again: one reference still
  Xml_cut(a);
  Xml_free_tree(a);
  Xml_add_children(Xml_of(r), 1, "c", 0, 3);
  EXPECT_EQ(written(Xml_of(r)), Decl + "<cmd><b>two0</b><c>3</c></cmd>");
  Xml_free_tree(r);
  EXPECT_EQ(Xml_block_count(), start);
}

TEST(XmlTreeArena, ValuesSetAgainDoNotGrowTheArena) {
  Xml_root* r = arena_root("<cmd/>");
  Xml_node* x = Xml_add_child(Xml_of(r), "x", 1);
  // Warm up: the arena's first block and each attribute's longest value.
  const std::string longest(40, 'w');
  for (const char* name : {"count", "text", "v"}) ASSERT_TRUE(Xml_set_attr_copy(x, name, longest.c_str()));
  const size_t used = Xml_arena_used(Xml_of(r));
  for (int i = 0; i < 200000; i++) {
    ASSERT_TRUE(Xml_set_attrs(x, 2, "count", 0, i, "text", 2, std::string(i % 40, 't').c_str()));
    ASSERT_TRUE(Xml_set_attr_copy(x, "v", i % 2 ? "1" : std::string(39, 'z').c_str()));
    // An attribute added and taken away again reuses the list's room.
    ASSERT_TRUE(Xml_set_attrs(x, 1, "passing", 4, i % 2));
    Xml_set_attr(x, "passing", nullptr);
  }
  EXPECT_EQ(Xml_arena_used(Xml_of(r)), used);
  EXPECT_STREQ(Xml_get_attr(x, "count"), "199999");
  EXPECT_EQ(std::string(Xml_get_attr(x, "text")), std::string(199999 % 40, 't'));
  EXPECT_STREQ(Xml_get_attr(x, "v"), "1");
  EXPECT_EQ(Xml_get_attr(x, "passing"), nullptr);
  Xml_free_tree(r);
}

// Two trees built by turns, as two paused reads build theirs, each with its own arena: freeing one
// leaves the other whole.
TEST(XmlTreeArena, TreesBuiltByTurnsKeepTheirOwnArenas) {
  const long start = Xml_block_count();
  Xml_root* one = arena_root("<one/>");
  Xml_root* two = arena_root("<two/>");
  std::string expect_two = Decl + "<two>";
  for (int i = 0; i < 2000; i++) {
    Xml_add_children(Xml_of(one), 1, run_time("a", i).c_str(), 0, i);
    Xml_add_children(Xml_of(two), 1, run_time("b", i).c_str(), 2, run_time("t", i).c_str());
    expect_two += "<b" + std::to_string(i) + ">t" + std::to_string(i) + "</b" + std::to_string(i) + ">";
  }
  Xml_free_tree(one);
  EXPECT_EQ(written(Xml_of(two)), expect_two + "</two>");
  Xml_free_tree(two);
  EXPECT_EQ(Xml_block_count(), start);
}

// Owned blocks a handler hands to an arena tree (the old way, with XML_DUP or XML_TXTM) are still
// freed with it, and every failed allocation leaves nothing behind.
TEST(XmlTreeArena, OwnedBlocksAndFailedAllocationsNeverLeak) {
  for (long n = 0; n < 40; n++) {
    const long start = Xml_block_count();
    Xml_root* r = arena_root("<cmd a=\"1\"/>");
    Xml_fail_alloc_after(n);
    Xml_node* c = Xml_add_children(Xml_of(r), 2, run_time("c", 1).c_str(), 2, run_time("t", 1).c_str(), "d", 0, 4);
    Xml_set_attrs(Xml_of(r), 2, run_time("b", 1).c_str(), 0, 2, "a", 2, run_time("long value ", 1).c_str());
    if (c) {
      c->flags |= XML_DUP;
      char* name = Xml_strdup("owned");
      char* value = Xml_strdup("value");
      if (!name || !value || !Xml_set_attr(c, name, value)) {
        c->flags &= ~XML_DUP;
        Xml_free(name);
        Xml_free(value);
      }
      if (char* t = Xml_strdup("owned text")) Xml_set_flag(Xml_set_text(c, t), XML_TXTM);
    }
    Xml_fail_alloc_after(-1);
    Xml_free_tree(r);
    EXPECT_EQ(Xml_block_count(), start) << n;
  }
}

TEST(XmlTreeArena, ConstantNamesAndTextsAreNotCopied) {
  Xml_root* r = arena_root("<cmd/>");
  static const char name[] = "constant";
  static const char text[] = "fixed";
  Xml_node* c = Xml_add_children(Xml_of(r), 1, name, 2, text);
  ASSERT_TRUE(Xml_set_attrs(c, 1, name, 2, text));
  EXPECT_EQ(c->name, name);
  EXPECT_EQ(c->txt, text);
  EXPECT_EQ(c->attr[0], name);
  EXPECT_EQ(c->attr[1], text);
  // A text that can change is copied.
  char mutable_text[] = "changes";
  ASSERT_TRUE(Xml_set_attrs(c, 1, "m", 2, mutable_text));
  mutable_text[0] = 'X';
  EXPECT_STREQ(Xml_get_attr(c, "m"), "changes");
  Xml_free_tree(r);
}
