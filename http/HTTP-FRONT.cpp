// HTTP-FRONT.cpp -- the front of the web server. It owns the listening socket and reads every
// request whole (head and body) under the request timeout on one event thread, without holding a
// worker; only a complete request is handed over a loopback connection to the embedded server,
// whose small pool of workers therefore never waits on a slow or idle client. Replies flow back
// the same way. Bodies above the request limit are not passed on: the embedded server sees the
// head alone (and answers from its length) while the front reads and drops the rest, so the
// client, once done sending, still reads the reply.
//
// What clients leave unread is bounded. The system buffers a fixed amount for each client
// (Client_send_buffer) and the front at most Unread_max bytes more; then it reads no more of that
// reply until the client takes some, and the embedded server's worker waits. At most half the
// workers wait so: past that, and past Unread_total_max bytes held for all connections together,
// the connections whose clients have gone longest without taking a byte are dropped, as is one
// that took nothing for the whole request timeout. A drop is a reset, so the system keeps none of
// the reply either: clients that never read cannot grow the program's memory nor hold the workers
// from the others, while one that reads slowly gets a large reply whole.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "http/HTTP.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr size_t Head_max = 16383;            // the embedded server's request buffer, less one
constexpr size_t Unread_max = 256u << 10;     // reply bytes held for one client before the front
                                              // reads no more of the reply
constexpr size_t Unread_total_max = 8u << 20; // reply bytes held for all connections together
constexpr int Client_send_buffer = 128 * 1024; // the system's buffer of reply bytes for a client
constexpr uint64_t Discard_max = 256ull << 20;  // bytes of an over-limit body read and dropped
constexpr int64_t Linger_idle_ms = 1000;      // after the reply: input dropped until quiet this long
constexpr int64_t Sweep_ms = 50;              // how often deadlines are looked at

int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Client address of each connection to the embedded server, by that connection's local port.
// Never destroyed: the front's thread may still be running while the program ends.
std::mutex& clients_lock = *new std::mutex;
std::map<uint16_t, std::string>& clients = *new std::map<uint16_t, std::string>;

// What the client side of a connection is reading.
enum class Reading : uint8_t {
  Head,     // the head of the next request
  Body,     // a body of known length
  Chunked,  // a body in chunks
  Drop,     // nothing more is passed on: input is read and dropped (bounded)
};
enum class Chunk_at : uint8_t { Size, Data, Data_end, Trailer };

// Reply bytes waiting for a client. A partial send takes bytes from the front without moving the
// rest; the space before the first byte is given back once it is half the buffer.
struct Out_bytes {
  std::string buf;
  size_t off = 0;
  size_t size() const { return buf.size() - off; }
  bool empty() const { return off == buf.size(); }
  const char* data() const { return buf.data() + off; }
  void append(const char* p, size_t n) { buf.append(p, n); }
  void consume(size_t n) {
    off += n;
    if (off == buf.size()) {
      buf.clear();
      off = 0;
    } else if (off >= 65536 && off * 2 >= buf.size()) {
      buf.erase(0, off);
      off = 0;
    }
  }
  void release() {
    std::string().swap(buf);
    off = 0;
  }
};

struct Conn;
struct Endpoint {
  Conn* conn;
  bool inner;
};

struct Conn {
  Endpoint client_ep{this, false}, inner_ep{this, true};
  int client = -1, inner = -1;
  uint16_t inner_port = 0;
  char addr[48] = "";
  Reading reading = Reading::Head;
  std::string in;        // client bytes not yet framed
  size_t scanned = 0;    // `in` searched for the head's end up to here
  size_t head_len = 0;   // length of the current request's head
  uint64_t body_len = 0; // Body: its length
  // Chunked bodies are decoded into `body` and passed on as one chunk.
  Chunk_at chunk_at = Chunk_at::Size;
  size_t chunk_pos = 0;
  uint64_t chunk_left = 0;
  std::string body;
  bool answer_continue = false;  // the client waits for "100 Continue" before its body
  std::string to_inner;
  Out_bytes to_client;
  bool inner_paused = false;     // reading the embedded server waits for the client to take some
  bool forwarded = false;        // some request went to the embedded server
  bool client_eof = false, inner_eof = false, inner_connecting = false;
  bool inner_wr_shut = false, client_wr_shut = false;
  size_t held = 0;               // to_client's size as counted in the front's total
  uint64_t dropped = 0;          // bytes dropped while reading nothing more
  int64_t deadline = 0;          // the request being read must be complete by then
  int64_t drop_deadline = 0;     // Drop: input is dropped until then at most
  int64_t last_input = 0;        // Drop after the reply: last time input came
  int64_t write_stall = 0;       // since when reply bytes wait for the client (0: none wait)
  uint32_t client_mask = 0, inner_mask = 0;  // events asked for, when the descriptor was added
  bool client_added = false, inner_added = false;
  uint64_t seq = 0;              // order of acceptance
  bool dead = false;
};

const char Bad_request[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
const char Too_large[] = "HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
const char Continue[] = "HTTP/1.1 100 Continue\r\n\r\n";

bool header_is(const char* line, size_t n, const char* name) {
  size_t k = std::strlen(name);
  return n > k && line[k] == ':' && strncasecmp(line, name, k) == 0;
}
std::string header_value(const char* line, size_t n, const char* name) {
  size_t k = std::strlen(name) + 1;
  while (k < n && (line[k] == ' ' || line[k] == '\t')) k++;
  while (n > k && (line[n - 1] == ' ' || line[n - 1] == '\t' || line[n - 1] == '\r')) n--;
  return std::string(line + k, n - k);
}
bool contains_word(const std::string& v, const char* word) {
  size_t k = std::strlen(word);
  for (size_t i = 0; i + k <= v.size(); i++)
    if (strncasecmp(v.c_str() + i, word, k) == 0) return true;
  return false;
}

struct Head_info {
  bool chunked = false;
  bool has_length = false;
  uint64_t length = 0;
  bool expect_continue = false;
  size_t expect_at = 0, expect_len = 0;  // the Expect line, taken out when answered here
};

// Reads the framing headers of a head of n bytes; false for a head the front cannot frame
// (a length that is not a number, two lengths that differ, a transfer coding other than chunked).
bool parse_head(const char* h, size_t n, Head_info* info) {
  size_t p = 0;
  while (p < n && h[p] != '\n') p++;  // the request line
  p++;
  while (p < n) {
    size_t e = p;
    while (e < n && h[e] != '\n') e++;
    const char* line = h + p;
    size_t len = e - p;
    if (header_is(line, len, "Content-Length")) {
      std::string v = header_value(line, len, "Content-Length");
      if (v.empty() || v.size() > 15 || v.find_first_not_of("0123456789") != std::string::npos) return false;
      uint64_t l = std::stoull(v);
      if (info->has_length && l != info->length) return false;
      info->has_length = true;
      info->length = l;
    } else if (header_is(line, len, "Transfer-Encoding")) {
      std::string v = header_value(line, len, "Transfer-Encoding");
      if (strcasecmp(v.c_str(), "chunked") != 0) return false;
      info->chunked = true;
    } else if (header_is(line, len, "Expect")) {
      info->expect_continue = contains_word(header_value(line, len, "Expect"), "100-continue");
      info->expect_at = p;
      info->expect_len = e + 1 - p;
    }
    p = e + 1;
  }
  return true;
}

// End of the head in s (after its blank line), searching from `from`; 0 when not complete.
size_t head_end(const std::string& s, size_t from) {
  for (size_t i = from > 3 ? from - 3 : 0; i < s.size(); i++) {
    if (s[i] != '\n') continue;
    if (i + 1 < s.size() && s[i + 1] == '\n') return i + 2;
    if (i + 2 < s.size() && s[i + 1] == '\r' && s[i + 2] == '\n') return i + 3;
  }
  return 0;
}

class Front {
 public:
  Front(const Web_front_config& cfg) : cfg_(cfg) {}
  bool start();
  void stop();

 private:
  void run();
  void accept_all(int64_t now);
  void on_event(Endpoint* ep, uint32_t events, int64_t now);
  void read_client(Conn* c, int64_t now);
  void read_inner(Conn* c);
  void pause_reply(Conn* c);
  void write_client(Conn* c, int64_t now);
  void write_inner(Conn* c);
  void frame(Conn* c, int64_t now);
  int chunk_step(Conn* c);
  void forward(Conn* c, std::string bytes);
  void next_request(Conn* c, int64_t now);
  void refuse(Conn* c, const char* reply, size_t n, int64_t now);
  void start_dropping(Conn* c, int64_t now);
  void settle(Conn* c, int64_t now);
  void sweep(int64_t now);
  void update(Conn* c);
  void close_conn(Conn* c);
  void close_inner(Conn* c);
  bool evict_one();
  void count_held(Conn* c);
  void shed_unread();
  void abort_conn(Conn* c);

  Web_front_config cfg_;
  int listener_ = -1, ep_ = -1, wake_ = -1;
  bool listening_ = true;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::unique_ptr<Conn>> conns_;
  uint64_t next_seq_ = 0;
  size_t live_ = 0;  // connections not closed
  size_t dead_ = 0;  // connections closed since the last pass freed them
  size_t max_conns_ = 0;
  size_t held_ = 0;  // reply bytes held for clients, all connections
  Endpoint listener_ep_{nullptr, false}, wake_ep_{nullptr, true};
};

bool Front::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(cfg_.port));
  if (::inet_pton(AF_INET, cfg_.address, &sa.sin_addr) != 1 ||
      ::bind(listener_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(listener_, 1024) != 0) {
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  // Each connection takes two descriptors once its request is passed on; room is left for the
  // rest of the program.
  rlimit rl{};
  size_t fds = ::getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY ? rl.rlim_cur : 1024;
  max_conns_ = fds > 256 ? (fds - 128) / 2 : 64;
  if (max_conns_ > 16384) max_conns_ = 16384;
  ep_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.ptr = &listener_ep_;
  ::epoll_ctl(ep_, EPOLL_CTL_ADD, listener_, &ev);
  ev.data.ptr = &wake_ep_;
  ::epoll_ctl(ep_, EPOLL_CTL_ADD, wake_, &ev);
  thread_ = std::thread([this] { run(); });
  return true;
}

void Front::stop() {
  stopping_ = true;
  uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  for (auto& c : conns_) close_conn(c.get());
  conns_.clear();
  if (listener_ >= 0) ::close(listener_);
  ::close(ep_);
  ::close(wake_);
}

void Front::run() {
  epoll_event events[64];
  int64_t last_sweep = now_ms();
  while (!stopping_) {
    int n = ::epoll_wait(ep_, events, 64, static_cast<int>(Sweep_ms));
    int64_t now = now_ms();
    for (int i = 0; i < n; i++) {
      Endpoint* ep = static_cast<Endpoint*>(events[i].data.ptr);
      if (ep == &wake_ep_) continue;
      if (ep == &listener_ep_) accept_all(now);
      else if (!ep->conn->dead) on_event(ep, events[i].events, now);
    }
    if (now - last_sweep >= Sweep_ms) {
      sweep(now);
      last_sweep = now;
    }
    // Connections closed in this pass are freed only now: later events of the pass may name them.
    bool freed = dead_ > 0;
    dead_ = 0;
    for (size_t i = 0; freed && i < conns_.size();) {
      if (conns_[i]->dead) {
        conns_[i] = std::move(conns_.back());
        conns_.pop_back();
      } else {
        i++;
      }
    }
    if (freed && !listening_) {
      epoll_event ev{};
      ev.events = EPOLLIN;
      ev.data.ptr = &listener_ep_;
      listening_ = ::epoll_ctl(ep_, EPOLL_CTL_ADD, listener_, &ev) == 0;
    }
  }
}

// Makes room for a new client: the connection accepted first among those whose request is still
// being read and has passed nothing on is closed. False when every connection is past that.
bool Front::evict_one() {
  Conn* oldest = nullptr;
  for (auto& c : conns_)
    if (!c->dead && !c->forwarded && (!oldest || c->seq < oldest->seq)) oldest = c.get();
  if (!oldest) return false;
  close_conn(oldest);
  return true;
}

void Front::accept_all(int64_t now) {
  for (;;) {
    if (live_ >= max_conns_ && !evict_one()) {
      // Every connection is being answered: new ones wait in the backlog until one ends.
      ::epoll_ctl(ep_, EPOLL_CTL_DEL, listener_, nullptr);
      listening_ = false;
      return;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if ((errno == EMFILE || errno == ENFILE) && evict_one()) continue;
      if (errno == EMFILE || errno == ENFILE) {
        ::epoll_ctl(ep_, EPOLL_CTL_DEL, listener_, nullptr);
        listening_ = false;
      }
      return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A fixed buffer: what a client leaves unread stays with the front, where it is counted.
    int sndbuf = Client_send_buffer;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
    auto c = std::make_unique<Conn>();
    c->client = fd;
    c->seq = next_seq_++;
    ::inet_ntop(AF_INET, &sa.sin_addr, c->addr, sizeof c->addr);
    c->deadline = now + cfg_.request_timeout_ms;
    update(c.get());
    conns_.push_back(std::move(c));
    live_++;
  }
}

void Front::on_event(Endpoint* ep, uint32_t events, int64_t now) {
  Conn* c = ep->conn;
  if (!ep->inner) {
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) read_client(c, now);
    if (!c->dead && (events & EPOLLOUT)) write_client(c, now);
  } else {
    if (c->inner_connecting && (events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
      int err = 0;
      socklen_t l = sizeof err;
      ::getsockopt(c->inner, SOL_SOCKET, SO_ERROR, &err, &l);
      if (err) {
        close_conn(c);
        return;
      }
      c->inner_connecting = false;
    }
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) read_inner(c);
    if (!c->dead && (events & EPOLLOUT)) write_inner(c);
  }
  if (!c->dead) settle(c, now);
}

void Front::read_client(Conn* c, int64_t now) {
  char buf[65536];
  for (;;) {
    // Input waits while a head or body is complete but not yet taken (it never is for long).
    if (c->reading != Reading::Drop && c->in.size() > Head_max + cfg_.body_limit + 65536) break;
    ssize_t n = ::recv(c->client, buf, sizeof buf, 0);
    if (n > 0) {
      if (c->reading == Reading::Drop) {
        c->dropped += static_cast<uint64_t>(n);
        c->last_input = now;
      } else {
        c->in.append(buf, static_cast<size_t>(n));
      }
      if (c->reading != Reading::Drop) frame(c, now);
      if (c->dead) return;
      continue;
    }
    if (n == 0) {
      c->client_eof = true;
      return;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    if (errno == EINTR) continue;
    close_conn(c);
    return;
  }
}

void Front::read_inner(Conn* c) {
  char buf[65536];
  c->inner_paused = false;
  for (;;) {
    if (c->to_client.size() >= Unread_max) {
      pause_reply(c);
      return;
    }
    ssize_t n = ::recv(c->inner, buf, sizeof buf, 0);
    if (n > 0) {
      c->to_client.append(buf, static_cast<size_t>(n));
      count_held(c);
      if (held_ > Unread_total_max) {
        shed_unread();
        if (c->dead) return;
      }
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0 && errno == EINTR) continue;
    // The embedded server is done (or reset the connection): what it sent is still delivered.
    // Its side is closed at once, so that it does not wait for more from the front.
    c->inner_eof = true;
    close_inner(c);
    return;
  }
}

// The client has Unread_max bytes of reply waiting: no more is read until it takes some, and the
// embedded server's worker waits meanwhile. At most half as many replies as there are workers
// wait so at once: past that, the one whose client has gone longest without taking a byte is
// dropped.
void Front::pause_reply(Conn* c) {
  c->inner_paused = true;
  const size_t paused_max = std::max(1, cfg_.workers / 2);
  size_t paused = 0;
  Conn* victim = nullptr;
  auto stalled_since = [](const Conn* x) { return x->write_stall ? x->write_stall : INT64_MAX; };
  for (auto& p : conns_) {
    Conn* x = p.get();
    if (x->dead || !x->inner_paused || x->inner < 0) continue;
    paused++;
    if (!victim || stalled_since(x) < stalled_since(victim)) victim = x;
  }
  if (paused > paused_max && victim) abort_conn(victim);
}

void Front::close_inner(Conn* c) {
  if (c->inner < 0) return;
  {
    std::lock_guard<std::mutex> g(clients_lock);
    clients.erase(c->inner_port);
  }
  // Taken out of the poll set before it is closed: a copy of the descriptor (a child started in
  // the meantime holds one until it runs its program) would keep it there, naming this connection
  // after it is freed.
  if (c->inner_added) ::epoll_ctl(ep_, EPOLL_CTL_DEL, c->inner, nullptr);
  ::close(c->inner);
  c->inner = -1;
  c->inner_added = false;
}

void Front::write_client(Conn* c, int64_t now) {
  while (!c->to_client.empty()) {
    ssize_t n = ::send(c->client, c->to_client.data(), c->to_client.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c->to_client.consume(static_cast<size_t>(n));
      count_held(c);
      c->write_stall = c->to_client.empty() ? 0 : now;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!c->write_stall) c->write_stall = now;
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    close_conn(c);
    return;
  }
  c->write_stall = 0;
}

void Front::write_inner(Conn* c) {
  if (c->inner < 0 || c->inner_connecting) return;
  while (!c->to_inner.empty()) {
    ssize_t n = ::send(c->inner, c->to_inner.data(), c->to_inner.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c->to_inner.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0 && errno == EINTR) continue;
    close_conn(c);
    return;
  }
}

void Front::forward(Conn* c, std::string bytes) {
  if (c->inner_eof) return;  // the embedded server has closed: the request is dropped
  c->to_inner += bytes;
  c->forwarded = true;
  if (c->inner >= 0) return;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    close_conn(c);
    return;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(cfg_.inner_port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int r = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  if (r != 0 && errno != EINPROGRESS) {
    ::close(fd);
    close_conn(c);
    return;
  }
  sockaddr_in local{};
  socklen_t len = sizeof local;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
  c->inner = fd;
  c->inner_port = ntohs(local.sin_port);
  c->inner_connecting = r != 0;
  std::lock_guard<std::mutex> g(clients_lock);
  clients[c->inner_port] = c->addr;
}

void Front::next_request(Conn* c, int64_t now) {
  c->reading = Reading::Head;
  c->scanned = 0;
  c->head_len = 0;
  c->body.clear();
  c->deadline = now + cfg_.request_timeout_ms;
}

// The front answers a request it cannot pass on; nothing more is read from the connection.
void Front::refuse(Conn* c, const char* reply, size_t n, int64_t now) {
  if (!c->forwarded) c->to_client.append(reply, n);
  start_dropping(c, now);
}

void Front::start_dropping(Conn* c, int64_t now) {
  c->reading = Reading::Drop;
  c->dropped += c->in.size();
  c->in.clear();
  c->in.shrink_to_fit();
  c->body.clear();
  c->drop_deadline = now + cfg_.request_timeout_ms;
  c->last_input = now;
}

// One step of decoding a chunked body held in `in` from chunk_pos: 0 more input is needed,
// 1 the body is complete, 2 it is longer than the limit, -1 it is malformed.
int Front::chunk_step(Conn* c) {
  std::string& s = c->in;
  for (;;) {
    switch (c->chunk_at) {
      case Chunk_at::Size: {
        size_t nl = s.find('\n', c->chunk_pos);
        if (nl == std::string::npos) return s.size() - c->chunk_pos > 1024 ? -1 : 0;
        uint64_t size = 0;
        size_t i = c->chunk_pos, digits = 0;
        for (; i < nl && std::isxdigit(static_cast<unsigned char>(s[i])); i++, digits++) {
          if (digits >= 12) return -1;
          size = size * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (s[i] | 0x20) - 'a' + 10);
        }
        if (!digits || (i < nl && s[i] != ';' && s[i] != '\r' && s[i] != ' ' && s[i] != '\t')) return -1;
        c->chunk_pos = nl + 1;
        c->chunk_left = size;
        c->chunk_at = size ? Chunk_at::Data : Chunk_at::Trailer;
        break;
      }
      case Chunk_at::Data: {
        uint64_t take = std::min<uint64_t>(c->chunk_left, s.size() - c->chunk_pos);
        uint64_t room = cfg_.body_limit + 1 - std::min<uint64_t>(c->body.size(), cfg_.body_limit + 1);
        c->body.append(s, c->chunk_pos, static_cast<size_t>(std::min(take, room)));
        c->chunk_pos += static_cast<size_t>(take);
        c->chunk_left -= take;
        if (c->body.size() > cfg_.body_limit) return 2;
        if (c->chunk_left) return 0;
        c->chunk_at = Chunk_at::Data_end;
        break;
      }
      case Chunk_at::Data_end:
        if (c->chunk_pos < s.size() && s[c->chunk_pos] == '\n') {
          c->chunk_pos += 1;
        } else if (c->chunk_pos + 1 < s.size()) {
          if (s[c->chunk_pos] != '\r' || s[c->chunk_pos + 1] != '\n') return -1;
          c->chunk_pos += 2;
        } else {
          return 0;
        }
        c->chunk_at = Chunk_at::Size;
        break;
      case Chunk_at::Trailer: {
        size_t nl = s.find('\n', c->chunk_pos);
        if (nl == std::string::npos) return s.size() - c->chunk_pos > Head_max ? -1 : 0;
        bool blank = nl == c->chunk_pos || (nl == c->chunk_pos + 1 && s[c->chunk_pos] == '\r');
        c->chunk_pos = nl + 1;
        if (blank) return 1;
        break;
      }
    }
  }
}

void Front::frame(Conn* c, int64_t now) {
  while (!c->dead && c->reading != Reading::Drop) {
    if (c->reading == Reading::Head) {
      // Blank lines before a request are skipped, as the embedded server does.
      size_t lead = 0;
      while (lead < c->in.size() && (c->in[lead] == '\r' || c->in[lead] == '\n')) lead++;
      if (lead) {
        c->in.erase(0, lead);
        c->scanned = 0;
      }
      size_t end = head_end(c->in, c->scanned);
      if (!end) {
        c->scanned = c->in.size();
        if (c->in.size() > Head_max) refuse(c, Too_large, sizeof Too_large - 1, now);
        return;
      }
      if (end > Head_max) {
        refuse(c, Too_large, sizeof Too_large - 1, now);
        return;
      }
      Head_info info;
      if (!parse_head(c->in.data(), end, &info)) {
        refuse(c, Bad_request, sizeof Bad_request - 1, now);
        return;
      }
      c->head_len = end;
      bool wants_body = info.chunked || (info.has_length && info.length > 0 && info.length <= cfg_.body_limit);
      // "100 Continue" is answered here for a body that will be read; the embedded server must
      // not answer it a second time, so the Expect line is taken out of the head.
      if (info.expect_len) {
        c->in.erase(info.expect_at, info.expect_len);
        c->head_len -= info.expect_len;
        if (info.expect_continue && wants_body && !c->forwarded) c->to_client.append(Continue, sizeof Continue - 1);
      }
      if (info.chunked) {
        c->reading = Reading::Chunked;
        c->chunk_at = Chunk_at::Size;
        c->chunk_pos = c->head_len;
        c->body.clear();
        continue;
      }
      if (info.has_length && info.length > cfg_.body_limit) {
        // Too long to pass on: the head alone goes on; the body is dropped here.
        forward(c, c->in.substr(0, c->head_len));
        uint64_t had = c->in.size() - c->head_len;
        start_dropping(c, now);
        c->dropped = had;
        return;
      }
      c->body_len = info.has_length ? info.length : 0;
      c->reading = Reading::Body;
      continue;
    }
    if (c->reading == Reading::Body) {
      if (c->in.size() - c->head_len < c->body_len) return;
      size_t n = c->head_len + static_cast<size_t>(c->body_len);
      forward(c, c->in.substr(0, n));
      c->in.erase(0, n);
      next_request(c, now);
      continue;
    }
    // Chunked: the decoded body goes on as one chunk.
    int r = chunk_step(c);
    if (r == 0) return;
    if (r < 0) {
      refuse(c, Bad_request, sizeof Bad_request - 1, now);
      return;
    }
    char size[24];
    std::snprintf(size, sizeof size, "%zx\r\n", c->body.size());
    std::string req = c->in.substr(0, c->head_len);
    if (!c->body.empty()) req += size + c->body + "\r\n";
    req += "0\r\n\r\n";
    forward(c, std::move(req));
    if (r == 2) {  // longer than the limit: what was passed on is enough to refuse it
      start_dropping(c, now);
      return;
    }
    c->in.erase(0, c->chunk_pos);
    next_request(c, now);
  }
}

// Decides what a connection waits for next, after its events or a sweep.
void Front::settle(Conn* c, int64_t now) {
  if (!c->to_inner.empty() && c->inner >= 0 && !c->inner_connecting) write_inner(c);
  if (c->dead) return;
  if (!c->to_client.empty()) write_client(c, now);
  if (c->dead) return;
  if (c->inner >= 0 && c->inner_paused && c->to_client.size() < Unread_max) read_inner(c);
  if (c->dead) return;
  if (!c->to_client.empty()) write_client(c, now);
  if (c->dead) return;
  // The reply is complete once the embedded server closed, or when the front answered itself.
  const bool replied = c->to_client.empty() && (c->inner_eof || (!c->forwarded && c->reading == Reading::Drop));
  if (c->client_eof) {
    // The client sends nothing more: with nothing passed on there is nobody to answer; else the
    // embedded server is told so and its reply is still delivered.
    if (replied || (!c->forwarded && c->to_client.empty())) {
      close_conn(c);
      return;
    }
    if (c->to_inner.empty() && !c->inner_wr_shut && c->inner >= 0 && !c->inner_connecting) {
      ::shutdown(c->inner, SHUT_WR);
      c->inner_wr_shut = true;
    }
  } else if (replied) {
    // The reply is out: the client is told so, and what it still sends is read and dropped for a
    // while so that closing does not reset the connection before it read the reply.
    if (!c->client_wr_shut) {
      ::shutdown(c->client, SHUT_WR);
      c->client_wr_shut = true;
      if (c->reading != Reading::Drop) start_dropping(c, now);
      else c->last_input = now;
    }
  }
  update(c);
}

void Front::sweep(int64_t now) {
  for (auto& p : conns_) {
    Conn* c = p.get();
    if (c->dead) continue;
    if (c->reading == Reading::Drop) {
      bool done = c->dropped > Discard_max || now >= c->drop_deadline ||
                  (c->client_wr_shut && now - c->last_input >= Linger_idle_ms);
      if (done) {
        if (c->client_wr_shut || !c->forwarded) close_conn(c);
        else c->client_eof = true;  // stop reading; the reply is still delivered
      }
    } else if (!c->client_eof && now >= c->deadline) {
      // The request did not arrive in time. A connection that passed nothing on is closed;
      // otherwise its reply is finished first.
      if (!c->forwarded) close_conn(c);
      else c->client_eof = true;
    }
    // A client that took nothing of its reply for the whole request timeout is gone.
    if (!c->dead && c->write_stall && now - c->write_stall >= cfg_.request_timeout_ms) abort_conn(c);
    if (!c->dead) settle(c, now);
  }
}

void Front::update(Conn* c) {
  uint32_t cm = 0, im = 0;
  if (!c->client_eof && (c->reading == Reading::Drop || c->in.size() <= Head_max + cfg_.body_limit + 65536)) cm |= EPOLLIN;
  if (!c->to_client.empty()) cm |= EPOLLOUT;
  if (c->inner >= 0) {
    if (c->inner_connecting || !c->to_inner.empty()) im |= EPOLLOUT;
    if (!c->inner_eof && c->to_client.size() < Unread_max) im |= EPOLLIN;
  }
  auto set = [&](int fd, uint32_t* cur, bool* added, uint32_t want, Endpoint* ep) {
    if (fd < 0 || (*added && *cur == want)) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.ptr = ep;
    ::epoll_ctl(ep_, *added ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &ev);
    *added = true;
    *cur = want;
  };
  set(c->client, &c->client_mask, &c->client_added, cm, &c->client_ep);
  set(c->inner, &c->inner_mask, &c->inner_added, im, &c->inner_ep);
}

void Front::count_held(Conn* c) {
  held_ = held_ - c->held + c->to_client.size();
  c->held = c->to_client.size();
}

// Drops the connections whose clients have gone longest without taking a byte of their reply
// until the bytes held for all are within Unread_total_max. A client that reads is not waited on
// (its write_stall is 0 or recent), so it goes last.
void Front::shed_unread() {
  while (held_ > Unread_total_max) {
    Conn* victim = nullptr;
    for (auto& p : conns_) {
      Conn* c = p.get();
      if (c->dead || !c->write_stall || c->to_client.empty()) continue;
      if (!victim || c->write_stall < victim->write_stall ||
          (c->write_stall == victim->write_stall && c->to_client.size() > victim->to_client.size()))
        victim = c;
    }
    if (!victim) return;
    abort_conn(victim);
  }
}

// Closes with a reset: the system keeps nothing of the reply for this client either.
void Front::abort_conn(Conn* c) {
  linger lg{1, 0};
  ::setsockopt(c->client, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
  close_conn(c);
}

void Front::close_conn(Conn* c) {
  if (c->dead) return;
  c->dead = true;
  live_--;
  dead_++;
  c->to_client.release();
  count_held(c);
  close_inner(c);
  if (c->client >= 0) {
    if (c->client_added) ::epoll_ctl(ep_, EPOLL_CTL_DEL, c->client, nullptr);  // as for the inner side
    ::close(c->client);
  }
  c->client = -1;
  c->client_added = false;
}

Front* the_front = nullptr;
}  // namespace

bool Web_front_start(const Web_front_config& cfg) {
  if (the_front) return true;
  auto f = std::make_unique<Front>(cfg);
  if (!f->start()) return false;
  the_front = f.release();
  return true;
}

void Web_front_stop() {
  if (!the_front) return;
  the_front->stop();
  delete the_front;
  the_front = nullptr;
  std::lock_guard<std::mutex> g(clients_lock);
  clients.clear();
}

bool Web_front_client(const char* inner_addr, int inner_port, char* out, size_t size) {
  if (!inner_addr || std::strcmp(inner_addr, "127.0.0.1") != 0 || inner_port <= 0 || inner_port > 65535) return false;
  std::lock_guard<std::mutex> g(clients_lock);
  auto it = clients.find(static_cast<uint16_t>(inner_port));
  if (it == clients.end()) return false;
  std::snprintf(out, size, "%s", it->second.c_str());
  return true;
}
