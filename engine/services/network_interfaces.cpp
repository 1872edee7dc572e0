/*
 * Walks the interface list and stops at the first entry whose flags and then address both pass, so
 * an empty list or one without such an entry gives NotReachable.
 */
#include "engine/services/network_interfaces.h"

#include <net/if.h>
#include <netinet/in.h>

#include <cstdint>

namespace engine {
namespace {

bool LeadsOffTheMachine(const sockaddr* address) {
  // getifaddrs leaves this null for an interface without an address.
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    std::uint32_t host = ntohl(v4->sin_addr.s_addr);
    bool loopback = (host >> 24) == 127;
    // 169.254/16 is what a machine gives itself when no network answered its request.
    bool linkLocal = (host >> 16) == 0xA9FE;
    bool unset = host == 0;
    return !loopback && !linkLocal && !unset;
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_LOOPBACK(&v6) && !IN6_IS_ADDR_LINKLOCAL(&v6) &&
           !IN6_IS_ADDR_UNSPECIFIED(&v6);
  }
  return false;  // link-layer entries (AF_PACKET) carry no route anywhere
}

}  // namespace

NetworkReachability ReachabilityOfInterfaces(const ifaddrs* interfaces) {
  constexpr unsigned kUsable = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // Compared with the whole mask, since a nonzero test would accept an interface that is up but
    // not running.
    if ((i->ifa_flags & kUsable) != kUsable || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (LeadsOffTheMachine(i->ifa_addr)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

}  // namespace engine
