// The node engine of the system tree: runs the nodes declared as data (xml/tree/XTREE.h) through
// the walk, the end of the path (locate, read one leaf, write one leaf) and the build.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TEXT.h"
#include "kernel/TEXT-FIT.h"
#include "xml/tree/XTREE.h"

// First member number that a paged list shows. It lives outside Xml_context, so the reset sets it
// separately.
int Xml_list_start = 1;

// Clears the list indexes, the absent_member mark and the other context fields, so that a path of
// one request cannot act on a member chosen by the one before. The request modes, the slots and
// Xml_status are not touched here.
void Xt_request_reset() {
  std::memset(&Xml_context, 0, sizeof Xml_context);
  Xml_list_start = 1;
}

bool Xt_front_end_view() {
  return (Xml_context.eds_only != 0 || Xml_context.tessaro_only != 0) && Xml_session_word != 0;
}

// ---- Helpers ----------------------------------------------------------------------------------------
namespace {
// A false return stops the whole run, since callers pass it straight up. It differs from Xt_error,
// which records a code on an element and returns true so that the rest of the tree is still built.
bool fail7() {
  Xml_status = 7;
  return false;
}
// The case of the first letter tells the two kinds of path part apart: a lower-case start such as
// "type" is a leaf, while node codes such as "EM" start in upper case.
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
int tag_code_of(const char* code) { return Xml_tag_code(code); }
}  // namespace

// True means the code was recorded, not that the work succeeded. A caller that must know whether
// an item was read has to look at the accessor's own result.
bool Xt_error(Xml_node* el, int code) {
  if (!Xml_set_element_error(el, code)) return fail7();
  return true;
}

bool Xt_error_element(Xml_node* el, const char* name, int code) {
  Xml_node* e = Xml_add_children(el, 1, name, 3, 0);
  if (!e) return fail7();
  return Xt_error(e, code);
}

// Takes one code off the front of the path and lowers the depth when the end is near. If "type" is
// left, depth becomes 1 and the next node handles it as its leaf. If nothing is left, the code
// itself goes back into path and depth becomes 0, so the next node is the target. With more codes
// left, depth stays and the walk goes on.
bool Xt_walk_split(char* code, char* path, int* index, int* depth, bool narrow) {
  Tag_path_split(code, path, index);
  if (*index == -2 || code[0] == '\0') return false;
  if (path[0] == '\0') {
    Copy_text(path, code, int(Xt_path_size) - 1);
    *depth = 0;
  } else if (is_lower(path[0])) {
    // A narrow node ends the walk only if no dot is left in the path and the request is not a
    // locate. Otherwise the depth stays as it was.
    if (!narrow || (std::strchr(path, '.') == nullptr && Xml_request_mode != XT_LOCATE)) *depth = 1;
  }
  return true;
}

// Ends a walk that should return a branch. A leaf name is refused with 70 and done set, so the
// caller stops there; any other path yields the tag and continues as a build.
bool Xt_locate(Xml_node* host, const char* path, Xml_slots* slots, char* tag, bool* done) {
  if (is_lower(path[0])) {
    *done = true;
    return Xt_error(host, 70);
  }
  *done = false;
  // The walk has eaten the path piece by piece, so the full tag of the target is taken from the
  // request's slot.
  Copy_text(tag, Xml_slot_text(slots, Kw::tag_id), int(Xt_path_size) - 1);
  // From here on each nested Xt_run sees build mode and composes its subtree. Left in locate mode,
  // the children would take the tag handed to them for a path to walk.
  Xml_request_mode = XT_BUILD;
  return true;
}

// Joins parent, code and, for an index of 0 or more, the number in brackets: "SYS.EG", "EM" and 12
// give "SYS.EG.EM[12]". A negative index leaves the brackets out.
void Xt_tag(char* tag, const char* parent, const char* code, int index) {
  // Every element of a built branch takes its tag here: composed by hand when it fits.
  const size_t lp = std::strlen(parent), lc = std::strlen(code);
  char num[16];
  size_t ln = 0;
  if (index >= 0) {
    char digits[12];
    size_t nd = 0;
    // Digits come out last first, so 12 is held as "21" and copied back in reverse. The nd == 0
    // test forces one pass, so that index 0 prints as "0".
    for (unsigned v = unsigned(index); nd == 0 || v; v /= 10) digits[nd++] = char('0' + v % 10);
    num[ln++] = '[';
    while (nd) num[ln++] = digits[--nd];
    num[ln++] = ']';
  }
  // The strict comparison leaves room for the closing zero byte.
  if (lp + 1 + lc + ln < size_t(Xt_path_size)) {
    // memmove allows tag and parent to be the same or overlapping buffers. Both lengths were
    // measured before anything is overwritten.
    std::memmove(tag, parent, lp);
    tag[lp] = '.';
    std::memcpy(tag + lp + 1, code, lc);
    std::memcpy(tag + lp + 1 + lc, num, ln);
    tag[lp + 1 + lc + ln] = '\0';
    return;
  }
  if (index >= 0)
    Fit_format(tag, Xt_path_size, "%s.%s[%d]", parent, code, index);
  else
    Fit_format(tag, Xt_path_size, "%s.%s", parent, code);
}

// Returns null with status 7 if either the element or its tag_id fails. An element whose attribute
// failed stays attached to the host, so the caller must give up the build.
Xml_node* Xt_add_element(Xml_node* host, const char* name, const char* tag) {
  Xml_node* el = Xml_add_children(host, 1, name, 3, 0);
  if (!el || !Xml_set_attrs(el, 1, "tag_id", 2, tag)) {
    Xml_status = 7;
    return nullptr;
  }
  return el;
}

// Depth 1 makes xtree_build stop after the bare tagged element, so returning 1 closes a child and
// returning the caller's depth opens it as far as its parent. With full at 0 and a caller's depth
// of 0, an XD_FULL child gets 1 and shows no contents.
int Xt_child_depth(uint8_t rule, int depth) {
  switch (rule) {
    case XD_OWN: return depth;
    case XD_FULL_OR_SYSTEM:
      return (Xml_context.full != 0 || Xml_request_mode2 == XT_SYSTEM) ? depth : 1;
    default: return Xml_context.full != 0 ? depth : 1;
  }
}

namespace {
// Reads an item by type: 0 or the accessor's code; the value into the matching out.
int get_item(int item, char type, int32_t* i, float* f, char* text) {
  switch (type) {
    case XT_INT: return Xval_geti(item, i);
    case XT_FLOAT: return Xval_getf(item, f);
    // Any type other than integer or float is read as text, so the buffer must hold Xval_text_size
    // characters whatever the row says.
    default: return Xval_gets(item, text);
  }
}

// Adds a child element carrying a value of the type as its text.
Xml_node* xtree_add_value(Xml_node* el, const char* name, char type, int32_t iv, float fv, const char* text) {
  switch (type) {
    case XT_INT: return Xml_add_children(el, 1, name, 0, int(iv));
    case XT_FLOAT: return Xml_add_children(el, 1, name, 1, double(fv));
    default: return Xml_add_children(el, 1, name, 2, text);
  }
}

// The fill rule of a leaf now: its hook, else its row.
uint8_t fill_of(const Xt_leaf* leaf) { return leaf->fill_fn ? leaf->fill_fn() : leaf->fill; }

// Decides whether a leaf's item is read in this build. False still gives an element with tag and
// rw, but an empty one; leaving the leaf out altogether is settled earlier in Xt_build_leaf.
bool valued_by(uint8_t fill) {
  bool detail = Xml_context.detail != 0;
  switch (fill) {
    case XF_ALWAYS: return true;
    case XF_DETAIL: case XF_SETPOINT: case XF_DETAIL_ONLY: return detail;
    case XF_SYSTEM: return detail || Xml_request_mode2 == XT_SYSTEM;
    default: return false;
  }
}
}  // namespace

bool Xt_build_leaf(Xml_node* el, const char* tag, const Xt_leaf* leaf) {
  // A row without an element name stays out of the build but can still be reached by its code
  // through find_leaf.
  if (!leaf->element) return true;
  uint8_t fill = fill_of(leaf);
  if (fill == XF_ABSENT) return true;
  // Unlike XF_DETAIL, which leaves an empty element when detail is off, this rule leaves nothing.
  if (fill == XF_DETAIL_ONLY && Xml_context.detail == 0) return true;
  if (fill == XF_ADDRESS) {
    int32_t iv = 0;
    float fv = 0;
    char text[Xval_text_size] = "";
    // An address leaf that cannot be read is dropped without an error, whereas the ordinary leaves
    // below report the accessor's code.
    if (get_item(leaf->item, leaf->type, &iv, &fv, text) != 0) return true;
    char t[Xt_path_size];
    Xt_tag(t, tag, leaf->code, -1);
    Xml_node* e = xtree_add_value(el, leaf->element, leaf->type, iv, fv, text);
    if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, t, "rw", 0, int(leaf->rw))) return fail7();
    return true;
  }
  char leaf_tag[Xt_path_size];
  Xt_tag(leaf_tag, tag, leaf->code, -1);
  if (!valued_by(fill)) {
    // A row may give its empty form another element name; the tag is the same in both forms.
    const char* name = leaf->empty_element ? leaf->empty_element : leaf->element;
    Xml_node* e = Xml_add_children(el, 1, name, 3, 0);
    if (!e || !Xml_set_attrs(e, 2, "tag_id", 2, leaf_tag, "rw", 0, int(leaf->rw))) return fail7();
    return true;
  }
  int32_t iv = 0;
  float fv = 0;
  char text[Xval_text_size] = "";
  int r = get_item(leaf->item, leaf->type, &iv, &fv, text);
  if (r != 0) {
    // The flag puts the error on the parent element itself. Without it a child with the leaf's
    // name carries the error, so its siblings are not affected.
    if (leaf->access & XA_ERR_ON_ELEMENT) return Xt_error(el, r);
    return Xt_error_element(el, leaf->element, r);
  }
  Xml_node* e = xtree_add_value(el, leaf->element, leaf->type, iv, fv, text);
  if (!e) return fail7();
  // The setpoint helpers receive the tag and take the place of the attribute call below. A text
  // leaf marked XF_SETPOINT matches neither line and gets the plain attributes.
  if (fill == XF_SETPOINT && leaf->type == XT_INT) return Xval_add_int_setpoint(e, leaf->item, leaf_tag);
  if (fill == XF_SETPOINT && leaf->type == XT_FLOAT) return Xval_add_float_setpoint(e, leaf->item, leaf_tag);
  if (!Xml_set_attrs(e, 2, "tag_id", 2, leaf_tag, "rw", 0, int(leaf->rw))) return fail7();
  return true;
}

// Answers a single-leaf read: the value goes on the host as its "val" attribute, not into a child
// element as in a build.
bool Xt_read_item(Xml_node* host, int item, char type) {
  int32_t iv = 0;
  float fv = 0;
  char text[Xval_text_size] = "";
  int r = get_item(item, type, &iv, &fv, text);
  if (r != 0) return Xt_error(host, r);
  int ok = 0;
  switch (type) {
    case XT_INT: ok = Xml_set_attrs(host, 1, "val", 0, int(iv)); break;
    case XT_FLOAT: ok = Xml_set_attrs(host, 1, "val", 1, double(fv)); break;
    default: ok = Xml_set_attrs(host, 1, "val", 2, text); break;
  }
  return ok ? true : fail7();
}

bool Xt_write_item(Xml_node* host, int item, char type) {
  // Nothing is written when the put refuses the item itself (15, 69), when the path names an object
  // its list does not hold (10), or when the set text is no whole number of the leaf's type (11).
  if (int refused = Xt_write_refusal(item, type)) return Xt_error(host, refused);
  const char* text = Xml_context.set_text;
  if (type != XT_INT && type != XT_FLOAT) return Xt_error(host, Xval_puts(item, text));
  int32_t iv;
  double fv;
  // The put runs only if the whole text parses; otherwise 11 is reported and the item keeps its
  // value.
  if (type == XT_INT) return Xt_error(host, Xval_parse_int(text, &iv) ? Xval_puti(item, iv) : 11);
  return Xt_error(host, Xval_parse_float(text, &fv) ? Xval_putf(item, fv) : 11);
}

// The item's own refusal comes before the missing-member code, so an item that refuses writes
// reports its own code even under an index the list does not hold.
int Xt_write_refusal(int item, char type) {
  if (int refused = Xval_put_refusal(item, type)) return refused;
  return Xml_context.absent_member ? 10 : 0;
}

// ---- The node run ----------------------------------------------------------------------------------
namespace {
// A node that no path can pass through. A list is never terminal except by shape, since it has
// members below it even when it has no children.
bool terminal(const Xt_node* n) {
  return n->shape == XN_LEAFGROUP || (n->shape != XN_LIST && n->nchildren == 0);
}

const Xt_leaf* find_leaf(const Xt_node* n, const char* code) {
  for (int i = 0; i < n->nleaves; i++)
    if (std::strcmp(n->leaves[i].code, code) == 0) return &n->leaves[i];
  return nullptr;
}

// A list describes its members either by a node or by a function with code and index fields of its
// own; these helpers hide the difference. Either result may be null, and the callers test for
// that.
const char* member_code(const Xt_node* n) { return n->member ? n->member->code : n->member_code; }
int32_t Xml_context_rec::*member_index(const Xt_node* n) {
  return n->member ? n->member->index : n->index;
}

bool call_member(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (n->member) return Xt_run(n->member, host, path, slots, depth);
  if (n->member_fn) return n->member_fn(host, path, slots, depth);
  return Xt_error(host, 69);
}

// Whether the member a walk names (its index already in the context block) is one the list holds:
// a consecutive list holds 1 to its count, a scanned or paged list the members up to its bound that
// its configuration gate finds in use. A member node with a gate of its own checks its index itself.
bool member_exists(const Xt_node* n, int index) {
  if (!n->member || n->member->gate || !n->count_item) return true;
  if (n->members == XM_SCANNED || n->members == XM_PAGED)
    return index >= 1 && index <= n->bound && (!n->in_use || n->in_use());
  // in_use takes no argument and judges the member whose index is in the context block, so the
  // caller must store the index first.
  int32_t count = 0;
  // If the count cannot be read, the member is treated as absent.
  return Xval_geti(n->count_item, &count) == 0 && index >= 1 && index <= count;
}

// Handles one code of the path: finds the member or child it names and hands on the shortened
// path. Xt_run on that node then either walks again or, with the depth lowered, acts on the
// target.
bool walk(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (terminal(n)) return Xt_error(host, 69);
  char code[Xt_path_size];
  int index = -1;
  if (!Xt_walk_split(code, path, &index, &depth, (n->flags & XN_NARROW_DEPTH) != 0))
    return Xt_error(host, 69);
  if (tag_code_of(code) < 0) return Xt_error(host, 69);
  if (n->shape == XN_LIST) {
    int32_t Xml_context_rec::*f = member_index(n);
    // Stored before the code is compared because member_exists and the member's gate work from the
    // context.
    if (f) Xml_context.*f = index;
    const char* mc = member_code(n);
    if (mc && std::strcmp(code, mc) == 0) {
      // A missing member does not end the walk. The mark makes Xt_write_refusal return 10 later,
      // while a read goes on and reports whatever the accessor says.
      if (!member_exists(n, index)) Xml_context.absent_member = 1;
      return call_member(n, host, path, slots, depth);
    }
  }
  for (int i = 0; i < n->nchildren; i++) {
    const Xt_child* c = &n->children[i];
    if (c->flags & XC_BUILD_ONLY) continue;
    if (std::strcmp(code, c->code) == 0) return Xt_call(c, host, path, slots, depth);
  }
  return Xt_error(host, 69);
}

bool read_leaf(const Xt_node* n, Xml_node* host, const char* code) {
  // The code "tl" is the list's total and has no row in the leaf table, so it is answered from the
  // count item before the search.
  if (n->shape == XN_LIST && std::strcmp(code, "tl") == 0 && n->count_item)
    return Xt_read_item(host, n->count_item, XT_INT);
  const Xt_leaf* l = find_leaf(n, code);
  if (!l || !(l->access & XA_READ)) return Xt_error(host, 69);
  return Xt_read_item(host, l->item, l->type);
}

bool write_leaf(const Xt_node* n, Xml_node* host, const char* code) {
  const Xt_leaf* l = find_leaf(n, code);
  // The access bits decide here. The separate rw column of a row only supplies the attribute of
  // the built element.
  if (l && (l->access & XA_WRITE)) return Xt_write_item(host, l->item, l->type);
  // 73 is for a leaf marked as not writable, or for any unmatched write under a node with
  // XN_WRITE_73; everything else gets 69.
  if ((l && (l->access & XA_NOT_WRITABLE)) || (n->flags & XN_WRITE_73)) return Xt_error(host, 73);
  return Xt_error(host, 69);
}

// The members of a list under its `list` element.
bool build_members(const Xt_node* n, Xml_node* list, const char* tag, int count, int depth,
                   bool located) {
  int32_t Xml_context_rec::*f = member_index(n);
  auto member = [&](int k) {
    if (f) Xml_context.*f = k;
    char p[Xt_path_size];
    // Each member gets a fresh copy of the tag because the callee takes a writable path and may
    // change it.
    Copy_text(p, tag, int(sizeof p) - 1);
    return call_member(n, list, p, &Xml_request_slots, depth);
  };
  // The clipped count is the list's own: a later list of the same request sees the request's.
  int limit = Xml_context.list_count;
  if (Xml_list_start < 1) Xml_list_start = 1;
  switch (n->members) {
    case XM_SCANNED:
      for (int k = 1; k <= n->bound; k++) {
        // The index must be in place before in_use is asked, as that test reads it from the
        // context.
        if (f) Xml_context.*f = k;
        if (n->in_use && !n->in_use()) continue;
        if (!member(k)) return false;
      }
      return true;
    case XM_PAGED: {
      if (n->clip) limit = n->clip(limit, count);
      else if (limit <= 0 || limit > count) limit = count;
      int listed = 0;
      // k is a member number while listed counts the members shown, so unused numbers take no room
      // on the page. Starting at 3 with a limit of 2, and 3, 5 and 6 in use, lists 3 and 5.
      for (int k = Xml_list_start; k <= n->bound && listed < limit; k++) {
        if (f) Xml_context.*f = k;
        if (n->in_use && !n->in_use()) continue;
        if (!member(k)) return false;
        listed++;
      }
      return true;
    }
    case XM_PAGED_LOCATED:
      // Paging applies only if the list itself was the target of the request. From 4 with a limit
      // of 3 and 10 members it shows 4, 5 and 6; inside a larger build the list falls through and
      // shows all members.
      if (located) {
        if (limit <= 0 || limit > count) limit = count;
        int listed = 0;
        for (int k = Xml_list_start; k <= count && listed < limit; k++, listed++)
          if (!member(k)) return false;
        return true;
      }
      [[fallthrough]];
    default:
      for (int k = 1; k <= count; k++)
        if (!member(k)) return false;
      return true;
  }
}

// Applies the flags and conditions that the walk ignores, so a child left out of a build may still
// be reached by path. Children appear in table order.
bool build_children(const Xt_node* n, Xml_node* el, const char* tag, int depth) {
  for (int i = 0; i < n->nchildren; i++) {
    const Xt_child* c = &n->children[i];
    if (c->flags & XC_WALK_ONLY) continue;
    if ((c->flags & XC_NOT_SYSTEM) && Xml_request_mode2 == XT_SYSTEM) continue;
    if (c->when && !c->when()) continue;
    char p[Xt_path_size];
    Copy_text(p, tag, int(sizeof p) - 1);
    if (!Xt_call(c, el, p, &Xml_request_slots, Xt_child_depth(c->depth, depth))) return false;
  }
  return true;
}

bool build_list(const Xt_node* n, Xml_node* el, const char* tag, int depth, bool located) {
  int32_t count = 0;
  int r = Xval_geti(n->count_item, &count);
  if (r != 0) {
    // A failed count leaves its error on the list element and counts as 0, so the children are
    // still built but no members are.
    count = 0;
    if (!Xt_error(el, r)) return false;
  } else {
    char t[Xt_path_size];
    Xt_tag(t, tag, "tl", -1);
    Xml_node* tot = Xml_add_children(el, 1, "total", 0, int(count));
    if (!tot) return fail7();
    if (n->flags & XN_TOTAL_SETPOINT) {
      if (!Xval_add_int_setpoint(tot, n->count_item, t)) return false;
    } else if (!Xml_set_attrs(tot, 2, "tag_id", 2, t, "rw", 0, 0)) {
      return fail7();
    }
  }
  int member_depth = (n->flags & XN_FULL_EVERY_SCOPE) ? Xt_child_depth(XD_FULL, depth)
                                                      : Xt_child_depth(XD_FULL_OR_SYSTEM, depth);
  // The fixed children come before the `list` element, and are built even when the list is empty
  // or its members are held back below.
  if (!build_children(n, el, tag, depth)) return false;
  if ((n->flags & XN_TOTAL_ONLY_IN_SYSTEM) && Xml_request_mode2 == XT_SYSTEM) return true;
  if (n->members_shown && !n->members_shown()) return true;
  if (count <= 0) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) return fail7();
  // Members get the node's own tag, since the `list` element has none. Their tags then read like
  // "SYS.EG.EM[1]", the form the walk expects.
  return build_members(n, list, tag, count, member_depth, located);
}

bool xtree_build(const Xt_node* n, Xml_node* host, const char* tag, int depth, bool located) {
  Xt_slice_point();
  Xml_node* el = Xt_add_element(host, n->element, tag);
  if (!el) return false;
  // Depth 1 asks for the bare element with its tag. A located target arrives with depth 0 and so
  // goes on to its contents.
  if (depth == 1) return true;
  if (n->shape == XN_LIST) return build_list(n, el, tag, depth, located);
  for (int i = 0; i < n->nleaves; i++)
    if (!Xt_build_leaf(el, tag, &n->leaves[i])) return false;
  if (n->build_extra && !n->build_extra(el, tag, depth)) return false;
  return build_children(n, el, tag, depth);
}
}  // namespace

bool Xt_call(const Xt_child* child, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (child->node) return Xt_run(child->node, host, path, slots, depth);
  if (child->fn) return child->fn(host, path, slots, depth);
  return Xt_error(host, 69);
}

// Every node passes through here in each mode. The gate and entry checks come first, then a long
// path walks on, a path at its end reads, writes or locates, and build mode composes the element.
// An error put on an element returns true; false means the run must stop.
bool Xt_run(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  int mode = Xml_request_mode;
  bool walking = mode != XT_BUILD && depth >= 2;
  // Settles which error wins when a path tries to go through a leaf group: normally 69 before the
  // gate is asked, but with XN_GATE_FIRST the gate's or entry's code comes first and the later
  // test gives the 69.
  bool depth_first = n->shape == XN_LEAFGROUP && !(n->flags & XN_GATE_FIRST);
  if (depth_first && walking) return Xt_error(host, 69);
  if (n->gate) {
    bool ask = !((n->flags & XN_GATE_BUILD_ONLY) && mode != XT_BUILD) &&
               !((n->flags & XN_GATE_WALK_ONLY) && mode == XT_BUILD);
    int g = ask ? n->gate() : 0;
    if (g != 0) {
      // With XG_OWN the error gets an element named after the node, so the host stays free for its
      // other children.
      if (n->gate_lands == XG_OWN) return Xt_error_element(host, n->element, g);
      return Xt_error(host, g);
    }
  }
  if (n->entry) {
    int e = n->entry();
    if (e != 0) return Xt_error(host, e);
  }
  if (n->shape == XN_LEAFGROUP && walking) return Xt_error(host, 69);
  if (walking) return walk(n, host, path, slots, depth);
  char tag[Xt_path_size];
  bool located = false;
  if ((mode == XT_READ || mode == XT_WRITE) && n->leaf_hook) {
    bool handled = false;
    bool ok = n->leaf_hook(host, path, &handled);
    // The hook's result counts only when it has set handled; otherwise the tables below answer.
    if (handled) return ok;
  }
  switch (mode) {
    case XT_READ: return read_leaf(n, host, path);
    case XT_WRITE: return write_leaf(n, host, path);
    case XT_LOCATE: {
      // Such a node skips the leaf-name test in Xt_locate, so a lower-case ending is built instead
      // of being refused with 70.
      if (n->flags & XN_NO_LOCATE_70) {
        Copy_text(tag, Xml_slot_text(slots, Kw::tag_id), int(sizeof tag) - 1);
        Xml_request_mode = XT_BUILD;
      } else {
        bool done = false;
        if (!Xt_locate(host, path, slots, tag, &done)) return false;
        if (done) return true;
      }
      located = true;
      break;
    }
    default: {
      int index = -1;
      // For a list, the index field names the number of its members, not its own, so a list's tag
      // gets no brackets.
      if (n->shape != XN_LIST && n->index) index = Xml_context.*(n->index);
      Xt_tag(tag, path, n->code, index);
      break;
    }
  }
  return xtree_build(n, host, tag, depth, located);
}
