// The game's own sound managers, run through the headless driver as the game runs them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/setup/sound_managers.h"
#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "tests/support/harness.h"

using namespace engine;
using game::SoundMusicManager;
using game::SoundSFXManager;
using nlohmann::json;
using testsupport::Harness;

namespace {

// Picks the "play" events of one clip out of a report, in report order; the result is empty when
// the clip was not started.
std::vector<json> PlaysOf(const json& report, const std::string& clip) {
  std::vector<json> plays;
  for (const json& sound : report["sounds"]) {
    if (sound["event"] == "play" && sound["clip"] == clip) plays.push_back(sound);
  }
  return plays;
}

TEST(GameSoundsTest, TheFirstSceneStartsTheLoopingThemeAndTheReportListsIt) {
  Harness h;
  json report = h.Report("scene 1");
  std::vector<json> plays = PlaysOf(report, "Theme");
  ASSERT_EQ(plays.size(), 1u) << report["sounds"].dump();
  EXPECT_EQ(plays[0]["volume"], 1.0);
  EXPECT_EQ(plays[0]["mute"], false);
  EXPECT_EQ(plays[0]["loop"], true);
  // The play carries the frame the report was taken on, so the theme starts on the scene's first
  // reported frame and not later.
  EXPECT_EQ(plays[0]["frame"], report["frame"]);
  for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
  // Sounds are listed once: a later report has only what came after.
  EXPECT_TRUE(h.Report("seconds 1")["sounds"].empty());
}

TEST(GameSoundsTest, RestartingTheLevelKeepsTheThemePlayingWithoutStartingItAgain) {
  Harness h;
  h.Do("scene 1\nseconds 1");
  // Kept as a plain pointer to compare identity after the reload: the same manager must survive,
  // not an equal new one.
  SoundMusicManager* live = SoundMusicManager::instance.get();
  // Reading a report uses up its sounds, so this drops the theme's first start and the next report
  // covers the reload alone.
  h.Report();
  json report = h.Report("scene 1\nseconds 1");
  EXPECT_TRUE(PlaysOf(report, "Theme").empty()) << report["sounds"].dump();
  for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
  EXPECT_EQ(SoundMusicManager::instance.get(), live);
  // One manager of each kind means the reloaded scene leaves no duplicate beside the survivor.
  EXPECT_EQ(FindObjectsOfType<SoundMusicManager>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<SoundSFXManager>().size(), 1u);
  EXPECT_TRUE(live->musicList[0].audioSource->isPlaying());
}

TEST(GameSoundsTest, EveryEffectTheGamePlaysHasAnEntryWithItsOwnSound) {
  Harness h;
  h.Do("scene 1");
  const std::vector<std::string> played = {"Click",      "Payment",       "Vibe",     "Coins",
                                           "CoinsDrop",  "Win",           "Winner",   "FireWork",
                                           "DieBySpike", "DieByElectric", "DieBySaw", "DieByFall",
                                           "Jump",       "Hurt",          "Portal"};
  SoundSFXManager& sfx = *SoundSFXManager::instance;
  // Clears what starting the scene played, theme included, so each report in the loop holds one
  // effect only.
  h.Report();
  for (const std::string& name : played) {
    sfx.PlaySFX(name);
    json sounds = h.Report()["sounds"];
    // Stops the test here, because the next line reads the first sound and an unknown name may
    // have played none.
    ASSERT_EQ(sounds.size(), 1u) << name;
    EXPECT_EQ(sounds[0]["clip"], name);
  }
  // Each of the 15 names played its own clip, so equal sizes also rule out entries that the list
  // above does not name.
  EXPECT_EQ(sfx.sfxList.size(), played.size());
  for (const game::SFX& e : sfx.sfxList) EXPECT_TRUE(e.audioClip->loaded()) << e.nameSFX;
  const SoundMusicManager& music = *SoundMusicManager::instance;
  ASSERT_EQ(music.musicList.size(), 1u);
  // The main theme is named by string, so it has to match the name of the single music entry.
  EXPECT_EQ(music.mainTheme, content::kThemeName);
  EXPECT_EQ(music.musicList[0].nameAudio, content::kThemeName);
  EXPECT_TRUE(music.musicList[0].loop);
  EXPECT_TRUE(music.musicList[0].audioClip->loaded());
}

}  // namespace
