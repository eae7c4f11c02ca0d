// The hardware address of the host's first network adapter (loopback left out).
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "port/PORT.h"

// Takes the first non-loopback link-layer entry with a six-byte address from the interface list,
// and formats it once into static text that later calls return.
int Port_first_adapter_address(uint8_t out[6]) {
  std::memset(out, 0, 6);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int found = 0;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the null test must come first.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen != 6) continue;
    std::memcpy(out, ll->sll_addr, 6);
    found = 1;
  }
  freeifaddrs(list);
  return found;
}

const char* Host_mac_text() {
  static char text[18];
  static bool read = false;
  if (!read) {
    uint8_t m[6];
    if (Port_first_adapter_address(m))
      std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    // Set after a failed lookup too: the text then stays empty until the process ends.
    read = true;
  }
  return text;
}
