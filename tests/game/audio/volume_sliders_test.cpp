// The settings panel's two volume sliders in the real main menu: what they show when it comes
// up, what reaches the sound players, and what is stored for the next run.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/sound_music_manager.h"
#include "game/audio/sound_sfx_manager.h"
#include "game/audio/volume_music_controller.h"
#include "game/audio/volume_sfx_controller.h"
#include "platform/prefs.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::DataFolder;
using testsupport::Harness;

namespace {

// Loads the game's scenes in a headless harness and compares the places a volume shows up: the
// slider's value, the AudioSource players on the two managers, and the PlayerPrefs keys volMusic
// and volSFX. A stored value is written before the scene is loaded, since it is read as the scene
// comes up, and a frame runs before results are checked. Drags are made of pointer events at
// fractions of the slider's length, with frames between them so the UI can take each one in. The
// helpers go through the managers' instance pointers, so a scene that holds them must be loaded
// first.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Reads the AudioSource components on the manager's own object, so the result holds one volume per
// player, whether or not it is playing.
std::vector<float> Volumes(Component& manager) {
  std::vector<float> volumes;
  for (AudioSource* s : manager.gameObject().GetComponents<AudioSource>()) {
    volumes.push_back(s->volume());
  }
  return volumes;
}

std::vector<float> MusicVolumes() { return Volumes(*game::SoundMusicManager::instance); }
std::vector<float> EffectVolumes() { return Volumes(*game::SoundSFXManager::instance); }

bool AllAre(const std::vector<float>& volumes, float v) {
  // An empty list fails, so a manager that made no players can't pass a check by having nothing to
  // compare.
  if (volumes.empty()) return false;
  for (float x : volumes) {
    if (std::fabs(x - v) > 1e-4f) return false;
  }
  return true;
}

// Through its controller, since the panel that holds it may be closed.
Slider& SliderOf(Harness& h, const std::string& name) {
  // Any name other than "sldMusic" gets the effects slider.
  if (name == "sldMusic") return *h.Find<game::VolumeMusicController>().volSlider;
  return *h.Find<game::VolumeSFXController>().volSFXSlider;
}

// The screen point at `fraction` of the slider's length.
Vector2 Along(Harness& h, const std::string& name, float fraction) {
  // The rectangle is in screen pixels and read afresh on each call: with x 100 and width 200, a
  // fraction of 0.3 gives x 160, at half the height.
  Rect r = static_cast<RectTransform&>(h.Object(name).transform()).screenRect();
  return {r.x + r.width * fraction, r.y + r.height / 2};
}

// The half second lets the panel come up before a caller measures where its sliders stand.
void OpenSettings(Harness& h) { h.Do("tap btnSettings\nseconds 0.5"); }

// Drags the slider from one fraction to another in `steps` moves, a frame each, and lets go.
void Drag(Harness& h, const std::string& name, float from, float to, int steps = 60) {
  h.engine.PointerDown(Along(h, name, from));
  h.Do("frames 1");
  for (int i = 1; i <= steps; ++i) {
    // Each move is an equal share of the way: from 0.9 to 0.3 in 60 steps is 0.01 a frame, so step
    // 30 is at 0.6. The last step lands on `to`, where the pointer is then released.
    h.engine.PointerMove(Along(h, name, from + (to - from) * i / steps));
    h.Do("frames 1");
  }
  h.engine.PointerUp(Along(h, name, to));
  h.Do("frames 1");
}

TEST(VolumeSlidersTest, AFirstRunStoresFullVolumeAndLeavesTheScenesVolumesAlone) {
  Harness h;
  h.Do("scene MainMenu\nframes 1");
  // The fallback of -1 is no valid volume, so a key that was never stored can't be mistaken for a
  // stored 1.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volMusic", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volSFX", -1), 1);
  EXPECT_FLOAT_EQ(SliderOf(h, "sldMusic").value(), 1);
  EXPECT_FLOAT_EQ(SliderOf(h, "sldSFX").value(), 1);
  // Nothing set a volume: every player keeps its entry's own.
  for (const SoundEvent& e : h.audio.events()) EXPECT_NE(e.kind, SoundEvent::Kind::Volume);
  EXPECT_FALSE(h.log.Contains("is not a volume")) << "a missing key is no damage";
}

TEST(VolumeSlidersTest, AStoredVolumeReachesEveryPlayerAsTheMenuComesUp) {
  Harness h;
  PlayerPrefs::SetFloat("volMusic", 0.3f);
  PlayerPrefs::SetFloat("volSFX", 0.6f);
  h.Do("scene MainMenu\nframes 1");
  EXPECT_FLOAT_EQ(SliderOf(h, "sldMusic").value(), 0.3f);
  EXPECT_TRUE(AllAre(MusicVolumes(), 0.3f));
  EXPECT_FLOAT_EQ(SliderOf(h, "sldSFX").value(), 0.6f);
  EXPECT_TRUE(AllAre(EffectVolumes(), 0.6f));
  // One player for each music entry, so the check on all players above covers the whole list.
  EXPECT_EQ(MusicVolumes().size(), game::SoundMusicManager::instance->musicList.size());
}

// `stored` is ignored when `asText` is set. `shown` is expected in three places: on the slider, at
// the players and in the rewritten key.
struct StoredCase {
  const char* name;
  bool asText;
  float stored;
  float shown;
};

class StoredVolumeTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredVolumeTest, ADamagedStoredVolumeReadsAsOneOrTheNearestEnd) {
  const StoredCase& c = GetParam();
  Harness h;
  if (c.asText) {
    // Puts a string under a key that is read as a float.
    PlayerPrefs::SetString("volSFX", "loud");
  } else {
    PlayerPrefs::SetFloat("volSFX", c.stored);
  }
  h.Do("scene MainMenu\nframes 1");
  EXPECT_FLOAT_EQ(SliderOf(h, "sldSFX").value(), c.shown);
  EXPECT_TRUE(AllAre(EffectVolumes(), c.shown));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volSFX", -1), c.shown) << "the damage is written over";
  EXPECT_TRUE(h.log.Contains("\"volSFX\" is not a volume"));
}

// Finite values go to the nearest end, 5 to 1 and -2 to 0, while text, NaN and infinity read as
// full volume.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolumeTest,
    ::testing::Values(StoredCase{"text", true, 0, 1}, StoredCase{"notANumber", false, kNaN, 1},
                      StoredCase{"infinite", false, std::numeric_limits<float>::infinity(), 1},
                      StoredCase{"aboveTheTop", false, 5, 1},
                      StoredCase{"belowTheBottom", false, -2, 0}),
    [](const auto& info) { return info.param.name; });

// The volumes stored by an earlier run, as the driver stores them, and what the players must play
// at from the loading screen's first frame on, read by the sliders' rules.
struct StartCase {
  // The stored values are text because they are pasted into the driver's "pref set" command.
  const char* name;
  const char* music;
  const char* effects;
  float musicHeard;
  float effectsHeard;
};

// GoogleTest finds this by argument lookup and uses it to print the case in a failure message.
void PrintTo(const StartCase& c, std::ostream* out) {
  *out << "volMusic " << c.music << ", volSFX " << c.effects;
}

class StoredVolumeAtStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StoredVolumeAtStartTest, TheStoredVolumesPlayFromTheFirstFrame) {
  const StartCase& c = GetParam();
  Harness h;
  h.Do(std::string("pref set volMusic ") + c.music + "\npref set volSFX " + c.effects);
  // Empties the record, so the events read below all come from the start itself.
  h.audio.TakeEvents();
  h.Do("start");
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "the loading screen";
  EXPECT_TRUE(AllAre(MusicVolumes(), c.musicHeard));
  EXPECT_TRUE(AllAre(EffectVolumes(), c.effectsHeard));
  int musicPlays = 0;
  for (const SoundEvent& e : h.audio.events()) {
    if (e.kind != SoundEvent::Kind::Play) continue;
    // The theme is recognised by its clip's name, which works because that clip is named like the
    // track `mainTheme` refers to. Every other play counts as an effect.
    const bool music = e.clip == game::SoundMusicManager::instance->mainTheme;
    musicPlays += music;
    EXPECT_FLOAT_EQ(e.volume, music ? c.musicHeard : c.effectsHeard) << e.clip;
  }
  EXPECT_EQ(musicPlays, 1) << "the theme starts on the first frame";
  // Long enough to get through the loading screen to the menu, whose own sliders then read the
  // same keys.
  h.Do("seconds 10");
  ASSERT_EQ(h.Report()["scene"], "MainMenu");
  EXPECT_TRUE(AllAre(MusicVolumes(), c.musicHeard)) << "and the menu's sliders agree";
  EXPECT_TRUE(AllAre(EffectVolumes(), c.effectsHeard));
}

// In "infinite", -inf reads as 1 and not as 0: a value that isn't finite is replaced by full
// volume, not moved to the nearest end as -2.0 is.
INSTANTIATE_TEST_SUITE_P(Cases, StoredVolumeAtStartTest,
                         ::testing::Values(StartCase{"turnedDown", "0.3", "0.6", 0.3f, 0.6f},
                                           StartCase{"silent", "0.0", "0.0", 0, 0},
                                           StartCase{"text", "loud", "quiet", 1, 1},
                                           StartCase{"notANumber", "nan", "nan", 1, 1},
                                           StartCase{"infinite", "inf", "-inf", 1, 1},
                                           StartCase{"outOfRange", "5.0", "-2.0", 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(VolumeSlidersTest, ADraggedMusicVolumeIsKeptForTheNextRun) {
  // Declared outside the inner block so that it outlives the first harness and hands its stored
  // values to the second.
  DataFolder folder;
  {
    Harness first(folder.path());
    first.Do("scene MainMenu\nframes 1");
    OpenSettings(first);
    Drag(first, "sldMusic", 0.9f, 0.3f);
    EXPECT_NEAR(SliderOf(first, "sldMusic").value(), 0.3f, 1e-4f);
    EXPECT_TRUE(AllAre(MusicVolumes(), SliderOf(first, "sldMusic").value()));
  }
  Harness next(folder.path());
  // The game from its start: the loading screen, then the menu.
  next.Do("start\nseconds 10");
  ASSERT_EQ(next.Report()["scene"], "MainMenu");
  EXPECT_NEAR(SliderOf(next, "sldMusic").value(), 0.3f, 1e-4f);
  EXPECT_TRUE(AllAre(MusicVolumes(), SliderOf(next, "sldMusic").value()));
  // The untouched slider keeps its full volume: dragging one doesn't write the other's key.
  EXPECT_FLOAT_EQ(SliderOf(next, "sldSFX").value(), 1);
}

TEST(VolumeSlidersTest, ADragStoresItsLastValueOnceItEnds) {
  Harness h;
  h.Do("scene MainMenu\nframes 1");
  OpenSettings(h);
  Slider& music = SliderOf(h, "sldMusic");
  h.engine.PointerDown(Along(h, "sldMusic", 0.5f));
  h.Do("frames 1");
  for (float at : {0.45f, 0.4f, 0.35f}) {
    h.engine.PointerMove(Along(h, "sldMusic", at));
    h.Do("frames 1");
    // The players follow every step; the file waits for the end of the drag.
    EXPECT_TRUE(AllAre(MusicVolumes(), music.value()));
    // Still the 1 that the first run stored as the menu came up.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volMusic", -1), 1);
  }
  h.engine.PointerUp(Along(h, "sldMusic", 0.35f));
  h.Do("frames 1");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volMusic", -1), music.value());
  EXPECT_NEAR(music.value(), 0.35f, 1e-4f);
}

TEST(VolumeSlidersTest, LeavingTheMenuMidDragStillStoresTheLastValue) {
  for (auto [slider, key] : {std::pair{"sldMusic", "volMusic"}, std::pair{"sldSFX", "volSFX"}}) {
    // A new harness for each slider, so the second round starts without the first one's stored
    // value.
    Harness h;
    h.Do("scene MainMenu\nframes 1");
    OpenSettings(h);
    h.engine.PointerDown(Along(h, slider, 0.2f));
    h.Do("frames 1");
    // Copied before the scene changes, because the slider goes away with the menu. The pointer is
    // never released, so the store has to come from leaving.
    float last = SliderOf(h, slider).value();
    h.Do("scene 1\nframes 1");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, -1), last) << key;
  }
}

TEST(VolumeSlidersTest, EffectsAtZeroStillPlayAndComeBackTogether) {
  Harness h;
  h.Do("scene MainMenu\nframes 1");
  OpenSettings(h);
  Drag(h, "sldSFX", 0.5f, 0, 5);
  EXPECT_TRUE(AllAre(EffectVolumes(), 0));
  // Drops what was recorded while opening and dragging, so a click found below belongs to the
  // close button.
  h.audio.TakeEvents();
  h.Do("tap btnCloseSettings\nframes 1");
  bool clicked = false;
  for (const SoundEvent& e : h.audio.TakeEvents()) {
    // Needs both a recorded play and a volume of 0: if the click were skipped at zero volume,
    // `clicked` would stay false.
    if (e.kind == SoundEvent::Kind::Play && e.clip == "Click") clicked = e.volume == 0;
  }
  EXPECT_TRUE(clicked) << "the click is played, silently";
  h.Do("seconds 0.5");
  OpenSettings(h);
  // Starts at 0, where the last drag left the handle. Players that had been at zero must all
  // follow it up again.
  Drag(h, "sldSFX", 0, 0.8f, 5);
  EXPECT_TRUE(AllAre(EffectVolumes(), SliderOf(h, "sldSFX").value()));
  EXPECT_NEAR(SliderOf(h, "sldSFX").value(), 0.8f, 1e-4f);
}

}  // namespace
