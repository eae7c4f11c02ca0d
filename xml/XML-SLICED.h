// The steps of a long read's reply that may give the main loop back on the way: taking the
// credentials out of the tree, writing its text and freeing it.
#pragma once
#include "xml/XML.h"

// Xml_to_string's text, written by a call that may pause: slice_point is called between elements
// (every few) and may give the loop back; nothing may change the tree meanwhile.
char* Xml_to_string_sliced(Xml_node* xml, void (*slice_point)());
// The same text written into a plain block that the caller keeps from reply to reply (fresh
// memory costs a page fault every 4 KB, more than writing the text into it): block (of *cap
// bytes, or nullptr: one is made) grows with realloc as the text needs. Returns the block, its
// size in *cap and the text's length (the text is NUL-terminated) in *len; nullptr when memory ran
// out (the block is then freed). The block is not of the counted allocator: std::free frees it.
char* Xml_to_block_sliced(Xml_node* xml, void (*slice_point)(), char* block, size_t* cap, size_t* len);
// Xml_strip_credentials, calling slice_point between elements (every few) as above.
void Xml_strip_credentials_sliced(Xml_root* root, void (*slice_point)());
// Xml_free_tree, calling slice_point between elements (every few) as above; the tree is no
// longer readable from the first call on.
void Xml_free_tree_sliced(Xml_node* xml, void (*slice_point)());
