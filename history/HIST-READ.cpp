// HIST-READ.cpp -- the page readers (one page of a data point, its header, the page holding a
// time, the pages overlapping a range) and the two answers built on them: the samples of a range
// in one page (function code 900) and the statistics of a range (function code 901).
//
// A page counts for data point n only when its header names n and carries n's creation time;
// archive pages that the ring has overwritten, or pages of an earlier point in the same slot, are
// treated as absent.
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {

bool Valid_header(const Hist_trailer& t, int n) { return t.ldp == n && t.create == Ldp_create(n - 1) && t.create != 0; }

bool Archive_page(int p) { return p >= HIST_ARC_FIRST && p <= 2000 + Hist_archive_pages(); }

void Empty_page(uint8_t* page, int n) {
  std::memset(page, 0, HIST_PAGE);
  Hist_trailer t;
  t.create = Ldp_create(n - 1);
  t.ldp = uint16_t(n);
  Trailer_put(page + HIST_DATA, t);
}

int Own_rate(int n) {
  const int r = Ldp_rate(n - 1);
  return r >= 1 && r <= 7 ? r : 1;
}

}  // namespace

bool Ldp_feeds_tenths(int n) {
  const int node = Ldp_node(n - 1);
  if (node != 2 && node != 3) return false;
  const int feed = Db_getval(boot_anlg_pnum, BPINDEX, Ldp_arg(n - 1, 0));
  return feed == glob_leak_detect || (feed == mis_si && Db_getval(hist_ldp_param_type, n) == 20);
}

int Hist_read_page(uint8_t* page, int p, int n) {
  if (n < 1 || n > 600) return 0;
  if (p == n) {
    std::memcpy(page, Hist_page(n - 1), HIST_PAGE);
    if (Valid_header(Trailer_get(page + HIST_DATA), n)) return 1;
  } else if (Archive_page(p)) {
    uint8_t h[16];
    if (Archead_get(h, p) == 16 && Valid_header(Trailer_get(h), n) && Arcpage_get(page, p) == HIST_PAGE) return 1;
  }
  Empty_page(page, n);
  return 0;
}

int Hist_read_page_header(uint8_t* hdr, int p, int n) {
  if (n >= 1 && n <= 600) {
    if (p == n) std::memcpy(hdr, Hist_page(n - 1) + HIST_DATA, 16);
    else if (!Archive_page(p) || Archead_get(hdr, p) != 16) std::memset(hdr, 0, 16);
    if (Valid_header(Trailer_get(hdr), n)) return 1;
  }
  std::memset(hdr, 0, 16);
  return 0;
}

namespace {
// The archive headers of data point n as the walks read them: where the headers are kept, the
// last archive page and n's creation time, looked up once a walk rather than at every header.
struct Chain {
  const uint8_t* heads;
  int last;
  int n;
  uint32_t create;
  // The header of archive page p into t when p is an archive page that counts for n.
  bool Header(int p, Hist_trailer* t) const {
    if (p < HIST_ARC_FIRST || p > last) return false;
    *t = Trailer_get(heads + long(p - HIST_ARC_FIRST) * 16);
    return t->ldp == n && t->create == create && create != 0;
  }
};

Chain Chain_of(int n) { return Chain{Hist_archead_store(), 2000 + Hist_archive_pages(), n, Ldp_create(n - 1)}; }

// From page p of data point n (read into page), back along the chain to the first page that
// holds instant t; that page's number (read into page), or 0 at the chain's end or a break in it
// (page then holds the page the walk stopped on). The walk steps over the 16-byte headers, which
// are kept in memory, and reads the sample bytes of the page it stops on only: a walk back over
// many pages costs no file reads and leaves the page cache to the pages that are decoded.
int Walk_back(uint8_t* page, int p, int n, uint32_t t) {
  const int from = p;
  const Chain chain = Chain_of(n);
  Hist_trailer tr = Trailer_get(page + HIST_DATA);
  int found = 0;
  for (int steps = 0; steps < 20000; steps++) {
    if (tr.newest != 0 && tr.oldest <= t) {
      found = p;
      break;
    }
    const int prev = tr.prev;
    Hist_trailer ph;
    if (prev == 0 || !chain.Header(prev, &ph)) break;
    if (ph.newest >= tr.oldest && tr.oldest != 0) break;   // not older: a broken chain
    p = prev;
    tr = ph;
  }
  if (p != from && !Hist_read_page(page, p, n)) return 0;
  return found;
}
}  // namespace

int Hist_find_page(uint8_t* page, int a, int n, uint32_t earliest, uint32_t t) {
  if (n < 1 || n > 600) return 0;
  int p = a == 65534 ? n : a;
  if (p != n && !Archive_page(p)) return 0;
  if (!Hist_read_page(page, p, n)) return 0;
  if (Trailer_get(page + HIST_DATA).newest < earliest) return 0;
  return Walk_back(page, p, n, t);
}

int Hist_count_pages(int* has_current, int n, uint32_t start, uint32_t end) {
  *has_current = 0;
  if (n < 1 || n > 600) return 0;
  uint8_t h[16];
  int p = n, count = 0;
  if (!Hist_read_page_header(h, p, n)) return 0;
  const Chain chain = Chain_of(n);
  Hist_trailer tr = Trailer_get(h);
  for (int steps = 0; steps < 20000; steps++) {
    if (tr.newest < start) break;
    if (tr.oldest <= end) {
      count++;
      if (p == n) *has_current = 1;
    }
    const int prev = tr.prev;
    Hist_trailer ph;
    if (prev == 0 || !chain.Header(prev, &ph)) break;
    if (ph.newest >= tr.oldest) break;
    p = prev;
    tr = ph;
  }
  return count;
}

int Hist_collect_samples(int32_t* out, int max, int n, int rate, uint32_t start, uint32_t end) {
  if (n < 1 || n > 600 || rate < 1 || rate > 12 || end < start || max <= 0) return 0;
  const uint32_t iv = uint32_t(Hist_rate_secs[rate]);
  const int kind = Ldp_kind(n - 1);
  const int own = Own_rate(n);
  int64_t count = int64_t(end - start) / iv + 1;
  if (count > max) count = max;
  for (int k = 0; k < count; k++) out[k] = HIST_NO_DATA;
  // Walk back from the end; each page gives the instants it holds. The chain is walked once: the
  // next older instant's page is looked for from the page just read on (every page between the
  // newest and it holds only later instants).
  static uint8_t page[HIST_PAGE];
  std::memset(page, 0, sizeof page);
  int64_t k = count - 1;
  int p = 0;  // the page read last, 0 before the first
  while (k >= 0) {
    const uint32_t t = uint32_t(start + uint64_t(k) * iv);
    const uint32_t earliest = start >= uint32_t(Hist_rate_secs[own]) ? start - uint32_t(Hist_rate_secs[own]) + 1 : 1;
    p = p ? Walk_back(page, p, n, t) : Hist_find_page(page, 65534, n, earliest, t);
    if (!p) break;
    const Hist_trailer tr = Trailer_get(page + HIST_DATA);
    Hist_reader r{};
    Hist_reader_init(&r, page + HIST_DATA, page, own, kind);
    // The instants of this page, read in ascending order.
    int64_t lo = k;
    while (lo > 0 && start + uint64_t(lo - 1) * iv >= tr.oldest) lo--;
    for (int64_t j = lo; j <= k; j++) {
      Hist_reader_seek(uint32_t(start + uint64_t(j) * iv), &r);
      out[j] = r.value;
    }
    k = lo - 1;
  }
  return int(count);
}

// ---- Answers to task messages ----
namespace {

struct Request {
  uint32_t stamp, start, end;
  int n;
  int rate;
  int status;
  uint32_t create;
};

Request Req_of(const Task_msg* m) {
  Request q;
  q.stamp = Le32(m->data);
  q.start = Le32(m->data + 4);
  q.end = Le32(m->data + 8);
  q.n = Le16(m->data + 12);
  q.rate = m->data[14];
  q.status = m->data[15];
  q.create = Le32(m->data + 16);
  return q;
}

void Reply_raw(Task_msg* m, const uint8_t* page, uint32_t stamp, int rate, int status) {
  std::memcpy(m->data, page, HIST_PAGE);
  Put_le32(m->data + HIST_DATA, stamp);
  m->data[HIST_DATA + 14] = uint8_t(rate);
  m->data[HIST_DATA + 15] = uint8_t(status);
}

void Refuse(Task_msg* m, const uint8_t* req16) {
  uint8_t keep[16];
  std::memcpy(keep, req16, 16);
  std::memset(m->data, 0, HIST_PAGE);
  std::memcpy(m->data + HIST_DATA, keep, 16);
  m->data[HIST_DATA + 15] = 0;
}

int Pack(uint8_t* out, int32_t v, int kind, bool first) {
  const int w = Kind_write_width(kind);
  int o = 0;
  if (Is_marker(v)) {
    out[o++] = v == HIST_MARK5 ? 0x83 : v == HIST_BAD_STATUS ? 0x82 : 0x81;
    return o;
  }
  uint8_t b[4];
  for (int k = 0; k < w; k++) b[k] = uint8_t(uint32_t(v) >> (8 * (w - 1 - k)));
  if (!first || (b[0] >= 0x7D && b[0] <= 0x83)) out[o++] = 0x80;
  std::memcpy(out + o, b, size_t(w));
  return o + w;
}

}  // namespace

void Hist_read_samples_page(Task_msg* m, int limit) {
  const Request q = Req_of(m);
  uint8_t req16[16];
  std::memcpy(req16, m->data, 16);
  m->length = HIST_PAGE;
  m->answer_code = 0;
  if (limit > 512) limit = 512;
  if (q.n < 1 || q.n > 600 || Ldp_create(q.n - 1) == 0 || q.create != Ldp_create(q.n - 1)) return Refuse(m, req16);
  const int n = q.n, own = Own_rate(n), kind = Ldp_kind(n - 1);
  const uint32_t iv_own = uint32_t(Hist_rate_secs[own]);
  const uint32_t earliest = q.start >= iv_own ? q.start - iv_own + 1 : 1;
  static uint8_t page[HIST_PAGE];
  std::memset(page, 0, sizeof page);
  const int found = Hist_find_page(page, 65534, n, earliest, q.end);
  const Hist_trailer tr = Trailer_get(page + HIST_DATA);
  if (!found) {
    if (tr.ldp != n) return Refuse(m, req16);
    const int status = (tr.newest == 0 || tr.newest >= earliest) ? 3 : 4;
    return Reply_raw(m, page, q.stamp, own, status);
  }
  int status = (tr.prev >= 1 && tr.prev <= 2000 + Hist_archive_pages()) ? 4 : 3;
  if (status == 3 || q.start >= tr.oldest) return Reply_raw(m, page, q.stamp, own, status);
  if (kind == 0) limit = limit < 256 ? limit : 256;
  else if (kind >= 1 && kind <= 3) limit = limit < 170 ? limit : 170;
  else limit = limit < 102 ? limit : 102;
  const int maxr = Xml_request_flag ? 12 : 11;
  if (q.rate < 1 || q.rate > maxr || q.end < q.start) return Refuse(m, req16);
  const uint32_t iv = uint32_t(Hist_rate_secs[q.rate]);
  if ((q.end - q.start) / iv >= uint32_t(limit)) return Refuse(m, req16);
  const int count = int((q.end - q.start) / iv) + 1;
  int32_t vals[512];
  // Samples at end, end - iv, ...: the first instant is end - (count - 1) x iv.
  const uint32_t first_t = q.end - uint32_t(count - 1) * iv;
  const int got = Hist_collect_samples(vals, count, n, q.rate, first_t, q.end);
  int filled = 0;
  while (filled < got && vals[got - 1 - filled] != HIST_NO_DATA) filled++;
  status = filled == got ? 4 : 3;
  if (filled == 0) return Reply_raw(m, page, q.stamp, own, 3);
  std::memset(m->data, 0, HIST_PAGE);
  int o = 0;
  for (int k = got - filled; k < got; k++) o += Pack(m->data + o, vals[k], kind, o == 0);
  Hist_trailer rt;
  rt.create = q.stamp;
  rt.oldest = q.end - uint32_t(filled - 1) * iv;
  rt.newest = q.end;
  rt.ldp = uint16_t(n);
  Trailer_put(m->data + HIST_DATA, rt);
  m->data[HIST_DATA + 14] = uint8_t(q.rate);
  m->data[HIST_DATA + 15] = uint8_t(status);
}

void Hist_read_page_reply(Task_msg* m) {
  const Request q = Req_of(m);
  m->length = 28;
  m->answer_code = 0;
  int32_t res[3] = {HIST_NO_DATA, HIST_NO_DATA, HIST_NO_DATA};
  auto finish = [&]() {
    for (int k = 0; k < 3; k++) Put_le32(m->data + 16 + 4 * k, uint32_t(res[k]));
  };
  if (q.n < 1 || q.n > 600 || Ldp_create(q.n - 1) == 0 || q.create != Ldp_create(q.n - 1) || q.end < q.start) {
    m->data[15] = 0;
    return finish();
  }
  const int n = q.n, own = Own_rate(n);
  const uint32_t iv = uint32_t(Hist_rate_secs[own]);
  const int node = Ldp_node(n - 1);
  const bool onoff = node == 0 || node == 1;
  const int scale = Ldp_feeds_tenths(n) ? 10 : 1;
  int64_t count = 0, sum = 0, nonzero = 0, changes = 0;
  int32_t mn = 0, mx = 0;
  int prev = -1;
  const int64_t total = int64_t(q.end - q.start) / iv + 1;
  int32_t chunk[512];
  for (int64_t base = 0; base < total; base += 512) {
    const int want = int(total - base > 512 ? 512 : total - base);
    const uint32_t t0 = uint32_t(q.start + uint64_t(base) * iv);
    const int got = Hist_collect_samples(chunk, want, n, own, t0, t0 + uint32_t(want - 1) * iv);
    for (int k = 0; k < got; k++) {
      int32_t v = chunk[k];
      if (Is_marker(v)) continue;
      v *= scale;
      if (onoff) {
        if (v != 0) {
          nonzero++;
          if (prev == 0) changes++;
        }
        prev = v != 0;
      } else {
        if (count == 0 || v < mn) mn = v;
        if (count == 0 || v > mx) mx = v;
        sum += v;
      }
      count++;
    }
  }
  if (count > 0 && onoff) {
    res[0] = int32_t(nonzero * iv / 60);
    res[1] = int32_t(nonzero * 1000 / count);
    res[2] = int32_t(changes);
  } else if (count > 0) {
    res[0] = mn;
    res[1] = mx;
    res[2] = int32_t(sum / count);
  }
  finish();
}

// ---- Display conversion ----
namespace {
bool Tenths_point(int n) {
  if (n < 1 || n > 600 || Ldp_create(n - 1) == 0) return false;
  const int kind = Ldp_kind(n - 1);
  return kind == 2 || kind == 15;
}
}  // namespace

float Hist_value_to_display(int32_t raw, int n) {
  if (!Tenths_point(n)) return float(raw);
  return Unit_cnvrt_out(float(raw) / 10.0f, Hist_raw(hist_ldp_param_type, n - 1));
}

int32_t Hist_convert_value(int32_t raw, int n) {
  if (!Tenths_point(n)) return raw;
  return Unit_cnvrt_out_i(raw, Hist_raw(hist_ldp_param_type, n - 1));
}
