#include "content/setup/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/setup/content_paths.h"
#include "platform/browser.h"
#include "platform/engine/log.h"
#include "platform/files.h"
#include "platform/rating.h"
#include "platform/services.h"

namespace {

using engine::RatingPrompt;

class GameSettingsTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  GameSettingsTest() : folder(engine::Files::MakeTemporaryFolder("pawpath-settings")) {
    engine::Debug::SetTerminalEnabled(false);
  }
  ~GameSettingsTest() override {
    content::ApplyGameSettings(content::ContentPath("settings.json"));  // the shipped ones back
    std::filesystem::remove_all(folder);
  }
  std::string Apply(const std::string& appName, const std::string& url) {
    std::string path = folder + "/settings.json";
    std::ofstream(path) << R"({"appName": ")" << appName << R"(", "storePageUrl": ")" << url
                        << R"(", "privacyPolicyUrl": ")" << url << R"("})";
    content::ApplyGameSettings(path);
    return path;
  }

  std::string folder;
  engine::LogCapture log;
};

// The name is drawn on the rating card and the addresses are opened: none may run on without
// bound, and each bound is named in the log with its file.
TEST_F(GameSettingsTest, TextsPastTheirBoundsAreCutOrLeftOutAndSaySo) {
  const std::string name(16384, 'n');
  const std::string url = "https://example.com/" + std::string(engine::Browser::kMaxUrlLength, 'u');
  const std::string path = Apply(name, url);
  EXPECT_EQ(RatingPrompt::appName(), std::string(40, 'n'));
  EXPECT_TRUE(log.Contains("[Settings] '" + path + "': \"appName\" is longer than 40 characters"));
  EXPECT_EQ(RatingPrompt::storePageUrl(), "");
  EXPECT_EQ(content::PrivacyPolicyUrl(), "");
  EXPECT_TRUE(log.Contains("\"storePageUrl\" is longer than 2048 characters; it is not used"));
}

TEST_F(GameSettingsTest, ANameIsCutBetweenCharactersNotInsideOne) {
  std::string name;
  for (int i = 0; i < 50; ++i) name += "\xC3\xA9";  // é, two bytes each
  Apply(name, "https://example.com/");
  std::string kept;
  for (int i = 0; i < 40; ++i) kept += "\xC3\xA9";
  EXPECT_EQ(RatingPrompt::appName(), kept);
  EXPECT_EQ(RatingPrompt::storePageUrl(), "https://example.com/");
}

}  // namespace
