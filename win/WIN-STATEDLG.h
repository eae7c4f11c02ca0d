// The state-file dialog: the state files of the database folder with their version, save date and
// description, the checks of a typed name and description, and the save it leads to. On this
// platform it is the session word SAVEDB (and STATEFILES for the list) and the form of the page
// html/statefile.htm.
#pragma once
#include <string>
#include <vector>

// The dialog's result, kept after it ends.
struct State_dialog_result {
  char name[9];        // base name, upper case
  char desc[31];       // description
  char version[8];     // version text of a file chosen from the list
  char saved[18];      // save-date text of a file chosen from the list
};
extern State_dialog_result State_dialog_chosen;

// One line of the list: "%s\t%s\t%02d/%02d/%02d %02d:%02d %cM\t%s" (name in lower case, version,
// month/day/year hour:minute AM/PM, description), sorted.
// upload_mode 1 offers only files the current software can load.
std::vector<std::string> State_dialog_list(int upload_mode);
// The name field's check: leading blanks skipped, 1 to 8 characters; in save mode only a..z, 0..9,
// '-' and '_' (upper-case letters are taken as lower case), not beginning with '-'. 1 with the
// name in upper case in out (9 bytes), else 0.
int State_dialog_check_name(const char* text, int save_mode, char* out);
// The description's check: leading blanks skipped, 1 or more characters, cut to 30. 1 / 0.
int State_dialog_check_desc(const char* text, char* out);
// 1 when the state file of the (checked) name exists in the database folder.
int State_dialog_file_exists(const char* name);
// Saves the database to the chosen name and description (Save_state_file, no trailer) and
// remembers the name whatever the outcome. 1 when saved.
int State_dialog_save(const char* name, const char* desc);

// Errors of the dialog: "Input Error" with "Invalid File Name" / "Invalid File Description".
const char* State_dialog_error_caption();
const char* State_dialog_bad_name();
const char* State_dialog_bad_desc();
