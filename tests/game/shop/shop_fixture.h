#pragma once
// The game's main menu with its shop, on a data folder the test keeps, so a second run of the
// game can be started on the same progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/progress/game_data_manager.h"
#include "game/shop/shop_outfit.h"
#include "platform/engine.h"
#include "tests/support/harness.h"

namespace shoptest {

using nlohmann::json;

// The first outfit with a price in the shipped catalogue: "Sporty Cap" for 250.
constexpr int kFirstPriced = 1;
constexpr int kFirstPrice = 250;

inline std::vector<json> PlaysOf(const json& report, const std::string& clip) {
  std::vector<json> plays;
  for (const json& sound : report["sounds"]) {
    if (sound["event"] == "play" && sound["clip"] == clip) plays.push_back(sound);
  }
  return plays;
}

inline int LinesWith(const json& report, const std::string& fragment) {
  int n = 0;
  for (const json& line : report["log"]) {
    n += line["text"].get<std::string>().find(fragment) != std::string::npos;
  }
  return n;
}

class ShopTest : public ::testing::Test {
 protected:
  ShopTest() { engine::Debug::SetTerminalEnabled(false); }

  // A run of the game on the test's data folder; the one before, if any, ends first.
  testsupport::Harness& Run() {
    h.reset();
    h = std::make_unique<testsupport::Harness>(folder.path());
    return *h;
  }
  // The main menu with the shop open, after `setup` (driver commands) has run.
  game::ShopOutfit& OpenShop(const std::string& setup = "") {
    if (!h) Run();
    h->Do(setup + "\nscene MainMenu\nframes 1\nclick btnShop\nframes 1");
    return h->Find<game::ShopOutfit>();
  }
  game::ItemsShop& Card(int position) { return h->Find<game::ShopOutfit>().GetItemUI(position); }
  // The JSON object `inspect NAME` prints.
  json Inspect(const std::string& name) {
    const std::size_t before = h->output().size();
    h->Do("inspect " + name);
    return json::parse(h->output().substr(before));
  }

  testsupport::DataFolder folder;  // a fresh one, removed afterwards
  std::unique_ptr<testsupport::Harness> h;
};

}  // namespace shoptest
