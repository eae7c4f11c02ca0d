// Files sent from the database folder to the unit this program serves (run mode 82), and the
// desktop's small dialogs that are not questions: the About text.
#pragma once
#include <string>
#include <vector>

constexpr int FILE_SEND_SLOTS = 100;
constexpr int FILE_SEND_PATH = 260;
// Files waiting to go after the transfer under way; an empty text is a free slot.
extern char File_send_queue[FILE_SEND_SLOTS][FILE_SEND_PATH + 1];

// The files the picker offers: plain files of the database folder, sorted by name.
std::vector<std::string> Files_to_send_choices();
// The picker's answer: names of files in the database folder, in the order chosen. The queue is
// emptied first; one file goes at once; of several, all are queued and the last is taken out and
// sent at once, the others follow one after each finished transfer. A name that is not a plain
// file of the folder (a path, "..", a missing file) refuses the whole choice. Answers the number
// of files taken (0 nothing sent).
int Pick_files_to_send(const std::vector<std::string>& chosen);
// Called when a transfer to the unit has finished: the first queued file, after 5 seconds.
void Queue_file_send();
// Sends one file: the file-write start (function code 863) from this unit's database-interface
// task to itself. 0 when no message buffer was free (the file is dropped).
int Send_file_to_unit(const char* name);

// The About box's text: the program's name, the version and the software's build time.
std::string About_box_text();
