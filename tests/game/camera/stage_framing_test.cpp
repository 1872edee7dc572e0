// The stage framing measures the UI along the screen's edges only when something it is measured
// from changed, and every such change still refits the stage: a resize, a safe area that moves
// the UI in, an edge element moved, its parent scaled. Checked where the player sees it: the
// stage's bottom edge shown clear above the Play button.

#include "game/camera/stage_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/stage/test_stage.h"
#include "game/menus/safe_area_screen.h"
#include "platform/engine.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

constexpr int kWidth = 450, kHeight = 800;

class StageFramingTest : public ::testing::Test {
 protected:
  StageFramingTest() {
    h.engine.SetScreenSize(kWidth, kHeight);
    h.engine.RegisterScene("101", content::BuildTestStage);
    h.Do("scene 101\nframes 1");
  }
  ~StageFramingTest() override { Screen::SetSafeAreaOverride(std::nullopt); }

  game::StageFraming& framing() { return h.Find<game::StageFraming>(); }
  RectTransform& play() { return static_cast<RectTransform&>(h.Object("btnPlay").transform()); }

  // The middle of the band the edge UI leaves free, as the player sees it now, in pixels.
  float FreeBandMiddle() {
    float bottom = 0, top = static_cast<float>(Screen::height());
    for (const auto& ui : framing().bottomUi) bottom = std::max(bottom, ui->screenRect().max().y);
    for (const auto& ui : framing().topUi) top = std::min(top, ui->screenRect().min().y);
    return (bottom + top) / 2;
  }
  float StageMiddleShownAt() {
    Vector2 middle = (framing().stageMin + framing().stageMax) * 0.5f;
    return Camera::main()->WorldToScreenPoint(Vector3(middle)).y;
  }

  Harness h;
};

TEST_F(StageFramingTest, EveryChangeTheFreeBandIsMeasuredFromRefitsTheStage) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a taller window", [this] { h.engine.SetScreenSize(kWidth, 1050); }},
      {"a home bar raising the safe area",
       [this] {
         Screen::SetSafeAreaOverride(Rect{0, 200, kWidth, kHeight - 200.0f});
         // What the safe-area frame does with a new safe area: it anchors itself inside it.
         h.Find<game::SafeAreaScreen>().Awake();
       }},
      {"the Play button moved up", [this] { play().anchoredPosition.y += 250; }},
      {"the Play button's parent shrunk",
       [this] {
         play().parent()->SetLocalScale({0.7f, 0.7f, 1});
       }},
  };
  for (const Case& c : cases) {
    ASSERT_NEAR(StageMiddleShownAt(), FreeBandMiddle(), 1) << "before " << c.name;
    float bandMiddle = FreeBandMiddle();
    c.change();
    ASSERT_GT(std::abs(FreeBandMiddle() - bandMiddle), 20) << c.name << " moves no edge UI";
    h.Do("frames 1");
    EXPECT_NEAR(StageMiddleShownAt(), FreeBandMiddle(), 1) << c.name;
    // The scene as it was made, for the next case.
    h.engine.SetScreenSize(kWidth, kHeight);
    Screen::SetSafeAreaOverride(std::nullopt);
    h.Do("scene 101\nframes 1");
  }
}

}  // namespace
