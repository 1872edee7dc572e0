// pawpath for the browser: the game in the page's canvas, one frame per animation frame of the
// browser (emscripten_set_main_loop on requestAnimationFrame, calling the window's per-frame
// step: vsync-aligned, and the stack unwinds between frames, so no ASYNCIFY). The page
// (index.html beside this file) has mounted the data folder and loaded it from IndexedDB before
// main runs, and holds the browser's lock that makes this tab the folder's one owner.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/lib/end_of_run.h"
#include "app/lib/windowed_app.h"
#include "app/web/web_probe.h"
#include "content/level_format/level_code.h"
#include "content/level_format/user_level_import.h"
#include "content/setup/sound_managers.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "engine/backends/web/web_address.h"
#include "engine/backends/web/web_console.h"
#include "engine/backends/web/web_page.h"
#include "engine/backends/web/web_storage.h"
#include "game/level/user_level_play.h"
#include "game/menus/my_levels_list.h"
#include "game/menus/scene_names.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/window.h"
#include "platform/files.h"
#include "platform/services.h"
#include "tools/levelcheck/draft_proof_check.h"
#include "tools/levelcheck/level_hint.h"
#include "tools/levelcheck/level_proof_check.h"

extern "C" void pawpath_web_ended(const char* why);  // engine/backends/web/pawpath_web.js

namespace {

// Where the page's preloaded package puts the content (the fonts are where the window looks
// for them), and where pre.js mounts the data folder.
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";

// Lives from main to the end of the game: the main loop returns to the browser between frames.
struct WebGame {
  engine::SdlAudioDevice audio;  // outlives the game's scenes
  std::unique_ptr<app::WindowedGame> game;
  std::unique_ptr<engine::WebPage> page;
};

WebGame* web = nullptr;
// The run's data folder, preferences and log: made first, and ended after the last save.
engine::PlatformServices* services = nullptr;

// The theme is the largest sound and the menu needs none of it: it is not in the package but
// beside the page (web_app.cmake), fetched once the first frame is drawn, and the music starts
// when it is in.
const std::string kLateMusicUrl = std::string(content::kThemeName) + ".ogg";
const std::string kLateMusicPath = std::string(kContentDir) + "/sounds/" + kLateMusicUrl;

void MusicArrived() {
  engine::AudioClip::Arrived(kLateMusicPath);
  if (web) web->audio.ClipArrived(kLateMusicPath);
}

void FetchMusic() {
  emscripten_async_wget(
      kLateMusicUrl.c_str(), kLateMusicPath.c_str(), [](const char*) { MusicArrived(); },
      [](const char*) {
        engine::Debug::LogWarning("Audio: the music (" + kLateMusicUrl +
                                  ") could not be downloaded; the game plays on without it.");
        MusicArrived();
      });
}

// The game asked to quit (the main menu's Quit): a page cannot close itself, so the game ends
// as it does when its window closes, saving what is left, and the page says so.
void End() {
  emscripten_cancel_main_loop();
  delete web;
  web = nullptr;
  app::SaveWhatIsLeft();
  engine::WebStorage::RequestFlush();
  delete services;
  services = nullptr;
  pawpath_web_ended("quit");
}

void Frame() {
  double start = emscripten_get_now();
  bool goesOn = web->game->Step();
  app::RecordFrameTime(emscripten_get_now() - start);
  if (!goesOn) {
    End();
    return;
  }
  web->page->AfterFrame();
  static bool musicAsked = false;
  if (!musicAsked) {
    musicAsked = true;
    FetchMusic();
  }
}

// A link to a friend's level (…/#level=CODE) opens that level as the game starts, as
// `pawpath --level-code` does: a friend's link is there for the level, and the level's scene
// starts the checker's proof at once. A code that is refused opens My levels, whose line says
// why in the code reader's words, and the game goes on from there. The fragment leaves the
// address as it is taken, in the same turn of the page as the import, so a reload starts the
// game as usual.
void OpenLevelFromAddress(app::WindowedOptions& options) {
  std::optional<std::string> code =
      engine::TakeFromAddress("level", content::kMaxPastedLevelCodeBytes);
  if (!code) return;
  content::LevelImport taken = content::ImportUserLevelCode(*code);
  if (taken.id && game::ChooseUserLevel(*taken.id, game::kMyLevelsSceneName)) {
    engine::Debug::Log("[UserLevels] the address's level code is my level " + *taken.id);
    options.scene = game::kUserLevelSceneName;
    return;
  }
  game::MyLevelsList::TellOnNextOpen("That code did not open: " + taken.problem);
  options.scene = game::kMyLevelsSceneName;
}

}  // namespace

int main() {
  setenv("PAWPATH_CONTENT_DIR", kContentDir, 1);
  services = new engine::PlatformServices;
  engine::WebConsole::Start();
  engine::Application::SetPersistentDataPath(kDataDir);
  engine::WebStorage::Start();
  engine::AudioClip::ExpectLater(kLateMusicPath);
  if (!engine::Application::LockPersistentDataPath()) {  // logged, with why
    pawpath_web_ended("locked");
    return 1;
  }
  // The hint and the editor's proof ask the checker in its Web Worker, beside the page's thread.
  levelcheck::OfferHintsFromTheChecker();
  levelcheck::OfferDraftProofsFromTheChecker();
  levelcheck::OfferProofsFromTheChecker();
  web = new WebGame;
  app::WindowedOptions options;
  options.pace = false;  // the browser paces the frames
  OpenLevelFromAddress(options);
  web->game = std::make_unique<app::WindowedGame>(options);
  web->game->Open(&web->audio);
  if (!web->game->running() || !web->game->window()) {
    int code = web->game->exitCode();
    pawpath_web_ended("no-window");
    return code != 0 ? code : 1;
  }
  web->page = std::make_unique<engine::WebPage>(web->game->engine(), *web->game->window());
  // 0: at the display's rate; false: main returns, and the frames run from the browser.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
