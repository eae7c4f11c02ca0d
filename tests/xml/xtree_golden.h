// Golden replies of the system tree: one request through the whole XML request path, and a
// comparison of the reply with an expected text in which "..." stands for any run of text.
//
//   EXPECT_TRUE(Golden(Tree_reply("<cmd action=\"read_value\"><value tag_id=\"SYS.ALMS.tl\"/></cmd>"),
//                      "<resp action=\"read_value\" error=\"0\"><value tag_id=\"SYS.ALMS.tl\" val=\"13\"/></resp>"));
//   EXPECT_TRUE(Golden(reply, "<alarms tag_id=\"SYS.ALMS\"><total tag_id=\"SYS.ALMS.tl\" rw=\"0\">13</total>..."));
//
// A golden text without a leading "..." must match from the start of the reply (after the XML
// declaration); one without a trailing "..." must match up to its end.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "xml_fixture.h"
#include "xml/tree/XTREE.h"

// The reply body of one request without the XML declaration. The request is sent uncompressed
// (compress="0" is added to its root) and that attribute is taken off the reply's root again.
inline std::string Tree_reply(const std::string& request) {
  std::string q = request;
  size_t sp = q.find(' ');
  if (sp != std::string::npos && q.rfind("<cmd", 0) == 0) q.insert(sp, " compress=\"0\"");
  std::string b = Reply_body(q);
  if (b.compare(0, Decl.size(), Decl) == 0) b.erase(0, Decl.size());
  size_t c = b.find(" compress=\"0\"");
  if (c != std::string::npos && c < b.find('>')) b.erase(c, 13);
  return b;
}

// The reply of one command of the screens' interface: <cmd action="action" attrs/>.
inline std::string Tree_cmd(const std::string& action, const std::string& attrs) {
  return Tree_reply("<cmd action=\"" + action + "\" " + attrs + "/>");
}

// The text of the first element named tag of a reply ("" when it has none).
inline std::string Reply_text_of(const std::string& reply, const std::string& tag) {
  size_t p = reply.find("<" + tag + ">");
  if (p == std::string::npos) return "";
  p += tag.size() + 2;
  return reply.substr(p, reply.find('<', p) - p);
}

// The request text of a tree action: the root `cmd` with the action and the extra attributes, and
// the children (value or setpoint elements) given.
inline std::string Tree_request(const std::string& action, const std::string& attrs,
                                const std::string& children = "") {
  std::string r = "<cmd action=\"" + action + "\"" + (attrs.empty() ? "" : " " + attrs);
  return children.empty() ? r + "/>" : r + ">" + children + "</cmd>";
}

// One read_value, write_value (by default as the supervisor the tree tests set up: account 77,
// code 4321) or read_branch of a tag path, with extra request attributes.
inline std::string Tree_read(const std::string& tag, const std::string& attrs = "") {
  return Tree_reply(Tree_request("read_value", attrs, "<value tag_id=\"" + tag + "\"/>"));
}
inline std::string Tree_write(const std::string& tag, const std::string& set,
                              const std::string& who = "acct=\"77\" auth=\"4321\"") {
  return Tree_reply(Tree_request("write_value", who, "<setpoint tag_id=\"" + tag + "\" set=\"" + set + "\"/>"));
}
inline std::string Tree_branch(const std::string& tag, const std::string& attrs = "") {
  return Tree_reply(Tree_request("read_branch", "tag_id=\"" + tag + "\"" + (attrs.empty() ? "" : " " + attrs)));
}

// Does text match golden, where every "..." in golden matches any run of characters?
inline ::testing::AssertionResult Golden(const std::string& text, const std::string& golden) {
  std::string g = golden;
  std::vector<std::string> parts;
  size_t p = 0;
  for (;;) {
    size_t q = g.find("...", p);
    parts.push_back(g.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 3;
  }
  size_t at = 0;
  for (size_t i = 0; i < parts.size(); i++) {
    const std::string& s = parts[i];
    size_t found;
    if (i == 0) {
      found = text.compare(0, s.size(), s) == 0 ? 0 : std::string::npos;
    } else if (i + 1 == parts.size()) {
      found = text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0 &&
                      text.size() - s.size() >= at
                  ? text.size() - s.size()
                  : std::string::npos;
    } else {
      found = text.find(s, at);
    }
    if (found == std::string::npos) {
      // Show where the golden text stopped matching.
      size_t common = 0;
      std::string rest = text.substr(std::min(at, text.size()));
      while (common < s.size() && common < rest.size() && s[common] == rest[common]) common++;
      return ::testing::AssertionFailure()
             << "golden part " << i << " not found after offset " << at << "\n  expected: \""
             << s.substr(common, 160) << "\"\n  reply has: \"" << rest.substr(common, 160)
             << "\"\n  whole reply: " << text;
    }
    at = found + s.size();
    if (parts.size() == 1 && at != text.size())
      return ::testing::AssertionFailure() << "reply goes on after the golden text: " << text;
  }
  return ::testing::AssertionSuccess();
}

// The start tag (up to ">" or "/>") of the first element whose tag_id is tag, "" when none.
inline std::string Tag_of(const std::string& reply, const std::string& tag) {
  size_t p = reply.find("tag_id=\"" + tag + "\"");
  if (p == std::string::npos) return "";
  size_t s = reply.rfind('<', p);
  size_t e = reply.find('>', p);
  return reply.substr(s, e - s + 1);
}

// Number of times piece occurs in text.
inline int Count_of(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + piece.size())) n++;
  return n;
}
