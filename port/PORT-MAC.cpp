// The host's network adapter address, read from the interface list of the host.
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdio>

#include "port/PORT.h"

namespace {
// Formats the first non-loopback interface's six-byte hardware address into out (18 bytes).
void Read_first_adapter(char* out) {
  out[0] = '\0';
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const sockaddr_ll* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen != 6) continue;
    const unsigned char* m = ll->sll_addr;
    if ((m[0] | m[1] | m[2] | m[3] | m[4] | m[5]) == 0) continue;
    std::snprintf(out, 18, "%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    break;
  }
  freeifaddrs(list);
}
}  // namespace

const char* Host_mac_text() {
  static char text[18];
  static bool read = false;
  if (!read) {
    Read_first_adapter(text);
    read = true;
  }
  return text;
}
