// Nodes that build their own element, walks that store an index, and lists with a fixed count or
// a total of their own kind (see XTREE-SITE-KIT.h).
#include "kernel/KERN-TEXT.h"
#include "xml/tree/XTREE-SITE-KIT.h"

#include <cstdio>
#include <cstring>

namespace {
// Runs tree nodes that build their own element, and leaves the rest of their handling to the
// engine. Xs_list_run first catches a write of the total, then passes the list to Xs_run, which
// chooses by request mode and depth between an index-storing walk, the engine and a builder.
// Builders add the element and its leaves, then call back into the engine for children, whose
// index must already be stored in Xml_context. A false result stops the build at every level, and
// failures of the writer found here set Xml_status to 7.
bool fail7() {
  Xml_status = 7;
  return false;
}

// The gate of n, when it is asked in this mode: 0 or the code it answers.
int site_gate_of(const Xt_node* n, int mode) {
  if (!n->gate) return 0;
  // A locate request is not XT_BUILD, so a gate with this flag is not asked for it, even when
  // Xs_run goes on to build the element.
  if ((n->flags & XN_GATE_BUILD_ONLY) && mode != XT_BUILD) return 0;
  if ((n->flags & XN_GATE_WALK_ONLY) && mode == XT_BUILD) return 0;
  return n->gate();
}

bool site_refuse(const Xt_node* n, Xml_node* host, int code) {
  if (n->gate_lands == XG_OWN) return Xt_error_element(host, n->element, code);
  return Xt_error(host, code);
}

// One step of a walk that stores the index of the cut component in field before it looks at the
// component's code.
bool walk_indexed(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth,
                  int32_t Xml_context_rec::*field) {
  // A leaf group has no children to walk into, so it answers 69 before its gate is asked.
  if (n->shape == XN_LEAFGROUP) return Xt_error(host, 69);
  int g = site_gate_of(n, Xml_request_mode);
  if (g != 0) return site_refuse(n, host, g);
  char code[Xt_path_size];
  int index = -1;
  // Cuts the first component off path and updates depth for the rest. For SCH[2].type the code is
  // SCH and the index 2; a component without an index leaves -1.
  if (!Xt_walk_split(code, path, &index, &depth, (n->flags & XN_NARROW_DEPTH) != 0)) return Xt_error(host, 69);
  // Stored before the child is looked up, because the child's gate and fill rules may read it. The
  // field therefore changes even when no child matches and the answer is 69.
  Xml_context.*field = index;
  for (int i = 0; i < n->nchildren; i++) {
    const Xt_child* c = &n->children[i];
    if (c->flags & XC_BUILD_ONLY) continue;
    if (std::strcmp(code, c->code) == 0) return Xt_call(c, host, path, slots, depth);
  }
  return Xt_error(host, 69);
}
}  // namespace

bool Xs_at_leaf(const char* path, int depth, int mode, const char* code) {
  // In a walk, a depth below 2 means that one component is left, so the whole remaining path can
  // be compared with the code.
  return Xml_request_mode == mode && depth < 2 && std::strcmp(path, code) == 0;
}

bool Xs_run(const Xt_node* n, Xml_node* host, char* path, Xml_slots* slots, int depth, Xs_builder build,
            const void* ctx, int32_t Xml_context_rec::*walk_index) {
  int mode = Xml_request_mode;
  // Depth has two meanings: in a build it limits how many levels are shown, otherwise it counts
  // the path components left. That is why a build is never a walk, however large its depth.
  bool walking = mode != XT_BUILD && depth >= 2;
  if (walking && walk_index) return walk_indexed(n, host, path, slots, depth, walk_index);
  if (walking || mode == XT_READ || mode == XT_WRITE) return Xt_run(n, host, path, slots, depth);
  // Just a build, or a locate that ends at this node, gets this far. The builders do not ask the
  // gate, so it must be asked here.
  int g = site_gate_of(n, mode);
  if (g != 0) return site_refuse(n, host, g);
  char tag[Xt_path_size];
  if (mode == XT_LOCATE) {
    bool done = false;
    if (!Xt_locate(host, path, slots, tag, &done)) return false;
    if (done) return true;
  } else {
    // A list's index field numbers its members and must stay out of the list's own tag. With
    // network_index 3 a member NW is tagged with index 3, but the list NWS gets -1, meaning none.
    int index = n->shape != XN_LIST && n->index ? Xml_context.*(n->index) : -1;
    Xt_tag(tag, path, n->code, index);
  }
  return build(ctx, host, tag, depth);
}

bool Xs_leaves(const Xt_node* n, Xml_node* el, const char* tag) {
  for (int i = 0; i < n->nleaves; i++)
    if (!Xt_build_leaf(el, tag, &n->leaves[i])) return false;
  return true;
}

bool Xs_child(const Xt_node* n, Xml_node* el, const char* tag, int depth) {
  char p[Xt_path_size];
  // The callee gets a writable path, so it works on a copy; the caller's tag must stay whole for
  // the next child.
  Copy_text(p, tag, int(sizeof p) - 1);
  return Xt_run(n, el, p, &Xml_request_slots, depth);
}

bool Xs_children(const Xt_node* n, Xml_node* el, const char* tag, int depth, int first, int last) {
  // A negative or too large last means all children: with 4 children, first 1 and last -1 run rows
  // 1 to 3. The start is not checked, so first must not be negative.
  if (last < 0 || last > n->nchildren) last = n->nchildren;
  for (int i = first; i < last; i++) {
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

bool Xs_setpoint_leaf(Xml_node* el, const char* tag, const char* element, const char* code, int item) {
  int32_t v = 0;
  int r = Xval_geti(item, &v);
  if (r != 0) return Xt_error_element(el, element, r);
  char t[Xt_path_size];
  Xt_tag(t, tag, code, -1);
  Xml_node* e = Xml_add_children(el, 1, element, 0, int(v));
  if (!e) return fail7();
  return Xval_add_int_setpoint(e, item, t);
}

bool Xs_in_system() { return Xml_request_mode2 == XT_SYSTEM; }
uint8_t Xs_ns_detail() { return Xs_in_system() ? XF_ABSENT : XF_DETAIL; }
uint8_t Xs_ns_always() { return Xs_in_system() ? XF_ABSENT : XF_ALWAYS; }
uint8_t Xs_ns_setpoint() { return Xs_in_system() ? XF_ABSENT : XF_SETPOINT; }

bool Xs_total(Xml_node* el, const char* tag, int count, int rw) {
  char t[Xt_path_size];
  Xt_tag(t, tag, "tl", -1);
  Xml_node* tot = Xml_add_children(el, 1, "total", 0, count);
  if (!tot || !Xml_set_attrs(tot, 2, "tag_id", 2, t, "rw", 0, rw)) return fail7();
  return true;
}

bool Xs_write_whole_float(Xml_node* host, int item) {
  int32_t whole;
  // Asked before the text is parsed, so an item that may not be written answers its own refusal
  // even when the text is malformed.
  if (int refused = Xt_write_refusal(item, XT_FLOAT)) return Xt_error(host, refused);
  if (!Xval_parse_whole_part(Xml_context.set_text, &whole)) return Xt_error(host, 11);
  return Xt_error(host, Xval_putf(item, double(whole)));
}

// ---- Lists ----------------------------------------------------------------------------------------
namespace {
bool member_call(const Xt_node* n, Xml_node* list, const char* tag, int depth) {
  char p[Xt_path_size];
  Copy_text(p, tag, int(sizeof p) - 1);
  if (n->member) return Xt_run(n->member, list, p, &Xml_request_slots, depth);
  if (n->member_fn) return n->member_fn(list, p, &Xml_request_slots, depth);
  return true;
}

bool build_total(const Xs_list* l, Xml_node* el, const char* tag, int32_t* count) {
  const Xt_node* n = l->node;
  int r = Xval_geti(n->count_item, count);
  if (r != 0) {
    *count = 0;
    // The count is 0 by now, and the result is that of writing the error, so the build goes on
    // without members once the error is in the tree.
    return l->total_error_leaf ? Xt_error_element(el, "total", r) : Xt_error(el, r);
  }
  if (l->total == XS_TOTAL_SETPOINT) return Xs_setpoint_leaf(el, tag, "total", "tl", n->count_item);
  return Xs_total(el, tag, *count, l->total == XS_TOTAL_RW ? 1 : 0);
}

bool site_build_list(const void* ctx, Xml_node* host, const char* tag, int depth) {
  const Xs_list* l = static_cast<const Xs_list*>(ctx);
  const Xt_node* n = l->node;
  Xml_node* el = Xt_add_element(host, n->element, tag);
  if (!el) return false;
  if (depth == 1) return true;
  // The fixed count stands only with XS_NO_TOTAL; for the other kinds build_total overwrites it
  // with the count it reads.
  int32_t count = l->fixed;
  if (l->total != XS_NO_TOTAL && !build_total(l, el, tag, &count)) return false;
  if (l->leaves_after_total && !Xs_leaves(n, el, tag)) return false;
  int member_depth = Xt_child_depth(l->member_depth, depth);
  // Tested after the total and the leaves, so a list that has them still shows them in
  // read_system.
  if (l->end_in_system && Xml_request_mode2 == XT_SYSTEM) return true;
  if (count <= 0 && !l->list_always) return true;
  Xml_node* list = Xml_add_children(el, 1, "list", 3, 0);
  if (!list) return fail7();
  // A list whose members run through member_fn has no member row, so its own row must name the
  // index field.
  int32_t Xml_context_rec::*f = n->member ? n->member->index : n->index;
  for (int k = 1; k <= count; k++) {
    // Members count from 1, and the field must be set before the call because tags and gates
    // depend on it. After a count of 3 it stays at 3; the former value is not restored.
    if (f) Xml_context.*f = k;
    if (!member_call(n, list, tag, member_depth)) return false;
  }
  return true;
}
}  // namespace

bool Xs_list_run(const Xs_list* l, Xml_node* host, char* path, Xml_slots* slots, int depth) {
  if (l->write_total && Xs_at_leaf(path, depth, XT_WRITE, "tl")) {
    // This write bypasses the engine, so the list's gate has to be asked here as well.
    int g = site_gate_of(l->node, XT_WRITE);
    if (g != 0) return site_refuse(l->node, host, g);
    return Xt_write_item(host, l->write_total, XT_INT);
  }
  return Xs_run(l->node, host, path, slots, depth, site_build_list, l);
}
