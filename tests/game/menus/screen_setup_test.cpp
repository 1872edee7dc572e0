// The small set-up components of the screens: the safe area, lasting UI layers and their
// cameras, the tutorial's close and the pause and play buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/menus/canvas_element.h"
#include "game/menus/fit_in_parent.h"
#include "game/menus/layer_controll.h"
#include "game/menus/safe_area_screen.h"
#include "game/menus/time_scale_controll.h"
#include "game/menus/tutorial_controller.h"
#include "game/menus/ui_controller.h"
#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;
using game::TimeScaleControll;

namespace {

// Makes a canvas that fills its parent, or the screen when it stays a root, and hands it back so
// that a test can hang components or children on it. The object has to be created with a
// RectTransform, because the static_cast that follows is unchecked.
GameObject& Layer(const std::string& name) {
  GameObject& layer = GameObject::CreateWith<RectTransform>(name);
  layer.AddComponent<Canvas>();
  static_cast<RectTransform&>(layer.transform()).Fill();
  return layer;
}

// The tag matters more than the name: the camera test looks this object up by tag, and the log
// check for a missing camera expects the tag's text.
GameObject& MainCamera() {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  return camera;
}

using ScreenSetupTest = MenuTest;

// One screen with its safe area in pixels, given as the lower corner and the size, and the anchors
// it should lead to as shares of the screen. With no safeArea the whole screen counts. For the
// notch case, 80 / 2340 gives 0.0342 and (80 + 2180) / 2340 gives 0.9658.
struct SafeAreaCase {
  const char* name;
  int width, height;
  std::optional<Rect> safeArea;
  Vector2 minAnchor, maxAnchor;
};

class SafeAreaTest : public ScreenSetupTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, TheAnchorsBecomeTheSafeAreaAsShareOfTheScreen) {
  const SafeAreaCase& c = GetParam();
  engine.SetScreenSize(c.width, c.height);
  Screen::SetSafeAreaOverride(c.safeArea);
  // Screen size and safe area are set before the scene loads, and no Frames call follows before
  // the anchors are read, so the first fit must be done by the time Load returns.
  Load(AddScene("s", [] {
    GameObject& area = GameObject::CreateWith<RectTransform>("area");
    area.transform().SetParent(&Layer("canvas").transform(), false);
    area.AddComponent<game::SafeAreaScreen>();
  }));
  auto& fit = *FindObjectOfType<game::SafeAreaScreen>();
  auto& rect = static_cast<RectTransform&>(fit.gameObject().transform());
  EXPECT_EQ(fit.rectTransform, &rect);
  for (auto [got, want] : {std::pair{rect.anchorMin, c.minAnchor}, {rect.anchorMax, c.maxAnchor}}) {
    // The wanted shares are written to four decimals, so they may be off by up to half of the last
    // one, which is this tolerance.
    EXPECT_NEAR(got.x, want.x, 5e-5f);
    EXPECT_NEAR(got.y, want.y, 5e-5f);
  }
  EXPECT_EQ(fit.minAnchor, rect.anchorMin);
  // Turned on its side, the notch with it: fitted again to the turned safe area.
  engine.SetScreenSize(c.height, c.width);
  // The turn swaps the axes: the old y becomes the new x, and what was left free beyond the far
  // end of x becomes the new y. For the side cut-out, {132, 0, 2076, 1080} on a width of 2340
  // becomes {0, 2340 - 132 - 2076 = 132, 1080, 2076}, so the wanted anchors are (0, 0.0564) and
  // (1, 0.9436).
  if (c.safeArea) {
    const Rect& s = *c.safeArea;
    Screen::SetSafeAreaOverride(
        Rect{s.y, static_cast<float>(c.width) - s.x - s.width, s.height, s.width});
  }
  Frames(2);
  for (auto [got, want] : {std::pair{rect.anchorMin, Vector2{c.minAnchor.y, 1 - c.maxAnchor.x}},
                           {rect.anchorMax, Vector2{c.maxAnchor.y, 1 - c.minAnchor.x}}}) {
    EXPECT_NEAR(got.x, want.x, 5e-5f);
    EXPECT_NEAR(got.y, want.y, 5e-5f);
  }
}

// Each case's name becomes part of its test's name, where GoogleTest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{
            "notchAndHomeBar", 1080, 2340, Rect{0, 80, 1080, 2180}, {0, 0.0342f}, {1, 0.9658f}},
        SafeAreaCase{"noNotch", 1080, 2340, std::nullopt, {0, 0}, {1, 1}},
        SafeAreaCase{
            "sideCutOut", 2340, 1080, Rect{132, 0, 2076, 1080}, {0.0564f, 0}, {0.9436f, 1}}),
    [](const auto& info) { return info.param.name; });

// A tall card fitted to a canvas, the window reshaped under it from a tall phone to a tablet and
// back: the card lies whole inside the screen less its margin and spans it one way, or, with room
// to spare, keeps its own size.
TEST_F(ScreenSetupTest, AFittedCardShrinksToItsParentAtEveryWindowShapeAndNeverGrows) {
  constexpr float kMargin = 40;
  constexpr Vector2 kCard{900, 1700};
  engine.SetScreenSize(1080, 1920);
  Load(AddScene("s", [&] {
    GameObject& card = GameObject::CreateWith<RectTransform>("card");
    card.transform().SetParent(&Layer("canvas").transform(), false);
    static_cast<RectTransform&>(card.transform()).sizeDelta = kCard;
    card.AddComponent<game::FitInParent>().margin = kMargin;
  }));
  const auto& card = static_cast<RectTransform&>(GameObject::Find("card")->transform());
  const Canvas& canvas = *GameObject::Find("canvas")->GetComponent<Canvas>();
  struct Shape {
    int width, height;
    bool roomy;  // the card fits at its own size
  };
  // The two small windows each press on a different side. At a scale factor of 1, 450x600 leaves
  // 370x520, where the height decides and the card becomes about 275x520; 450x1050 leaves 370x970,
  // where the width decides and it becomes about 370x699. Coming back to 1080x1920 shows that a
  // shrunken card regains its own size.
  for (Shape shape :
       {Shape{1080, 1920, true}, {450, 600, false}, {450, 1050, false}, {1080, 1920, true}}) {
    engine.SetScreenSize(shape.width, shape.height);
    Frames(1);
    const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    // The margin is set in canvas units while screenRect is in pixels, so it has to be scaled
    // before the two are compared.
    const float margin = kMargin * canvas.scaleFactor();
    const Rect room{margin, margin, shape.width - 2 * margin, shape.height - 2 * margin};
    const Rect r = card.screenRect();
    EXPECT_GE(r.x, room.x - 0.5f) << where;
    EXPECT_GE(r.y, room.y - 0.5f) << where;
    EXPECT_LE(r.max().x, room.max().x + 0.5f) << where;
    EXPECT_LE(r.max().y, room.max().y + 0.5f) << where;
    EXPECT_NEAR(r.width / r.height, kCard.x / kCard.y, 1e-3f) << where << ": keeps its shape";
    if (shape.roomy) {
      EXPECT_NEAR(r.height, kCard.y * canvas.scaleFactor(), 0.5f) << where << ": its own size";
    } else {
      // The bounds above would also pass for a card shrunk far too much; touching the room's width
      // or height rules that out.
      EXPECT_TRUE(std::abs(r.width - room.width) < 0.5f || std::abs(r.height - room.height) < 0.5f)
          << where << ": spans the room one way, " << r.width << " x " << r.height;
    }
  }
}

TEST_F(ScreenSetupTest, ALastingLayerSurvivesSceneLoadsOnTheUiSortingLayer) {
  // Only the first scene builds the layer, so whatever is found after the second load has outlived
  // its own scene. Layer() sets no sorting layer, which leaves that to the component.
  int first = AddScene("first", [] { Layer("CanvasCoins").AddComponent<game::LayerControll>(); });
  int second = AddScene("second");
  Load(first);
  Frames(1);
  Load(second);
  Frames(1);
  GameObject* kept = GameObject::Find("CanvasCoins");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetComponent<Canvas>()->sortingLayerName, "UI");
}

// The two canvases get the camera by different ways: CanvasElement serves the canvas on its own
// object, while CanvasCoins has no such component and depends on UIController finding it by name
// and passing the camera on.
TEST_F(ScreenSetupTest, ALayerTakesTheMainCameraOnItsFirstFrame) {
  Load(AddScene("s", [] {
    MainCamera();
    Layer("layer").AddComponent<game::CanvasElement>();
    Layer("CanvasCoins");
    GameObject::Create("ui").AddComponent<game::UIController>();
  }));
  Frames(1);
  Camera* camera = GameObject::FindWithTag("MainCamera")->GetComponent<Camera>();
  EXPECT_EQ(GameObject::Find("layer")->GetComponent<Canvas>()->worldCamera.get(), camera);
  auto& ui = *FindObjectOfType<game::UIController>();
  EXPECT_EQ(ui.canvasCoins.get(), GameObject::Find("CanvasCoins"));
  EXPECT_EQ(ui.canvasCoins->GetComponent<Canvas>()->worldCamera.get(), camera);
}

// The scene holds both components but neither of the objects they look for. The log must give the
// missing tag and the missing name in quotes, so that whoever builds the scene can see what to
// add.
TEST_F(ScreenSetupTest, AMissingCameraOrCoinLayerIsASetUpErrorInTheLog) {
  Load(AddScene("s", [] {
    Layer("layer").AddComponent<game::CanvasElement>();
    GameObject::Create("ui").AddComponent<game::UIController>();
  }));
  Frames(1);
  EXPECT_TRUE(log.Contains("\"MainCamera\""));
  EXPECT_TRUE(log.Contains("\"CanvasCoins\""));
}

TEST_F(ScreenSetupTest, TheTutorialsCloseSwitchesItsPanelOff) {
  Load(AddScene("s", [] {
    GameObject& panel = Layer("pnlTutorial");
    GameObject::Create("close").AddComponent<game::TutorialController>().Tutorial = RefOf(&panel);
  }));
  Frames(1);
  // Click is called on the component itself, with no Button in between. Find passes over inactive
  // objects, so a null result is how the closed panel shows.
  FindObjectOfType<game::TutorialController>()->Click();
  EXPECT_EQ(GameObject::Find("pnlTutorial"), nullptr);
}

TEST_F(ScreenSetupTest, PauseAndPlayButtonsSetTheTimeScale) {
  Load(AddScene("s", [] {
    GameObject& canvas = Layer("canvas");
    // The third button carries a value that is neither Pause nor Play, to see what a component
    // with an unknown setting does when pressed.
    for (auto [name, type] : {std::pair{"btnPause", TimeScaleControll::TimeScale::Pause},
                              std::pair{"btnPlay", TimeScaleControll::TimeScale::Play},
                              std::pair{"btnOdd", static_cast<TimeScaleControll::TimeScale>(7)}}) {
      GameObject& button = GameObject::CreateWith<RectTransform>(name);
      button.transform().SetParent(&canvas.transform(), false);
      button.AddComponent<Button>();
      button.AddComponent<TimeScaleControll>().typeScale = type;
    }
  }));
  Frames(1);
  auto click = [](const char* name) { GameObject::Find(name)->GetComponent<Button>()->Click(); };
  struct Step {
    const char* button;
    float scale;
  };
  // Pause is pressed twice to show that it sets the scale and does not toggle it. The odd button
  // is pressed once at 0 and once at 1, since a component that wrote a fixed scale for unknown
  // values would pass one of these but not both.
  for (Step step : {Step{"btnPause", 0}, Step{"btnPause", 0}, Step{"btnOdd", 0}, Step{"btnPlay", 1},
                    Step{"btnOdd", 1}}) {
    click(step.button);
    EXPECT_FLOAT_EQ(Time::timeScale(), step.scale) << step.button;
  }
  // Gone with its object, the button's listener goes too.
  GameObject* pause = GameObject::Find("btnPause");
  Button* button = pause->GetComponent<Button>();
  // Only the component is destroyed; the button and its object live on, so the pointer taken
  // before stays valid. The frame after it lets the removal take effect before the listeners are
  // counted.
  Destroy(*pause->GetComponent<TimeScaleControll>());
  Frames(1);
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

}  // namespace
