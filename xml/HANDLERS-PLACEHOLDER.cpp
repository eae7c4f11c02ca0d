// Stand-ins for the command handlers that are not built yet. Each fails without an error code, so
// the request is answered with error 10, as for an action word without a handler. Whoever builds
// a handler deletes its line here.
#include "xml/XML.h"

int read_circuit(Xml_node*, Xml_slots*) { return 0; }
int read_hvac_service(Xml_node*, Xml_slots*) { return 0; }
int read_suction_group(Xml_node*, Xml_slots*) { return 0; }
int schedule_detail(Xml_node*, Xml_slots*) { return 0; }
int schedule_summary(Xml_node*, Xml_slots*) { return 0; }
