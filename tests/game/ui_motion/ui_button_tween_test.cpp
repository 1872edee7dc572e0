/*
 * Plays tweens from a component's list by index and checks where the panel stands after a given
 * number of frames. The fixture puts the component on the canvas and aims the recipes at other
 * elements, so the recipe decides what moves, not the component's owner. AddRecipes has to run
 * before a play call, because the list is empty until then. One parameterised test covers the four
 * operations; the plain tests cover bad indices, a tap whose handler throws and an element without
 * a graphic.
 */
#include "game/ui_motion/ui_button_tween.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/ui_motion/ui_motion_fixture.h"

using namespace engine;
using namespace uimotiontest;
using game::TargetTween;
using game::UIButtonTween;

namespace {

class UIButtonTweenTest : public UiMotionTest {
 protected:
  UIButtonTweenTest() {
    // Both coordinates differ from the recipe's values, so a move that touched the wrong axis
    // would show: MoveX has to leave y at 50, not take it to 300.
    PanelRect().anchoredPosition = {-100, 50};
    panel->AddComponent<Image>();
    buttons = &GameObject::Find("canvas")->AddComponent<UIButtonTween>();
  }
  // Recipe 0 is a decoy on another element; recipe 1 drives the panel.
  void AddRecipes(Vector3 to, Ease ease) {
    RectTransform& decoy = AddElement("decoy", *GameObject::Find("canvas"));
    buttons->targetList.push_back({RefOf(&decoy.gameObject()), Ease::Linear, {}, {9, 9, 9}, 2});
    // The {7, 7, 7} must have no effect: the cases expect a play to start from the panel's current
    // value, such as scale 1.
    buttons->targetList.push_back({RefOf(panel), ease, {7, 7, 7}, to, kDuration});
  }

  UIButtonTween* buttons = nullptr;
};

struct RecipeCase {
  const char* name;
  std::function<void(UIButtonTween&, int)> play;
  std::function<Vector3(GameObject&)> read;  // of the panel
  Vector3 start, end;                        // of what `read` returns
};

class UIButtonTweenPlayTest : public UIButtonTweenTest,
                              public ::testing::WithParamInterface<RecipeCase> {};

// With the game paused, each recipe still plays out in real time, with its own ease (InQuad:
// a quarter of the way at half time), towards its end value only on its own axes.
TEST_P(UIButtonTweenPlayTest, EachOperationPlaysItsRecipeInRealTime) {
  const RecipeCase& c = GetParam();
  AddRecipes({0.4f, 300, 2}, Ease::InQuad);
  // Frames still pass at 1/60 s each, so only a tween that ignores the time scale gets anywhere.
  Time::SetTimeScale(0);
  c.play(*buttons, 1);
  Frames(kDurationFrames / 2);
  // For Scale, x goes from 1 to 0.4, so at half time it stands at 1 - 0.6 * 0.25 = 0.85.
  ExpectNear(c.read(*panel), c.start + (c.end - c.start) * 0.25f);
  Frames(kDurationFrames / 2);
  ExpectNear(c.read(*panel), c.end);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

Vector3 Anchored(GameObject& panel) {
  Vector2 p = static_cast<RectTransform&>(panel.transform()).anchoredPosition;
  return {p.x, p.y, 0};
}

// Each end is the recipe's {0.4, 300, 2} cut down to what the operation uses: Scale takes all
// three, MoveX and Fade take x, MoveY takes y.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIButtonTweenPlayTest,
    ::testing::Values(RecipeCase{"Scale",
                                 [](UIButtonTween& b, int n) { b.Scale(n); },
                                 [](GameObject& panel) { return panel.transform().localScale(); },
                                 {1, 1, 1},
                                 {0.4f, 300, 2}},
                      RecipeCase{"MoveXLeavesY",
                                 [](UIButtonTween& b, int n) { b.MoveX(n); },
                                 Anchored,
                                 {-100, 50, 0},
                                 {0.4f, 50, 0}},
                      RecipeCase{"MoveYLeavesX",
                                 [](UIButtonTween& b, int n) { b.MoveY(n); },
                                 Anchored,
                                 {-100, 50, 0},
                                 {-100, 300, 0}},
                      RecipeCase{"FadeTheGraphic",
                                 [](UIButtonTween& b, int n) { b.Fade(n); },
                                 [](GameObject& panel) {
                                   return Vector3{panel.GetComponent<Image>()->color.a, 0, 0};
                                 },
                                 {1, 0, 0},
                                 {0.4f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIButtonTweenTest, APlaceOutsideTheListRaisesTheRangeErrorAndStartsNothing) {
  AddRecipes({2, 2, 2}, Ease::Linear);
  // The list holds places 0 and 1, so these are the nearest misses on either side.
  for (int n : {-1, 2}) {
    EXPECT_THROW(buttons->Scale(n), IndexOutOfRangeError);
    EXPECT_THROW(buttons->MoveX(n), IndexOutOfRangeError);
    EXPECT_THROW(buttons->MoveY(n), IndexOutOfRangeError);
    EXPECT_THROW(buttons->Fade(n), IndexOutOfRangeError);
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(UIButtonTweenTest, ATapThatPlaysAMissingRecipeIsLoggedAndTheGameGoesOn) {
  AddRecipes({2, 2, 2}, Ease::Linear);
  panel->AddComponent<Button>().onClick.AddPersistentListener([this] { buttons->Scale(5); });
  Vector2 centre = PanelRect().screenRect().center();
  engine.PointerDown(centre);
  Frames(1);
  engine.PointerUp(centre);
  Frames(1);
  // The listener's exception ends up in the log instead of leaving Frames, which would have ended
  // the test here.
  EXPECT_EQ(log.Count("IndexOutOfRangeError"), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  buttons->Scale(1);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(UIButtonTweenTest, AFadeNeedsAGraphicOnTheElement) {
  AddRecipes({0, 0, 0}, Ease::Linear);
  EXPECT_THROW(buttons->Fade(0), MissingReferenceError);  // the decoy has none
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
