/*
 * Checks when the rating prompt may appear, what each answer does to later prompts, and how its
 * card behaves on screen. Tests count events, move a pretend clock, and click the card's buttons
 * by name. The count and the answer live in the preferences, so Restart shows whether they were
 * stored. Opened pages and prompt calls are read from recorded lists, which are emptied as they
 * are taken.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/services/browser_backend.h"
#include "engine/services/rating_backend.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/rating.h"
#include "platform/services.h"
#include "tests/engine/services/temp_folder.h"

namespace {

using engine::RatingPrompt;

constexpr const char* kStore = "https://store.example.com/app/pawpath";

class RatingPromptTest : public ::testing::Test {
 protected:
  RatingPromptTest() {
    engine::Debug::SetTerminalEnabled(false);
    // The clock reads today at each call, so a test moves time just by changing that field.
    engine::SetRatingClock([this] { return today; });
    RatingPrompt::SetStorePageUrl(kStore);
    // Both scenes are registered before one is loaded; the other is there for the test that
    // changes scenes.
    engine.RegisterScene("A", [] {});
    engine.RegisterScene("B", [] {});
    engine.LoadSceneNow(0);
    // Empties both records last, so a test sees only the calls and pages it caused itself.
    engine::TakeRatingCalls();
    engine::TakeOpenedUrls();
  }

  void Events(int n) {
    for (int i = 0; i < n; ++i) RatingPrompt::LogEvent("win");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60);
  }
  // The next run of the game reads the stored preferences afresh.
  void Restart() { engine::Application::SetPersistentDataPath(folder.path()); }
  // Throws when there is no such object, which fails the test with the missing name instead of
  // reading through a null pointer. An object that is found must have a Button, as that is not
  // checked.
  engine::Button& ButtonNamed(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) throw std::runtime_error(std::string("no ") + name);
    return *object->GetComponent<engine::Button>();
  }

  int today = 20000;
  engine::PlatformServices services;  // the engine's, and the prompt's answers
  servicestest::TempFolder folder;    // before the engine: it is the data folder while scenes go
  // This has the same name as the namespace, but engine:: still works below it, because a name
  // before :: is never looked up as a variable.
  engine::Engine engine;
  engine::LogCapture log;
};

TEST_F(RatingPromptTest, ANewPlayerIsAskedFromTheThirdEventOnAndTheCountIsKept) {
  // Checks before each event and restarts after it, so a count held only in memory would never
  // reach the limit.
  for (int i = 0; i < RatingPrompt::kEventsBeforePrompt; ++i) {
    EXPECT_FALSE(RatingPrompt::ShouldShow()) << i << " events";
    RatingPrompt::LogEvent("win");
    Restart();
  }
  EXPECT_TRUE(RatingPrompt::ShouldShow());
  Events(10);
  EXPECT_TRUE(RatingPrompt::ShouldShow());
}

// Each case answers the prompt on day 20000, then counts events and moves the clock on.
struct AfterAnswerCase {
  const char* answer;
  // Events and days both count from the answer, not from the start of the test.
  int events;
  int days;
  bool asked;
};

// GoogleTest finds this through the type's namespace, so it must stay beside the struct. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const AfterAnswerCase& c, std::ostream* out) {
  *out << c.answer << ", " << c.events << " events, " << c.days << " days";
}

class AfterAnswerTest : public RatingPromptTest,
                        public ::testing::WithParamInterface<AfterAnswerCase> {};

TEST_P(AfterAnswerTest, AnAnsweredPromptComesBackOnlyAsTheAnswerAllows) {
  const AfterAnswerCase& c = GetParam();
  Events(RatingPrompt::kEventsBeforePrompt);
  RatingPrompt::Show();
  std::string answer = c.answer;
  ButtonNamed(answer == "rate"    ? "btnRatingRate"
              : answer == "later" ? "btnRatingLater"
                                  : "btnRatingNever")
      .Click();
  // Forces the answer to come from the stored preferences, not from memory.
  Restart();
  Events(c.events);
  today += c.days;
  EXPECT_EQ(RatingPrompt::ShouldShow(), c.asked);
}

// After "later" it takes both three new events and seven days: day 20007 is enough, 20006 is not,
// and two events are too few even after 30 days. Events from before the answer don't count, as the
// case with none shows. "never" and "rate" stay quiet however much is added.
INSTANTIATE_TEST_SUITE_P(Answers, AfterAnswerTest,
                         ::testing::Values(AfterAnswerCase{"later", 3, 7, true},
                                           AfterAnswerCase{"later", 3, 6, false},
                                           AfterAnswerCase{"later", 2, 30, false},
                                           AfterAnswerCase{"later", 0, 365, false},
                                           AfterAnswerCase{"never", 50, 3650, false},
                                           AfterAnswerCase{"rate", 50, 3650, false}));

TEST_F(RatingPromptTest, RateOpensTheStorePageOnce) {
  RatingPrompt::Show();
  ButtonNamed("btnRatingRate").Click();
  EXPECT_EQ(engine::TakeOpenedUrls(), std::vector<std::string>{kStore});
}

// A rate that opens nothing is treated like "later", not as rated: the prompt stays away at first
// and returns after the usual events and days. The second pass carries on from the first, with the
// clock already moved.
TEST_F(RatingPromptTest, ARateThatCannotOpenTheStorePageAsksAgainLater) {
  for (const char* url : {"", "javascript:alert(1)"}) {
    RatingPrompt::SetStorePageUrl(url);
    Events(RatingPrompt::kEventsBeforePrompt);
    RatingPrompt::Show();
    ButtonNamed("btnRatingRate").Click();
    EXPECT_TRUE(engine::TakeOpenedUrls().empty());
    EXPECT_FALSE(RatingPrompt::ShouldShow()) << "not again at once";
    Events(RatingPrompt::kEventsBeforePrompt);
    today += RatingPrompt::kDaysAfterLater;
    EXPECT_TRUE(RatingPrompt::ShouldShow()) << '"' << url << '"';
  }
}

// "Later" is answered on day 20000 and the clock goes back to 19900. The prompt returns on 19907;
// counting from the stored day would hold it back until 20007.
TEST_F(RatingPromptTest, AClockSetBackNeverMakesTheWaitLonger) {
  RatingPrompt::AnswerLater();
  today -= 100;
  Events(RatingPrompt::kEventsBeforePrompt);
  EXPECT_FALSE(RatingPrompt::ShouldShow());
  today += RatingPrompt::kDaysAfterLater;
  EXPECT_TRUE(RatingPrompt::ShouldShow());
}

// The day of the last "Later" comes from the preferences file, which a player can edit: the
// earliest day there is means the wait is long over, not a wait that never ends.
TEST_F(RatingPromptTest, ALaterDayAtTheEarliestAnIntHoldsIsLongPast) {
  RatingPrompt::AnswerLater();
  // 20000 minus the smallest int is 2147503648, past the largest int of 2147483647, so the days
  // gone by can't be worked out in plain int.
  engine::PlayerPrefs::SetInt("ratingLaterDay", std::numeric_limits<int>::min());
  Events(RatingPrompt::kEventsBeforePrompt);
  EXPECT_TRUE(RatingPrompt::ShouldShow());
}

TEST_F(RatingPromptTest, TheCardShowsOnceAndCloses) {
  Events(RatingPrompt::kEventsBeforePrompt);
  int closed = 0;
  RatingPrompt::Show([&] { ++closed; });
  // A second Show while the card is up is ignored along with its callback; had that run, closed
  // would be at least 100.
  RatingPrompt::Show([&] { closed += 100; });
  EXPECT_EQ(engine::FindObjectsOfType<engine::Canvas>().size(), 1u);
  EXPECT_TRUE(RatingPrompt::IsShowing());
  EXPECT_FALSE(RatingPrompt::ShouldShow()) << "not while it is on screen";
  ASSERT_NE(engine::GameObject::Find("btnRatingLater"), nullptr);
  ButtonNamed("btnRatingLater").Click();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(RatingPrompt::IsShowing());
  // IsShowing is false right after the click, but the card's objects are looked for only once a
  // frame has run.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("RatingPrompt"), nullptr);
}

TEST_F(RatingPromptTest, TheCardOutlastsASceneLoadAndTakesThePresses) {
  RatingPrompt::Show();
  engine::SceneManager::LoadScene("B");
  // The load is only requested above; running frames lets it take place before the active scene is
  // checked.
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "B");
  EXPECT_TRUE(RatingPrompt::IsShowing());
  // A press anywhere on the screen lands on the prompt, not on what is under it.
  engine::Graphic* hit = engine::EventSystem::RaycastUi({10, 10});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "Shade");
}

TEST_F(RatingPromptTest, EveryCallIsRecordedInOrder) {
  RatingPrompt::LogEvent("win");
  RatingPrompt::ShouldShow();
  RatingPrompt::Show();
  ButtonNamed("btnRatingNever").Click();
  // ShouldShow is recorded with its result, false here because only one event was counted.
  std::vector<engine::RatingCall> expected = {
      {"LogEvent", "win"}, {"ShouldShow", "false"}, {"Show", ""}, {"Answer", "never"}};
  EXPECT_EQ(engine::TakeRatingCalls(), expected);
  EXPECT_TRUE(engine::TakeRatingCalls().empty());
}

// Doesn't use the fixture, since that always creates an engine.
TEST(RatingPromptWithoutGame, ShowOnlyLogsWhenNoGameIsRunning) {
  engine::PlatformServices services;  // a run with no engine in it
  servicestest::TempFolder folder;
  engine::LogCapture log;
  engine::Debug::SetTerminalEnabled(false);
  // Must hold first: with an engine still around, Show would not take the path tested here.
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
  RatingPrompt::Show();
  EXPECT_FALSE(RatingPrompt::IsShowing());
  EXPECT_TRUE(log.Contains("[RatingPrompt] No game is running"));
}

}  // namespace
