#pragma once
// The paths some tests read or start: the source tree, the name index beside it, and the programs
// of this build tree. They differ between checkouts, so they are defined in one source file
// generated per build tree (fw_test_paths in cmake/Modules.cmake), not on the tests' compile lines.
extern const char* const Test_source_root;
extern const char* const Test_shared_index;
extern const char* const Test_controller_path;
extern const char* const Test_relay_path;
extern const char* const Test_fex_client_path;
// Each module's static library of this build tree, "module=path|" in the modules' order.
extern const char* const Test_module_archives;

#define SOURCE_ROOT Test_source_root
#define SHARED_INDEX Test_shared_index
#define CONTROLLER_PATH Test_controller_path
#define RELAY_PATH Test_relay_path
#define FEX_CLIENT_PATH Test_fex_client_path
#define MODULE_ARCHIVES Test_module_archives
