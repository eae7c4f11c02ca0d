// The print dialogs' routes (html/print.htm, printsetup.htm, printoptions.htm), run on the main
// loop:
//
//   /shell/print         GET what=screen|points: the dialog's texts, what the print set-up and the
//                        print options are and whether the screen can be printed; POST what= and
//                        copies=1..99 runs the print job: the pages written and the file
//   /shell/printsetup    GET: paper and orientation with their choices; POST paper=0..2 and
//                        orientation=0|1 (portrait, landscape) keep them for the run
//   /shell/printoptions  GET: the Print Options dialog's texts and the options; POST layout= (the
//                        phrase of Best Fit, Stretch to Page or Scale) with x= and y= (the factors,
//                        each taken when not empty)
//   /shell/printout      GET what=screen|points: the last file printed (PDF)
#include <cstdlib>
#include <string>

#include "Database/DB.h"
#include "Database/WIN-STATE.h"
#include "flash/FLASH.h"
#include "http/HTTP.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "service/CONSOLE.h"
#include "win/WIN-MAIN.h"
#include "win/WIN-MENUS.h"
#include "win/WIN-PRINT.h"

namespace {

std::string Win_json(const char* text) { return Shell_json_text(text); }
std::string Win_json(int phrase) { return Shell_json_text(Get_phrase(unsigned(phrase))); }

void Win_refuse(Shell_page_reply* reply, const char* why) {
  reply->status = 400;
  reply->type = "text/plain";
  reply->body = std::string(why) + "\n";
}

// A whole number of the form: absent or empty gives `*given` false; a number gives it; anything
// else is refused (false).
bool Number_var(const std::string& form, const char* name, bool* given, int* value) {
  std::string v;
  *given = Http_form_var(form, name, &v) && !v.empty();
  if (!*given) return true;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (!end || *end || n < -1000000 || n > 1000000) return false;
  *value = int(n);
  return true;
}

int What_var(const std::string& form) {
  std::string what;
  Http_form_var(form, "what", &what);
  return what == "points" ? PRINT_POINTS : what == "screen" || what.empty() ? PRINT_SCREEN : -1;
}

std::string Options_json() {
  return "{\"layout\":" + std::to_string(Print_options.layout) +
         ",\"layoutText\":" + Win_json(Print_options.layout ? Print_options.layout : MPH_Best_Fit) +
         ",\"x\":" + std::to_string(Print_options.x) + ",\"y\":" + std::to_string(Print_options.y) + "}";
}
std::string Setup_json() {
  return "{\"paper\":" + std::to_string(Printer_setup.paper) +
         ",\"paperText\":" + Win_json(Paper_phrase(Printer_setup.paper)) +
         ",\"orientation\":" + std::to_string(Printer_setup.landscape) +
         ",\"orientationText\":" + Win_json(Printer_setup.landscape ? MPH_Landscape : MPH_Portrait) + "}";
}

// The texts of a dialog: key and phrase pairs.
struct Text_of {
  const char* key;
  int phrase;
};
template <size_t N>
std::string Texts_json(const Text_of (&texts)[N]) {
  std::string out = "{";
  for (size_t i = 0; i < N; i++)
    out += (i ? ",\"" : "\"") + std::string(texts[i].key) + "\":" + Win_json(texts[i].phrase);
  return out + "}";
}

void Print_page_route(const std::string& form, Shell_page_reply* reply) {
  const int what = What_var(form);
  if (what < 0) return Win_refuse(reply, "unknown print");
  std::string copies_text;
  std::string out = "{";
  if (Http_form_var(form, "copies", &copies_text)) {
    // The print dialog's OK: the job with the copies asked.
    bool given = false;
    int copies = 0;
    if (!Number_var(form, "copies", &given, &copies) || !given || copies < 1 || copies > PRINT_COPIES_MAX) {
      out += "\"error\":" + Win_json(MPH_Error_Out_of_the_configured_ra) + ",";
    } else if (what == PRINT_SCREEN && !Print_screen_enabled()) {
      return Win_refuse(reply, "the screen is not printed in this display style");
    } else {
      Print_result r;
      if (Print_job(what, copies, &r))
        out += "\"printed\":" + std::to_string(r.printed) + ",\"file\":" + Win_json(r.file.c_str()) + ",\"shown\":" +
               Win_json(Data_file_shown((std::string(szDbPath) + r.file).c_str()).c_str()) + ",";
      else
        out += "\"errorCaption\":" + Win_json(FPH_Error_1373) +
               ",\"error\":" + Win_json(r.started ? MPH_Operation_Failed : FPH_Unable_to_start_print_job) + ",";
    }
  }
  static const Text_of texts[] = {{"title", MPH_Print},        {"copies", MPH_Number_of_copies}, {"ok", FPH_OK},
                                  {"cancel", MPH_Cancel},      {"setup", MPH_Print_Setup},       {"options", MPH_Print_Options},
                                  {"printed", MPH_Printed},    {"file", FPH_File},                   {"none", FPH_None},
                                  {"paper", MPH_Paper},        {"orientation", MPH_Orientation}, {"layout", MPH_Page_Setup}};
  out += "\"what\":\"" + std::string(what == PRINT_POINTS ? "points" : "screen") + "\",\"caption\":" +
         Win_json(Menu_text(what == PRINT_POINTS ? ID_Print_Points : ID_Print_Screen).c_str()) + ",\"enabled\":" +
         (what == PRINT_POINTS || Print_screen_enabled() ? "true" : "false") + ",\"setup\":" + Setup_json() +
         ",\"options\":" + Options_json() + ",\"texts\":" + Texts_json(texts) + "}";
  reply->body = out;
}

void Print_setup_route(const std::string& form, Shell_page_reply* reply) {
  bool paper_given = false, orientation_given = false;
  int paper = Printer_setup.paper, orientation = Printer_setup.landscape;
  if (!Number_var(form, "paper", &paper_given, &paper) || !Number_var(form, "orientation", &orientation_given, &orientation) ||
      paper < 0 || paper >= PAPER_COUNT || orientation < 0 || orientation > 1)
    return Win_refuse(reply, "no such paper or orientation");
  // OK keeps both for the following prints.
  if (paper_given || orientation_given) Printer_setup.paper = paper, Printer_setup.landscape = orientation;
  static const Text_of texts[] = {{"title", MPH_Print_Setup}, {"paper", MPH_Paper},         {"orientation", MPH_Orientation},
                                  {"portrait", MPH_Portrait}, {"landscape", MPH_Landscape}, {"ok", FPH_OK},
                                  {"cancel", MPH_Cancel}};
  std::string out = Setup_json();
  out.pop_back();
  out += ",\"papers\":[";
  for (int p = 0; p < PAPER_COUNT; p++) out.append(p ? "," : "").append(Win_json(Paper_phrase(p)));
  reply->body = out + "],\"texts\":" + Texts_json(texts) + "}";
}

void Print_options_route(const std::string& form, Shell_page_reply* reply) {
  std::string layout_text;
  std::string out = "{";
  if (Http_form_var(form, "layout", &layout_text)) {
    // OK: the chosen button, and each factor whose field is not empty.
    std::string x, y;
    const bool has_x = Http_form_var(form, "x", &x), has_y = Http_form_var(form, "y", &y);
    const int r = Print_options_ok(std::atoi(layout_text.c_str()), has_x ? x.c_str() : nullptr, has_y ? y.c_str() : nullptr);
    if (r < 0) return Win_refuse(reply, "no such layout");
    if (r == 0) out += "\"error\":" + Win_json(MPH_Error_Out_of_the_configured_ra) + ",";
    else out += "\"saved\":true,";
  }
  static const Text_of texts[] = {{"title", MPH_Print_Options},     {"group", MPH_Page_Setup}, {"bestFit", MPH_Best_Fit},
                                  {"stretch", MPH_Stretch_to_Page}, {"scale", MPH_Scale},      {"xAxis", MPH_X_Axis},
                                  {"yAxis", MPH_Y_Axis},            {"ok", FPH_OK},            {"cancel", MPH_Cancel}};
  const std::string options = Options_json();
  out += options.substr(1, options.size() - 2) + ",\"choices\":[" + std::to_string(MPH_Best_Fit) + "," +
         std::to_string(MPH_Stretch_to_Page) + "," + std::to_string(MPH_Scale) + "],\"texts\":" + Texts_json(texts) + "}";
  reply->body = out;
}

void Printout_route(const std::string& form, Shell_page_reply* reply) {
  const int what = What_var(form);
  char path[DB_PATH_SIZE + 32];
  const Fs_handle h = what >= 0 && Db_path_file(path, sizeof path, Print_file(what)) ? Fs_open(path, FS_O_RDONLY | FS_O_BINARY)
                                                                                      : Fs_handle(-1);
  if (h < 0) {
    reply->status = 404;
    reply->type = "text/plain";
    reply->body = "nothing printed\n";
    return;
  }
  std::string pdf;
  char chunk[8192];
  for (int n; (n = Fs_read(h, chunk, sizeof chunk)) > 0;) pdf.append(chunk, size_t(n));
  Fs_close(h);
  reply->type = "application/pdf";
  reply->body = std::move(pdf);
}

}  // namespace

void Print_pages_register() {
  Http_register_shell_page("print", Print_page_route, "what");
  Http_register_shell_page("printsetup", Print_setup_route);
  Http_register_shell_page("printoptions", Print_options_route);
  Http_register_shell_page("printout", Printout_route, "what,t");
}
