// The steps of a long read's reply that may give the main loop back on the way: taking the
// credentials out of the tree, writing its text and freeing it.
#pragma once
#include "xml/XML.h"

// Xml_to_string's text, written by a call that may pause: slice_point is called between elements
// (every few) and may give the loop back; nothing may change the tree meanwhile.
char* Xml_to_string_sliced(Xml_node* xml, void (*slice_point)());
// Xml_strip_credentials, calling slice_point between elements (every few) as above.
void Xml_strip_credentials_sliced(Xml_root* root, void (*slice_point)());
// Xml_free_tree, calling slice_point between elements (every few) as above; the tree is no
// longer readable from the first call on.
void Xml_free_tree_sliced(Xml_node* xml, void (*slice_point)());
