/*
 * Checks how a sprite that names a look is painted, from the scene through the painter to the draw
 * list. One test registers the fixture's look, paints a frame and reads both what the look was
 * handed and what it left in the list. The other names looks that nobody registered, and expects
 * one logged error for each name and no trace in the picture.
 */
#include "engine/render/looks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kCardColor = Color::FromBytes(200, 120, 60);

// A sprite at (10, 1), the middle of the test camera's view (80 pixels a unit, centred on the
// 450 × 800 screen).
SpriteRenderer& AddLookSprite(const std::string& look, Color color) {
  GameObject& object = GameObject::Create("Thing");
  object.transform().SetPosition({10, 1, 0});
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.shape = SpriteShape::Ellipse;
  sprite.look = look;
  sprite.size = {2, 1};
  sprite.color = color;
  return sprite;
}

class LooksTest : public RenderTest {};

TEST_F(LooksTest, ASpriteNamingARegisteredLookIsDrawnByItThroughThePainter) {
  // The test reads its results from this same object after painting, so it has to stay alive until
  // then.
  FixtureLook look;
  look.RegisterWith(engine);
  Build([] {
    AddCamera();
    AddLookSprite(FixtureLook::kName, kCardColor).material =
        std::make_shared<Material>(Material{"Half", {1, 1, 1, 0.5f}});
  });
  settings.seconds = 1.25f;
  Paint();
  ASSERT_EQ(look.draws, 1);
  EXPECT_EQ(look.size, (Vector2{2, 1}));
  Color tinted{kCardColor.r, kCardColor.g, kCardColor.b, 0.5f};
  EXPECT_EQ(look.color, tinted) << "with the material's tint";
  EXPECT_FLOAT_EQ(look.seconds, 1.25f);
  // Its frame is the sprite's: 2 × 1 units around the middle of the screen.
  Bounds card = BoundsOfColor(list, Shade(tinted, 0.5f));
  EXPECT_NEAR(card.minX, 225 - 80, 1e-3f);
  EXPECT_NEAR(card.maxX, 225 + 80, 1e-3f);
  EXPECT_NEAR(card.minY, 400 - 40, 1e-3f);
  EXPECT_NEAR(card.maxY, 400 + 40, 1e-3f);
  EXPECT_TRUE(BoundsOfColor(list, tinted).empty()) << "the plain shape is drawn too";
}

TEST_F(LooksTest, AnUnknownLookIsReportedOnceByNameAndDrawsNothing) {
  constexpr Color kUnknown = Color::FromBytes(10, 200, 30);
  GameObject* unknown[3] = {};
  Build([&] {
    AddCamera();
    // This sprite has its look cleared and stays active, so it belongs to both pictures compared
    // at the end and must log no error.
    AddLookSprite("Plain", Color::FromBytes(90, 90, 90)).look.clear();
    unknown[0] = &AddLookSprite("NoSuchLook", kUnknown).gameObject();
    unknown[1] = &AddLookSprite("NoSuchLook", kUnknown).gameObject();
    unknown[2] = &AddLookSprite("NorThisOne", kUnknown).gameObject();
  });
  DrawList withUnknown;
  // Three frames with three such sprites make nine chances to report, but only the two different
  // names may be logged. The frames share one list, which has to hold just the last of them to
  // equal the single frame painted below.
  for (int frame = 0; frame < 3; ++frame) PaintFrame(withUnknown, settings);
  EXPECT_EQ(log.Count("No look is registered under the name 'NoSuchLook'"), 1);
  EXPECT_EQ(log.Count("No look is registered under the name 'NorThisOne'"), 1);
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
  EXPECT_EQ(log.lines().size(), 2u);
  for (GameObject* object : unknown) object->SetActive(false);
  EXPECT_EQ(withUnknown, Paint()) << "the unknown looks left something in the picture";
}

}  // namespace
