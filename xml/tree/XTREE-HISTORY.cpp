// The history branch (HSTY): the history points in use, paged at most 100 at a time, each with the
// logged object's tag path, its logging figures and addresses, and its name. Nothing is writable.
#include "Database/DB.h"
#include "xml/tree/XTREE.h"

namespace {
constexpr int History_points = 600;
// For a total of 250, a request for 50 gives 50, while 0, -1, 120 and 300 all give 100. With a
// total of 30, a request for 40 also gives 100, so the clipped page can be larger than the total.
constexpr int Page_max = 100;

// A history point is in use when it has a creation time.
bool point_used() {
  // The index comes from the shared context, in the same field the point node names as its index.
  // The range test precedes the database read, so 0 or 601 answers false without one.
  int n = Xml_context.history_index;
  if (n < 1 || n > History_points) return false;
  int32_t t = Db_getval(hist_ldp_create_time, n);
  // Db_last_status is tested straight after the read it belongs to; another read in between would
  // replace it. A failed read counts as an unused point, just as a zero time does.
  return Db_last_status == AOK && t != 0;
}
// Rests on the same test as the list's in_use, so a point the list passes over is also answered 69
// when addressed directly.
int point_gate() { return point_used() ? 0 : 69; }
// 0, or more than the total or than a page: a page.
int history_page(int requested, int total) { return requested <= 0 || requested > total || requested > Page_max ? Page_max : requested; }

constexpr uint8_t RO = XA_READ | XA_NOT_WRITABLE;
constexpr Xt_leaf name_leaves[] = {{"name_display", "n_d", XI_POINT_NAME_NAME_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO}};
constexpr Xt_leaf point_leaves[] = {
    {"ref_tag_id", "ref_tg", XI_POINT_REF_TAG_ID, XT_TEXT, XF_DETAIL, 0, RO},
    {"hist_index", "h_i", XI_POINT_HIST_INDEX, XT_INT, XF_DETAIL, 0, RO},
    {"node_type", "n_t", XI_HIST_POINT_NODE_TYPE, XT_INT, XF_DETAIL, 0, RO},
    {"data_type", "d_tp", XI_HIST_POINT_DATA_TYPE, XT_INT, XF_DETAIL, 0, RO},
    {"param_type", "par_t", XI_HIST_POINT_PARAM_TYPE, XT_INT, XF_DETAIL, 0, RO},
    {"pnum", "pn", XI_POINT_PNUM, XT_TEXT, XF_DETAIL, 0, RO},
    {"eng_units", "e_u", XI_POINT_ENG_UNITS, XT_INT, XF_DETAIL, 0, RO},
    {"eng_units_display", "e_u_d", XI_HIST_POINT_ENG_UNITS_DISPLAY, XT_TEXT, XF_DETAIL, 0, RO},
    {"sample_rate", "s_r", XI_POINT_SAMPLE_RATE, XT_INT, XF_DETAIL, 0, RO},
    {"create_time", "c_t", XI_HIST_POINT_CREATE_TIME, XT_INT, XF_DETAIL, 0, RO},
    {"node_addr", "n_a", XI_POINT_NODE_ADDR, XT_INT, XF_DETAIL, 0, RO},
    {"mod_addr", "m_a", XI_POINT_MOD_ADDR, XT_INT, XF_ADDRESS, 0, RO},
    {"point_addr", "p_a", XI_POINT_ADDR, XT_INT, XF_ADDRESS, 0, RO},
    {"cid", "cid", XI_POINT_CID, XT_INT, XF_ADDRESS, 0, RO},
    {"vid", "vid", XI_POINT_VID, XT_INT, XF_ADDRESS, 0, RO},
    {"tag_name", "tg_n", XI_POINT_TAG_NAME, XT_TEXT, XF_ADDRESS, 0, RO},
};
constexpr Xt_node point_name{.element = "name", .code = "NM", .shape = XN_LEAFGROUP,
                             .leaves = name_leaves, .nleaves = 1, .flags = XN_WRITE_73};
constexpr Xt_child point_children[] = {{"NM", &point_name}};
// The leaf count is worked out from the table, so adding a row to point_leaves needs no change
// here. The children count is written by hand and has to follow point_children.
constexpr Xt_node point{.element = "point",
                        .code = "PT",
                        .shape = XN_OBJECT,
                        .index = &Xml_context_rec::history_index,
                        .leaves = point_leaves,
                        .nleaves = sizeof point_leaves / sizeof point_leaves[0],
                        .children = point_children,
                        .nchildren = 1,
                        .gate = point_gate,
                        .flags = XN_WRITE_73};
// The bound matches the range point_used accepts. Raising History_points changes both together,
// and the database must then hold that many creation times.
constexpr Xt_node history{.element = "history",
                          .code = "HSTY",
                          .shape = XN_LIST,
                          .flags = XN_TOTAL_ONLY_IN_SYSTEM | XN_FULL_EVERY_SCOPE,
                          .count_item = XI_HISTORY_TOTAL,
                          .member = &point,
                          .members = XM_PAGED,
                          .bound = History_points,
                          .in_use = point_used,
                          .clip = history_page};
}  // namespace

bool Xnode_history(Xml_node* host, char* path, Xml_slots* slots, int depth) {
  return Xt_run(&history, host, path, slots, depth);
}
