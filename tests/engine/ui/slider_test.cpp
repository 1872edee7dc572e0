/*
 * Drives a Slider through its setters and through pointer events, and checks its value, its
 * dragging flag and the changes it reports. The fixture loads a scene with one slider on a filled
 * canvas and collects what onValueChanged sends in heard. The pointer helpers send one event and
 * then run one frame, and the tests read the slider after that frame. Tests that first set a
 * starting value clear heard, so that only the step under test is counted.
 */
#include "platform/engine/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// On the default 1080 × 1920 screen: a slider 800 wide centred, so from x 140 to 940 at y 960.
constexpr float kLeft = 140, kWidth = 800, kMiddleY = 960;

class SliderTest : public EngineTest {
 protected:
  SliderTest() {
    Load(AddScene("s", [] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("canvas");
      canvas.AddComponent<Canvas>();
      static_cast<RectTransform&>(canvas.transform()).Fill();
      GameObject& object = GameObject::CreateWith<RectTransform>("slider");
      object.transform().SetParent(&canvas.transform(), false);
      static_cast<RectTransform&>(object.transform()).sizeDelta = {kWidth, 40};
      object.AddComponent<Slider>();
    }));
    slider = FindObjectOfType<Slider>();
    // This comes after Load because the slider exists only once the scene has been built.
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  // At(0.25f) is x 140 + 800 * 0.25 = 340. A fraction outside 0 to 1 gives a point past an end:
  // 1.5 is x 1340, beyond the slider's right end at 940.
  static Vector2 At(float fraction, float y = kMiddleY) { return {kLeft + kWidth * fraction, y}; }
  void Press(Vector2 p) {
    engine.PointerDown(p);
    Frames(1);
  }
  void Move(Vector2 p) {
    engine.PointerMove(p);
    Frames(1);
  }
  void Release(Vector2 p) {
    engine.PointerUp(p);
    Frames(1);
  }

  Slider* slider = nullptr;
  std::vector<float> heard;
};

struct SetCase {
  const char* name;
  float start;
  float set;
  float expected;
  bool notifies;
};

class SliderSetTest : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SliderSetTest, SetClampsIntoTheRangeAndNotifiesOnlyOnAChange) {
  const SetCase& c = GetParam();
  slider->SetValue(c.start);
  // Going from the initial 0 to the start value is a change too, so its notification is dropped
  // here.
  heard.clear();
  slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(slider->value(), c.expected);
  if (c.notifies) {
    // Exactly one entry, holding the clamped value: setting 3 reports 1.
    EXPECT_EQ(heard, std::vector<float>{c.expected});
  } else {
    EXPECT_TRUE(heard.empty());
  }
}

// In aboveWhenAtTheEnd the 3 is clamped to 1 before it is compared with the old value, so nothing
// changes and nothing is heard. A NaN has no place in the range and must leave the old 0.2 alone.
INSTANTIATE_TEST_SUITE_P(Cases, SliderSetTest,
                         ::testing::Values(SetCase{"inside", 0.2f, 0.7f, 0.7f, true},
                                           SetCase{"same", 0.7f, 0.7f, 0.7f, false},
                                           SetCase{"above", 0.2f, 3, 1, true},
                                           SetCase{"aboveWhenAtTheEnd", 1, 3, 1, false},
                                           SetCase{"below", 0.2f, -1, 0, true},
                                           SetCase{"infinity", 0.2f, kInf, 1, true},
                                           SetCase{"notANumber", 0.2f, kNaN, 0.2f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SliderTest, ANewRangeClampsTheValueAndSaysSo) {
  slider->SetValue(0.8f);
  heard.clear();
  slider->SetRange(0.5f, 0);  // ends in either order
  EXPECT_FLOAT_EQ(slider->minValue(), 0);
  EXPECT_FLOAT_EQ(slider->maxValue(), 0.5f);
  // The old 0.8 lies past the new end, so it is pulled back to 0.5 and reported once.
  EXPECT_EQ(heard, std::vector<float>{0.5f});
  // One NaN end rejects the whole call: the valid 2 is not taken either.
  slider->SetRange(kNaN, 2);
  EXPECT_FLOAT_EQ(slider->maxValue(), 0.5f);
}

TEST_F(SliderTest, APressMovesItToThePointAndItFollowsThePointerUntilTheRelease) {
  Press(At(0.25f));
  EXPECT_TRUE(slider->dragging());
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  // Off the slider, above it and past its end, it keeps following.
  Move(At(0.75f, kMiddleY + 400));
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  Move(At(1.5f));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  Release(At(0.5f));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  EXPECT_FALSE(slider->dragging());
  // One for each new value: 0.25, 0.75, 1 and 0.5. The release counts because it also moved the
  // value.
  EXPECT_EQ(heard.size(), 4u);
  Move(At(0.1f));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
}

// Press and release both arrive before the one frame runs, so the slider must not need to see the
// pointer held across frames.
TEST_F(SliderTest, ATapInOneFrameSetsTheValue) {
  engine.PointerDown(At(0.6f));
  engine.PointerUp(At(0.6f));
  Frames(1);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
  EXPECT_FALSE(slider->dragging());
}

TEST_F(SliderTest, APressThatStartsElsewhereDoesNotMoveIt) {
  // Far below the slider, which covers only y 940 to 980. Passing over it later with the button
  // held must not start a drag.
  Press({540, 200});
  Move(At(0.8f));
  Release(At(0.8f));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(heard.empty());
}

// Each way blocks the press by a different means: 0 by the slider's own flag, 1 by a group above
// it, 2 by a cover. The value stays at its initial 0 throughout.
TEST_F(SliderTest, ASliderThatTakesNoPressesStaysPut) {
  for (int way = 0; way < 3; ++way) {
    slider->interactable = way != 0;
    GameObject* canvas = GameObject::Find("canvas");
    if (way == 1) canvas->AddComponent<CanvasGroup>().interactable = false;
    // The group from way 1 is made interactable again below, otherwise it would refuse the press
    // and the cover would prove nothing.
    if (way == 2) {
      // A panel laid over the slider takes the press.
      GameObject& cover = GameObject::CreateWith<RectTransform>("cover");
      cover.transform().SetParent(&canvas->transform(), false);
      static_cast<RectTransform&>(cover.transform()).Fill();
      cover.AddComponent<Image>();
      if (auto* group = canvas->GetComponent<CanvasGroup>()) group->interactable = true;
    }
    Press(At(0.9f));
    Release(At(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 0) << "way " << way;
  }
}

TEST_F(SliderTest, SwitchedOffMidDragItLetsGo) {
  Press(At(0.3f));
  // No frame runs between off and on, so the drag has to end through the switch itself. The
  // pointer is still down at the next move, yet that must not resume it.
  slider->gameObject().SetActive(false);
  slider->gameObject().SetActive(true);
  Move(At(0.9f));
  EXPECT_FALSE(slider->dragging());
  EXPECT_NEAR(slider->value(), 0.3f, 1e-4f);
}

}  // namespace
