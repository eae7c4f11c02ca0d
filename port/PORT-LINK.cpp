// The program's connection to the link relay: the program's side of the greeting, sending, and a
// reader thread that hands each received frame to the main loop.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "port/PORT-LINK.h"
#include "port/PORT.h"

namespace {
// Link_open connects to the relay, completes Link_greet on the socket, then publishes it in
// link_fd and starts Reader_loop on a thread of its own. The reader posts decoded frames to the
// main loop, where the handlers run, while Link_send writes directly from its caller under
// link_lock. Link_close marks the end as intended through closing, so the reader reports no loss.
// Link_stream shares none of this state and keeps its own descriptor and receive buffer.
std::mutex link_lock;  // guards fd and the send path
int link_fd = -1;
bool closing = false;
std::thread reader;
Link_handlers handlers;
uint16_t last_conv = 0;

// Reads exactly n bytes; false at the end of the connection or on an error.
bool Read_all(int fd, uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t r = ::recv(fd, p, n, 0);
    if (r == 0) return false;
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += r;
    n -= size_t(r);
  }
  return true;
}

bool Write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    // Without MSG_NOSIGNAL, a send to a closed connection would raise SIGPIPE, which by default
    // ends the program.
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Reads one frame body into body; its length, or -1 at the end of the connection. A length of 0
// or above LINK_MAX_BODY ends the connection too (the stream cannot be trusted after it).
int Read_frame(int fd, uint8_t* body) {
  uint8_t head[2];
  if (!Read_all(fd, head, 2)) return -1;
  // Bytes 0x02 0xA1 give 673, exactly LINK_MAX_BODY, and pass; 0x02 0xA2 is refused.
  const size_t len = size_t(head[0] << 8 | head[1]);
  if (len == 0 || len > LINK_MAX_BODY) return -1;
  if (!Read_all(fd, body, len)) return -1;
  return int(len);
}

bool Send_frame(int fd, const Link_frame& f) {
  uint8_t out[LINK_MAX_BODY + 2];
  const int n = Link_encode(f, out, sizeof out);
  return n >= 0 && Write_all(fd, out, size_t(n));
}

// The next frame within timeout_ms, decoded; false on a time-out, the end of the connection or a
// malformed frame.
bool Next_frame(int fd, int timeout_ms, Link_frame* f) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return false;
  uint8_t body[LINK_MAX_BODY];
  const int len = Read_frame(fd, body);
  return len >= 0 && Link_decode(body, size_t(len), f) == 0;
}

void Reader_loop(int fd) {
  uint8_t body[LINK_MAX_BODY];
  for (;;) {
    const int len = Read_frame(fd, body);
    if (len < 0) break;
    // Each frame gets its own heap copy, because the job may run after body holds a later frame.
    auto f = std::make_shared<Link_frame>();
    // The whole body is already consumed, so the stream still stands at a frame boundary and
    // reading can go on.
    if (Link_decode(body, size_t(len), f.get()) != 0) {
      Port_diag_write("Link: refused a malformed frame from the relay\n");
      continue;
    }
    Port_post([f] {
      if (handlers.on_frame) handlers.on_frame(*f);
    });
  }
  bool lost;
  {
    std::lock_guard<std::mutex> g(link_lock);
    lost = !closing;
  }
  if (lost) Port_post([] {
    {
      std::lock_guard<std::mutex> g(link_lock);
      // Until this job runs, link_fd stays set and Link_open answers -3. The lock is released
      // before on_lost, so that handler can call Link_open or Link_send without deadlock.
      if (link_fd >= 0) ::close(link_fd);
      link_fd = -1;
    }
    if (handlers.on_lost) handlers.on_lost();
  });
}
}  // namespace

bool Link_stream::Send(const Link_frame& f) {
  uint8_t out[LINK_MAX_BODY + 2];
  const int n = Link_encode(f, out, sizeof out);
  return n > 0 && write(fd_, out, size_t(n)) == n;
}

bool Link_stream::Next(Link_frame* f, uint8_t kind, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Waits for a whole frame: 00 03 06 00 05 has length 3 and needs 5 bytes. Bytes past it stay
    // in in_ for the next round or call.
    while (in_.size() >= 2 && in_.size() >= size_t(in_[0] << 8 | in_[1]) + 2) {
      const size_t len = size_t(in_[0] << 8 | in_[1]);
      const bool ok = Link_decode(in_.data() + 2, len, f) == 0;
      in_.erase(in_.begin(), in_.begin() + long(len + 2));
      if (!ok) return false;
      // Offers are answered here and never returned, even when kind is LINK_CONNECT. Other frames
      // of an unwanted kind are dropped.
      if (f->kind == LINK_CONNECT) {
        Link_frame a;
        a.kind = LINK_CONNECT_ACK;
        a.conv = f->conv;
        a.ok = 1;
        Send(a);
        continue;
      }
      if (f->kind == kind) return true;
    }
    // Recomputed each round, so unwanted frames do not extend the wait. Buffered frames are tried
    // first, even with a timeout of 0.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd pf{fd_, POLLIN, 0};
    if (left <= 0 || poll(&pf, 1, int(left)) <= 0) return false;
    uint8_t buf[4096];
    const ssize_t r = read(fd_, buf, sizeof buf);
    if (r <= 0) return false;
    in_.insert(in_.end(), buf, buf + r);
  }
}

int Link_greet(int fd, const char* key, const char* service, int timeout_ms) {
  Link_frame hello;
  hello.kind = LINK_HELLO;
  // Cuts a long name to 63 characters. Both proofs use this copy, so they cover the name actually
  // sent.
  std::snprintf(hello.name2, sizeof hello.name2, "%s", service ? service : "");
  if (!key || !key[0] || !Link_make_nonce(hello.nonce) || !Send_frame(fd, hello)) return -2;
  // The relay proves the key before this program proves it: a listener without the key learns
  // nothing it could answer another relay's challenge with.
  Link_frame challenge, answer;
  uint8_t expected[LINK_PROOF];
  if (!Next_frame(fd, timeout_ms, &challenge) || challenge.kind != LINK_CHALLENGE ||
      !Link_proof(key, 'r', hello.nonce, challenge.nonce, hello.name2, expected) ||
      !Link_proofs_equal(expected, challenge.proof)) {
    Port_diag_write("Link: the relay did not prove the link key\n");
    return -2;
  }
  Link_frame proof;
  proof.kind = LINK_PROOF_OF_KEY;
  if (!Link_proof(key, 'p', hello.nonce, challenge.nonce, hello.name2, proof.proof) || !Send_frame(fd, proof)) return -2;
  if (!Next_frame(fd, timeout_ms, &answer) || answer.kind != LINK_HELLO_OK || answer.ok != 1) return -2;
  return 0;
}

int Link_open(int port, const char* key, const char* service, const Link_handlers& h) {
  {
    std::lock_guard<std::mutex> g(link_lock);
    if (link_fd >= 0) return -3;
  }
  // After a loss the finished reader is still joinable, and assigning a new thread over it would
  // terminate the program.
  if (reader.joinable()) reader.join();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The range test comes before connect because the cast above wraps: 65537 would become port 1.
  if (port <= 0 || port > 65535 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (Link_greet(fd, key, service, 3000) != 0) {
    ::close(fd);
    return -2;
  }
  {
    std::lock_guard<std::mutex> g(link_lock);
    link_fd = fd;
    closing = false;
    handlers = h;
  }
  reader = std::thread(Reader_loop, fd);
  return 0;
}

int Link_send(const Link_frame& f) {
  uint8_t out[LINK_MAX_BODY + 2];
  const int n = Link_encode(f, out, sizeof out);
  if (n < 0) return -1;
  // Held for the whole write, so frames from different threads cannot interleave.
  std::lock_guard<std::mutex> g(link_lock);
  if (link_fd < 0) return -1;
  return Write_all(link_fd, out, size_t(n)) ? 0 : -1;
}

void Link_close() {
  {
    std::lock_guard<std::mutex> g(link_lock);
    closing = true;
    // Wakes a reader blocked in recv. The descriptor is closed only after the join, so its number
    // cannot be reused under the reader; the join runs unlocked because the ending reader takes
    // link_lock.
    if (link_fd >= 0) ::shutdown(link_fd, SHUT_RDWR);
  }
  if (reader.joinable()) reader.join();
  std::lock_guard<std::mutex> g(link_lock);
  if (link_fd >= 0) ::close(link_fd);
  link_fd = -1;
}

int Link_is_open() {
  std::lock_guard<std::mutex> g(link_lock);
  return link_fd >= 0 ? 1 : 0;
}

uint16_t Link_next_conv() {
  // Runs from 1 to 0x7FFF and skips 0: after 0x7FFF the remainder is 0, giving 1 again.
  last_conv = uint16_t(last_conv % 0x7FFF + 1);
  return last_conv;
}
