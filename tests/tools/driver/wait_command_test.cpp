// `wait`: frames run until something the game shows holds, and the script stops, saying what
// it saw, when it does not hold in time.

#include "tools/driver/wait_command.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

using nlohmann::json;
using testsupport::Harness;

namespace {

// The loading screen moves on to the main menu after about 9 s: a wait that needs frames.
TEST(WaitCommand, RunsFramesUntilTheConditionHoldsAndSaysHowMany) {
  Harness h;
  h.Do("start");
  const std::size_t before = h.output().size();
  h.Do("wait report /scene = MainMenu 1200");
  const json waited = json::parse(h.output().substr(before))["wait"];
  EXPECT_EQ(waited["value"], "MainMenu");
  const int frames = waited["frames"];
  EXPECT_GT(frames, 60);
  auto report = h.Report();
  EXPECT_EQ(report["scene"], "MainMenu");
  EXPECT_EQ(report["frame"], 1 + frames) << "no frame past the one it waited for";
  EXPECT_FALSE(report["log"].empty()) << "the wait left the log to the report";
}

TEST(WaitCommand, AConditionThatHoldsAlreadyRunsNoFrameAndZeroFramesChecksNow) {
  Harness h;
  h.Do("scene 1\nwait report /scene = 1 0\nwait report /runner/isDie = false");
  EXPECT_EQ(h.Report()["frame"], 1);
  EXPECT_EQ(h.Refusal("wait report /runner/isDie = true 0"),
            "line 1: wait: report /runner/isDie is false after 0 frames, not = true");
}

// A wait that does not come true stops the script after its frames, naming what it saw.
TEST(WaitCommand, RefusesWithTheValueSeenOnceItsFramesHavePassed) {
  Harness h;
  h.Do("start");
  EXPECT_EQ(h.Refusal("wait report /scene = MainMenu 30"),
            "line 1: wait: report /scene is \"Loading\" after 30 frames, not = MainMenu");
  EXPECT_EQ(h.Report()["frame"], 31);
  EXPECT_EQ(h.Refusal("wait inspect btnNothing /active = true 2"),
            "line 1: wait: inspect 'btnNothing' /active is null after 2 frames, not = true");
}

// An object that is not active reads as null, so a script can wait for a panel to come or go.
TEST(WaitCommand, InspectWaitsForAnObjectToShowAndToGo) {
  Harness h;
  h.Do("scene MainMenu\nframes 1\nwait inspect pnlSettings /active = null 0\ntap btnSettings");
  h.Do("wait inspect Card /scale/0 = 1 120\ntap btnCloseSettings");
  EXPECT_EQ(h.Refusal("wait inspect pnlSettings /active = null 120"), "");
}

TEST(WaitCommand, BadConditionsAreRefusedWithTheUsage) {
  const char* lines[] = {
      "wait",
      "wait report",
      "wait report /scene =",
      "wait report scene = 1",          // a pointer starts with /
      "wait report /scene ~ 1",         // no such comparison
      "wait report /frame > many",      // an ordering needs a number
      "wait report /frame > 1 216001",  // past the bound
      "wait report /frame > 1 -1",
      "wait report /frame > 1 2 3",
      "wait inspect btnPlay /active",
      "wait later /scene = 1",
  };
  Harness h;
  h.Do("scene 1");
  for (const char* line : lines) {
    EXPECT_EQ(h.Refusal(line), std::string("line 1: usage: ") + driver::kWaitUsage) << line;
  }
  EXPECT_EQ(h.Report()["frame"], 1) << "no refused wait ran a frame";
}

struct Comparison {
  json actual;
  const char* op;
  const char* value;
  bool meets;
};

class WaitComparisonTest : public ::testing::TestWithParam<Comparison> {};

TEST_P(WaitComparisonTest, ComparesAsTheScriptMeansIt) {
  const Comparison& c = GetParam();
  auto condition = driver::ParseWaitCondition("/x", c.op, c.value);
  ASSERT_TRUE(condition) << c.op << " " << c.value;
  EXPECT_EQ(driver::Meets(c.actual, *condition), c.meets)
      << c.actual.dump() << " " << c.op << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitComparisonTest,
    ::testing::Values(
        // A float the game keeps reads back a little off the decimal the script writes.
        Comparison{0.25f, "=", "0.25", true}, Comparison{0.3f, "=", "0.3", true},
        Comparison{0.3f, "!=", "0.3", false}, Comparison{0.31f, "=", "0.3", false},
        Comparison{100, "=", "100", true}, Comparison{100, "=", "100.0", true},
        Comparison{99, ">=", "100", false}, Comparison{100, ">=", "100", true},
        Comparison{101, ">", "100", true}, Comparison{100, ">", "100", false},
        Comparison{-1, "<", "0", true}, Comparison{0, "<=", "0", true},
        // A string is compared with the word as written: scene "3" is met by 3.
        Comparison{"3", "=", "3", true}, Comparison{"3", "=", "\"3\"", true},
        Comparison{"MainMenu", "=", "MainMenu", true},
        Comparison{"Loading", "!=", "MainMenu", true}, Comparison{true, "=", "true", true},
        Comparison{false, "=", "true", false}, Comparison{nullptr, "=", "null", true},
        Comparison{nullptr, "=", "true", false},
        Comparison{nullptr, ">", "0", false},  // nothing there is not a number
        Comparison{"5", ">", "3", false},      // nor is text
        Comparison{json::array({1, 2}), "=", "[1,2]", true}));

TEST(WaitCommand, APointerThatLeadsNowhereReadsAsNull) {
  auto condition = driver::ParseWaitCondition("/a/b/0", "=", "null");
  ASSERT_TRUE(condition);
  for (const json& document :
       {json::object(), json{{"a", 3}}, json{{"a", {{"b", "text"}}}}, json(nullptr), json(7)}) {
    EXPECT_EQ(driver::ValueAt(document, *condition), nullptr) << document;
  }
  EXPECT_EQ(driver::ValueAt(json{{"a", {{"b", {4}}}}}, *condition), 4);
}

// `tap NAME FX FY` presses where a finger would on a slider: a quarter along sets a quarter.
TEST(TapCommand, AFractionOfTheElementIsWhereThePressGoes) {
  Harness h;
  h.Do("scene MainMenu\nframes 1\ntap btnSettings\nwait inspect Card /scale/0 = 1 120");
  h.Do("tap sldMusic 0.25 0.5");
  EXPECT_EQ(h.Refusal("wait inspect sldMusic /slider/value = 0.25 0"), "");
  h.Do("tap sldMusic 1 0");
  EXPECT_EQ(h.Refusal("wait inspect sldMusic /slider/value = 1 0"), "");
  h.Do("tap sldMusic 0 1");
  EXPECT_EQ(h.Refusal("wait inspect sldMusic /slider/value = 0 0"), "");
}

}  // namespace
