#include "game/shop/shop_outfit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "game/results/coins_manager.h"
#include "tests/game/shop/shop_fixture.h"

using namespace engine;
using namespace shoptest;
using game::Catalogues;
using game::GameDataManager;

namespace {

namespace fs = std::filesystem;

std::vector<std::int32_t> Bought() {
  const auto items = GameDataManager::GetAllPurchasedCharacter().Items();
  return {items.begin(), items.end()};
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ExpectBoughtLook(game::ItemsShop& card) {
  EXPECT_FALSE(card.btnPurchased->gameObject().activeSelf());
  EXPECT_FALSE(card.lockImg->gameObject().activeSelf());
  EXPECT_FALSE(card.maskImg->gameObject().activeSelf());
  EXPECT_TRUE(card.btnItem->interactable);
}

TEST_F(ShopTest, TheRowIsTheWatchButtonThenOneCardPerOutfitNamedByItsIndex) {
  game::ShopOutfit& shop = OpenShop();
  const auto& outfits = Catalogues::Outfits().characters;
  RectTransform& row = *shop.stageShop;
  ASSERT_EQ(row.childCount(), static_cast<int>(outfits.size()) + 1);
  EXPECT_EQ(row.GetChild(0).gameObject().name(), "btnWatch");
  for (std::size_t k = 0; k < outfits.size(); ++k) {
    game::ItemsShop& card = Card(static_cast<int>(k));
    EXPECT_EQ(card.gameObject().name(), std::to_string(outfits[k].index));
    EXPECT_EQ(card.nameOutfit->text, outfits[k].name);
    EXPECT_EQ(card.priceItem->text, std::to_string(outfits[k].price));
    EXPECT_EQ(card.avatarPreview->skeleton().skinName(), std::to_string(outfits[k].index));
    EXPECT_EQ(card.btnPurchased->gameObject().activeSelf(), !outfits[k].isPurchased);
  }
  // Room for the free coins card too: one cell more than the catalogue has outfits.
  EXPECT_FLOAT_EQ(row.sizeDelta.x, shop.itemSpacing + (shop.itemWidth + shop.itemSpacing) *
                                                          static_cast<float>(outfits.size() + 1));
}

// The row lays its children out as a grid of card-sized cells, all on one line and inside it.
TEST_F(ShopTest, TheRowIsOneLineOfCardSizedGridCellsInsideTheRow) {
  game::ShopOutfit& shop = OpenShop();
  h->Do("frames 1");
  RectTransform& row = *shop.stageShop;
  GridLayoutGroup* grid = row.gameObject().GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize, (Vector2{shop.iconDimensions.width, shop.iconDimensions.height}));
  EXPECT_EQ(grid->spacing, shop.btnSpacing);
  EXPECT_EQ(grid->childAlignment, ChildAlignment::MiddleCenter);
  EXPECT_GT(shop.iconDimensions.width, 0.0f);
  const Rect line = row.canvasRect();
  float lastRight = line.x;
  for (int i = 0; i < row.childCount(); ++i) {
    const Rect cell = dynamic_cast<RectTransform&>(row.GetChild(i)).canvasRect();
    EXPECT_FLOAT_EQ(cell.y, dynamic_cast<RectTransform&>(row.GetChild(0)).canvasRect().y) << i;
    EXPECT_GE(cell.x, lastRight) << "child " << i << " overlaps the one before it";
    EXPECT_LE(cell.x + cell.width, line.x + line.width)
        << "child " << i << " is past the row's end";
    lastRight = cell.x + cell.width;
  }
}

// With 250 coins the first priced outfit is bought, kept after a restart and worn once chosen.
TEST_F(ShopTest, BuyingSpendsTheCoinsMarksTheOutfitBoughtAndKeepsItAfterARestart) {
  OpenShop("store AddCoins 250");
  h->Report();
  ASSERT_TRUE(Card(kFirstPriced).btnPurchased->Click());
  json report = h->Report("frames 1");
  EXPECT_EQ(GameDataManager::GetCoins(), 250 - kFirstPrice);
  EXPECT_EQ(Bought(), std::vector<std::int32_t>{kFirstPriced});
  EXPECT_TRUE(Catalogues::Outfits().GetCharacter(kFirstPriced).isPurchased);
  EXPECT_EQ(PlaysOf(report, "Payment").size(), 1u);
  // The coin display shows what is left.
  EXPECT_EQ(PlaysOf(report, "Coins").size(), 1u);
  for (const auto& label : game::CoinsManager::intance->coinsUIText) EXPECT_EQ(label->text, "0");
  EXPECT_EQ(LinesWith(report, "[PlayerData] Saved."), 1);
  EXPECT_EQ(LinesWith(report, "[CharactersShopData] Saved."), 1);
  EXPECT_EQ(LinesWith(report, " Purchased 1Sporty Cap"), 1);
  ExpectBoughtLook(Card(kFirstPriced));
  // Bought is not worn: the player taps the card for that.
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 0);

  Run();
  OpenShop();
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_EQ(Bought(), std::vector<std::int32_t>{kFirstPriced});
  ExpectBoughtLook(Card(kFirstPriced));
  ASSERT_TRUE(Card(kFirstPriced).btnItem->Click());
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 1);
  EXPECT_FALSE(Card(kFirstPriced).btnItem->interactable);
  EXPECT_EQ(Card(kFirstPriced).bgItem->color, Card(kFirstPriced).selectedSprite[1].color);

  h->Do("scene 1\nframes 2");
  // Level 1 dresses the cat in the chosen outfit, and the runner once its run ends: with an
  // empty board it walks onto the spikes.
  EXPECT_EQ(Inspect("Cat")["skeleton"]["skin"], "1");
  EXPECT_EQ(Inspect("Player")["skeleton"]["skin"], "Basic");
  h->Do("click btnPlay\nseconds 1.5");
  EXPECT_EQ(Inspect("Player")["skeleton"]["skin"], "1");
}

TEST_F(ShopTest, ExactlyThePriceBuysAndLeavesNothing) {
  OpenShop("store AddCoins 400");
  ASSERT_TRUE(Card(2).btnPurchased->Click());
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
  EXPECT_EQ(Bought(), std::vector<std::int32_t>{2});
}

TEST_F(ShopTest, TooFewCoinsVibesShowsTheAlertShakesTheCardAndSpendsNothing) {
  game::ShopOutfit& shop = OpenShop("store AddCoins 249\nseed 7");
  ScrollRect& scroll = *shop.scrollRect;
  scroll.SetVelocity({-900, 0});  // a fling under way when the alert comes
  game::ItemsShop& card = Card(kFirstPriced);
  const Vector3 start = card.transform().position();
  h->Report();

  ASSERT_TRUE(card.btnPurchased->Click());
  json report = h->Report("frames 3");
  EXPECT_EQ(PlaysOf(report, "Vibe").size(), 1u);
  EXPECT_TRUE(PlaysOf(report, "Payment").empty());
  EXPECT_EQ(LinesWith(report, "Saved."), 0);
  EXPECT_EQ(GameDataManager::GetCoins(), 249);
  EXPECT_TRUE(Bought().empty());
  EXPECT_FALSE(scroll.enabled());
  EXPECT_EQ(scroll.velocity(), Vector2{}) << "the alert holds the row still";
  EXPECT_GT(shop.txtAlert->color.a, 0.0f);
  EXPECT_NE(card.transform().position(), start);
  EXPECT_TRUE(card.btnPurchased->gameObject().activeSelf());

  // 0.6 s on, the row is free again and the label fades out over a second.
  h->Do("frames 40");
  EXPECT_TRUE(scroll.enabled());
  EXPECT_EQ(card.transform().position(), start);
  h->Do("frames 62");
  EXPECT_LE(shop.txtAlert->color.a, 0.0f);
  EXPECT_EQ(GameDataManager::GetCoins(), 249);
}

// Closing the shop mid-alert and mid-shake ends both; the row and the card are put back.
TEST_F(ShopTest, ClosingTheShopDuringTheAlertAndShakePutsTheRowAndCardBack) {
  game::ShopOutfit& shop = OpenShop("seed 3");
  ScrollRect& scroll = *shop.scrollRect;
  game::ItemsShop& card = Card(kFirstPriced);
  const Vector3 start = card.transform().position();
  ASSERT_TRUE(card.btnPurchased->Click());
  h->Do("frames 3");
  ASSERT_FALSE(scroll.enabled());
  ASSERT_NE(card.transform().position(), start);

  h->Do("click btnCloseShop\nframes 1");
  EXPECT_TRUE(scroll.enabled());
  EXPECT_EQ(card.transform().position(), start);
  EXPECT_EQ(shop.txtAlert->color.a, 0.0f);
  h->Do("click btnShop\nframes 60");
  EXPECT_TRUE(scroll.enabled());
  EXPECT_EQ(card.transform().position(), start);

  // Closed while the message fades out, it opens again with the message hidden.
  ASSERT_TRUE(card.btnPurchased->Click());
  h->Do("frames 50");
  ASSERT_GT(shop.txtAlert->color.a, 0.0f);
  h->Do("click btnCloseShop\nframes 1\nclick btnShop\nframes 1");
  EXPECT_EQ(shop.txtAlert->color.a, 0.0f);
}

// A second tap while the card still shakes: the card still ends where it stood.
TEST_F(ShopTest, ASecondShakeDuringTheFirstStillEndsAtTheCardsPlace) {
  OpenShop("seed 11");
  game::ItemsShop& card = Card(kFirstPriced);
  const Vector3 start = card.transform().position();
  ASSERT_TRUE(card.btnPurchased->Click());
  h->Do("frames 5");
  ASSERT_NE(card.transform().position(), start);
  ASSERT_TRUE(card.btnPurchased->Click());
  h->Do("frames 60");
  EXPECT_EQ(card.transform().position(), start);
}

// The purchase's two records land in one commit: by the first line saying a record is saved,
// both are on the disk, so the game stopping there neither gives the outfit away nor takes the
// coins for nothing.
TEST_F(ShopTest, AStopAfterThePurchasesFirstSavedRecordFindsItWhole) {
  OpenShop("store AddCoins 250");
  const fs::path saves = fs::path(folder.path()) / "GameData";
  const fs::path snapshot = fs::path(folder.path()) / "AtTheFirstWrite";
  bool taken = false;
  const int sink = Debug::AddSink([&](const LogLine& line) {
    if (taken || line.text.find("Saved.") == std::string::npos) return;
    fs::copy(saves, snapshot, fs::copy_options::recursive);
    taken = true;
  });
  Card(kFirstPriced).btnPurchased->Click();
  Debug::RemoveSink(sink);
  ASSERT_TRUE(taken);

  h.reset();
  fs::remove_all(saves);
  fs::rename(snapshot, saves);
  Run();
  OpenShop();
  EXPECT_EQ(Bought(), std::vector<std::int32_t>{kFirstPriced});
  EXPECT_EQ(GameDataManager::GetCoins(), 0);
}

// A saved position outside the catalogue costs one log line, not every card, and the save
// file stays as it was.
TEST_F(ShopTest, ASavedBoughtPositionOutsideTheCatalogueIsSkippedAndTheFileKept) {
  Run().Do("store AddPurchasedCharacter 12\nstore AddPurchasedCharacter 3");
  const fs::path file = fs::path(folder.path()) / "GameData" / "characters-shop-data.txt";
  const std::string before = Bytes(file);
  Run();
  game::ShopOutfit& shop = OpenShop();
  json report = h->Report();
  EXPECT_EQ(LinesWith(report, "position 12"), 1) << report["log"].dump();
  EXPECT_EQ(shop.stageShop->childCount(), Catalogues::Outfits().CharactersCount() + 1);
  ExpectBoughtLook(Card(3));
  EXPECT_TRUE(Card(2).btnPurchased->gameObject().activeSelf());
  EXPECT_EQ(Bytes(file), before);
  for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
}

// The shop says which outfit is worn as it opens.
TEST_F(ShopTest, OpeningTheShopLogsTheWornOutfit) {
  Run().Do("store AddPurchasedCharacter 4\nstore SetSelectCharOutfit 4");
  OpenShop();
  EXPECT_EQ(LinesWith(h->Report(), "<color=red> ------------Cat outfit Item 4</color>"), 1);
}

// The first selection of a visit deselects card 0 before it selects the tapped card: when that
// is card 0 itself, it ends selected.
TEST_F(ShopTest, TappingCardZeroFirstLeavesItSelected) {
  OpenShop();
  game::ItemsShop& basic = Card(0);
  ASSERT_TRUE(basic.btnItem->Click());
  EXPECT_FALSE(basic.btnItem->interactable);
  EXPECT_EQ(basic.bgItem->color, basic.selectedSprite[1].color);
}

// The first selection of a visit deselects the card at position 0, whatever was worn before.
TEST_F(ShopTest, SelectingStoresTheOutfitIndexAndTheFirstSelectionDeselectsCardZero) {
  // Positions and indexes part ways here, so a mix-up of the two shows.
  Run();
  auto& outfits = Catalogues::Outfits().characters;
  std::swap(outfits[4].index, outfits[6].index);
  OpenShop("store AddPurchasedCharacter 4\nstore AddPurchasedCharacter 6");
  game::ItemsShop& basic = Card(0);
  basic.SelectedItem();
  h->Report();
  ASSERT_TRUE(Card(4).btnItem->Click());
  EXPECT_TRUE(basic.btnItem->interactable);
  EXPECT_EQ(basic.bgItem->color, basic.selectedSprite[0].color);
  EXPECT_FALSE(Card(4).btnItem->interactable);
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 6);
  EXPECT_EQ(Card(4).gameObject().name(), "6");
  ASSERT_TRUE(Card(6).btnItem->Click());
  EXPECT_TRUE(Card(4).btnItem->interactable);
  EXPECT_EQ(GameDataManager::GetSelectedCharIndex(), 4);
  json report = h->Report();
  EXPECT_EQ(PlaysOf(report, "Click").size(), 2u);
  EXPECT_EQ(LinesWith(report, "<color=blue> ------------Cat outfit Item 4</color>"), 1);
}

}  // namespace

namespace {

// A script reads a card through `inspect`: what it shows and which look it wears.
TEST_F(ShopTest, InspectShowsACardsNamePriceSkinAndLook) {
  OpenShop("store AddCoins 300");
  auto inspect = [&](const std::string& name) { return Inspect(name)["card"]; };
  EXPECT_EQ(inspect("1"), (json{{"name", "Sporty Cap"},
                                {"price", "250"},
                                {"skin", "1"},
                                {"bought", false},
                                {"selected", false}}));
  h->Do("click btnPurchased");  // the first buy button in the row: the Sporty Cap's
  EXPECT_EQ(inspect("1")["bought"], true);
  EXPECT_EQ(inspect("1")["selected"], false);
  Card(1).btnItem->Click();
  EXPECT_EQ(inspect("1")["selected"], true);
  EXPECT_EQ(inspect("0")["skin"], "0");
}

}  // namespace

namespace {

// The Shop button's marker is the coin display's: lit while the coins buy an outfit not owned.
TEST_F(ShopTest, TheShopButtonsMarkerLightsWhenTheCoinsBuyAnOutfit) {
  auto marker = [&] {
    return GameObject::Find("btnShop")->transform().Find("Alert")->GetComponent<Image>()->color.a;
  };
  Run().Do("scene MainMenu\nframes 2");
  EXPECT_EQ(marker(), 0.0f);
  h->Do("store AddCoins 250\nseconds 1");
  EXPECT_EQ(marker(), 1.0f);
}

}  // namespace
