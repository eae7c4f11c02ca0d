// The access level each route of the pages needs: one table for the operator panel, the shell's
// pages and the system report, read by the web session's guard (http/HTTP-SESSION.cpp). A route
// needs the level its action needs at the panel or over XML; a route under /shell/ or /panel/ that
// the table does not name needs the supervisor, so a new page is closed until it is listed here.
#include <strings.h>

#include <cstring>
#include <string>

#include "http/HTTP.h"

namespace {
constexpr int SUP = WEB_LEVEL_SUPERVISOR, ANY = WEB_LEVEL_ANY;
}  // namespace

// Method "GET" covers HEAD too; "*" is every method. `when`: conditions on the request's form,
// "var=value|value&var=value", all of which must hold; "" always holds. Of the rows of a path and
// method whose conditions hold, the one with the most conditions counts (the first of equals).
const Web_route_rule Web_route_rules[] = {
    // The operator panel: anyone at the panel sees the display and presses its keys; what a key may
    // change is the panel's own log-in's to decide, as at the controller.
    {"/panel/frame.png", "GET", "", ANY},
    {"/panel/state", "GET", "", ANY},
    {"/panel/key", "POST", "", ANY},
    // A panel page going away ends the edit it left open: anyone at the panel.
    {"/panel/close", "POST", "", ANY},
    // The simulated boards: their views for anyone (the point values are read over XML without a
    // log-in); a value put into a simulated input or a case controller is the supervisor's, as
    // the simulator's actions over XML are.
    {"/shell/boards", "GET", "", ANY},
    {"/shell/boards", "POST", "op=toggle|bold|board|module", ANY},
    {"/shell/boards", "POST", "", SUP},
    // The shell's questions (save before the program stops, overwrite a state file): shown on every
    // page, answered by the supervisor, whose commands ask them.
    {"/shell/question", "GET", "", ANY},
    {"/shell/question", "POST", "", SUP},
    // State files: listed and saved by the supervisor, as over XML.
    {"/shell/statefile", "*", "", SUP},
    // The display window's commands: the About box, the run mode and printing (what it prints is
    // read without a log-in) for anyone; the program's exit and close, the loads of a networked
    // unit and the tool buttons (console words that write files on the host) the supervisor's.
    {"/shell/menu", "POST", "cmd=about|mode|printpoints|printscreen", ANY},
    {"/shell/menu", "*", "", SUP},
    // The Load Files picker of a networked unit: the supervisor's load.
    {"/shell/files", "GET", "", SUP},
    // The defrost map: a view; opening a circuit shows it on the display, as its keys would.
    {"/shell/defmap", "*", "", ANY},
    {"/shell/defmap.png", "GET", "", ANY},
    // The display options: shown to anyone with their preview, changed (the program's settings, the
    // display font among them) by the supervisor.
    {"/shell/dispopts", "GET", "", ANY},
    {"/shell/dispopts.png", "GET", "", ANY},
    {"/shell/dispopts", "POST", "", SUP},
    {"/shell/dispfont", "*", "", SUP},
    // The display window's size and style as the panel page follows them: read by anyone at the
    // panel, and resized (the Small and Large Window buttons) by anyone at the panel.
    {"/shell/lcdwin", "GET", "", ANY},
    {"/shell/lcdwin", "POST", "op=entry|size", ANY},
    // The session window: its output, its command line (every console word, EXEC and the file
    // words among them) and its menus are the supervisor's.
    {"/shell/session", "*", "", SUP},
    {"/shell/sessionline", "*", "", SUP},
    // The display window's menus: their texts and help lines for anyone, and the board items (a
    // view opened or closed); the task items (start and stop the control algorithms) and Save
    // Database the supervisor's, as over XML.
    {"/shell/menus", "GET", "win=display", ANY},
    {"/shell/menus", "POST", "win=display&op=help", ANY},
    {"/shell/menus", "POST", "win=display&code=4238|4240|4229|4239", ANY},
    {"/shell/menus", "*", "", SUP},
    // The print dialogs: printing, its options and the file printed for anyone (what they print is
    // read without a log-in); the print set-up (paper and orientation of every later print) the
    // supervisor's, as the program's settings are.
    {"/shell/print", "*", "", ANY},
    {"/shell/printoptions", "*", "", ANY},
    {"/shell/printout", "GET", "", ANY},
    {"/shell/printsetup", "GET", "", ANY},
    {"/shell/printsetup", "POST", "", SUP},
    // What each request of a page needs: the pages grey what their user may not do.
    {"/shell/access", "GET", "", ANY},
    // The system report: the supervisor's, as over XML.
    {"/html/report.txt", "GET", "", SUP},
};
const int Web_route_rule_count = int(sizeof Web_route_rules / sizeof Web_route_rules[0]);

namespace {

bool method_matches(const char* rule, const char* method) {
  if (!std::strcmp(rule, "*")) return true;
  if (!std::strcmp(rule, "GET") && !std::strcmp(method, "HEAD")) return true;
  return !std::strcmp(rule, method);
}

// The number of conditions of `when` (each "var=..." between '&'), and whether the form meets all
// of them; a form not yet read meets none.
int conditions(const char* when, const std::string* form, bool* met) {
  *met = true;
  int n = 0;
  for (const char* p = when; *p;) {
    const char* end = std::strchr(p, '&');
    if (!end) end = p + std::strlen(p);
    const std::string cond(p, size_t(end - p));
    p = *end ? end + 1 : end;
    if (cond.empty()) continue;
    n++;
    const size_t eq = cond.find('=');
    std::string value;
    if (!form || eq == std::string::npos || !Http_form_var(*form, cond.substr(0, eq).c_str(), &value)) {
      *met = false;
      continue;
    }
    const std::string values = std::string("|").append(cond, eq + 1).append("|");
    if (value.empty() || value.find('|') != std::string::npos || values.find("|" + value + "|") == std::string::npos)
      *met = false;
  }
  return n;
}

}  // namespace

int Web_route_level(const char* path, const char* method, const std::string* form, bool* by_form) {
  *by_form = false;
  int best = -1, best_conditions = -1, loosest = -1;
  for (const Web_route_rule& r : Web_route_rules) {
    if (strcasecmp(path, r.path) != 0 || !method_matches(r.method, method)) continue;
    bool met;
    const int n = conditions(r.when, form, &met);
    if (n) *by_form = true;
    if (r.level > loosest) loosest = r.level;
    if (met && n > best_conditions) best = r.level, best_conditions = n;
  }
  // A form not read yet: the loosest level any form of the route could need; the route's handler
  // asks again with the form.
  if (!form && *by_form) return loosest;
  return best >= 0 ? best : WEB_LEVEL_SUPERVISOR;
}
