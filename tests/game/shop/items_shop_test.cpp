#include "game/shop/items_shop.h"

#include <gtest/gtest.h>

#include <string>

#include "content/stage/characters.h"
#include "game/progress/catalogues.h"
#include "tests/game/shop/shop_fixture.h"

using namespace engine;
using namespace shoptest;

namespace {

TEST_F(ShopTest, ThePriceShowsInPlainDigits) {
  OpenShop();
  game::ItemsShop& card = Card(1);
  // The first pair is spelled out because the list's element type is deduced from it. The value
  // 12000 would expose a thousands separator.
  for (auto [price, shown] : {std::pair{0, "0"}, {250, "250"}, {1500, "1500"}, {12000, "12000"}}) {
    card.SetPriceItem(price);
    EXPECT_EQ(card.priceItem->text, shown);
  }
}

// Wiring a card twice leaves only the last listener from code; the content's own stay.
TEST_F(ShopTest, WiringACardAgainReplacesTheListenerFromCode) {
  OpenShop();
  game::ItemsShop& card = Card(2);
  int persistent = 0;
  // Added before the wiring, so wiring that cleared every listener would leave this count at 0.
  card.btnPurchased->onClick.AddPersistentListener([&] { ++persistent; });
  std::vector<int> bought, chosen;
  card.OnItemPurchased(5, [&](int i) { bought.push_back(i); });
  // If the first wiring survived, one click would record 5 and 6 rather than 6 alone.
  card.OnItemPurchased(6, [&](int i) { bought.push_back(i); });
  card.OnitemSelected(7, [&](int i) { chosen.push_back(i); });
  card.OnitemSelected(8, [&](int i) { chosen.push_back(i); });
  card.btnPurchased->Click();
  card.btnItem->Click();
  EXPECT_EQ(bought, std::vector<int>{6});
  EXPECT_EQ(chosen, std::vector<int>{8});
  EXPECT_EQ(persistent, 1);
}

TEST_F(ShopTest, ASelectedCardTakesNoSecondTapAndClicksOnce) {
  OpenShop();
  game::ItemsShop& card = Card(0);
  int taps = 0;
  card.OnitemSelected(0, [&](int) { ++taps; });
  // Reads off the sounds so far, so the next report holds only what follows.
  h->Report();
  card.SelectedItem();
  // A selected card's button is not interactable, so the click is refused. The one sound counted
  // below therefore comes from SelectedItem.
  EXPECT_FALSE(card.btnItem->Click());
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(PlaysOf(h->Report(), "Click").size(), 1u);
  card.DeSelectedItem();
  EXPECT_TRUE(card.btnItem->Click());
  EXPECT_EQ(taps, 1);
  // The tap is silent here because the counting callback does not select the card, and selecting
  // is what plays the sound.
  EXPECT_TRUE(PlaysOf(h->Report(), "Click").empty());
}

struct ShakeCase {
  const char* name;
  float duration;
  bool jolts;
};

class ShakeTest : public ShopTest, public ::testing::WithParamInterface<ShakeCase> {};

// A shake jolts the card about for its duration and leaves it where it stood; one of no
// duration never moves it.
TEST_P(ShakeTest, AShakeJoltsTheCardForItsDurationThenPutsItBack) {
  const ShakeCase& c = GetParam();
  OpenShop("seed 5");
  game::ItemsShop& card = Card(3);
  card.duration = c.duration;
  const Vector3 start = card.transform().position();
  card.AnimSakeItem();
  h->Do("frames 2");
  EXPECT_EQ(card.transform().position() != start, c.jolts);
  h->Do("frames 17");  // 0.32 s in all
  EXPECT_EQ(card.transform().position(), start);
}

INSTANTIATE_TEST_SUITE_P(Durations, ShakeTest,
                         ::testing::Values(ShakeCase{"None", 0, false},
                                           ShakeCase{"ThreeTenths", 0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The runner and the cat wear "Basic" for outfit 0 and the decimal index otherwise; the shop's
// previews name every outfit by its index, "0" included. Every such name must be on both.
TEST_F(ShopTest, EverySkinTheGameCanAskForIsOnTheRunnerAndTheCat) {
  Run();
  for (const auto& data : {content::RunnerSkeleton(), content::CatSkeleton()}) {
    for (const game::Character& outfit : game::Catalogues::Outfits().characters) {
      // Outfit 0 is looked up as "Basic" and again as "0"; outfit 3 is looked up as "3" both
      // times.
      const std::string worn = outfit.index == 0 ? "Basic" : std::to_string(outfit.index);
      EXPECT_TRUE(data->FindSkin(worn)) << worn;
      EXPECT_TRUE(data->FindSkin(std::to_string(outfit.index))) << outfit.index;
    }
  }
}

}  // namespace
