#pragma once
// Whether this machine can reach a network, as the reward offers ask before they run.
//
// The answer is this machine's own: some interface that is up and running holds an address that
// leads off the machine (not loopback, not a link-local address that only reaches the cable it
// sits on). A desktop cannot tell a phone's carrier network from a local one, so a reachable
// machine reports ReachableViaLocalAreaNetwork.
//
// An override (set by tests and the headless driver) answers instead of the machine until it is
// cleared; it belongs to the process, like the data folder's override.

#include <optional>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Network {
 public:
  // The override when one is set, else what the machine reports now.
  static NetworkReachability internetReachability();
  // What the machine reports now, whatever the override.
  static NetworkReachability MachineReachability();

  // std::nullopt goes back to the machine's own answer.
  static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
  static std::optional<NetworkReachability> reachabilityOverride();
};

}  // namespace engine
