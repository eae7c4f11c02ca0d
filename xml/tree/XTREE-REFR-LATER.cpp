// Nodes of the rack branch not built yet: each answers as an element with its tag_id only.
#include "xml/tree/XTREE-REFR.h"

bool Xnode_cases(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("cases", "CAS", h, p, s, d); }
