/*
 * Decides when the player may be asked for a rating, shows the card and remembers the answer.
 * Events are counted in the stored preferences, ShouldShow weighs the count against the last
 * answer, and each of the three answers stores its outcome and then closes the card. Show does not
 * check those rules itself, so a caller asks ShouldShow first. The open card, its callback, the
 * clock and the record of calls live in the run's RatingState, while count, answer and day outlast
 * the run.
 */
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "engine/services/rating_backend.h"
#include "engine/services/rating_card.h"
#include "engine/services/service_states.h"
#include "platform/browser.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "platform/prefs.h"
#include "platform/rating.h"

namespace engine {
namespace {

// The stored preferences the rules live in.
constexpr const char* kEventsKey = "ratingEvents";      // events counted since the last "Later"
constexpr const char* kAnswerKey = "ratingAnswer";      // "", "later", "never" or "rated"
constexpr const char* kLaterDayKey = "ratingLaterDay";  // the day of the last "Later"

RatingState& RatingStore() { return PlatformServices::Current().states().rating; }

void Record(std::string call, std::string value = "") {
  auto& calls = RatingStore().calls;
  calls.push_back({std::move(call), std::move(value)});
  while (calls.size() > static_cast<size_t>(kKeptRatingCalls)) calls.pop_front();
}

// floor rounds down to the whole day: 86399 seconds after the epoch is still day 0, 86400 is day
// 1. The day therefore changes at midnight UTC, not at the player's midnight.
int Today() {
  if (RatingStore().today) return RatingStore().today();
  using namespace std::chrono;
  return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}

void Close() {
  RatingState& state = RatingStore();
  if (GameObject* card = state.card.get()) Destroy(*card);
  state.card.reset();
  // The callback is taken out of the state before it runs, and the card is already forgotten. It
  // may thus call Show again without its new callback being lost.
  if (auto onClosed = std::exchange(state.onClosed, {})) onClosed();
}

// Puts the question off: the events start again from 0 and the day is noted, so both the count and
// the wait must be met anew.
void Later() {
  PlayerPrefs::SetString(kAnswerKey, "later");
  PlayerPrefs::SetInt(kLaterDayKey, Today());
  PlayerPrefs::SetInt(kEventsKey, 0);
}

}  // namespace

void RatingPrompt::SetStorePageUrl(std::string url) { RatingStore().storePageUrl = std::move(url); }
const std::string& RatingPrompt::storePageUrl() { return RatingStore().storePageUrl; }
// Read when Show builds the card; a card already open keeps the name it was built with.
void RatingPrompt::SetAppName(std::string name) { RatingStore().appName = std::move(name); }
const std::string& RatingPrompt::appName() { return RatingStore().appName; }

void RatingPrompt::LogEvent(std::string_view name) {
  Record("LogEvent", std::string(name));
  int counted = PlayerPrefs::GetInt(kEventsKey);
  // A count at its ceiling has long passed the threshold; it stays there.
  if (counted < kEventsBeforePrompt) PlayerPrefs::SetInt(kEventsKey, counted + 1);
}

bool RatingPrompt::ShouldShow() {
  bool may = false;
  std::string answer = PlayerPrefs::GetString(kAnswerKey);
  bool enoughEvents = PlayerPrefs::GetInt(kEventsKey) >= kEventsBeforePrompt;
  if (IsShowing() || answer == "never" || answer == "rated") {
    may = false;
  } else if (answer == "later") {
    int today = Today();
    int laterDay = PlayerPrefs::GetInt(kLaterDayKey, today);
    // The stored day can lie ahead when the clock was set back. With 20010 stored and today 20000,
    // the day becomes 20000, so the wait starts now and not ten days from now.
    if (laterDay > today) {
      PlayerPrefs::SetInt(kLaterDayKey, today);
      laterDay = today;
    }
    // The stored day is anything a preferences file holds: the difference can pass an int.
    std::int64_t waited = static_cast<std::int64_t>(today) - laterDay;
    may = enoughEvents && waited >= kDaysAfterLater;
  } else {
    may = enoughEvents;
  }
  Record("ShouldShow", may ? "true" : "false");
  return may;
}

void RatingPrompt::Show(std::function<void()> onClosed) {
  Record("Show");
  RatingState& state = RatingStore();
  // The open card keeps its own callback; the one passed here is dropped without being called.
  if (IsShowing()) return;
  if (!Engine::TryCurrent()) {
    Debug::LogWarning("[RatingPrompt] No game is running to show the prompt in.");
    return;
  }
  state.card = BuildRatingCard(state.appName).ref();
  state.onClosed = std::move(onClosed);
}

bool RatingPrompt::IsShowing() {
  GameObject* card = RatingStore().card.get();
  // The ref can still reach a card that is already marked destroyed, so both are checked. A card
  // destroyed without an answer counts as gone too, and Show may build another.
  return card && !card->destroyed();
}

void RatingPrompt::AnswerRate() {
  Record("Answer", "rate");
  const std::string& url = RatingStore().storePageUrl;
  if (url.empty()) {
    Debug::LogError("[RatingPrompt] No store page address is set; asking again later.");
    Later();
  } else if (Browser::OpenURL(url)) {
    PlayerPrefs::SetString(kAnswerKey, "rated");
  } else {
    Later();  // OpenURL logged why
  }
  // The answer is stored before the card closes, so a callback that asks ShouldShow already sees
  // it.
  Close();
}

void RatingPrompt::AnswerLater() {
  Record("Answer", "later");
  Later();
  Close();
}

void RatingPrompt::AnswerNever() {
  Record("Answer", "never");
  PlayerPrefs::SetString(kAnswerKey, "never");
  Close();
}

std::vector<RatingCall> TakeRatingCalls() {
  auto& calls = RatingStore().calls;
  std::vector<RatingCall> taken(calls.begin(), calls.end());
  calls.clear();
  return taken;
}

void SetRatingClock(std::function<int()> today) { RatingStore().today = std::move(today); }

}  // namespace engine
