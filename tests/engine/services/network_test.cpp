/*
 * Checks how a list of network interfaces becomes one reachability answer, and how an override
 * replaces that answer. The list tests build a chain by hand and pass it straight to
 * ReachabilityOfInterfaces, so their results don't depend on the computer they run on. The
 * override tests go through Network and do ask the machine, so they compare its answers with each
 * other instead of expecting a fixed one.
 */
#include "platform/network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/services/network_interfaces.h"
#include "platform/services.h"

using engine::Network;
using engine::NetworkReachability;

namespace {

// A list of interfaces as getifaddrs hands it out, made by hand.
class Interfaces {
 public:
  // The text of the address picks the family: a colon means IPv6, other text IPv4, and empty text
  // a link-layer entry. Only the pointer to the name is kept, so the name must outlive the list,
  // as the literals used here do.
  Interfaces& Add(const char* name, unsigned flags, const char* address) {
    // The new entry starts zeroed, so its ifa_next is null until list() links it.
    ifaddrs& entry = entries_.emplace_back();
    entry.ifa_name = const_cast<char*>(name);
    entry.ifa_flags = flags;
    sockaddr_storage& storage = addresses_.emplace_back();
    std::memset(&storage, 0, sizeof storage);
    if (std::strchr(address, ':')) {
      auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
      v6.sin6_family = AF_INET6;
      EXPECT_EQ(inet_pton(AF_INET6, address, &v6.sin6_addr), 1) << address;
    } else if (*address) {
      auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
      v4.sin_family = AF_INET;
      EXPECT_EQ(inet_pton(AF_INET, address, &v4.sin_addr), 1) << address;
    } else {
      storage.ss_family = AF_PACKET;  // the link-layer entry every interface also has
    }
    entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
    return *this;
  }
  const ifaddrs* list() {
    // Links are made here, once all entries are in. Four entries give 0 to 1, 1 to 2 and 2 to 3,
    // and the last keeps its null, which ends the walk. Writing i + 1 < size() instead of i <
    // size() - 1 keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
    return entries_.empty() ? nullptr : &entries_.front();
  }

 private:
  // Deques keep the entries where they are as more are added.
  std::deque<ifaddrs> entries_;
  // Each ifa_addr points in here. A sockaddr_storage has room for either address family.
  std::deque<sockaddr_storage> addresses_;
};

// Both flags are needed: the cases below show that either one alone gives NotReachable.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(NetworkInterfaces, OnlyAnAddressOffTheMachineOnALiveInterfaceReaches) {
  struct Case {
    const char* what;
    unsigned flags;
    const char* address;
    NetworkReachability expected;
  };
  // The failing cases vary the flags or the address of the wired one, so each shows a single
  // reason for not being reachable.
  const Case cases[] = {
      {"a wired address", kUp, "192.168.1.20", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"a global IPv6 address", kUp, "2001:db8::5",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"an interface that is down", IFF_RUNNING, "192.168.1.20", NetworkReachability::NotReachable},
      {"a cable that is out", IFF_UP, "192.168.1.20", NetworkReachability::NotReachable},
      {"a loopback interface", kUp | IFF_LOOPBACK, "10.0.0.1", NetworkReachability::NotReachable},
      {"a loopback address", kUp, "127.0.0.2", NetworkReachability::NotReachable},
      {"a self-assigned address", kUp, "169.254.3.4", NetworkReachability::NotReachable},
      {"an IPv6 link-local address", kUp, "fe80::1", NetworkReachability::NotReachable},
      {"the IPv6 loopback", kUp, "::1", NetworkReachability::NotReachable},
      {"no address at all", kUp, "0.0.0.0", NetworkReachability::NotReachable},
      {"a link-layer entry only", kUp, "", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    Interfaces interfaces;
    // The loopback entry comes first, so the check has to go on past an entry that doesn't count.
    interfaces.Add("lo", kUp | IFF_LOOPBACK, "127.0.0.1").Add("eth0", c.flags, c.address);
    EXPECT_EQ(engine::ReachabilityOfInterfaces(interfaces.list()), c.expected) << c.what;
  }
}

// The first three entries fail for different reasons: loopback, not running, link-local. Only the
// fourth counts. wlan0 is listed twice because getifaddrs gives one entry per address.
TEST(NetworkInterfaces, AnyOneLiveInterfaceIsEnough) {
  Interfaces interfaces;
  interfaces.Add("lo", kUp | IFF_LOOPBACK, "127.0.0.1")
      .Add("eth0", IFF_UP, "192.168.1.20")
      .Add("wlan0", kUp, "fe80::3")
      .Add("wlan0", kUp, "10.1.2.3");
  EXPECT_EQ(engine::ReachabilityOfInterfaces(interfaces.list()),
            NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(engine::ReachabilityOfInterfaces(nullptr), NetworkReachability::NotReachable);
}

class NetworkOverride : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose override ends with the test
};

TEST_F(NetworkOverride, AnswersInsteadOfTheMachineUntilCleared) {
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // An empty optional removes the override; it is not the same as overriding with NotReachable.
  Network::SetReachabilityOverride(std::nullopt);
  EXPECT_EQ(Network::reachabilityOverride(), std::nullopt);
  EXPECT_EQ(Network::internetReachability(), Network::MachineReachability());
}

// Whatever this machine's network is, the real check answers one of the two a desktop can give,
// and answers it the same way twice in a row.
TEST_F(NetworkOverride, TheMachineCheckGivesADesktopAnswerWhateverTheOverride) {
  NetworkReachability machine = Network::MachineReachability();
  EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork);
  // The override is the opposite of the machine's answer, so an override that leaked into
  // MachineReachability would show up whichever answer this machine gives.
  Network::SetReachabilityOverride(machine == NetworkReachability::NotReachable
                                       ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable);
  EXPECT_EQ(Network::MachineReachability(), machine);
  EXPECT_NE(Network::internetReachability(), machine);
}

}  // namespace
