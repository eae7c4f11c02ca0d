// link-relay: joins one controller (run mode 74) and its networked units (run mode 82) on one
// machine, in place of the gateway program. It listens on 127.0.0.1 only and accepts a program
// only when it proves the shared key of the settings file in its greeting, after proving the key
// to the program first (the key itself never travels; port/PORT-LINK.h).
//
// Usage: link-relay [--ini FILE] [--port N] [--delay-ms N] [--verbose 1]
//   --ini FILE     settings file holding "LinkKey" (and "LinkPort") in section "Win 74";
//                  default "VQA82.INI" in the working directory
//   --port N       port to listen on (0: any free port); default the file's "LinkPort", else 7482
//   --delay-ms N   holds every forwarded task message N milliseconds (a slow network)
//   --verbose 1    prints a line for every task message forwarded
// It prints "link-relay listening on 127.0.0.1:PORT" once it listens, and one line per event.
//
// What it does as the gateway service ("VQA 82" and "VQA 82" + instance digit, topic "MsgTopic"):
// - a task message poked by a program is delivered as a poke on item "Corvane" to the program
//   that has sent from the message's destination node on the message's connection class, or, from
//   a unit, to the controller (the program serving "VQC 74"); the nodes and classes a program
//   sends from are learned from its messages;
// - the gateway notices (function codes 0x8005 to 0x800A) and the "Percentage" and
//   "Closing Window" pokes are for the gateway: they are printed, not forwarded;
// - a unit is known by the nodes it sends from, each with the connection class of its messages:
//   two units may share a node on different classes (82.0.0.E and 82.0.0.F);
// - when a unit's connection ends without its closing message 814 having passed, the relay tells
//   the controller with an 814 from each node and class the unit served, as the unit would have;
// - once a unit's connection has ended, the controller's messages to the nodes it served, on the
//   classes it served them, are dropped until the controller starts a new data flow there (notice
//   0x8008): what the controller sent before it heard that the unit had gone (the rest of an
//   aborted download) never reaches the next program that serves the node. Another unit still
//   joined on the node keeps getting its messages; a node and class that another joined program
//   still sends from is not closed at all.
// What it does for the front-end program (the program serving "FEX"):
// - the front end may open a conversation to the controller ("VQC 74", topic "MsgTopic") and the
//   controller one to the front end ("FEX", topic "FEX Topic"), each only while the other program
//   has joined; when one of them ends its conversation or leaves, the other's conversation ends
//   too and the other program hears so (a disconnect);
// - a frame the front end pokes on item "FEX Item" over its conversation is delivered to the
//   controller as a poke on "FEX Item"; a reply the controller pokes on "FEX Item" over its
//   conversation goes to the front end the same way. "FEX Item" pokes from any other program or
//   conversation are refused.
#include <algorithm>
#include <arpa/inet.h>
#include <cstdarg>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "port/PORT-LINK.h"
#include "port/PORT-PROFILE.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Pending {
  Clock::time_point due;
  std::vector<uint8_t> poke;
  const char* item;   // "Corvane" (task messages) or "FEX Item" (front-end frames)
};

struct Peer {
  int fd = -1;
  bool greeted = false;
  bool refused = false;           // its greeting was refused: the connection ends
  Link_greeting greeting;         // the challenge it was sent and what its proof must match
  Clock::time_point hello_due;
  std::string service;
  std::vector<uint8_t> in;
  std::map<int, int> nodes;       // node it sends from -> connection class of its messages
  int controller_node = 0;        // node its messages address (a unit's controller)
  bool sent_814 = false;
  uint16_t fex_conv = 0;          // front end: its conversation to the controller; controller: its
                                  // conversation to the front end (0 none)
  std::string refused_conv;       // the conversation it was last refused (names), "" none
  uint16_t out_conv = 0;          // the relay's conversation to this program (0 none)
  int out_state = 0;              // 0 none, 1 waiting for the answer, 2 open, 3 refused
  std::deque<Pending> queue;      // task messages waiting for delivery
};

std::vector<Peer> peers;
// (node, connection class) whose unit has gone, until the controller's next 0x8008 there.
std::set<std::pair<int, int>> closed;
char expected_key[LINK_NAME_MAX];
int delay_ms = 0;
bool verbose = false;
uint16_t relay_conv = LINK_RELAY_CONV_FIRST;

void Say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::printf("link-relay: ");
  std::vprintf(fmt, ap);
  std::printf("\n");
  std::fflush(stdout);
  va_end(ap);
}

void Send_frame(Peer& p, const Link_frame& f) {
  uint8_t out[LINK_MAX_BODY + 2];
  const int n = Link_encode(f, out, sizeof out);
  if (n < 0 || p.fd < 0) return;
  size_t off = 0;
  while (off < size_t(n)) {
    const ssize_t w = ::send(p.fd, out + off, size_t(n) - off, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // the reader side notices the broken connection
    off += size_t(w);
  }
}

bool Is_controller(const Peer& p) { return p.service == "VQC 74"; }
bool Is_front_end(const Peer& p) { return p.service == "FEX"; }
bool Is_gateway_service(const char* s) { return std::strncmp(s, "VQA 82", 6) == 0 && std::strlen(s) <= 7; }

Peer* Controller() {
  for (Peer& p : peers)
    if (p.greeted && Is_controller(p)) return &p;
  return nullptr;
}

Peer* Front_end() {
  for (Peer& p : peers)
    if (p.greeted && Is_front_end(p)) return &p;
  return nullptr;
}

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Whether a joined program other than p sends from the node on the connection class.
bool Served_by_another(const Peer& p, int node, int cls) {
  for (const Peer& q : peers) {
    if (&q == &p || !q.greeted) continue;
    const auto it = q.nodes.find(node);
    if (it != q.nodes.end() && it->second == cls) return true;
  }
  return false;
}

// Sends what is due of a program's queue once the relay's conversation to it is open.
void Flush(Peer& p) {
  if (!p.greeted) return;
  if (p.out_state == 0) {
    if (p.queue.empty()) return;
    p.out_conv = relay_conv++;
    if (relay_conv == 0) relay_conv = LINK_RELAY_CONV_FIRST;
    Link_frame c;
    c.kind = LINK_CONNECT;
    c.conv = p.out_conv;
    std::snprintf(c.name1, sizeof c.name1, "%s", p.service.c_str());
    std::snprintf(c.name2, sizeof c.name2, "%s", "MsgTopic");
    p.out_state = 1;
    Send_frame(p, c);
    return;
  }
  if (p.out_state != 2) return;
  const auto now = Clock::now();
  while (!p.queue.empty() && p.queue.front().due <= now) {
    Link_frame f;
    f.kind = LINK_POKE;
    f.conv = p.out_conv;
    std::snprintf(f.name1, sizeof f.name1, "%s", p.queue.front().item);
    // An empty poke (a front end may send one) has no bytes to copy.
    f.data_len = uint16_t(p.queue.front().poke.size());
    if (f.data_len) std::memcpy(f.data, p.queue.front().poke.data(), f.data_len);
    Send_frame(p, f);
    p.queue.pop_front();
  }
}

void Deliver(Peer& to, const uint8_t* poke, size_t n, const char* item = "Corvane") {
  to.queue.push_back({Clock::now() + std::chrono::milliseconds(delay_ms), std::vector<uint8_t>(poke, poke + n), item});
  Flush(to);
}

void Task_message(Peer& from, const uint8_t* poke, size_t n) {
  if (n < 14) {
    Say("refused a task message of %zu bytes from \"%s\"", n, from.service.c_str());
    return;
  }
  const int fc = Get16(poke + 2), src = Get16(poke + 4), dst = Get16(poke + 6), cls = poke[10] >> 6;
  from.nodes[src >> 8] = cls;
  if (!Is_controller(from)) from.controller_node = dst >> 8;
  if (fc == 814) from.sent_814 = true;
  if (fc == 0x8008 && Is_controller(from)) closed.erase({dst >> 8, cls});
  if (fc >= 0x8005 && fc <= 0x800A) {
    if (fc == 0x800A && n > 15) {
      char text[200];
      const size_t len = std::min(n - 15, sizeof text - 1);
      std::memcpy(text, poke + 15, len);
      text[len] = 0;
      for (char* c = text; *c; c++)
        if (*c == '\n') *c = ' ';
      Say("notice 0x%04X to node %d: status %d %s", fc, dst >> 8, poke[14], text);
    } else {
      Say("notice 0x%04X to node %d", fc, dst >> 8);
    }
    return;
  }
  if (Is_controller(from) && closed.count({dst >> 8, cls})) {
    Say("dropped a message for node %d, whose unit has gone (function code %d)", dst >> 8, fc);
    return;
  }
  // The unit that sends from the destination node on the message's connection class, else any
  // program that sends from that node.
  Peer* to = nullptr;
  for (Peer& p : peers)
    if (&p != &from && p.greeted && p.nodes.count(dst >> 8) && (!to || p.nodes[dst >> 8] == cls)) to = &p;
  if (!to && !Is_controller(from)) to = Controller();
  if (!to) {
    Say("no program for node %d (function code %d)", dst >> 8, fc);
    return;
  }
  if (verbose) Say("%d from node %d to node %d (\"%s\" -> \"%s\")", fc, src >> 8, dst >> 8, from.service.c_str(),
                  to->service.c_str());
  Deliver(*to, poke, n);
}

// A unit has gone: the controller hears its closing message from each node and class it alone served.
void Unit_gone(Peer& p) {
  if (Is_controller(p) || p.sent_814 || p.nodes.empty()) return;
  Peer* c = Controller();
  if (!c) return;
  for (const auto& [node, cls] : p.nodes) {
    if (Served_by_another(p, node, cls)) continue;
    uint8_t m[14] = {};
    m[2] = uint8_t(814 & 0xFF), m[3] = uint8_t(814 >> 8);
    const int src = node * 256 + 200, dst = p.controller_node * 256 + 200;
    m[4] = uint8_t(src), m[5] = uint8_t(src >> 8);
    m[6] = uint8_t(dst), m[7] = uint8_t(dst >> 8);
    m[10] = uint8_t(cls << 6);
    m[11] = 2;
    Say("unit of node %d has gone; telling the controller", node);
    Deliver(*c, m, sizeof m);
  }
  p.sent_814 = true;
}

// The greeting: a HELLO is answered with the relay's challenge and proof, the program's proof with
// HELLO_OK. Anything else, a wrong proof or a service name in use refuses the program.
void Greet(Peer& p, const Link_frame& f) {
  Link_frame ok;
  ok.kind = LINK_HELLO_OK;
  auto refuse = [&](const char* why) {
    Say("refused a program (%s)", why);
    Send_frame(p, ok);
    ::shutdown(p.fd, SHUT_RDWR);
    p.refused = true;
  };
  if (!p.greeting.challenged) {
    Link_frame challenge;
    if (f.kind != LINK_HELLO || !Link_challenge(expected_key, f, &p.greeting, &challenge)) return refuse("no greeting");
    Send_frame(p, challenge);
    return;
  }
  if (!Link_proof_ok(expected_key, p.greeting, f)) return refuse("wrong key");
  for (const Peer& q : peers)
    if (q.greeted && p.greeting.service[0] && q.service == p.greeting.service) return refuse("service name taken");
  p.greeted = true;
  p.service = p.greeting.service;
  ok.ok = 1;
  Send_frame(p, ok);
  Say("program \"%s\" joined", p.service.c_str());
}

// The front end's link to the controller has ended (its conversation or the program): the other
// side's conversation of the pair ends with it, and that side hears so. A log-in the controller
// holds for the front end belongs to the pair and ends there.
void End_front_end_link(const Peer& p) {
  Peer* other = Is_front_end(p) ? Controller() : Is_controller(p) ? Front_end() : nullptr;
  if (!other || !other->fex_conv) return;
  Link_frame d;
  d.kind = LINK_DISCONNECT;
  d.conv = other->fex_conv;
  other->fex_conv = 0;
  Send_frame(*other, d);
}

void Handle(Peer& p, const Link_frame& f) {
  if (!p.greeted) return Greet(p, f);
  switch (f.kind) {
    case LINK_CONNECT: {
      Link_frame a;
      a.kind = LINK_CONNECT_ACK;
      a.conv = f.conv;
      const bool to_front_end = !std::strcmp(f.name1, "FEX") && !std::strcmp(f.name2, "FEX Topic");
      const bool to_controller = !std::strcmp(f.name1, "VQC 74") && !std::strcmp(f.name2, "MsgTopic");
      if (to_front_end || to_controller) {
        // Front-end conversations: the controller to the front end and back, while both are here.
        a.ok = to_front_end ? Is_controller(p) && Front_end() : Is_front_end(p) && Controller();
        if (a.ok) p.fex_conv = f.conv;
      } else {
        a.ok = Is_gateway_service(f.name1) && std::strcmp(f.name2, "MsgTopic") == 0;
      }
      // A program that asks again and again (a front end waiting for its controller) is told of
      // a refusal once, until it asks for something else or is granted it.
      const std::string asked = std::string(f.name1) + '\n' + f.name2;
      if (a.ok || asked != p.refused_conv || verbose)
        Say("\"%s\" %s conversation with \"%s\" / \"%s\"", p.service.c_str(), a.ok ? "opened" : "was refused a",
            f.name1, f.name2);
      p.refused_conv = a.ok ? std::string() : asked;
      Send_frame(p, a);
      break;
    }
    case LINK_CONNECT_ACK:
      if (f.conv == p.out_conv && p.out_state == 1) {
        p.out_state = f.ok ? 2 : 3;
        if (!f.ok) Say("\"%s\" refused the relay's conversation", p.service.c_str());
        Flush(p);
      }
      break;
    case LINK_POKE:
      if (!std::strcmp(f.name1, "VQC 74 Item") || !std::strcmp(f.name1, "Win 74 Item")) {
        Task_message(p, f.data, f.data_len);
      } else if (!std::strcmp(f.name1, "FEX Item")) {
        Peer* to = Is_front_end(p) ? Controller() : Is_controller(p) ? Front_end() : nullptr;
        if (!to || !p.fex_conv || f.conv != p.fex_conv) {
          Say("refused a front-end frame from \"%s\"", p.service.c_str());
        } else {
          if (verbose) Say("front-end frame of %u bytes \"%s\" -> \"%s\"", unsigned(f.data_len), p.service.c_str(),
                          to->service.c_str());
          Deliver(*to, f.data, f.data_len, "FEX Item");
        }
      } else if (!std::strcmp(f.name1, "Percentage")) {
        Say("\"%s\" download %d%%", p.service.c_str(), f.data_len ? f.data[0] : 0);
      } else if (!std::strcmp(f.name1, "Closing Window")) {
        Say("\"%s\" is closing", p.service.c_str());
      } else {
        Say("\"%s\" poked the unknown item \"%s\"", p.service.c_str(), f.name1);
      }
      break;
    case LINK_DISCONNECT:
      if (f.conv == p.out_conv) p.out_state = 0;
      if (f.conv == p.fex_conv && p.fex_conv) {
        p.fex_conv = 0;
        End_front_end_link(p);
      }
      break;
    default:
      break;
  }
}

void Drop(size_t i) {
  Peer& p = peers[i];
  if (p.greeted) {
    Say("program \"%s\" left", p.service.c_str());
    Unit_gone(p);
    if (!Is_controller(p) && !Is_front_end(p))
      for (const auto& [node, cls] : p.nodes)
        if (!Served_by_another(p, node, cls)) closed.insert({node, cls});
    End_front_end_link(p);
  }
  ::close(p.fd);
  peers.erase(peers.begin() + long(i));
}

// Takes the complete frames of a program's input. false when the connection must end.
bool Take_frames(Peer& p) {
  for (;;) {
    if (p.in.size() < 2) return true;
    const size_t len = size_t(p.in[0] << 8 | p.in[1]);
    if (len == 0 || len > LINK_MAX_BODY) {
      Say("refused an oversized frame from \"%s\"", p.service.c_str());
      return false;
    }
    if (p.in.size() < len + 2) return true;
    Link_frame f;
    if (Link_decode(p.in.data() + 2, len, &f) != 0) {
      Say("refused a malformed frame from \"%s\"", p.service.c_str());
      if (!p.greeted) return false;
    } else {
      Handle(p, f);
      if (p.refused) return false;
    }
    p.in.erase(p.in.begin(), p.in.begin() + long(len + 2));
  }
}

volatile sig_atomic_t stop_now = 0;
void On_signal(int) { stop_now = 1; }
}  // namespace

int main(int argc, char** argv) {
  const char* ini = "VQA82.INI";
  int port = -1;
  const char* usage =
      "usage: link-relay [--ini FILE] [--port N] [--delay-ms N] [--verbose 1]\n"
      "  --ini FILE     settings file holding LinkKey (and LinkPort) in section [Win 74];\n"
      "                 default VQA82.INI in the working directory\n"
      "  --port N       port to listen on, on 127.0.0.1 (0: any free port); default the file's\n"
      "                 LinkPort, else 7482\n"
      "  --delay-ms N   holds every forwarded task message N milliseconds (a slow network)\n"
      "  --verbose 1    prints a line for every task message forwarded\n";
  for (int i = 1; i < argc; i += 2) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(usage, stdout);
      return 0;
    }
    const bool known = !std::strcmp(argv[i], "--ini") || !std::strcmp(argv[i], "--port") ||
                       !std::strcmp(argv[i], "--delay-ms") || !std::strcmp(argv[i], "--verbose");
    if (!known || i + 1 >= argc) {
      std::fprintf(stderr, known ? "link-relay: %s needs a value\n%s" : "link-relay: unknown option %s\n%s", argv[i],
                   usage);
      return 2;
    }
    if (!std::strcmp(argv[i], "--ini")) ini = argv[i + 1];
    else if (!std::strcmp(argv[i], "--port")) port = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--delay-ms")) delay_ms = std::atoi(argv[i + 1]);
    else verbose = std::atoi(argv[i + 1]) != 0;
  }
  Profile_get_string(ini, PROFILE_SHELL_SECTION, "LinkKey", "", expected_key, sizeof expected_key);
  if (!expected_key[0]) {
    std::fprintf(stderr, "link-relay: no LinkKey in section [%s] of %s\n", PROFILE_SHELL_SECTION, ini);
    return 2;
  }
  if (port < 0) port = Profile_get_int(ini, PROFILE_SHELL_SECTION, "LinkPort", 7482);
  std::signal(SIGINT, On_signal);
  std::signal(SIGTERM, On_signal);
  std::signal(SIGPIPE, SIG_IGN);

  const int lfd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(lfd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t alen = sizeof a;
  if (lfd < 0 || ::bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(lfd, 16) != 0 ||
      ::getsockname(lfd, reinterpret_cast<sockaddr*>(&a), &alen) != 0) {
    std::fprintf(stderr, "link-relay: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
    return 1;
  }
  std::printf("link-relay listening on 127.0.0.1:%d\n", ntohs(a.sin_port));
  std::fflush(stdout);

  while (!stop_now) {
    std::vector<pollfd> fds;
    fds.push_back({lfd, POLLIN, 0});
    for (const Peer& p : peers) fds.push_back({p.fd, POLLIN, 0});
    int wait = 1000;
    const auto now = Clock::now();
    for (const Peer& p : peers)
      if (!p.queue.empty() && p.out_state == 2) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(p.queue.front().due - now).count();
        wait = std::min<int>(wait, ms < 0 ? 0 : int(ms));
      }
    if (::poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      const int fd = ::accept4(lfd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Peer p;
        p.fd = fd;
        p.hello_due = Clock::now() + std::chrono::seconds(5);
        peers.push_back(std::move(p));
      }
    }
    for (size_t i = peers.size(); i-- > 0;) {
      Peer& p = peers[i];
      const size_t k = i + 1;
      bool keep = true;
      if (k < fds.size() && fds[k].fd == p.fd && (fds[k].revents & (POLLIN | POLLHUP | POLLERR))) {
        uint8_t buf[4096];
        const ssize_t r = ::recv(p.fd, buf, sizeof buf, 0);
        if (r <= 0) keep = false;
        else {
          p.in.insert(p.in.end(), buf, buf + r);
          keep = Take_frames(p);
        }
      }
      if (keep && !p.greeted && Clock::now() > p.hello_due) {
        Say("refused a program (no greeting in time)");
        keep = false;
      }
      if (!keep) Drop(i);
    }
    for (Peer& p : peers) Flush(p);
  }
  for (size_t i = peers.size(); i-- > 0;) Drop(i);
  ::close(lfd);
  return 0;
}
