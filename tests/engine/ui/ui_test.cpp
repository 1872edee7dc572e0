/*
 * Checks UI layout, canvas scaling, raycasts, button clicks and colour on the default screen,
 * where one canvas unit is one pixel. The fixture loads a scene with a main camera and one canvas,
 * and each test adds its own elements to that canvas through Element. Layout tests compare
 * rectangles directly, without painting. Press tests send pointer events and run a frame before
 * they read the button, the event system or a component listening in the world behind the UI.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// A higher order puts a canvas above others in drawing and in raycasts. Fill stretches the
// rectangle over the screen.
GameObject& CanvasObject(const std::string& name, int order = 0) {
  GameObject& o = GameObject::CreateWith<RectTransform>(name);
  o.AddComponent<Canvas>().sortingOrder = order;
  static_cast<RectTransform&>(o.transform()).Fill();
  return o;
}

// SetParent is told not to keep the world position, since the layout values set afterwards decide
// the place. With equal anchors, position is the pivot's offset from that anchor point; with
// anchors apart, size is added to the span between them.
RectTransform& Element(GameObject& parent, const std::string& name, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject& o = GameObject::CreateWith<RectTransform>(name);
  o.transform().SetParent(&parent.transform(), false);
  auto& rect = static_cast<RectTransform&>(o.transform());
  rect.SetAnchors(anchorMin, anchorMax);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Counts clicks and hears presses that reach the world.
class WorldPress : public Component {
 public:
  int presses = 0;
  // OnMouseOver runs while the pointer is over the collider, but GetMouseButtonDown is true only
  // in the frame the button goes down. Holding the button therefore adds 1 and not 1 a frame.
  void OnMouseOver() override { presses += Input::GetMouseButtonDown(0); }
};

class UiTest : public EngineTest {
 protected:
  UiTest() {
    Load(AddScene("s", [] {
      GameObject& camera = GameObject::Create("camera");
      camera.SetTag("MainCamera");
      // Set back along z, so that world objects at z 0 lie in front of the camera.
      camera.transform().SetPosition({0, 0, -10});
      camera.AddComponent<Camera>();
      CanvasObject("canvas");
    }));
    canvas = GameObject::Find("canvas");
  }
  GameObject* canvas = nullptr;
};

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // in the 1080 × 1920 canvas
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, AnchorsPivotAndSizeGiveTheRectangle) {
  const LayoutCase& c = GetParam();
  RectTransform& rect =
      Element(*canvas, "e", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
  // An exact comparison. A rectangle is x, y, width and height, with x and y at the lower left
  // corner and y growing upwards.
  EXPECT_EQ(rect.canvasRect(), c.expected);
}

// In topRightCorner the pivot is at (1080 - 40, 1920 - 50) = (1040, 1870); taking off the size of
// 130 × 120 gives (910, 1750). In stretchedWithMargins the size of -40 comes off the full 1080 and
// 1920, which leaves 20 on every side. In stretchedAcrossTheTop only x is stretched, so 200 is a
// plain height.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest,
                         ::testing::Values(LayoutCase{"centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {490, 935, 100, 50}},
                                           LayoutCase{"topRightCorner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-40, -50},
                                                      {130, 120},
                                                      {910, 1750, 130, 120}},
                                           LayoutCase{"bottomCentreRaised",
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0.5f, 0},
                                                      {0, 360},
                                                      {380, 150},
                                                      {350, 360, 380, 150}},
                                           LayoutCase{"stretchedWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, -40},
                                                      {20, 20, 1040, 1880}},
                                           LayoutCase{"stretchedAcrossTheTop",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 200},
                                                      {0, 1720, 1080, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ChildrenAreLaidOutInTheirParentsRectangle) {
  RectTransform& panel = Element(*canvas, "panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  RectTransform& child =
      Element(panel.gameObject(), "child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  // The panel's top right corner is at (100 + 400, 200 + 300) = (500, 500), and the child hangs
  // from it by its own top right corner. The result is in canvas units, not relative to the panel.
  EXPECT_EQ(child.canvasRect(), (Rect{450, 450, 50, 50}));
}

TEST_F(UiTest, TheCanvasScalesTheReferenceToTheScreen) {
  engine.SetScreenSize(450, 800);
  Canvas& c = *canvas->GetComponent<Canvas>();
  // 450 / 1080 and 800 / 1920 are the same ratio, so the canvas keeps its reference size of 1080
  // units across.
  EXPECT_NEAR(c.scaleFactor(), 450.0f / 1080, 1e-5f);
  EXPECT_NEAR(c.size().x, 1080, 0.01f);
  RectTransform& e = Element(*canvas, "e", {0, 0}, {0, 0}, {0, 0}, {108, 192}, {108, 192});
  Rect screen = e.screenRect();
  // 108 * 450 / 1080 = 45 px, and the height is 192 * 800 / 1920 = 80 px.
  EXPECT_NEAR(screen.x, 45, 1e-3f);
  EXPECT_NEAR(screen.height, 80, 1e-3f);
  // A wider screen keeps the blend of width and height: the canvas grows sideways.
  engine.SetScreenSize(1920, 1920);
  // One scale factor serves both axes, so a square screen gives a square canvas; the 0.99 leaves
  // room for rounding.
  EXPECT_GT(c.size().x, c.size().y * 0.99f);
}

TEST_F(UiTest, LocalScaleWorksAboutThePivot) {
  RectTransform& e =
      Element(*canvas, "e", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  e.SetLocalScale({0.5f, 0.5f, 1});
  // The centre stays at (540, 960) while the size halves to 100 × 50, so the corner is at (540 -
  // 50, 960 - 25).
  EXPECT_EQ(e.screenRect(), (Rect{490, 935, 100, 50}));
  // A scale of zero is allowed and gives an empty rectangle.
  e.SetLocalScale(Vector3::zero());
  EXPECT_EQ(e.screenRect().width, 0);
}

TEST_F(UiTest, TheTopmostRaycastTargetTakesThePress) {
  auto& back = Element(*canvas, "back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  back.gameObject().AddComponent<Image>();
  auto& front =
      Element(*canvas, "front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto& frontImage = front.gameObject().AddComponent<Image>();
  // Order 5 puts this canvas above the fixture's, which has 0. If the label took presses, it would
  // win at the centre.
  GameObject& overlay = CanvasObject("overlay", 5);
  auto& label =
      Element(overlay, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  label.gameObject().AddComponent<Text>();  // labels let presses through

  EXPECT_EQ(EventSystem::RaycastUi({540, 960}), &frontImage);
  // (10, 10) is outside the 200 × 200 front image, so the press falls to the stretched one behind
  // it.
  EXPECT_EQ(EventSystem::RaycastUi({10, 10})->gameObject().name(), "back");
  // The front image is still drawn, but its group lets presses through to the next target.
  front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastUi({540, 960})->gameObject().name(), "back");
  back.gameObject().SetActive(false);
  // With back switched off, only the group that lets presses through and the label are left under
  // the point, so there is no target and the result is null.
  EXPECT_EQ(EventSystem::RaycastUi({540, 960}), nullptr);
}

// A click needs both halves on the button: the press starts it and the place of the release
// decides it.
TEST_F(UiTest, AButtonClicksOnAReleaseOverItselfOnly) {
  auto& rect =
      Element(*canvas, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  rect.gameObject().AddComponent<Image>();
  auto& button = rect.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  engine.PointerDown({540, 960});
  Frames(1);
  EXPECT_TRUE(button.pressed());
  // Moved 5 px since the press but still inside the button, so it clicks.
  engine.PointerUp({545, 965});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());

  engine.PointerDown({540, 960});
  engine.PointerMove({100, 100});
  // All three events fall in one frame, so the release must be judged by its own point and not by
  // where the press was.
  engine.PointerUp({100, 100});  // dragged off before letting go
  Frames(1);
  EXPECT_EQ(clicks, 1);

  button.interactable = false;
  engine.PointerDown({540, 960});
  engine.PointerUp({540, 960});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // Calling Click from code obeys interactable too, and its result says that nothing was fired.
  EXPECT_FALSE(button.Click());
}

TEST_F(UiTest, APressOnTheUiDoesNotReachTheWorldBehindIt) {
  GameObject& tile = GameObject::Create("tile");
  // The tile lies under the button as well as beside it, so the UI alone decides whether it hears
  // a press.
  tile.AddComponent<BoxCollider2D>().SetSize({40, 40});  // covers the whole view
  auto& world = tile.AddComponent<WorldPress>();
  auto& rect =
      Element(*canvas, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  rect.gameObject().AddComponent<Image>();
  Frames(1);

  engine.PointerDown({540, 960});  // on the button
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  engine.PointerUp({540, 960});
  Frames(1);
  // The button covers x 440 to 640 and y 860 to 1060, so this point meets no UI.
  engine.PointerDown({100, 100});  // beside it
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUi());
  // Two presses were made over the tile, and only the one beside the button may arrive.
  EXPECT_EQ(world.presses, 1);
}

TEST_F(UiTest, GroupAlphaMultipliesIntoTheShownColourAndFillIsClamped) {
  auto& rect = Element(*canvas, "e", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& image = rect.gameObject().AddComponent<Image>();
  image.color = {1, 1, 1, 0.8f};
  // The group sits on the canvas, an ancestor of the image, and its alpha still applies: 0.8 * 0.5
  // = 0.4.
  canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
  EXPECT_FLOAT_EQ(image.shownColor().a, 0.4f);
  // Fill amounts outside 0 to 1 are brought to the nearer end: 1.7 becomes 1 and -0.2 becomes 0.
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.fillAmount(), 0);
}

}  // namespace
