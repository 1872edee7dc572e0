/*
 * Checks that the clock label shows a stored number of seconds as two-digit minutes and seconds.
 * Most tests write the value to PlayerPrefs, load a scene through the Harness and run a frame,
 * after which the label text is compared. One test calls the formatter directly, and another hides
 * the label to see how a failed lookup is reported.
 */
#include "game/level/time_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "content/stage/test_stage.h"
#include "content/ui/ui_kit.h"
#include "platform/prefs.h"
#include "tests/support/harness.h"

using namespace engine;
using game::TimeController;
using testsupport::Harness;

namespace {

// A label tagged "time" on a canvas, and the controller on another object that finds it.
void BuildTimeScene() {
  GameObject& canvas = content::ui::MakeCanvas("Canvas");
  // The placeholder differs from every expected text, so even "00:00" proves that the controller
  // wrote to the label.
  Text& label =
      content::ui::MakeLabel(canvas, "Time", "--:--", {0.5f, 1}, {0, -100}, {300, 100}, 60);
  label.gameObject().SetTag("time");
  GameObject::Create("Clock").AddComponent<TimeController>();
}

struct TimeCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  std::optional<float> stored;  // none: the key is absent
  const char* shown;
};

class TimeLabelTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeLabelTest, ShowsTheStoredSecondsAsMinutesAndSeconds) {
  const TimeCase& c = GetParam();
  Harness h;
  if (c.stored) PlayerPrefs::SetFloat(TimeController::kTimeKey, *c.stored);
  h.engine.RegisterScene("Clock", BuildTimeScene);
  h.Do("scene Clock\nframes 1");
  EXPECT_EQ(h.Object("Time").GetComponent<Text>()->text, c.shown);
  EXPECT_EQ(h.Find<TimeController>().timeObject.get(), &h.Object("Time"));
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Fractions are cut, not rounded: 59.99 stays "00:59". Hours are dropped: 3700 s is 1 h 1 min 40
// s, shown as "01:40". Negative and non-finite values give "00:00".
INSTANTIATE_TEST_SUITE_P(
    Values, TimeLabelTest,
    ::testing::Values(TimeCase{"absent", std::nullopt, "00:00"}, TimeCase{"zero", 0, "00:00"},
                      TimeCase{"minuteAndAQuarter", 75.4f, "01:15"},
                      TimeCase{"justUnderAMinute", 59.99f, "00:59"},
                      TimeCase{"wholeHoursDropped", 3700, "01:40"},
                      TimeCase{"lastSecondOfAnHour", 3599, "59:59"},
                      TimeCase{"notANumber", std::numeric_limits<float>::quiet_NaN(), "00:00"},
                      TimeCase{"infinite", kInf, "00:00"},
                      TimeCase{"minusInfinite", -kInf, "00:00"},
                      TimeCase{"negative", -75.4f, "00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeLabelFormatTest, StaysTwoDigitsAFieldForEveryFiniteValue) {
  for (float seconds : {1e9f, 123456789.0f, 3.4e38f, 1e-30f}) {
    std::string text = TimeController::Format(seconds);
    // Must stop the test on a short string, since the next check indexes the third character.
    ASSERT_EQ(text.size(), 5u) << seconds;
    EXPECT_EQ(text[2], ':') << seconds;
  }
  EXPECT_EQ(TimeController::Format(1e9f), "46:40");  // 1e9 s is 277777 h 46 min 40 s
}

TEST(TimeLabelSceneTest, FollowsAChangeOfTheStoredValueOnTheNextFrame) {
  Harness h;
  h.engine.RegisterScene("Clock", BuildTimeScene);
  h.Do("scene Clock\nframes 1");
  PlayerPrefs::SetFloat(TimeController::kTimeKey, 61);
  h.Do("frames 1");
  EXPECT_EQ(h.Object("Time").GetComponent<Text>()->text, "01:01");
}

TEST(TimeLabelSceneTest, ALabelThatIsAwayAtStartIsASceneSetupErrorAndNothingElseBreaks) {
  Harness h;
  h.engine.RegisterScene("Clock", [] {
    BuildTimeScene();
    // Runs while the scene is being built, so the label is already inactive when the controller
    // first looks for it.
    GameObject::FindWithTag("time")->SetActive(false);
  });
  h.Do("scene Clock\nframes 2");
  EXPECT_TRUE(h.log.Contains("MissingReferenceError"));
  // Reaches the inactive label through its parent; the untouched placeholder shows that nothing
  // was written.
  EXPECT_EQ(h.Object("Canvas").transform().GetChild(0).gameObject().GetComponent<Text>()->text,
            "--:--");
}

TEST(TimeLabelSceneTest, TheTestStageShowsTheStoredTime) {
  Harness h;
  // 12 * 60 + 34 = 754.
  PlayerPrefs::SetFloat(TimeController::kTimeKey, 754);
  h.engine.RegisterScene("Stage", content::BuildTestStage);
  h.Do("scene Stage\nframes 1");
  EXPECT_EQ(GameObject::FindWithTag("time")->GetComponent<Text>()->text, "12:34");
}

}  // namespace
