// WIN-STATE.h -- state files ("NAME.S74") and the working image "WIN74.RAM".
//
// A state file is a description of at most 30 characters and its NUL, then the database image
// stream (save mode 2) in 1000-byte chunks, then a check record (below) and, in a quick-upload
// file, the 16-byte node identity.  Files are written whole to a temporary name and
// renamed, so a crash leaves the old or the new file.  Names are the shell's: a base name of 1 to
// 8 characters with ".S74" (or the fixed name "WIN74.RAM"), opened under szDbPath inside the
// program's data directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Database/DB-IMAGE.h"

struct Db_version;

// The shell's database folder: "WIN74.RAM" and the state files live there. It is a path of the
// file layer (the root is the program's data directory), and one rule holds for every use: the
// start-up word LOADDBPATH, the session command CD, SAVERAM, KILLRAM, the start-up restore and the
// state files. Default "./" (the data directory itself); once set it has the canonical form
// "/part/part/" (from the root, '/' separators, always ending in '/').
inline constexpr int DB_PATH_SIZE = 288;
extern char szDbPath[DB_PATH_SIZE];

// Canonical form of a folder path: a path beginning with a separator starts at the root, any other
// is taken from `base` (a canonical folder or "./"); '/' and '\' both separate, "." parts vanish
// and ".." parts climb. Writes "/part/part/" (at most DB_PATH_SIZE - 1 characters) and answers 1;
// answers 0 with out empty when the path names a drive ("c:..."), climbs above the root or is too
// long. REQUIRES: out holds DB_PATH_SIZE bytes.
int Db_folder_path(char* out, const char* base, const char* path);
// 1 when the canonical folder exists in the data directory as a folder.
int Db_folder_exists(const char* folder);
// Makes `path` (taken from the current database folder) the database folder when it is an existing
// folder inside the data directory: 1. Otherwise 0 and szDbPath stays as it was.
int Change_db_path(const char* path);
// The file-layer path of a file of the database folder: szDbPath followed by `name`. 1 when name is
// a plain file name (no separator, not "." or "..") and the path stays inside the data directory;
// 0 otherwise (out empty). REQUIRES: out holds size bytes.
int Db_path_file(char* out, int size, const char* name);

// A state file's description is the image header's description field.
constexpr int STATE_DESC_MAX = LDFDESC_LEN;
constexpr int STATE_CHUNK = 1000;

// The check record after the stream: "CK74", the CRC-32 (zlib's) of every other byte of the file,
// big-endian, and "47KC". A file has one when either mark stands 12 bytes from its end or 28 bytes
// from it (before a trailer); a file without one was written before files carried a check and
// loads as before.
constexpr int STATE_CHECK_BYTES = 12;
enum State_check { STATE_CHECK_GOOD, STATE_CHECK_NONE, STATE_CHECK_BAD, STATE_CHECK_NO_FILE };
// Checks the file at a file-layer path: GOOD (its record matches), NONE (no record), BAD (a
// record whose marks or CRC do not match: the file is damaged) or NO_FILE (cannot be opened).
// at: the record's offset, -1 without one.
int State_file_check(const char* path, long* at);
// zlib's crc32_z (the check record's CRC), faster where the processor multiplies without carries.
uint32_t Img_crc32(uint32_t crc, const uint8_t* p, size_t n);
// The file-layer path of a state file (or "WIN74.RAM") under szDbPath; false for a name the
// shell does not read or write.
bool State_file_path(const char* name, std::string* path);

// Canonical upper-case name of a state file (see the rules in the code); "" when the text is not
// a state-file name.  out: at least 13 bytes.  Returns out.
char* State_file_name(char* out, const char* in, int with_ext);
// 1 on success, 0 on failure (after an error box).  desc is cut to 30 characters.
int Save_state_file(const char* name, const char* desc, int with_trailer);
// 1 on success, 0 on failure.  hdr16: receives the stream's first 16 bytes (or nullptr); ver: the
// file's version record (load mode 2: a file of a later release is refused without a box).
// A failed load leaves the database as it was.
int Load_state_file(const char* name, uint8_t* hdr16, Db_version* ver, int mode);
// Base name of the state file last saved or loaded in load mode 2 ("" at start).
extern char Last_state_file[9];
// Version text of the last file loaded in load mode 2.
extern char Loaded_version_text[12];
// Set when a load could not open its file.
extern int State_load_failed;
// Cleared by every successful save.
extern int Database_changed;

// "SAVERAM": writes the database to "WIN74.RAM" (description: the unit name). 1 / 0.
int Save_ram_image();
// Restores "WIN74.RAM" in two passes (load mode 5).  1 / 0; prints
// "ERROR: could not restore non-Runtime DB from WIN74.RAM\n" when a present file fails.
int Restore_ram_image();
// Start-up of the shell in run mode 74, before Start_kernel: restores "WIN74.RAM" when it exists,
// then records (does not load) a state file named on the command line in load_fname12, which
// the database start-up loads.  REQUIRES: the run mode is parsed (unit_type set).
void Shell_state_startup(char* command_line);
// Removes the temporary files a write killed half-way leaves under our own names: "*.~tmp" and
// the node files' "OCTL-*.tmp" in the database folder, and the settings file's "VQA82.INI.tmp".
// Called once at start, before anything is read.
void Remove_stale_temp_files();
// A line beginning with "LOAD " names the file up to the first ';'; otherwise a first word
// holding ".S74" names it.  The canonical name goes to out (13 bytes), the line from its start
// through the argument (and its ';') becomes blanks, and the raw argument is kept in
// Load_arg_raw.  1 when a file was named; 0 (line unchanged) when none was, and 0 after the
// box "Cannot LOAD file: %s" when the name is not a state-file name.
int Take_state_file_arg(char* command_line, char* out);
// The raw argument of the last "LOAD" / ".S74" request.
extern char Load_arg_raw[64];
// Does nothing.
void State_file_stub();
// Remembers the base name of a state file (Last_state_file, the settings file's "LastFile" in
// section "Save and Load" of "VQA82.INI", and the window titles in run mode 74).
void Remember_state_file(const char* name);
// Chooses the quick-upload file names (base names without extension, each at least 13 bytes) of
// the controller whose identity the database holds; loads and writes nothing.  Returns the
// revision word of the matching file's trailer, 0 when none matches.
uint16_t Choose_quick_upload_names(char* load, char* save, char* del);

