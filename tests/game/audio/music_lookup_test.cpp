// How the music manager finds a track by name: the first entry of the list that carries it, and
// nothing at all (no message either) for a name none carries, the theme's own name included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/sound_music_manager.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;
using namespace audiotest;
using game::SoundMusicManager;

namespace {

class MusicLookupTest : public SoundTest {
 protected:
  // One music manager in a scene of its own, started on its first frame.
  SoundMusicManager& Start(std::vector<game::Music> tracks, const std::string& theme) {
    AddScene("music", [tracks = std::move(tracks), theme] {
      auto& music = GameObject::Create("SoundMusicManager").AddComponent<SoundMusicManager>();
      music.musicList = tracks;
      music.mainTheme = theme;
    });
    engine.LoadSceneNow(0);
    Frames(1);
    return *SoundMusicManager::instance;
  }
};

TEST_F(MusicLookupTest, OfTwoTracksNamedAlikeOnlyTheFirstEverPlays) {
  SoundMusicManager& music = Start({Track("Theme", "Theme"), Track("Theme", "Win")}, "Theme");
  EXPECT_EQ(Played(), std::vector<std::string>{"Theme"});
  music.musicList[0].audioSource->Stop();
  music.PlayMusic("Theme");
  EXPECT_EQ(Played(), std::vector<std::string>{"Theme"});
  EXPECT_FALSE(music.musicList[1].audioSource->isPlaying());
}

class UnknownThemeTest : public MusicLookupTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(UnknownThemeTest, ATrackNamedByNoEntryStartsNothingAndTheManagerStillWorks) {
  SoundMusicManager& music = Start({Track("Theme", "Theme"), Track("Win", "Win")}, GetParam());
  EXPECT_TRUE(Played().empty());
  for (const game::Music& track : music.musicList) EXPECT_FALSE(track.audioSource->isPlaying());
  EXPECT_TRUE(log.lines().empty());
  music.MuteMusic(true);
  music.PlayMusic("Win");
  EXPECT_EQ(Played(), std::vector<std::string>{"Win"});
  EXPECT_TRUE(music.musicList[1].audioSource->mute());
}

INSTANTIATE_TEST_SUITE_P(Themes, UnknownThemeTest, ::testing::Values("Menu", "", "theme"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.empty() ? std::string("Empty") : "Named_" + name;
                         });

}  // namespace
