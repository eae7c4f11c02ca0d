// Named locks and mailboxes. All tasks run on one thread and to completion, so a lock never
// blocks: every handle is 1 and taking or giving back always succeeds. Mailboxes are bounded rings.
#include "kernel/KERN-TASK.h"

int Create_resource(int32_t* handle, const char* name, int wait_mode) {
  (void)name;
  (void)wait_mode;
  if (handle) *handle = 1;
  return 0;
}
int Reserve_resource(int32_t handle, int wait, int extra) {
  (void)handle;
  (void)wait;
  (void)extra;
  return 0;
}
int Release_resource(int32_t handle) {
  (void)handle;
  return 0;
}
int Create_semaphore(int32_t* handle) {
  if (handle) *handle = 1;
  return 0;
}

namespace {
bool Mbox_valid(const Mailbox_rec* mb) {
  return mb && mb->element_size == 4 && mb->depth >= 1 && mb->depth <= MAILBOX_MAX_DEPTH;
}
bool Mbox_empty(const Mailbox_rec* mb) { return mb->head < 0; }
// Holds depth entries: the next slot after the tail is the head.
bool Full(const Mailbox_rec* mb) {
  if (Mbox_empty(mb)) return false;
  int next = mb->tail + 1 >= mb->depth ? 0 : mb->tail + 1;
  return next == mb->head;
}
}  // namespace

void Create_mailbox(Mailbox_rec* mb, int32_t element_size, int32_t depth) {
  if (!mb) return;
  mb->element_size = element_size;
  mb->depth = depth;
  mb->head = -1;
  mb->tail = -1;
}

int Mailbox_send(Mailbox_rec* mb, void* ref) {
  if (!Mbox_valid(mb) || Full(mb)) return -1;
  if (Mbox_empty(mb)) {
    mb->head = mb->tail = 0;
  } else {
    mb->tail = mb->tail + 1 >= mb->depth ? 0 : mb->tail + 1;
  }
  mb->items[mb->tail] = ref;
  return 0;
}

int Mailbox_send_front(Mailbox_rec* mb, void* ref) {
  if (!Mbox_valid(mb) || Full(mb)) return -1;
  if (Mbox_empty(mb)) {
    mb->head = mb->tail = 0;
  } else {
    mb->head = mb->head - 1 < 0 ? mb->depth - 1 : mb->head - 1;
  }
  mb->items[mb->head] = ref;
  return 0;
}

int Mailbox_receive(Mailbox_rec* mb, void** ref) {
  if (!Mbox_valid(mb) || Mbox_empty(mb)) return -1;
  if (ref) *ref = mb->items[mb->head];
  if (mb->head == mb->tail) {
    mb->head = mb->tail = -1;
  } else {
    mb->head = mb->head + 1 >= mb->depth ? 0 : mb->head + 1;
  }
  return 0;
}

void Mmi_platform_hook() {}
