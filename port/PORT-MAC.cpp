// The hardware address of the host's first network adapter (loopback left out).
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "port/PORT.h"

int Port_first_adapter_address(uint8_t out[6]) {
  std::memset(out, 0, 6);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int found = 0;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen != 6) continue;
    std::memcpy(out, ll->sll_addr, 6);
    found = 1;
  }
  freeifaddrs(list);
  return found;
}
