// Every card of the shop's row can be reached by swiping and then bought, on every window shape
// from a tablet's 3:4 to a tall phone's 9:21. The swipes start in the gaps between cards, where
// a thumb lands as often as on a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "tests/game/shop/shop_fixture.h"

using namespace engine;
using namespace shoptest;
using game::Catalogues;
using game::GameDataManager;

namespace {

struct WindowShape {
  int width, height;
};

constexpr WindowShape kWindowShapes[] = {
    {450, 800}, {390, 844}, {768, 1024}, {1080, 1920}, {360, 780},
};

// More than every price of the catalogue together.
constexpr int kPlentyOfCoins = 100000;
// Swipes allowed to bring one card into view: far more than any row of this catalogue needs.
constexpr int kMostSwipes = 30;

Rect ScreenRectOf(Transform& t) { return dynamic_cast<RectTransform&>(t).screenRect(); }

bool Within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string Point(float x, float y) {
  std::ostringstream text;
  text << x << ' ' << y;
  return text.str();
}

class ShopRowReachTest : public ShopTest {
 protected:
  // What the player sees of the row: the viewport, cut to the screen.
  Rect Seen(const WindowShape& shape) {
    return Intersection(
        ScreenRectOf(shop().scrollRect->transform()),
        Rect{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)});
  }
  game::ShopOutfit& shop() { return h->Find<game::ShopOutfit>(); }

  // The middle of the seen gap between two neighbouring cards nearest the middle of the view.
  // Returns false when no gap shows.
  bool GapNearTheMiddle(const Rect& seen, Vector2& gap) {
    RectTransform& row = *shop().stageShop;
    std::vector<Rect> cells;
    for (int i = 0; i < row.childCount(); ++i) cells.push_back(ScreenRectOf(row.GetChild(i)));
    std::sort(cells.begin(), cells.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    const float middle = seen.x + seen.width / 2;
    bool found = false;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
      const float left = cells[i].x + cells[i].width, right = cells[i + 1].x;
      const float x = (left + right) / 2;
      if (right - left < 2 || x <= seen.x + 1 || x >= seen.x + seen.width - 1) continue;
      if (!found || std::abs(x - middle) < std::abs(gap.x - middle)) {
        gap = {x, cells[i].y + cells[i].height / 2};
        found = true;
      }
    }
    return found;
  }

  // Swipes from gaps until `target` stands whole in the seen part of the view; a thumb that
  // stops before it lifts, so the row does not fling past.
  bool SwipeIntoView(Transform& target, const WindowShape& shape) {
    for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
      const Rect seen = Seen(shape);
      const Rect card = ScreenRectOf(target);
      if (Within(card, seen)) return true;
      Vector2 gap;
      if (!GapNearTheMiddle(seen, gap)) return false;
      const float wanted = (seen.x + seen.width / 2) - (card.x + card.width / 2);
      const float reach = seen.width * 0.6f;
      const float end = std::clamp(gap.x + std::clamp(wanted, -reach, reach), seen.x + 1,
                                   seen.x + seen.width - 1);
      std::string script = "press screen " + Point(gap.x, gap.y) + "\nframes 1";
      for (int step = 1; step <= 6; ++step) {
        script +=
            "\nmove screen " + Point(gap.x + (end - gap.x) * step / 6.0f, gap.y) + "\nframes 1";
      }
      h->Do(script + "\nframes 30\nrelease\nframes 60");
    }
    return Within(ScreenRectOf(target), Seen(shape));
  }

  void Tap(const Rect& r) {
    h->Do("press screen " + Point(r.x + r.width / 2, r.y + r.height / 2) +
          "\nframes 1\nrelease\nframes 1");
  }
};

TEST_F(ShopRowReachTest, EveryCardSwipesWhollyIntoViewAndIsBoughtOnEveryWindowShape) {
  for (const WindowShape& shape : kWindowShapes) {
    const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    h.reset();
    h = std::make_unique<testsupport::Harness>();  // a new player on a fresh data folder
    h->engine.SetScreenSize(shape.width, shape.height);
    OpenShop("store AddCoins " + std::to_string(kPlentyOfCoins));
    h->Do("frames 2");
    const auto& outfits = Catalogues::Outfits().characters;
    std::size_t boughtHere = 0;
    // From the far end back to the start: the row is swiped both ways.
    for (int k = static_cast<int>(outfits.size()) - 1; k >= 0; --k) {
      game::ItemsShop& card = Card(k);
      ASSERT_TRUE(SwipeIntoView(card.transform(), shape))
          << where << ": card " << k << " (" << outfits[k].name << ") never comes whole into view";
      if (!card.btnPurchased->gameObject().activeSelf()) continue;  // bought from the start
      const int coins = GameDataManager::GetCoins();
      Tap(ScreenRectOf(card.btnPurchased->transform()));
      EXPECT_EQ(GameDataManager::GetCoins(), coins - outfits[k].price) << where << ": card " << k;
      EXPECT_FALSE(card.btnPurchased->gameObject().activeSelf()) << where << ": card " << k;
      ++boughtHere;
    }
    // The free coins card, first in the row, too.
    EXPECT_TRUE(SwipeIntoView(shop().stageShop->GetChild(0), shape)) << where << ": free coins";
    EXPECT_GT(boughtHere, 0u) << where;
    EXPECT_EQ(GameDataManager::GetAllPurchasedCharacter().Items().size(), boughtHere) << where;
  }
}

}  // namespace
