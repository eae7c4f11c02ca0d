// Stand-ins for the top-level branches that are not built yet: each answers as a branch that has
// nothing (its element with tag_id only; every walk or leaf answers 69). Whoever builds a branch
// deletes its line here.
#include "xml/tree/XTREE.h"

bool Xnode_racks(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("racks", "RKS", h, p, s, d); }
