/*
 * Follows the rating prompt and the browser through the report, whose rating and opened lists hold
 * what happened since the previous report. The prompt is driven by direct calls and its button by
 * a script, and both end up in one list in call order. A refused address must show in the log and
 * not in opened.
 */
#include <gtest/gtest.h>

#include "platform/browser.h"
#include "platform/rating.h"
#include "tests/support/harness.h"

using testsupport::Harness;

namespace {

TEST(HeadlessDriver, ReportShowsTheRatingPromptsCallsAndTheAddressesOpenedOnce) {
  Harness h;
  h.Report("scene 1");
  for (int i = 0; i < engine::RatingPrompt::kEventsBeforePrompt; ++i) {
    engine::RatingPrompt::LogEvent("win");
  }
  // The question is recorded too, so asking it a second time would add an entry and break the list
  // below.
  ASSERT_TRUE(engine::RatingPrompt::ShouldShow());
  engine::RatingPrompt::Show();
  nlohmann::json report = h.Report("frames 2\nclick btnRatingRate\nframes 1");
  nlohmann::json calls = nlohmann::json::array();
  for (int i = 0; i < engine::RatingPrompt::kEventsBeforePrompt; ++i) {
    calls.push_back({{"call", "LogEvent"}, {"value", "win"}});
  }
  calls.push_back({{"call", "ShouldShow"}, {"value", "true"}});
  calls.push_back({{"call", "Show"}, {"value", ""}});
  calls.push_back({{"call", "Answer"}, {"value", "rate"}});
  EXPECT_EQ(report["rating"], calls);
  // The shipped store page, recorded: nothing is launched headless.
  ASSERT_EQ(report["opened"].size(), 1u);
  EXPECT_EQ(report["opened"][0], engine::RatingPrompt::storePageUrl());
  EXPECT_EQ(engine::Browser::UrlProblem(report["opened"][0].get<std::string>()), "");
  nlohmann::json next = h.Report();
  EXPECT_TRUE(next["rating"].empty());
  EXPECT_TRUE(next["opened"].empty());
  EXPECT_EQ(engine::GameObject::Find("RatingPrompt"), nullptr);
}

TEST(HeadlessDriver, ARefusedAddressIsLoggedAndNotReportedAsOpened) {
  Harness h;
  h.Do("scene 1");
  EXPECT_FALSE(engine::Browser::OpenURL("file:///etc/passwd"));
  nlohmann::json report = h.Report();
  EXPECT_TRUE(report["opened"].empty());
  bool logged = false;
  for (const auto& line : report["log"]) {
    // The level's own lines are in this log as well, so all are searched, and |= keeps an earlier
    // match.
    logged |= line["text"].get<std::string>().find("[Browser] Refused") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
