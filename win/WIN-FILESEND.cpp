// Run mode 82 sends chosen files of the database folder to its unit one after the other: the
// database-interface task moves one file at a time and calls Queue_file_send when it is done.
#include "win/WIN-FILESEND.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"
#include "kernel/KERNEL.h"
#include "port/PORT.h"
#include "port/WIN-SESSION.h"

char File_send_queue[FILE_SEND_SLOTS][FILE_SEND_PATH + 1];

namespace {

constexpr uint32_t NEXT_FILE_DELAY_MS = 5000;

// A name the picker may answer: one plain file directly in the database folder.
bool Plain_file_of_folder(const std::string& name) {
  if (name.empty() || name.size() > FILE_SEND_PATH - std::strlen(szDbPath) || name == "." || name == ".." ||
      name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return false;
  const int mode = Fs_file_mode((std::string(szDbPath) + name).c_str());
  return mode == 70 || mode == 102;  // a file, writable or read-only
}

void Clear_queue() { std::memset(File_send_queue, 0, sizeof File_send_queue); }

}  // namespace

std::vector<std::string> Files_to_send_choices() {
  std::vector<std::string> out;
  Fs_dir* d = Fs_opendir(szDbPath);
  if (!d) return out;
  while (const char* name = Fs_readdir(d))
    if (Plain_file_of_folder(name)) out.push_back(name);
  Fs_closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

int Send_file_to_unit(const char* name) {
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) {
    Session_printf("Unable to get buffer\n");
    return 0;
  }
  uint8_t data[4 + FILE_SEND_PATH + 1] = {3, 0, 0, 0};
  const size_t n = strnlen(name, FILE_SEND_PATH);
  std::memcpy(data + 4, name, n);
  data[4 + n] = 0;
  const uint16_t dbif = uint16_t(this_unit_addr << 8 | DBIF);
  Fill_task_msg(m, FC_FILE_COMMAND_REPLY, dbif, dbif, 0, 0, 1, 0, data, int(4 + n + 1));
  Route_task_msg(m);
  return 1;
}

int Pick_files_to_send(const std::vector<std::string>& chosen) {
  Clear_queue();
  if (chosen.empty() || chosen.size() > size_t(FILE_SEND_SLOTS)) return 0;
  for (const std::string& f : chosen)
    if (!Plain_file_of_folder(f)) return 0;
  if (chosen.size() == 1) {
    Session_printf("single file selected: %s\n", chosen[0].c_str());
    return Send_file_to_unit(chosen[0].c_str());
  }
  for (size_t i = 0; i + 1 < chosen.size(); i++)
    std::snprintf(File_send_queue[i], sizeof File_send_queue[i], "%s", chosen[i].c_str());
  Session_printf("multi files selected: %s\n", chosen.back().c_str());
  return Send_file_to_unit(chosen.back().c_str()) ? int(chosen.size()) : 0;
}

void Queue_file_send() {
  for (auto& slot : File_send_queue) {
    if (!slot[0]) continue;
    char name[FILE_SEND_PATH + 1];
    std::memcpy(name, slot, sizeof name);
    slot[0] = 0;
    // The unit takes the next file only after a pause; nothing else runs meanwhile.
    Port_sleep_ms(NEXT_FILE_DELAY_MS);
    Send_file_to_unit(name);
    return;
  }
}

std::string About_box_text() {
  // A networked unit runs no database start-up of its own: the version text is decoded here then,
  // and its software time is this program's build time.
  if (!this_compile_ver.text[0]) Decode_version_number(&this_compile_ver, DB_VERSION, -1);
  uint32_t software_time = uint32_t(Db_getval(syst_software_time, 1));
  if (software_time == 0) software_time = Db_build_time;
  Clock_rec rec{};
  Secs_to_clock(&rec, software_time);
  char when[FORMAT_DATE_TIME_MAX];
  Format_date_time(when, &rec, 16, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  char text[160];
  std::snprintf(text, sizeof text, "Velmora DeskPanel\n%s %s %s\n%s", Get_phrase(FPH_Version), this_compile_ver.text, "",
                when);
  return text;
}
