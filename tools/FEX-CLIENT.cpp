// fex-client: a small command-line front end. It joins the link relay under the service name
// "FEX" with the shared key (the same greeting as every program on the relay, port/PORT-LINK.h),
// opens a conversation to the controller ("VQC 74", topic "MsgTopic") and sends front-end request
// frames on item "FEX Item", one per command, printing each answer. The controller must run with
// SIMFEX=1 in section [Win 74] of its settings file.
//
// A controller opens its conversation to the front end when it starts (and only then): the client
// joins first and, with --wait, waits for the controller to join the relay.
//
// Usage: fex-client [--ini FILE] [--port N] [--wait SECONDS] COMMAND [ARGS]... [COMMAND [ARGS]...]...
//   points TYPE [FIRST [LAST]]   the point list of a node type (0 on/off inputs, 1 relay outputs,
//                                2 sensor inputs, 3 analog outputs), entries FIRST to LAST
//                                (default 1 to 10): "POINT MODULE BOARD  kind  tag  name"
//   value TYPE POINT MODULE BOARD
//                                the current value of one point of that address and its status
//   login CODE ACCOUNT           proves a user by authorization code and account; the changes
//                                after it are made as that user, within the user's rights
//   setpoint GROUP CIRCUIT TEMP  the target temperature of a circuit of a suction group
// The commands run in order over one connection, so a log-in holds for the commands after it.
// The exit status is 0 when every command was answered (and a setpoint accepted), 1 otherwise,
// 2 for a usage error.
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "port/PORT-LINK.h"
#include "port/PORT-PROFILE.h"

namespace {
const char* const kUsage =
    "usage: fex-client [--ini FILE] [--port N] [--wait SECONDS] COMMAND [ARGS]... [COMMAND [ARGS]...]...\n"
    "  --ini FILE   settings file holding LinkKey (and LinkPort) in section [Win 74]; default\n"
    "               VQA82.INI in the working directory\n"
    "  --port N     the relay's port; default the file's LinkPort, else 7482\n"
    "  --wait S     joins, then waits up to S seconds for a controller with SIMFEX=1 to start\n"
    "commands, run in order over one connection:\n"
    "  points TYPE [FIRST [LAST]]      point list of node type TYPE (0 on/off inputs, 1 relay\n"
    "                                  outputs, 2 sensor inputs, 3 analog outputs), a line each:\n"
    "                                  POINT MODULE BOARD  kind  tag  name\n"
    "  value TYPE POINT MODULE BOARD   current value and status of one point\n"
    "  login CODE ACCOUNT              prove a user (authorization code, account)\n"
    "  setpoint GROUP CIRCUIT TEMP     target temperature of a circuit of a suction group\n";

// Request codes of the front-end protocol that this client sends.
constexpr int kPoints = 3, kValues = 4, kLogin = 9, kSetpoint = 26;
constexpr int kHeader = 8;
constexpr int kCircuitTarget = 1306;  // the circuit's target temperature

class Client {
 public:
  ~Client() {
    if (fd_ >= 0) close(fd_);
  }
  // 0 joined and connected to the controller; otherwise a message was printed.
  bool Open(int port, const char* key, int wait_s) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    link_ = Link_stream(fd_);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      std::fprintf(stderr, "fex-client: no link relay listens on 127.0.0.1:%d\n", port);
      return false;
    }
    if (Link_greet(fd_, key, "FEX", 5000) != 0) {
      std::fprintf(stderr, "fex-client: the relay refused \"FEX\" (another front end has joined, or the LinkKey "
                           "differs)\n");
      return false;
    }
    // The relay lets the front end open its conversation only while a controller has joined; one
    // that has just joined opens its own conversation to the front end at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wait_s);
    if (wait_s > 0) {
      std::printf("joined the relay as \"FEX\": waiting for the controller\n");
      std::fflush(stdout);
    }
    for (uint16_t conv = 1;; conv++) {
      Link_frame c;
      c.kind = LINK_CONNECT;
      c.conv = conv_ = conv;
      std::snprintf(c.name1, sizeof c.name1, "%s", "VQC 74");
      std::snprintf(c.name2, sizeof c.name2, "%s", "MsgTopic");
      Link_frame f;
      if (!Send(c) || !Next(&f, LINK_CONNECT_ACK)) break;
      if (f.ok == 1) {
        if (wait_s > 0) usleep(1000 * 1000);
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      usleep(500 * 1000);
    }
    std::fprintf(stderr, "fex-client: no controller with SIMFEX=1 on the relay\n");
    return false;
    return true;
  }
  // One request to the controller (node 0); the reply's data, or false when none came.
  bool Request(int code, const std::vector<uint8_t>& data, std::vector<uint8_t>* reply) {
    Link_frame p;
    p.kind = LINK_POKE;
    p.conv = conv_;
    std::snprintf(p.name1, sizeof p.name1, "%s", "FEX Item");
    const int n = int(data.size());
    const uint8_t head[kHeader] = {0, 0, uint8_t(n + kHeader), uint8_t((n + kHeader) >> 8), uint8_t(code), 0, uint8_t(n),
                                   uint8_t(n >> 8)};
    std::memcpy(p.data, head, kHeader);
    if (n) std::memcpy(p.data + kHeader, data.data(), size_t(n));
    p.data_len = uint16_t(kHeader + n);
    Link_frame f;
    if (!Send(p) || !Next(&f, LINK_POKE) || f.data_len < kHeader) return false;
    reply->assign(f.data + kHeader, f.data + f.data_len);
    return true;
  }

 private:
  bool Send(const Link_frame& f) { return link_.Send(f); }
  bool Next(Link_frame* f, uint8_t kind) { return link_.Next(f, kind, 20000); }
  int fd_ = -1;
  uint16_t conv_ = 1;
  Link_stream link_;
};

// The controller's texts are in its one-byte code page (Latin-1 for the degree sign): as UTF-8.
std::string Utf8(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    if (ch < 0x80) {
      out += char(ch);
    } else {
      out += char(0xC0 | ch >> 6);
      out += char(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

// The length of the value kind at the start of a point record's text (after its address): one
// letter for on/off points and networked nodes; for sensor inputs and analog outputs the text of
// the value's unit, the longest of the controller's unit names that begins the text (code page
// bytes; none of them when the unit has a name of another language).
size_t Kind_length(const std::string& text, int type) {
  if (type != 2 && type != 3) return text.empty() ? 0 : 1;
  static const char* const units[] = {"psi", "Bar", "\xB0" "F", "\xB0" "C", "%",   "ppm", "V",   "Amp",
                                      "kW",  "kWh", "Hz",          "gpm",         "fps", "pH",  "min", "hr",
                                      "sec", "fc",  "lpm",         "lps",         "hp",  "RPM", "lx",  " "};
  size_t best = 0;
  for (const char* u : units)
    if (text.compare(0, std::strlen(u), u) == 0) best = std::max(best, std::strlen(u));
  return best;
}

// A whole number from text within [lo, hi]; false otherwise.
bool Number(const char* s, long lo, long hi, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// The user the last log-in proved: the level row and account number the controller answered.
uint8_t user_level = 0, user_account = 0;

// Runs the command at argv[i] with its arguments; i moves past them. 0 answered, 1 refused or no
// answer, 2 usage error.
int Run(Client& c, char** argv, int argc, int* i) {
  const std::string cmd = argv[(*i)++];
  auto arg = [&](long lo, long hi, long* v) { return *i < argc && Number(argv[*i], lo, hi, v) && ++*i; };
  std::vector<uint8_t> rep;
  if (cmd == "points") {
    long t, first = 1, last;
    if (!arg(0, 3, &t)) return 2;
    if (*i < argc && Number(argv[*i], 1, 255, &first)) ++*i;
    last = first + 9;
    if (*i < argc && Number(argv[*i], first, first + 9, &last)) ++*i;
    if (!c.Request(kPoints, {uint8_t(t), uint8_t(first), uint8_t(last)}, &rep) || rep.size() < 4) return 1;
    // The records follow the three request bytes, each ended by '$', the list by a NUL.
    std::string recs(rep.begin() + 3, rep.end());
    recs = recs.substr(0, recs.find('\0'));
    size_t p = 0;
    for (size_t e; (e = recs.find('$', p)) != std::string::npos; p = e + 1) {
      const std::string r = recs.substr(p, e - p);
      if (r.size() < 7) continue;
      // The record's parts follow one another without separators: the kind, the 16 characters of
      // the tag, the name. They are printed apart, two blanks between them.
      const size_t kind = Kind_length(r.substr(7), int(t));
      std::string tag = r.size() > 7 + kind ? r.substr(7 + kind, 16) : "";
      while (!tag.empty() && tag.back() == ' ') tag.pop_back();
      const std::string name = r.size() > 7 + kind + 16 ? r.substr(7 + kind + 16) : "";
      std::printf("%d %d %d  %s  %s  %s\n", std::atoi(r.substr(0, 3).c_str()), std::atoi(r.substr(3, 2).c_str()),
                  std::atoi(r.substr(5, 2).c_str()), Utf8(r.substr(7, kind)).c_str(), tag.empty() ? "-" : Utf8(tag).c_str(),
                  Utf8(name).c_str());
    }
    if (p == 0) std::printf("no points\n");
    return 0;
  }
  if (cmd == "value") {
    long t, point, module, board;
    if (!arg(0, 3, &t) || !arg(0, 255, &point) || !arg(0, 255, &module) || !arg(0, 255, &board)) return 2;
    if (!c.Request(kValues, {1, uint8_t(t), uint8_t(board), uint8_t(module), uint8_t(point), 0}, &rep)) return 1;
    if (rep.size() < 4) {
      std::printf("no such point\n");
      return 1;
    }
    // The entry's number, the value (2 bytes, or 4), its status.
    const bool wide = rep.size() >= 6;
    const int32_t raw = wide ? int32_t(uint32_t(rep[1]) << 24 | uint32_t(rep[2]) << 16 | uint32_t(rep[3]) << 8 | rep[4])
                             : int16_t(rep[1] << 8 | rep[2]);
    const int status = rep[wide ? 5 : 3];
    if (t >= 2) std::printf("%.1f (status %d)\n", raw / 10.0, status);
    else std::printf("%s (status %d)\n", raw ? "On" : "Off", status);
    return 0;
  }
  if (cmd == "login") {
    long code, account;
    if (!arg(0, 99999, &code) || !arg(0, 999, &account)) return 2;
    char text[16];
    std::snprintf(text, sizeof text, "%05ld%03ld", code, account);
    if (!c.Request(kLogin, std::vector<uint8_t>(text, text + 8), &rep)) return 1;
    const std::string answer(rep.begin(), std::find(rep.begin(), rep.end(), uint8_t(0)));
    // "auth:LLAA": the user's level row and account number; zeros when the codes were refused.
    if (answer.size() == 9 && answer.rfind("auth:", 0) == 0) {
      user_level = uint8_t(std::atoi(answer.substr(5, 2).c_str()));
      user_account = uint8_t(std::atoi(answer.substr(7, 2).c_str()));
    } else {
      user_level = user_account = 0;
    }
    if (!user_level) {
      std::printf("log-in refused\n");
      return 1;
    }
    std::printf("logged in: level %d, account slot %d\n", user_level, user_account);
    return 0;
  }
  if (cmd == "setpoint") {
    long g, circuit;
    if (!arg(1, 255, &g) || !arg(1, 255, &circuit) || *i >= argc) return 2;
    char* end = nullptr;
    const double t = std::strtod(argv[*i], &end);
    if (*end || !std::isfinite(t) || t < -3276.8 || t > 3276.7) return 2;
    ++*i;
    const int16_t tenths = int16_t(std::lround(t * 10));
    const std::vector<uint8_t> d = {0, 0, 0, user_level, user_account, uint8_t(kCircuitTarget >> 8),
                                    uint8_t(kCircuitTarget & 0xFF), uint8_t(g), uint8_t(circuit), 0,
                                    uint8_t(uint16_t(tenths) >> 8), uint8_t(tenths & 0xFF), 0};
    if (!c.Request(kSetpoint, d, &rep) || rep.size() < 13) return 1;
    if (rep[12] != 0) {
      std::printf("setpoint refused\n");
      return 1;
    }
    std::printf("setpoint %.1f written\n", tenths / 10.0);
    return 0;
  }
  --*i;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  const char* ini = "VQA82.INI";
  long port = -1, wait_s = 0;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i += 2) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool is_port = !std::strcmp(argv[i], "--port"), is_wait = !std::strcmp(argv[i], "--wait");
    if (i + 1 >= argc || (std::strcmp(argv[i], "--ini") && !is_port && !is_wait) ||
        (is_port && !Number(argv[i + 1], 1, 65535, &port)) || (is_wait && !Number(argv[i + 1], 0, 3600, &wait_s))) {
      std::fprintf(stderr, "fex-client: bad option %s\n%s", argv[i], kUsage);
      return 2;
    }
    if (!std::strcmp(argv[i], "--ini")) ini = argv[i + 1];
  }
  if (i >= argc) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  char key[LINK_NAME_MAX] = {};
  Profile_get_string(ini, PROFILE_SHELL_SECTION, "LinkKey", "", key, sizeof key);
  if (!key[0]) {
    std::fprintf(stderr, "fex-client: no LinkKey in section [%s] of %s\n", PROFILE_SHELL_SECTION, ini);
    return 2;
  }
  if (port < 0) port = Profile_get_int(ini, PROFILE_SHELL_SECTION, "LinkPort", 7482);
  Client c;
  if (!c.Open(int(port), key, int(wait_s))) return 1;
  int status = 0;
  while (i < argc) {
    const char* cmd = argv[i];
    const int r = Run(c, argv, argc, &i);
    if (r == 2) {
      std::fprintf(stderr, "fex-client: bad command or arguments at %s\n%s", cmd, kUsage);
      return 2;
    }
    if (r == 1) {
      if (status == 0)
        std::fprintf(stderr, "fex-client: %s was not answered or was refused (a controller answers only a front "
                             "end that joined before it started: see --wait)\n", cmd);
      status = 1;
    }
  }
  return status;
}
