#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ui_painter.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kTurnedPanel = Color::FromBytes(90, 160, 230);
constexpr Color kChild = Color::FromBytes(230, 120, 40);
constexpr float kScale = kWidth / 1080.0f;  // screen pixels per reference unit
constexpr Vector2 kCentre{kWidth / 2.0f, kHeight / 2.0f};

RectTransform& AddRect(const char* name, Transform& parent, Vector2 size) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  object.transform().SetParent(&parent, false);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.sizeDelta = size;
  return rect;
}

class UiRotationTest : public RenderTest {
 protected:
  // A canvas holding one rectangle image of the given size, centred on the screen.
  Image& AddPanel(Vector2 size, float degrees, Vector2 pivot = {0.5f, 0.5f}) {
    Image* image = nullptr;
    Build([&] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
      canvas.AddComponent<Canvas>();
      RectTransform& rect = AddRect("Panel", canvas.transform(), size);
      rect.pivot = pivot;
      rect.SetLocalEulerAngles({0, 0, degrees});
      image = &rect.gameObject().AddComponent<Image>();
      image->color = kTurnedPanel;
      image->shape = ImageShape::Rectangle;
    });
    return *image;
  }
  static void ExpectBounds(const Bounds& b, float minX, float minY, float maxX, float maxY) {
    EXPECT_NEAR(b.minX, minX, 1e-2f);
    EXPECT_NEAR(b.minY, minY, 1e-2f);
    EXPECT_NEAR(b.maxX, maxX, 1e-2f);
    EXPECT_NEAR(b.maxY, maxY, 1e-2f);
  }
};

TEST_F(UiRotationTest, AQuarterTurnAboutTheCentreSwapsWidthAndHeight) {
  AddPanel({400, 200}, 90);
  Paint();
  ExpectBounds(BoundsOfColor(list, kTurnedPanel), kCentre.x - 100 * kScale,
               kCentre.y - 200 * kScale, kCentre.x + 100 * kScale, kCentre.y + 200 * kScale);
}

TEST_F(UiRotationTest, ATurnIsCounterclockwiseAboutThePivot) {
  // Pivot at the lower left corner: the rectangle swings up to stand left of that corner.
  AddPanel({400, 200}, 90, {0, 0});
  Paint();
  ExpectBounds(BoundsOfColor(list, kTurnedPanel), kCentre.x - 200 * kScale, kCentre.y, kCentre.x,
               kCentre.y + 400 * kScale);
}

TEST_F(UiRotationTest, AnEighthTurnStandsASquareOnItsCorner) {
  AddPanel({200, 200}, 45);
  Paint();
  float half = 100 * std::sqrt(2.0f) * kScale;
  ExpectBounds(BoundsOfColor(list, kTurnedPanel), kCentre.x - half, kCentre.y - half,
               kCentre.x + half, kCentre.y + half);
}

TEST_F(UiRotationTest, AChildTurnsAboutItsOwnPivotThenWithItsParentAboutTheParents) {
  Text* label = nullptr;
  Build([&] {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& parent = AddRect("Parent", canvas.transform(), {600, 600});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    RectTransform& child = AddRect("Child", parent, {100, 50});
    child.anchoredPosition = {200, 0};
    child.SetLocalEulerAngles({0, 0, 90});
    Image& image = child.gameObject().AddComponent<Image>();
    image.color = kChild;
    image.shape = ImageShape::Rectangle;
    RectTransform& text = AddRect("Label", parent, {300, 80});
    text.anchoredPosition = {0, -150};
    label = &text.gameObject().AddComponent<Text>();
    label->text = "Turned";
  });
  Paint();
  // Right of the parent's centre by 200, doubled, then a quarter turn: straight above it. Its own
  // quarter turn and its parent's make a half turn, so it lies as wide as it is, doubled.
  ExpectBounds(BoundsOfColor(list, kChild), kCentre.x - 100 * kScale, kCentre.y + 350 * kScale,
               kCentre.x + 100 * kScale, kCentre.y + 450 * kScale);
  // Below the centre by 150, doubled, then a quarter turn: to the right of it, turned with it.
  ASSERT_EQ(list.texts().size(), 1u);
  Vector2 labelAt = list.texts()[0].rect.center();
  EXPECT_NEAR(labelAt.x, kCentre.x + 300 * kScale, 1e-2f);
  EXPECT_NEAR(labelAt.y, kCentre.y, 1e-2f);
  EXPECT_NEAR(list.texts()[0].rotation, 90, 1e-3f);
}

TEST_F(UiRotationTest, AFilledImageFillsAlongItsOwnWidth) {
  Image& image = AddPanel({400, 100}, 90);
  image.filled = true;
  image.SetFillAmount(0.5f);
  Paint();
  // Its left half, turned a quarter, is its lower half on the screen.
  ExpectBounds(BoundsOfColor(list, kTurnedPanel), kCentre.x - 50 * kScale, kCentre.y - 200 * kScale,
               kCentre.x + 50 * kScale, kCentre.y);
}

TEST_F(UiRotationTest, ASpriteTurnsWithItsCorners) {
  settings.imageAvailable = [](const std::string&) { return true; };
  Image& image = AddPanel({400, 200}, 90);
  image.sprite = "ui/panel.png";
  Paint();
  ASSERT_FALSE(list.batches().empty());
  const DrawBatch& sprite = list.batches().back();
  ASSERT_EQ(sprite.kind, DrawBatch::Kind::Image);
  // The image's bottom left corner, turned a quarter about the centre, is its bottom right.
  Vector2 bottomLeft = list.vertices()[list.indices()[sprite.firstIndex]].position;
  EXPECT_NEAR(bottomLeft.x, kCentre.x + 100 * kScale, 1e-2f);
  EXPECT_NEAR(bottomLeft.y, kCentre.y - 200 * kScale, 1e-2f);
}

TEST_F(UiRotationTest, ALabelKeepsItsGlyphsReadableWhenMirroredSideways) {
  Text* label = nullptr;
  Build([&] {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& rect = AddRect("Label", canvas.transform(), {300, 80});
    rect.SetLocalScale({-1, 1, 1});
    label = &rect.gameObject().AddComponent<Text>();
    label->text = "Mirrored";
  });
  Paint();
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_EQ(list.texts()[0].rotation, 0);
  label->transform().SetLocalEulerAngles({0, 0, 30});
  Paint();
  EXPECT_NEAR(list.texts()[0].rotation, 30, 1e-3f);
}

TEST_F(UiRotationTest, WithoutATurnTheImageIsItsScreenRectangle) {
  Image& image = AddPanel({400, 200}, 0);
  Paint();
  Rect r = static_cast<const RectTransform&>(image.transform()).screenRect();
  ExpectBounds(BoundsOfColor(list, kTurnedPanel), r.x, r.y, r.x + r.width, r.y + r.height);
}

}  // namespace
