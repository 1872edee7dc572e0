#include "platform/network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/services/network_interfaces.h"
#include "engine/services/service_states.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Without services nothing was set in place of the machine's answer.
std::optional<NetworkReachability> Override() {
  PlatformServices* services = PlatformServices::TryCurrent();
  return services ? services->states().network.override : std::nullopt;
}

}  // namespace

NetworkReachability Network::internetReachability() {
  if (Override()) return *Override();
  return MachineReachability();
}

#ifdef __EMSCRIPTEN__
// A page cannot list interfaces; the browser says whether it is online. Node, running the tests,
// has no navigator and is taken as online.
// JavaScript, which clang-format would mangle:
// clang-format off
EM_JS(int, PawpathBrowserIsOnline, (),
      { return typeof navigator == 'undefined' || navigator.onLine != false ? 1 : 0; });
// clang-format on

NetworkReachability Network::MachineReachability() {
  return PawpathBrowserIsOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
}
#else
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
#endif

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  PlatformServices::Current().states().network.override = reachability;
}

std::optional<NetworkReachability> Network::reachabilityOverride() { return Override(); }

}  // namespace engine
