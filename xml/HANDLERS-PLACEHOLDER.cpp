// Stand-ins for the command handlers that are not built yet. Each fails without an error code, so
// the request is answered with error 10, as for an action word without a handler. Whoever builds
// a handler deletes its line here.
#include "xml/XML.h"

int read_cs_device_value(Xml_node*, Xml_slots*) { return 0; }
