// Fuzz target of the XML parser and writer: any bytes parse without reading outside the input, the
// tree serialises, re-parses, and frees every block it took. The same bytes then go through the
// whole request path (slots, options, dispatcher, reply, compression).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "http/HTTP.h"
#include "xml/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  long start = Xml_block_count();
  // The parser works in place on exactly size bytes: a private copy without terminator room.
  char* text = static_cast<char*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(text, data, size);
  Xml_root* root = Xml_parse_str(text, size);
  if (root) {
    char* s = Xml_to_string(Xml_of(root));
    if (s) {
      Xml_root* again = Xml_parse_copy(s);
      Xml_free_tree(again);
      Xml_free(s);
    }
    Xml_get_attr(Xml_of(root), "action");
    Xml_find_child(Xml_of(root), "value");
    Xml_free_tree(root);
  }
  std::free(text);
  if (Xml_block_count() != start) std::abort();
  Xml_conn conn;
  Xml_handle_request(reinterpret_cast<const char*>(data), size, false, &conn);
  if (Xml_block_count() != start) std::abort();
  return 0;
}
