#pragma once
// The rating prompt: a small card over the game asking the player to rate it, with three
// answers — "Rate" (opens the store page), "Later" and "Never".
//
//   RatingPrompt::LogEvent("win");
//   if (RatingPrompt::ShouldShow()) RatingPrompt::Show();
//
// When the prompt may show (ShouldShow), kept in the stored preferences so the rules hold
// across runs:
//   - never again once the player has answered "Rate" (the store page opened) or "Never";
//   - at first, once kEventsBeforePrompt events have been counted;
//   - after "Later", once kDaysAfterLater days have passed since that answer and
//     kEventsBeforePrompt more events have been counted;
//   - never while the prompt is on screen.
// A "Rate" whose store page address cannot be opened counts as "Later", so the player is asked
// again rather than never. A clock set back before the last "Later" counts the days from the
// new date, so the wait is never longer than kDaysAfterLater days.
//
// Show() shows the prompt at once whatever the rules (the settings panel's rate button). The
// card survives scene loads until it is answered; its buttons are named "btnRatingRate",
// "btnRatingLater" and "btnRatingNever".
//
// Every call and answer is recorded (the headless driver's report shows them).

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class RatingPrompt {
 public:
  static constexpr int kEventsBeforePrompt = 3;
  static constexpr int kDaysAfterLater = 7;

  // The store page that "Rate" opens (through Browser::OpenURL) and the game's name that the
  // card shows: settings of the game, set by its content at start.
  static void SetStorePageUrl(std::string url);
  static const std::string& storePageUrl();
  static void SetAppName(std::string name);
  static const std::string& appName();

  // Counts one event of the game's (a won level, say) toward the prompt.
  static void LogEvent(std::string_view name);
  static bool ShouldShow();
  // Shows the prompt now, unless it is already on screen; onClosed runs once it is answered.
  static void Show(std::function<void()> onClosed = {});
  static bool IsShowing();

  // The answers, as the card's buttons give them.
  static void AnswerRate();
  static void AnswerLater();
  static void AnswerNever();
};

}  // namespace engine
