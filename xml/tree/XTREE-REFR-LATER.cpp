// Nodes of the rack branch not built yet: each answers as an element with its tag_id only.
#include "xml/tree/XTREE-REFR.h"

bool Xnode_nightsetback(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("nightsetback", "NSB", h, p, s, d); }
bool Xnode_drives(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("drives", "DRS", h, p, s, d); }
bool Xnode_condenser(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("condenser", "COND", h, p, s, d); }
bool Xnode_defrosts(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("defrosts", "DFS", h, p, s, d); }
bool Xnode_cases(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("cases", "CAS", h, p, s, d); }
bool Xnode_dual_temp(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("dual_temp", "DLT", h, p, s, d); }
bool Xnode_circuit_relay(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("relay", "RO", h, p, s, d); }
bool Xnode_circuit_fan_relay(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("fan_relay", "FN_RO", h, p, s, d); }
bool Xnode_circuit_cutin(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("cutin", "CI", h, p, s, d); }
bool Xnode_circuit_cutout(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("cutout", "CO", h, p, s, d); }
bool Xnode_circuit_stage(Xml_node* h, char* p, Xml_slots* s, int d) { return Xt_empty_branch("stage", "STG", h, p, s, d); }
