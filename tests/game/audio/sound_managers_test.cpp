/*
 * Checks the music and effect managers as a pair: how list entries become audio players, how names
 * pick one, and how volume and mute spread over them. The fixture registers a scene with both
 * managers and an empty one; Start loads the first and runs the frame in which the theme begins.
 * Tests then act through the managers' shared instances and compare the players' state with the
 * events the device recorded. Many drain those events first, so that the theme's own start is not
 * counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "tests/game/audio/sound_fixture.h"

using namespace engine;
using namespace audiotest;
using game::Music;
using game::SFX;
using game::SoundMusicManager;
using game::SoundSFXManager;
using Kind = SoundEvent::Kind;

namespace {

struct ManagerSetup {
  std::vector<Music> tracks;
  std::string mainTheme;
  std::vector<SFX> effects;
};

// The entries are picked so that mistakes show. "Win" differs from the defaults in volume, mute
// and pitch, "Winner" begins with another track's name, and the second "Coins" carries the "Win"
// clip, so a play of the wrong one is recorded under another clip name. The theme loops, so it is
// still playing however long a test runs.
ManagerSetup StandardManagers() {
  return {{Track("Theme", "Theme", 1, true), Track("Win", "Win", 0.4f, false, true, 1.25f),
           Track("Winner", "Winner", 0.7f)},
          "Theme",
          {Effect("Click", "Click"), Effect("Coins", "Coins", 0.6f, 0.9f), Effect("Jump", "Jump"),
           Effect("Coins", "Win")}};
}

struct ManagerObjects {
  Ref<GameObject> music;
  Ref<GameObject> sfx;
};

// The pair of managers, each on its own object, as a scene carries them.
ManagerObjects BuildManagers(const ManagerSetup& setup) {
  // The lists are filled after the component is added, so this relies on the managers building
  // their players later than AddComponent.
  auto& music = GameObject::Create("SoundMusicManager").AddComponent<SoundMusicManager>();
  music.musicList = setup.tracks;
  music.mainTheme = setup.mainTheme;
  auto& sfx = GameObject::Create("SoundSFXManager").AddComponent<SoundSFXManager>();
  sfx.sfxList = setup.effects;
  // Refs rather than plain references, because a test holds them past the objects' destruction and
  // checks that they turn false.
  return {music.gameObject().ref(), sfx.gameObject().ref()};
}

class SoundManagersTest : public SoundTest {
 protected:
  SoundManagersTest() {
    first = AddScene("first", [] { BuildManagers(StandardManagers()); });
    empty = AddScene("empty", [] {});
  }
  void Start() {
    engine.LoadSceneNow(first);
    Frames(1);
  }
  // Both accessors dereference the shared instance, so a scene with managers must have been loaded
  // before they are used.
  SoundMusicManager& music() { return *SoundMusicManager::instance; }
  SoundSFXManager& sfx() { return *SoundSFXManager::instance; }
  std::vector<AudioSource*> Players(Component& manager) {
    return manager.gameObject().GetComponents<AudioSource>();
  }

  int first = 0;
  int empty = 0;
};

TEST_F(SoundManagersTest, EachEntryGetsItsOwnPlayerInListOrderWithItsSettings) {
  // Loaded without Start, since the players must already exist before any frame has run.
  engine.LoadSceneNow(first);
  std::vector<AudioSource*> tracks = Players(music());
  ASSERT_EQ(tracks.size(), 3u);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Music& m = music().musicList[i];
    // Matching by index proves the order as well as the pairing: entry 0 must own the first player
    // on the object, entry 1 the second.
    EXPECT_EQ(m.audioSource.get(), tracks[i]) << m.nameAudio;
    EXPECT_EQ(tracks[i]->clip(), m.audioClip);
    EXPECT_EQ(tracks[i]->volume(), m.volume);
    EXPECT_EQ(tracks[i]->pitch(), m.pitch);
    EXPECT_EQ(tracks[i]->loop(), m.loop);
    EXPECT_EQ(tracks[i]->mute(), m.mute);
  }
  std::vector<AudioSource*> effects = Players(sfx());
  ASSERT_EQ(effects.size(), 4u);
  for (size_t i = 0; i < effects.size(); ++i) {
    const SFX& e = sfx().sfxList[i];
    EXPECT_EQ(e.audioSource.get(), effects[i]) << e.nameSFX;
    EXPECT_EQ(effects[i]->clip(), e.audioClip);
    EXPECT_EQ(effects[i]->volume(), e.volume);
    EXPECT_EQ(effects[i]->pitch(), e.pitch);
    // Effect sets neither mute nor loop, so both must be off on the player.
    EXPECT_FALSE(effects[i]->mute());
    EXPECT_FALSE(effects[i]->loop());
  }
  EXPECT_TRUE(Played().empty());  // nothing sounds before the first frame
}

TEST_F(SoundManagersTest, TheThemeStartsOnTheFirstFrameAndTheManagersOutliveTheirScene) {
  Start();
  EXPECT_EQ(Played(), std::vector<std::string>{"Theme"});
  engine.LoadSceneNow(empty);
  Frames(30);
  ASSERT_TRUE(SoundMusicManager::instance);
  ASSERT_TRUE(SoundSFXManager::instance);
  EXPECT_EQ(music().gameObject().scene().name(), "DontDestroyOnLoad");
  EXPECT_EQ(sfx().gameObject().scene().name(), "DontDestroyOnLoad");
  EXPECT_TRUE(music().musicList[0].audioSource->isPlaying());
  // The theme's start was drained above, so an empty list here means it played on through the
  // scene change and was not started again.
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(NoErrors());
}

TEST_F(SoundManagersTest, ALaterPairOfManagersRemovesItselfAndLeavesTheThemeAlone) {
  // Filled by the scene's build function, which captures it by reference and runs when the scene
  // is loaded.
  ManagerObjects copies;
  int later = AddScene("later", [&] {
    ManagerSetup other = StandardManagers();
    // A different theme gives the copy away: had it started its own music, a "Winner" play would
    // be recorded.
    other.mainTheme = "Winner";
    copies = BuildManagers(other);
  });
  Start();
  SoundMusicManager* live = &music();
  SoundSFXManager* liveSfx = &sfx();
  Played();
  engine.LoadSceneNow(later);
  Ref<GameObject> musicCopy = copies.music, sfxCopy = copies.sfx;
  // Straight after the load the copies are marked destroyed but can still be reached through their
  // refs; the refs turn false once a frame has run.
  ASSERT_TRUE(musicCopy && sfxCopy);
  EXPECT_TRUE(musicCopy->destroyed());
  EXPECT_TRUE(sfxCopy->destroyed());
  // No players at all means the copy stepped aside before building any from its list.
  EXPECT_TRUE(musicCopy->GetComponents<AudioSource>().empty());
  EXPECT_TRUE(sfxCopy->GetComponents<AudioSource>().empty());
  Frames(1);
  EXPECT_FALSE(musicCopy);
  EXPECT_FALSE(sfxCopy);
  EXPECT_EQ(SoundMusicManager::instance.get(), live);
  EXPECT_EQ(SoundSFXManager::instance.get(), liveSfx);
  EXPECT_EQ(FindObjectsOfType<SoundMusicManager>().size(), 1u);
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(live->musicList[0].audioSource->isPlaying());
  EXPECT_TRUE(NoErrors());
}

TEST_F(SoundManagersTest, AnEffectPlayedTwiceInOneFrameRestartsInsteadOfOverlapping) {
  Start();
  Played();
  Frames(6);
  sfx().PlaySFX("Coins");
  Frames(6);
  sfx().PlaySFX("Coins");
  sfx().PlaySFX("Coins");
  std::vector<SoundEvent> events = device.TakeEvents();
  // Counts events of every kind, so each of the three calls must record exactly one.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].voice, events[0].voice);
  EXPECT_EQ(events[2].voice, events[0].voice);
  AudioSource& coins = *sfx().sfxList[1].audioSource;
  EXPECT_TRUE(coins.isPlaying());
  // No frame has run since the last call, so a restarted player stands at exactly 0.
  EXPECT_EQ(coins.time(), 0);
  int playing = 0;
  // Each true adds one to the sum, which would be more than 1 if another effect's player were
  // sounding too.
  for (AudioSource* player : Players(sfx())) playing += player->isPlaying();
  EXPECT_EQ(playing, 1);
}

TEST_F(SoundManagersTest, OfTwoEntriesNamedAlikeOnlyTheFirstEverSounds) {
  Start();
  Played();
  for (int i = 0; i < 3; ++i) {
    sfx().PlaySFX("Coins");
    // Forty frames are two thirds of a second between one play and the next.
    Frames(40);
  }
  EXPECT_EQ(Played(), (std::vector<std::string>{"Coins", "Coins", "Coins"}));
  EXPECT_FALSE(sfx().sfxList[3].audioSource->isPlaying());
}

TEST_F(SoundManagersTest, AnyStartedPlayerLeavesTheOthersAlone) {
  Start();
  music().PlayMusic("Winner");
  sfx().PlaySFX("Click");
  EXPECT_TRUE(music().musicList[0].audioSource->isPlaying());
  EXPECT_TRUE(music().musicList[2].audioSource->isPlaying());
}

TEST_F(SoundManagersTest, NamesNoEntryCarriesPlayNothingAndSayNothing) {
  Start();
  Played();
  // Drops whatever was logged during the start, so that the final check covers these lookups
  // alone.
  log.Take();
  // Near misses on purpose: another case, a trailing space, an empty name, and a track's name with
  // a character added.
  for (const char* name : {"coins", "Coins ", "", "Theme2"}) {
    sfx().PlaySFX(name);
    music().PlayMusic(name);
  }
  music().PlayMusic("Click");  // an effect's name is no track's
  sfx().PlaySFX("Theme");
  EXPECT_TRUE(device.events().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagersTest, MutedMusicStaysSilentThroughAVolumeChangeAndComesBackAtIt) {
  Start();
  AudioSource& theme = *music().musicList[0].audioSource;
  device.TakeEvents();
  music().MuteMusic(true);
  music().VolumeMusic(0.5f);
  Frames(30);
  EXPECT_TRUE(theme.isPlaying());
  EXPECT_TRUE(theme.mute());
  EXPECT_EQ(theme.volume(), 0.5f);
  float before = theme.time();
  music().MuteMusic(false);
  EXPECT_FALSE(theme.mute());
  EXPECT_EQ(theme.volume(), 0.5f);
  // Exact equality holds because no frame runs between the two readings; a restart would have put
  // the time back to 0.
  EXPECT_EQ(theme.time(), before);  // heard again from where it had got to
  std::vector<SoundEvent> themeEvents;
  for (const SoundEvent& e : device.TakeEvents()) {
    // Mute and volume go to all three tracks, so the events are narrowed to the theme's. The three
    // left are mute, volume and unmute, with no play among them: unmuting does not start the track
    // anew.
    if (e.clip == "Theme") themeEvents.push_back(e);
  }
  ASSERT_EQ(themeEvents.size(), 3u);
  EXPECT_EQ(themeEvents[0].kind, Kind::Mute);
  EXPECT_TRUE(themeEvents[0].mute);
  EXPECT_EQ(themeEvents[1].kind, Kind::Volume);
  EXPECT_EQ(themeEvents[2].kind, Kind::Mute);
  EXPECT_FALSE(themeEvents[2].mute);
  EXPECT_EQ(themeEvents[2].volume, 0.5f);
}

TEST_F(SoundManagersTest, VolumeAndMuteReachEveryTracksOwnPlayer) {
  Start();
  music().VolumeMusic(0.3f);
  // Clears the volume events as well as the theme's play, so that each PlayMusic below leaves a
  // single event.
  Played();
  for (const Music& m : music().musicList) {
    EXPECT_EQ(m.audioSource->volume(), 0.3f) << m.nameAudio;
    EXPECT_EQ(m.audioSource->mute(), m.mute) << m.nameAudio;  // volume leaves mute alone
  }
  for (const char* name : {"Win", "Winner"}) {
    music().PlayMusic(name);
    std::vector<SoundEvent> events = device.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, name);
    // "Win" is muted by its own entry, yet its play is recorded at 0.3: mute does not show up as a
    // volume of zero.
    EXPECT_EQ(events[0].volume, 0.3f);
  }
  music().MuteMusic(true);
  for (const Music& m : music().musicList) EXPECT_TRUE(m.audioSource->mute()) << m.nameAudio;
  // Raising the volume must not lift the mute.
  music().VolumeMusic(0.8f);
  for (const Music& m : music().musicList) EXPECT_TRUE(m.audioSource->mute()) << m.nameAudio;
}

TEST_F(SoundManagersTest, EffectVolumeReachesEveryEffectAndStillPlaysAtZero) {
  Start();
  sfx().VolumeSFX(0);
  for (const SFX& e : sfx().sfxList) EXPECT_EQ(e.audioSource->volume(), 0.0f) << e.nameSFX;
  Played();
  sfx().PlaySFX("Jump");
  // A volume of zero must not be taken as a reason to skip the play.
  EXPECT_EQ(Played(), std::vector<std::string>{"Jump"});
  EXPECT_TRUE(sfx().sfxList[2].audioSource->isPlaying());
  sfx().VolumeSFX(0.9f);
  for (const SFX& e : sfx().sfxList) EXPECT_EQ(e.audioSource->volume(), 0.9f) << e.nameSFX;
}

}  // namespace
