#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/ui_painter.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

RectTransform& Element(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size) {
  GameObject& o = GameObject::CreateWith<RectTransform>(name);
  o.transform().SetParent(&parent, false);
  auto& rect = static_cast<RectTransform&>(o.transform());
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// A 400 × 400 horizontal scroll view in the middle of a 1080 × 1920 screen (screen x 340 to
// 740), its 1200-wide content starting at its left edge with a button near the content's start.
class ScrollRectTest : public EngineTest {
 protected:
  ScrollRectTest() {
    engine.SetScreenSize(1080, 1920);
    Load(AddScene("s", [this] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("canvas");
      canvas.AddComponent<Canvas>();
      static_cast<RectTransform&>(canvas.transform()).Fill();
      RectTransform& view =
          Element(canvas.transform(), "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
      view.gameObject().AddComponent<Image>();
      view.gameObject().AddComponent<RectMask2D>();
      scroll = &view.gameObject().AddComponent<ScrollRect>();
      content = &Element(view, "content", {0, 0.5f}, {0, 0.5f}, {}, {1200, 400});
      content->gameObject().AddComponent<Image>();
      scroll->content = content->ref<RectTransform>();
      scroll->vertical = false;
      RectTransform& b = Element(*content, "button", {0, 0.5f}, {0, 0.5f}, {25, 0}, {150, 150});
      b.gameObject().AddComponent<Image>();
      button = &b.gameObject().AddComponent<Button>();
      button->onClick.AddListener([this] { ++clicks; });
    }));
    Frames(1);
  }
  // Press, move in even steps over `frames` frames, release.
  void Drag(Vector2 from, Vector2 to, int frames) {
    engine.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      engine.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
      Frames(1);
    }
    engine.PointerUp(to);
    Frames(1);
  }
  float x() const { return content->anchoredPosition.x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, APressThatMovesLessThanTheThresholdStillClicks) {
  Drag({440, 960}, {440 + kDragThresholdUnits - 1, 960}, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(x(), 0);
}

TEST_F(ScrollRectTest, ADragFromAButtonScrollsAndDoesNotClickIt) {
  engine.PointerDown({440, 960});
  Frames(1);
  EXPECT_TRUE(button->pressed());
  engine.PointerMove({400, 960});
  Frames(1);
  EXPECT_TRUE(scroll->dragging());
  EXPECT_FALSE(button->pressed());  // the press was cancelled when the drag began
  // The content follows the finger from where it landed, the threshold's travel included.
  EXPECT_FLOAT_EQ(x(), -40);
  engine.PointerMove({380, 960});
  Frames(1);
  EXPECT_FLOAT_EQ(x(), -60);
  scroll->inertia = false;
  engine.PointerUp({380, 960});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_FLOAT_EQ(x(), -60);
}

TEST_F(ScrollRectTest, AFlingGlidesSlowerEachFrameAndStops) {
  Drag({700, 960}, {620, 960}, 4);  // 20 pixels a frame to the left
  float speed = scroll->velocity().x;
  ASSERT_LT(speed, -200);
  float last = x();
  int frames = 0;
  while (scroll->velocity().x != 0 && frames < 1000) {
    Frames(1);
    ++frames;
    if (scroll->velocity().x == 0) break;    // came to rest in this frame
    EXPECT_GT(scroll->velocity().x, speed);  // slower...
    EXPECT_LT(x(), last);                    // ...and still leftwards until it stops
    speed = scroll->velocity().x;
    last = x();
  }
  EXPECT_LT(frames, 1000);
  last = x();
  Frames(10);
  EXPECT_EQ(x(), last);
}

TEST_F(ScrollRectTest, OneSecondOfGlideKeepsTheDecelerationRatesShare) {
  scroll->SetVelocity({-1000, 0});
  Frames(60);
  EXPECT_NEAR(scroll->velocity().x, -1000 * scroll->decelerationRate, 1);
}

TEST_F(ScrollRectTest, StopMovementEndsAFlingWhereItIs) {
  scroll->SetVelocity({-1000, 0});
  Frames(3);
  scroll->StopMovement();
  float at = x();
  Frames(20);
  EXPECT_EQ(x(), at);
}

TEST_F(ScrollRectTest, AnElasticEndStretchesLessThanTheDragAndSpringsBack) {
  engine.PointerDown({440, 960});
  Frames(1);
  engine.PointerMove({640, 960});  // 200 to the right, past the left end
  Frames(1);
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 200);
  engine.PointerUp({640, 960});
  Frames(1);
  Frames(60);
  EXPECT_NEAR(x(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollRectTest, AClampedEndStopsAtTheEdge) {
  scroll->movementType = MovementType::Clamped;
  Drag({440, 960}, {640, 960}, 1);
  EXPECT_EQ(x(), 0);
}

struct NormalCase {
  float anchoredX, normalized;
};

class NormalizedTest : public ScrollRectTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(NormalizedTest, PositionAndNormalizedPositionAgreeBothWays) {
  const NormalCase& c = GetParam();
  content->anchoredPosition.x = c.anchoredX;
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.normalized);
  content->anchoredPosition.x = 123;
  scroll->SetVelocity({-50, 0});
  scroll->SetHorizontalNormalizedPosition(c.normalized);
  EXPECT_FLOAT_EQ(x(), c.anchoredX);
  EXPECT_EQ(scroll->velocity().x, 0);
}

// 1200 of content in 400 of view: 800 hidden.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizedTest,
                         ::testing::Values(NormalCase{0, 0}, NormalCase{-400, 0.5f},
                                           NormalCase{-800, 1}, NormalCase{-200, 0.25f}));

TEST_F(ScrollRectTest, ContentNoLargerThanTheViewHasNoPositionToSet) {
  content->sizeDelta.x = 300;
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(x(), 0);
}

TEST_F(ScrollRectTest, ASwitchedOffScrollViewTakesNoDrag) {
  scroll->SetEnabled(false);
  Drag({440, 960}, {300, 960}, 3);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(clicks, 0);  // the finger left the button
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsCutAwayAndTakesNoPress) {
  // Content reaches to screen x 1540; past the viewport's 740 a press finds nothing.
  EXPECT_EQ(EventSystem::RaycastUi({700, 960})->gameObject().name(), "content");
  EXPECT_EQ(EventSystem::RaycastUi({800, 960}), nullptr);

  Transform& canvas = *scroll->transform().parent();
  Element(canvas, "outside", {0.5f, 0.1f}, {0.5f, 0.5f}, {}, {100, 100})
      .gameObject()
      .AddComponent<Image>();
  DrawList list;
  PaintSettings settings;
  PaintUi(list, settings);
  std::optional<Rect> viewport = Rect{340, 760, 400, 400};
  ASSERT_GE(list.batches().size(), 2u);
  for (size_t i = 0; i + 1 < list.batches().size(); ++i) {
    EXPECT_EQ(list.batches()[i].clip, viewport) << i;  // the view, its content and the button
  }
  EXPECT_EQ(list.batches().back().clip, std::nullopt);  // what lies outside is not cut
  EXPECT_EQ(list.clip(), std::nullopt);                 // and nothing painted after the UI is
}

}  // namespace
