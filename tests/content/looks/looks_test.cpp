#include "content/looks/looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/looks.h"
#include "platform/skeleton.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace engine;
namespace looks = content::looks;

namespace {

const std::string_view kGameLooks[] = {
    looks::kTile,      looks::kTurf,          looks::kCrate,  looks::kSteelBlock, looks::kSpring,
    looks::kSandstone, looks::kGate,          looks::kSpikes, looks::kSaw,        looks::kBolt,
    looks::kPortal,    looks::kPortalDiamond, looks::kFrame,  looks::kStar};

// Every look drawn 2 × 1 units at 100 pixels a unit around (300, 200).
const Affine2D kToScreen{100, 0, 0, 100, 300, 200};

// The game's looks as the running engine draws them by name.
class GameLooksTest : public ::testing::Test {
 protected:
  GameLooksTest() {
    Debug::SetTerminalEnabled(false);
    looks::RegisterLooks(engine);
  }

  static DrawList Drawn(std::string_view look, Vector2 size, Color color, float seconds = 0) {
    DrawList list;
    PaintLook(list, look, size, color, kToScreen, seconds);
    return list;
  }
  static std::vector<Vector2> Points(const DrawList& list) {
    std::vector<Vector2> points;
    for (const DrawVertex& v : list.vertices()) points.push_back(v.position);
    return points;
  }

  Engine engine;
  LogCapture log;
};

class EveryGameLookTest : public GameLooksTest,
                          public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryGameLookTest, StaysInsideItsSpriteAndFillsMostOfIt) {
  DrawList list = Drawn(GetParam(), {2, 1}, Color::FromBytes(200, 120, 60), 0.37f);
  // The saw and the star are round and fit the shorter side; the rest span the sprite's width.
  float width = GetParam() == looks::kSaw || GetParam() == looks::kStar ? 100 : 200;
  rendertest::ExpectDrawnInside(list, {.minX = 200, .minY = 150, .maxX = 400, .maxY = 250},
                                width * 0.9f, 90);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// A fading ledge or gate, a tile held or blocked: the sprite's alpha and tint reach every layer
// of its look, so no part stays behind when the rest fades or turns red.
TEST_P(EveryGameLookTest, EveryLayerFadesWithTheSpritesAlpha) {
  DrawList list = Drawn(GetParam(), {2, 1}, {0.8f, 0.5f, 0.3f, 0.25f}, 0.37f);
  ASSERT_GT(list.triangleCount(), 0);
  for (const DrawVertex& v : list.vertices()) EXPECT_LE(v.color.a, 0.25f + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryGameLookTest, ::testing::ValuesIn(kGameLooks));

// The x of every vertex at the given height, to the pixel.
std::set<int> XsAtHeight(const DrawList& list, float y) {
  std::set<int> xs;
  for (const DrawVertex& v : list.vertices()) {
    if (std::fabs(v.position.y - y) < 1e-3f && v.color.a > 0) {
      xs.insert(static_cast<int>(std::lround(v.position.x)));
    }
  }
  return xs;
}

TEST_F(GameLooksTest, SpikesAreARowOfPointsAboutAsWideAsTheyAreTall) {
  struct Case {
    Vector2 size;
    int points;
  } cases[] = {{{1, 0.5f}, 3}, {{2, 0.5f}, 6}, {{0.3f, 0.5f}, 1}};
  for (const Case& c : cases) {
    DrawList list = Drawn(looks::kSpikes, c.size, Color::FromBytes(160, 166, 178));
    EXPECT_EQ(XsAtHeight(list, 200 + c.size.y / 2 * 100).size(), static_cast<size_t>(c.points))
        << c.size.x << " wide";
  }
}

TEST_F(GameLooksTest, TheSawTurnsWithTimeAndTheTileDoesNot) {
  Color red = Color::FromBytes(200, 70, 60);
  EXPECT_NE(Points(Drawn(looks::kSaw, {1, 1}, red, 0)),
            Points(Drawn(looks::kSaw, {1, 1}, red, 0.1f)));
  EXPECT_EQ(Points(Drawn(looks::kTile, {1, 1}, red, 0)),
            Points(Drawn(looks::kTile, {1, 1}, red, 5)));
}

// A second portal pair is told from the first by its outline, not only by a deeper colour: the
// diamond keeps within |x| + |y| <= r of its centre, the round ring reaches well past that
// towards its diagonals.
TEST_F(GameLooksTest, TheTwoPortalLooksDifferInShape) {
  auto farthestL1 = [](std::string_view look) {
    DrawList list = Drawn(look, {1, 1}, Color::FromBytes(255, 150, 40));
    float farthest = 0;
    for (const DrawVertex& v : list.vertices()) {
      if (v.color.a > 0) {
        farthest =
            std::max(farthest, std::fabs(v.position.x - 300) + std::fabs(v.position.y - 200));
      }
    }
    return farthest;
  };
  EXPECT_LT(farthestL1(looks::kPortalDiamond), 50 + DrawList::kSoftEdgeReach * 1.5f);
  EXPECT_GT(farthestL1(looks::kPortal), 65);
}

// What the scenes of the game name, switched on or not, is what the game registers: headless runs
// draw nothing, so a misspelt or forgotten name would otherwise only show as a gap on screen.
TEST(GameLookNamesTest, EverySceneNamesOnlyRegisteredLooks) {
  testsupport::Harness h;
  const LooksModule& registered = h.engine.modules().Get<LooksModule>();
  std::set<std::string> named;
  for (int index = 0; index < h.engine.sceneCount(); ++index) {
    h.Do("scene " + h.engine.SceneNameAt(index));
    for (const SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>(true)) {
      if (!sprite->look.empty()) named.insert(sprite->look);
    }
    for (const Image* image : FindObjectsOfType<Image>(true)) {
      if (!image->look.empty()) named.insert(image->look);
    }
  }
  for (const std::string& look : named) EXPECT_TRUE(registered.Has(look)) << look;
  EXPECT_EQ(named, std::set<std::string>(std::begin(kGameLooks), std::end(kGameLooks)))
      << "a look the game registers that no scene names";
}

}  // namespace
