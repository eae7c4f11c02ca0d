// Stand-ins for the top-level branches that are not built yet: each answers as a branch that has
// nothing (its element with tag_id only; every walk or leaf answers 69). Whoever builds a branch
// deletes its line here.
#include "xml/tree/XTREE.h"

bool Xnode_state(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("state", "STATE", h, p, s, d); }
bool Xnode_site(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("site", "ST", h, p, s, d); }
bool Xnode_controller(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("controller", "CNTR", h, p, s, d); }
bool Xnode_globals(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("globals", "GBLS", h, p, s, d); }
bool Xnode_leak_detectors(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("leak_detectors", "LKS", h, p, s, d); }
bool Xnode_hvacs(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("hvacs", "AHS", h, p, s, d); }
bool Xnode_lights(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("lights", "LTS", h, p, s, d); }
bool Xnode_energy(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("energy", "EG", h, p, s, d); }
bool Xnode_misc(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("misc", "MISC", h, p, s, d); }
bool Xnode_history(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("history", "HSTY", h, p, s, d); }
