// Long reads of the system tree built in slices between other requests: the replies are the same
// bytes as when built whole, a short request is answered while a long one is paused, and a paused
// request still finishes (and frees what it holds) when the loop stops.
#include "xml_fixture.h"

#include "port/PORT-SLICE.h"
#include "xml/XML-SLICED.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {
class XmlSlices : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Port_loop_init();
    Port_set_slice_budget_us(0);  // every element is a slice point while other work waits
    Db_putval(3, refr_num_of_racks);
    for (int r = 1; r <= 3; r++) {
      Db_putval(1, refr_rack_exists, r);
      Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
      Db_putval(r, refr_sctn_grp_index, r, 1);
      Db_putval(2, rfcp_num_of_comp, r);
      Db_putval(4, rfct_num_of_circuits, r);
    }
  }
  void TearDown() override {
    Port_set_slice_budget_us(500);
    // A loop told to stop would end the process at the next wait of a later test: a fresh loop.
    Port_loop_init();
    XmlDbTest::TearDown();
  }
};

// A request handed to the main loop from a thread of its own, as the web server's workers do.
struct Call {
  std::string xml;
  Xml_conn conn;
  std::atomic<bool> done{false};
  int result = 99;
  int paused_before = -1;  // calls paused on the loop when this one began
  std::thread thread;
  explicit Call(std::string x) : xml(std::move(x)) {
    conn.accepts_gzip = false;
    thread = std::thread([this] {
      result = Port_call_on_main([this] {
        paused_before = Port_paused_calls();
        Xml_handle_request(xml.data(), xml.size(), false, &conn);
      });
      done = true;
    });
  }
  ~Call() {
    if (thread.joinable()) thread.join();
  }
};

// The slice point of a writer under test: each call answers another request, as the loop may while
// the writer is paused.
int writer_pauses = 0;
std::string other_request;
void Answer_another_request() {
  writer_pauses++;
  Reply_body(other_request);
}

// Text written by the sliced writer, "" when memory ran out.
std::string Write_sliced(Xml_node* x) {
  char* t = Xml_to_string_sliced(x, Answer_another_request);
  std::string s = t ? t : "";
  Xml_free(t);
  return s;
}

void Wait_queued(int n) {
  while (Port_pending_count() < n) std::this_thread::yield();
}

// Serves the loop until done is set. A call's thread sets done only after the loop finished the
// call, so the loop is asked for a message only while one is there to take.
void Serve_until(const std::atomic<bool>& done, int* most_paused = nullptr) {
  int code = 0;
  while (!done) {
    if (Port_pending_count() == 0 && Port_paused_calls() == 0) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_EQ(Port_get_message(&code), 1);
    if (most_paused) *most_paused = std::max(*most_paused, Port_paused_calls());
  }
}
}  // namespace

TEST_F(XmlSlices, APausedWriterWritesTheTextOfAWholeOne) {
  // Other requests answered between the elements leave no trace in the text: a parsed document
  // (text between elements, references to escape, an attribute default, instructions before and
  // after the root, elements and text read from the document's own block) and a reply of the site.
  std::string doc = "<?sheet a?><!DOCTYPE r [<!ATTLIST e kind CDATA \"x&amp;y\">]><r>head";
  for (int i = 0; i < 300; i++)
    doc += "<e n=\"" + std::to_string(i) + "\" q=\"a&quot;b\">t&lt;" + std::to_string(i) + "<f/></e>mid";
  doc += "tail</r><?after b?>";
  other_request = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[1]\" lang=\"s\" full=\"0\" compress=\"0\"/>";
  const std::string site =
      Reply_body("<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>");
  for (const std::string& text : {doc, site}) {
    Xml_root* root = Xml_parse_copy_n(text.data(), text.size());
    ASSERT_NE(root, nullptr);
    char* whole = Xml_to_string(Xml_of(root));
    ASSERT_NE(whole, nullptr);
    writer_pauses = 0;
    EXPECT_EQ(Write_sliced(Xml_of(root)), whole);
    EXPECT_GT(writer_pauses, 10);
    // An inner element alone, as Xml_to_string writes it.
    Xml_node* inner = Xml_of(root)->child;
    char* part = Xml_to_string(inner);
    EXPECT_EQ(Write_sliced(inner), part);
    Xml_free(part);
    Xml_free(whole);
    Xml_free_tree(Xml_of(root));
  }
}

TEST_F(XmlSlices, APausedFreeFreesEveryBlock) {
  // A parsed document with texts and attributes of its own blocks and a built reply of the site,
  // each freed while other requests are answered between its elements: every block goes.
  std::string doc = "<!DOCTYPE r [<!ATTLIST e kind CDATA \"x&amp;y\">]><r>";
  for (int i = 0; i < 500; i++) doc += "<e n=\"" + std::to_string(i) + "\">t&lt;" + std::to_string(i) + "<f/></e>";
  doc += "</r>";
  other_request = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[1]\" lang=\"s\" full=\"0\" compress=\"0\"/>";
  Reply_body(other_request);   // the site's tables are in place before counting
  const long start = Xml_block_count();
  for (int built = 0; built < 2; built++) {
    Xml_root* root = Xml_parse_copy_n(doc.data(), doc.size());
    ASSERT_NE(root, nullptr);
    Xml_node* tree = Xml_of(root);
    if (built) {
      Xml_use_arena(root);
      for (int i = 0; i < 500; i++) Xml_set_attr_copy(Xml_add_child(tree, "v", 0), "id", std::to_string(i).c_str());
    }
    writer_pauses = 0;
    Xml_free_tree_sliced(tree, Answer_another_request);
    EXPECT_GT(writer_pauses, 10) << built;
    EXPECT_EQ(Xml_block_count(), start) << built;
  }
}

TEST_F(XmlSlices, SlicedRepliesAreTheBytesOfWholeOnes) {
  // Each long read runs beside a stream of other requests that set other options, a language, a
  // user and another branch, so any request state a pause failed to keep would show in a reply.
  const std::string other = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[1]\" lang=\"s\" full=\"0\" "
                            "detail=\"0\" index=\"2\" count=\"1\" units=\"S\" compress=\"0\"/>";
  // others: how many other requests are handed in, one after the other, while the long read runs.
  // A few pause the tree's build; a stream lasting the whole read also pauses its writer.
  constexpr size_t Whole_read = SIZE_MAX;
  const struct {
    const char* xml;
    size_t others;
  } longs[] = {
      {"<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>", 40},
      {"<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[2]\" full=\"1\" detail=\"0\" compress=\"0\"/>", 40},
      {"<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" index=\"2\" count=\"1\" compress=\"0\"/>", 40},
      {"<cmd action=\"read_system\" detail=\"1\" compress=\"0\"/>", 40},
      {"<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>", Whole_read},
      {"<cmd action=\"read_system\" detail=\"1\" compress=\"0\"/>", Whole_read},
  };
  const std::string other_whole = Reply_body(other);
  for (const auto& [xml, most_others] : longs) {
    SCOPED_TRACE(xml);
    const std::string whole = Reply_body(xml);
    ASSERT_NE(whole.find("error=\"0\""), std::string::npos) << whole;
    Call long_call(xml);
    Wait_queued(1);
    std::vector<std::unique_ptr<Call>> others;
    others.push_back(std::make_unique<Call>(other));
    Wait_queued(2);
    int most_paused = 0, code = 0;
    while (!long_call.done) {
      if (Port_pending_count() == 0 && Port_paused_calls() == 0) {
        std::this_thread::yield();
        continue;
      }
      ASSERT_EQ(Port_get_message(&code), 1);
      most_paused = std::max(most_paused, Port_paused_calls());
      // The other request is neither queued nor paused, so it ended: its thread is waited for, and
      // the next one queued, before the long read goes on (or the long read has ended meanwhile).
      if (Port_pending_count() == 0 && Port_paused_calls() <= 1)
        while (!others.back()->done && !long_call.done) std::this_thread::yield();
      if (others.back()->done && others.size() < most_others) {
        others.push_back(std::make_unique<Call>(other));
        Wait_queued(1);
      }
    }
    Serve_until(others.back()->done);
    long_call.thread.join();
    EXPECT_GT(most_paused, 0);
    const std::string& out = long_call.conn.out;
    EXPECT_EQ(Without_error_texts(out.substr(out.find("\r\n\r\n") + 4)), whole);
    bool ran_inside = false;  // some other request ran while the long read was paused
    for (auto& o : others) {
      o->thread.join();
      ran_inside = ran_inside || o->paused_before == 1;
      EXPECT_EQ(Without_error_texts(o->conn.out.substr(o->conn.out.find("\r\n\r\n") + 4)), other_whole);
    }
    EXPECT_TRUE(ran_inside);
  }
}

TEST_F(XmlSlices, AShortRequestIsAnsweredWhileALongOneIsPaused) {
  Call long_call("<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>");
  Wait_queued(1);
  Call short_call("<cmd action=\"read_webversion\"/>");
  Wait_queued(2);
  Serve_until(short_call.done);
  EXPECT_EQ(short_call.paused_before, 1);  // the long read had begun and was not over
  EXPECT_NE(short_call.conn.out.find("webversion"), std::string::npos);
  Serve_until(long_call.done);
  EXPECT_NE(long_call.conn.out.find("SYS.RKS.RK[3]"), std::string::npos);
}

TEST_F(XmlSlices, WaitingRequestsGoBeforeAPausedOne) {
  // Two short requests queued behind a long one are both answered before the long one is resumed:
  // the loop starts the long read, which pauses at its first element, then takes the two waiting
  // requests, one message each.
  Call long_call("<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>");
  Wait_queued(1);
  Call first("<cmd action=\"read_webversion\"/>");
  Wait_queued(2);
  Call second("<cmd action=\"read_webversion\"/>");
  Wait_queued(3);
  int code = 0;
  for (int i = 0; i < 3; i++) ASSERT_EQ(Port_get_message(&code), 1);
  EXPECT_EQ(Port_paused_calls(), 1);
  EXPECT_EQ(first.paused_before, 1);
  EXPECT_EQ(second.paused_before, 1);
  EXPECT_NE(second.conn.out.find("webversion"), std::string::npos);
  Serve_until(long_call.done);
  EXPECT_NE(long_call.conn.out.find("SYS.RKS.RK[3]"), std::string::npos);
}

TEST_F(XmlSlices, APausedRequestFinishesWhenTheLoopStops) {
  // The long read, paused when the loop is told to stop, still answers in full, and its tree and
  // saved state are freed (the sanitizer build reports a leak otherwise); the request that had not
  // begun is refused.
  Call long_call("<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>");
  Wait_queued(1);
  Call short_call("<cmd action=\"read_webversion\"/>");
  Wait_queued(2);
  int code = 0;
  ASSERT_EQ(Port_get_message(&code), 1);
  ASSERT_EQ(Port_paused_calls(), 1);
  Port_post_quit(0);
  EXPECT_EQ(Port_get_message(&code), 0);
  long_call.thread.join();
  short_call.thread.join();
  EXPECT_EQ(long_call.result, 0);
  EXPECT_NE(long_call.conn.out.find("SYS.RKS.RK[3]"), std::string::npos);
  EXPECT_EQ(short_call.result, -1);  // refused: the loop stopped before it began
  EXPECT_EQ(Port_paused_calls(), 0);
}

TEST_F(XmlSlices, TwoPausedReadsEachFreeTheirOwnTree) {
  // Two long reads paused by turns build their trees side by side, and each frees its own: both
  // replies are the bytes of whole ones, and nothing is left behind.
  const char* const first = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS\" full=\"1\" detail=\"1\" compress=\"0\"/>";
  const char* const second = "<cmd action=\"read_branch\" tag_id=\"SYS.RKS.RK[2]\" full=\"1\" detail=\"0\" compress=\"0\"/>";
  const std::string first_whole = Reply_body(first), second_whole = Reply_body(second);
  const long start = Xml_block_count();
  Call one(first);
  Wait_queued(1);
  Call two(second);
  Wait_queued(2);
  int most_paused = 0;
  Serve_until(two.done, &most_paused);
  EXPECT_EQ(most_paused, 2);  // both were under way at once
  Serve_until(one.done);
  one.thread.join();
  two.thread.join();
  EXPECT_EQ(Without_error_texts(one.conn.out.substr(one.conn.out.find("\r\n\r\n") + 4)), first_whole);
  EXPECT_EQ(Without_error_texts(two.conn.out.substr(two.conn.out.find("\r\n\r\n") + 4)), second_whole);
  EXPECT_EQ(Xml_block_count(), start);
}
