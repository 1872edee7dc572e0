#pragma once
// The reachability rule over a list of network interfaces as getifaddrs returns it, apart from
// the call itself so that the rule can be tried on lists made by hand.

#include <ifaddrs.h>

#include "platform/network.h"

namespace engine {

// Reachable when an interface that is up and running, and is not the loopback, holds an IPv4 or
// IPv6 address that is neither loopback nor link-local.
NetworkReachability ReachabilityOfInterfaces(const ifaddrs* interfaces);

}  // namespace engine
