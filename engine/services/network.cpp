#include "platform/network.h"

#include <ifaddrs.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/services/network_interfaces.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}

}  // namespace

NetworkReachability Network::internetReachability() {
  if (Override()) return *Override();
  return MachineReachability();
}

NetworkReachability Network::MachineReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    // A machine that cannot list its interfaces cannot be shown to reach anything.
    Debug::LogWarning(std::string("Cannot list the network interfaces: ") + std::strerror(errno));
    return NetworkReachability::NotReachable;
  }
  NetworkReachability reachability = ReachabilityOfInterfaces(interfaces);
  freeifaddrs(interfaces);
  return reachability;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  Override() = reachability;
}

std::optional<NetworkReachability> Network::reachabilityOverride() { return Override(); }

}  // namespace engine
