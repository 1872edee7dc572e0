/*
 * Checks that the position a UI element reports, the place where it is painted and the place where
 * it takes presses agree. The fixture sets up a canvas on a small screen; tests add elements under
 * it, give one of them a marker colour, paint, and recover its box from the vertices in that
 * colour. Layout values are in canvas units, while world positions and painted vertices are in
 * pixels, so expected numbers are scaled by the canvas's factor, 0.5 on the starting screen. A
 * table of layouts runs the same checks under different anchors, pivots and panel scales.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/frame_painter.h"
#include "platform/tween.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Half the reference size, so one reference unit is half a pixel.
constexpr int kScreenWidth = 540;
constexpr int kHeight = 960;
// Vertices are picked out by exact equality with this colour. Mark one element per test: two would
// merge into a single box.
constexpr Color kMarked = Color::FromBytes(200, 40, 120);

// Starts inside out, with the minimum at 1e9 and the maximum at -1e9, so the first vertex sets all
// four sides. It stays that way if nothing marked was painted.
struct Box {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  Vector2 At(Vector2 share) const {
    return {minX + (maxX - minX) * share.x, minY + (maxY - minY) * share.y};
  }
};

// The box around what was drawn in the marked colour.
Box DrawnBox(const DrawList& list) {
  Box b;
  for (const DrawVertex& v : list.vertices()) {
    if (!(v.color == kMarked)) continue;
    b.minX = std::min(b.minX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxX = std::max(b.maxX, v.position.x);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiPositionTest : public EngineTest {
 protected:
  UiPositionTest() {
    engine.SetScreenSize(kScreenWidth, kHeight);
    Load(AddScene("s", [] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("canvas");
      canvas.AddComponent<Canvas>();
      static_cast<RectTransform&>(canvas.transform()).Fill();
    }));
    // Looked up after the load, since the scene's own function has a local of the same name and
    // captures nothing. The pointer holds as long as the scene stays loaded.
    canvas = &static_cast<RectTransform&>(GameObject::Find("canvas")->transform());
  }

  RectTransform& Add(const std::string& name, Transform& parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& o = GameObject::CreateWith<RectTransform>(name);
    o.transform().SetParent(&parent, false);
    auto& rect = static_cast<RectTransform&>(o.transform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }
  RectTransform& Centred(const std::string& name, Transform& parent, Vector2 position,
                         Vector2 size) {
    return Add(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }
  static Image& Mark(RectTransform& rect) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = kMarked;
    // Tests compare the outermost vertices with the layout rectangle to a hundredth of a pixel, so
    // the shape is fixed here to a plain rectangle.
    image.shape = ImageShape::Rectangle;
    return image;
  }
  // Where the element's pivot was drawn, read back from the painted picture.
  Vector2 DrawnPivot(const RectTransform& rect) {
    // Paints anew on each call, so the result shows the layout of that moment. The pivot is taken
    // as a share of the upright box, which fits an element that is not turned. Under a mirrored
    // panel it also needs a pivot centred on the mirrored axis; the mirrored row has 0.5 there.
    PaintFrame(list, settings);
    return DrawnBox(list).At(rect.pivot);
  }

  RectTransform* canvas = nullptr;
  DrawList list;
  PaintSettings settings;
};

TEST_F(UiPositionTest, TheCanvasSitsOnTheScreenWithItsScaleFactor) {
  ExpectNear(canvas->position().xy(), {kScreenWidth / 2.0f, kHeight / 2.0f});
  // The scale factor shows in the world scale alone; the local scale stays one.
  EXPECT_NEAR(canvas->lossyScale().x, 0.5f, 1e-6f);
  EXPECT_EQ(canvas->localScale(), Vector3::one());
  // Its place is the screen's: moving it moves nothing, and a new screen moves it.
  canvas->SetPosition({10, 10, 0});
  ExpectNear(canvas->position().xy(), {kScreenWidth / 2.0f, kHeight / 2.0f});
  // No frame runs between the new size and the checks, so position and scale must already follow
  // the screen when they are read.
  engine.SetScreenSize(1080, 1920);
  ExpectNear(canvas->position().xy(), {540, 960});
  EXPECT_NEAR(canvas->lossyScale().x, 1, 1e-6f);
}

TEST_F(UiPositionTest, AnElementReadsItsPivotsOffsetAndItsPlaceOnTheScreen) {
  RectTransform& e = Centred("e", *canvas, {100, 50}, {80, 40});
  Mark(e);
  // A screen-space-camera canvas is drawn flat over the screen too, so it places alike.
  for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
    canvas->gameObject().GetComponent<Canvas>()->renderMode = mode;
    // The local position is in canvas units and the world position in pixels: 270 + 100 × 0.5 =
    // 320 and 480 + 50 × 0.5 = 505, with y pointing up.
    EXPECT_EQ(e.localPosition(), (Vector3{100, 50, 0}));
    ExpectNear(e.position().xy(), {320, 505});
    ExpectNear(DrawnPivot(e), {320, 505});
  }
}

struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  // The parent panel between the canvas and the element.
  Vector2 panelAnchor, panelPivot, panelPosition, panelSize;
  Vector3 panelScale;
  float canvasMatch;  // the canvas's matchWidthOrHeight
};

class UiPlaceTest : public UiPositionTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // Adds a panel and a marked element from the row's values. Call it once per test, as a second
  // call would paint a second marked box.
  RectTransform& Build() {
    const PlaceCase& c = GetParam();
    canvas->gameObject().GetComponent<Canvas>()->matchWidthOrHeight = c.canvasMatch;
    RectTransform& panel = Add("panel", *canvas, c.panelAnchor, c.panelAnchor, c.panelPivot,
                               c.panelPosition, c.panelSize);
    panel.SetLocalScale(c.panelScale);
    RectTransform& e = Add("e", panel, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    Mark(e);
    return e;
  }
};

TEST_P(UiPlaceTest, TheWorldPositionIsWhereThePivotIsDrawn) {
  RectTransform& e = Build();
  ExpectNear(e.position().xy(), DrawnPivot(e));
}

TEST_P(UiPlaceTest, TheDrawnRectangleIsTheLayoutsRectangleScaled) {
  RectTransform& e = Build();
  PaintFrame(list, settings);
  Box drawn = DrawnBox(list);
  Vector3 s = GetParam().panelScale;
  float k = canvas->gameObject().GetComponent<Canvas>()->scaleFactor();
  // The layout rectangle is in canvas units and leaves the panel's scale out, so both factors are
  // applied here. In the unevenly scaled row 100 × 50 units become 100 × 12.5 pixels. A mirrored
  // panel has a negative scale but a positive width, hence fabs.
  Rect layout = e.canvasRect();
  EXPECT_NEAR(drawn.maxX - drawn.minX, layout.width * k * std::fabs(s.x), 1e-2f);
  EXPECT_NEAR(drawn.maxY - drawn.minY, layout.height * k * std::fabs(s.y), 1e-2f);
}

TEST_P(UiPlaceTest, SettingTheWorldPositionMovesWhereItIsDrawn) {
  RectTransform& e = Build();
  // x and y are pixels and have to be converted back through the canvas and the panel into an
  // anchored position. The depth is not divided by the canvas's factor: 7 comes back as local z 7.
  e.SetPosition({123, 456, 7});
  ExpectNear(DrawnPivot(e), {123, 456});
  ExpectNear(e.position().xy(), {123, 456});
  EXPECT_FLOAT_EQ(e.localPosition().z, 7);
}

TEST_P(UiPlaceTest, SettingTheLocalPositionMovesThePivotInTheParentsUnits) {
  RectTransform& e = Build();
  Vector2 before = DrawnPivot(e);
  Vector2 anchoredBefore = e.anchoredPosition;
  e.SetLocalPosition(e.localPosition() + Vector3{40, -20, 0});
  Vector3 s = GetParam().panelScale;
  float k = canvas->gameObject().GetComponent<Canvas>()->scaleFactor();
  // The step is in the panel's own units. Under the scale (2, 0.5) it moves the drawing by 40 and
  // -5 pixels; under the mirrored panel x goes 20 pixels the other way. The anchors do not move,
  // so the anchored position changes by the plain step.
  ExpectNear(DrawnPivot(e), before + Vector2{40 * s.x * k, -20 * s.y * k});
  ExpectNear(e.anchoredPosition, anchoredBefore + Vector2{40, -20}, 1e-3f);
}

// Names become part of the test names, so they must be unique and made of letters and digits. As a
// worked row, the lower left panel starts at (50, 80) and is 400 × 300, so its top right corner is
// (450, 380); the offset (-10, -20) puts the pivot at (440, 360) units, or (220, 180) pixels. In
// the stretched row the size is relative to the panel: 500 - 40 by 400 - 60 gives 460 × 340.
INSTANTIATE_TEST_SUITE_P(Cases, UiPlaceTest,
                         ::testing::Values(PlaceCase{"centredInACentredPanel",
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {100, 50},
                                                     {80, 40},
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {0, 0},
                                                     {600, 600},
                                                     {1, 1, 1},
                                                     0.5f},
                                           PlaceCase{"topRightCornerOfALowerLeftPanel",
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {-10, -20},
                                                     {60, 60},
                                                     {0, 0},
                                                     {0, 0},
                                                     {50, 80},
                                                     {400, 300},
                                                     {1, 1, 1},
                                                     0.5f},
                                           PlaceCase{"stretchedWithAnOffPivot",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.2f, 0.7f},
                                                     {15, 5},
                                                     {-40, -60},
                                                     {0.5f, 1},
                                                     {0.5f, 1},
                                                     {0, -100},
                                                     {500, 400},
                                                     {1, 1, 1},
                                                     0},
                                           PlaceCase{"inAPanelScaledUnevenly",
                                                     {0, 0.5f},
                                                     {0, 0.5f},
                                                     {0, 0.5f},
                                                     {30, 0},
                                                     {100, 50},
                                                     {0.5f, 0.5f},
                                                     {0.3f, 0.6f},
                                                     {-50, 70},
                                                     {500, 300},
                                                     {2, 0.5f, 1},
                                                     1},
                                           PlaceCase{"inAPanelMirrored",
                                                     {0.5f, 0},
                                                     {0.5f, 0},
                                                     {0.5f, 0},
                                                     {0, 40},
                                                     {120, 60},
                                                     {0.5f, 0.5f},
                                                     {0.5f, 0.5f},
                                                     {0, 0},
                                                     {300, 300},
                                                     {-1, 1, 1},
                                                     0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPositionTest, AnAnchoredPositionTweenMovesWhereItIsDrawn) {
  RectTransform& e = Centred("e", *canvas, {0, 0}, {80, 40});
  Mark(e);
  Tweens::AnchorPos(e, {200, -100}, 0.5f).SetEase(Ease::Linear);
  Frames(15);  // half way
  // Halfway is (100, -50) units, which the factor 0.5 turns into 50 pixels right and 25 down from
  // the centre.
  ExpectNear(e.position().xy(), {270 + 50, 480 - 25});
  ExpectNear(DrawnPivot(e), e.position().xy());
  Frames(15);
  ExpectNear(DrawnPivot(e), {270 + 100, 480 - 50});
}

TEST_F(UiPositionTest, ALocalMoveTweenLandsOnAnotherElementsLocalPositionLaidOutAlike) {
  // A sprite starts where a label of another canvas is drawn and flies to where a bar sits in
  // its own parent, which lies like the sprite's parent: it lands on the bar.
  GameObject& other = GameObject::CreateWith<RectTransform>("other");
  other.AddComponent<Canvas>();
  auto& otherCanvas = static_cast<RectTransform&>(other.transform());
  otherCanvas.Fill();
  RectTransform& label = Add("label", otherCanvas, {0, 1}, {0, 1}, {0, 1}, {150, -300}, {200, 60});
  // Both holders stretch over the same canvas with the same pivot, so equal local positions in
  // them mean equal places on the screen. Change one holder's anchors, pivot or scale and the
  // sprite would miss the bar.
  RectTransform& barHolder = Add("barHolder", *canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  RectTransform& bar = Add("bar", barHolder, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 90});
  RectTransform& burst = Add("burst", *canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  RectTransform& sprite = Centred("sprite", burst, {}, {40, 40});

  // World positions are shared between canvases, so this works across parents. It matches pivots,
  // so the sprite's centre goes to the label's top left corner, at (75, 810) pixels.
  sprite.SetPosition(label.position());
  ExpectNear(sprite.position().xy(), label.position().xy());
  Tweens::LocalMove(sprite, bar.localPosition(), 0.5f).SetClock(TweenClock::RealTime);
  Frames(30);
  ExpectNear(sprite.position().xy(), bar.position().xy());
}

TEST_F(UiPositionTest, ATurnedButtonIsPressedWhereItIsDrawn) {
  RectTransform& rect = Centred("button", *canvas, {0, 0}, {400, 100});
  rect.SetLocalEulerAngles({0, 0, 45});  // 200 × 50 px, leaning up to the right
  Mark(rect);
  auto& button = rect.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // Press and release get a frame each, so the button sees them one after the other.
  auto tap = [&](Vector2 at) {
    engine.PointerDown(at);
    Frames(1);
    engine.PointerUp(at);
    Frames(1);
  };

  // Along the turned button's axes this point lies 67 pixels out and 67 across, beyond the half
  // height of 25. The next tap is 113 along, beyond the half width of 100, and the last 85 along
  // and 0 across, which hits.
  tap({270 + 95, 480});  // on the unturned rectangle, beside the drawn one
  EXPECT_EQ(clicks, 0);
  tap({270 + 80, 480 + 80});  // inside the box around the drawn one, past its end
  EXPECT_EQ(clicks, 0);
  tap({270 + 60, 480 + 60});  // on the drawn one only
  EXPECT_EQ(clicks, 1);

  // The drawn corners are the corners that take presses.
  PaintFrame(list, settings);
  Box drawn = DrawnBox(list);
  // Turning the corner (100, -25) by 45 degrees puts it (100 + 25) / √2, about 88.4 pixels, to the
  // right. The corner (100, 25) rises by the same amount but goes only 75 / √2 sideways.
  float reach = (100 + 25) / std::sqrt(2.0f);
  EXPECT_NEAR(drawn.maxX - 270, reach, 1e-2f);
  EXPECT_NEAR(drawn.maxY - 480, reach, 1e-2f);
  Vector2 topRight = rect.screenCorners()[2];
  ExpectNear(topRight, {270 + 75 / std::sqrt(2.0f), 480 + reach});
  // This corner is the topmost point of the turned rectangle, so half a pixel below it is inside
  // and half a pixel above is outside.
  EXPECT_TRUE(rect.ContainsScreenPoint(topRight - Vector2{0, 0.5f}));
  EXPECT_FALSE(rect.ContainsScreenPoint(topRight + Vector2{0, 0.5f}));
}

TEST_F(UiPositionTest, AnEdgeOnElementTakesNoPress) {
  RectTransform& rect = Centred("e", *canvas, {0, 0}, {400, 100});
  // Turned a quarter about y, the element has no width on the screen. Its centre still lies at the
  // tested point, yet nothing is there to press until it is turned back.
  rect.SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(rect.ContainsScreenPoint({270, 480}));
  rect.SetLocalEulerAngles({0, 0, 0});
  EXPECT_TRUE(rect.ContainsScreenPoint({270, 480}));
}

TEST_F(UiPositionTest, ReparentingKeepingTheWorldPositionKeepsWhereItIsDrawn) {
  RectTransform& from = Add("from", *canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 400});
  from.SetLocalScale({2, 2, 1});
  RectTransform& to = Add("to", *canvas, {1, 1}, {1, 1}, {1, 1}, {-50, -80}, {300, 500});
  RectTransform& e = Centred("e", from, {30, -40}, {80, 60});
  Mark(e);
  PaintFrame(list, settings);
  Box before = DrawnBox(list);

  // The old parent is scaled by 2 and the new one is not, so keeping the world placement has to
  // put that 2 into the element's own scale. Its box stays 80 × 60 pixels: units times 2 times
  // 0.5.
  e.SetParent(&to, true);
  PaintFrame(list, settings);
  Box after = DrawnBox(list);
  EXPECT_NEAR(after.minX, before.minX, 1e-2f);
  EXPECT_NEAR(after.minY, before.minY, 1e-2f);
  EXPECT_NEAR(after.maxX, before.maxX, 1e-2f);
  EXPECT_NEAR(after.maxY, before.maxY, 1e-2f);
  EXPECT_NEAR(e.localScale().x, 2, 1e-5f);

  // Keeping its local values instead keeps its layout in the new parent.
  Vector2 anchored = e.anchoredPosition;
  // With false nothing is converted, so the anchored position must match exactly, even though the
  // element is now drawn elsewhere and at twice the size.
  e.SetParent(&from, false);
  EXPECT_EQ(e.anchoredPosition, anchored);
}

}  // namespace
