// The web-version service: reads "webver.xml" in the html folder of the web root and answers the
// read_webversion action; the idle read_ftp_status action; a case-blind bounded comparison.
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/KERNEL.h"

#include "xml/XML-SYS.h"
#include "xml/XML.h"


// Serves the version details kept in an XML file of the web folder and writes files into that same
// folder. The request handler first copies the request's attributes into the slots, then has the
// file read into two local texts and adds them to the reply. Writing goes through a temporary
// name, so a reader finds either the old file or the complete new one.
bool Read_webver_file(char* version, char* timestamp) {
  version[0] = timestamp[0] = '\0';
  char path[300];
  std::snprintf(path, sizeof path, "%s/html/webver.xml", Web_root_dir);
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  // One byte more than the read limit, so the terminator fits even when 1024 bytes arrive; a
  // longer file is parsed cut off there.
  char buf[1025];
  size_t n = std::fread(buf, 1, 1024, f);
  std::fclose(f);
  buf[n] = '\0';
  Xml_root* root = Xml_parse_copy_n(buf, n);
  // Malformed text still yields a root, so only a failed allocation ends here; missing attributes
  // give empty texts and true.
  if (!root) return false;
  Xml_node* x = Xml_of(root);
  const char* v = Xml_get_attr(x, "webversion");
  std::snprintf(version, 200, "%s", v ? v : "");
  const char* epoch = Xml_get_attr(x, "epoch");
  if (epoch) {
    uint32_t secs = 0;
    Xval_parse_uint32(epoch, &secs);
    int df = Xml_request_flag ? Xml_date_format : Xsys_units_date();
    int tf = Xml_request_flag ? Xml_time_format : Xsys_units_time();
    Xsys_format_epoch(timestamp, 200, secs, df, tf);
  } else {
    const char* t = Xml_get_attr(x, "timestamp");
    std::snprintf(timestamp, 200, "%s", t ? t : "");
  }
  // The attribute pointers belong to the tree, so both texts had to be copied out first.
  Xml_free_tree(root);
  return true;
}

int read_webversion(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) {
    Xml_status = 10;
    return 0;
  }
  char version[200], timestamp[200];
  if (Read_webver_file(version, timestamp))
    return Xml_add_children(root, 3, "operation", 2, "Success", "version", 2, version, "timestamp", 2, timestamp) != nullptr;
  // An unreadable file is still an answered request: the reply says Failed and the handler returns
  // non-zero.
  return Xml_add_children(root, 1, "operation", 2, "Failed") != nullptr;
}

int read_ftp_status(Xml_node*, Xml_slots*) { return 0; }

int Web_write_file(const char* name, const void* head, int head_len, const void* data, int len, uint32_t local_secs) {
  if (!name || !name[0] || std::strchr(name, '/') || std::strchr(name, '\\') || std::strcmp(name, "..") == 0 ||
      head_len < 0 || len < 0)
    return -1;
  char path[400], tmp[420];
  if (std::snprintf(path, sizeof path, "%s/html/%s", Web_root_dir, name) >= int(sizeof path)) return -1;
  // The path has at most 399 characters, so with the 5 of the suffix and the terminator it needs
  // 405 of the 420 bytes.
  std::snprintf(tmp, sizeof tmp, "%s.~tmp", path);
  std::FILE* f = std::fopen(tmp, "wb");
  if (!f) return -1;
  bool ok = (head_len == 0 || std::fwrite(head, 1, size_t(head_len), f) == size_t(head_len)) &&
            (len == 0 || std::fwrite(data, 1, size_t(len), f) == size_t(len));
  // On the disk before the rename: a crash leaves the old file or the new one, never half of one.
  ok = std::fflush(f) == 0 && ok && ::fsync(fileno(f)) == 0;
  // fclose stands first so that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp, path) != 0) {
    std::remove(tmp);
    return -1;
  }
  if (local_secs) {
    struct timeval tv[2] = {{time_t(Local_to_utc(local_secs)), 0}, {time_t(Local_to_utc(local_secs)), 0}};
    ::utimes(path, tv);
  }
  return head_len + len;
}

int Compare_nocase_n(const char* a, const char* b, int n) {
  for (int i = 0; i < n; i++) {
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
    // The bytes are equal here, so a zero ends both texts: "ab" and "AB" with n = 9 stop at i = 2
    // and give 0.
    if (!a[i]) break;
  }
  return 0;
}
