// pawpath for the browser: the game in the page's canvas, one frame per animation frame of the
// browser (emscripten_set_main_loop on requestAnimationFrame: vsync-aligned, and the stack
// unwinds between frames, so no ASYNCIFY). The page (index.html beside this file) has mounted
// the data folder and loaded it from IndexedDB before main runs, and holds the browser's lock
// that makes this tab the folder's one owner.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/web/web_probe.h"
#include "content/scenes/content_paths.h"
#include "content/scenes/game_content.h"
#include "engine/backends/sdl/sdl_audio_device.h"
#include "engine/backends/web/web_page.h"
#include "engine/backends/web/web_storage.h"
#include "engine/services/browser_backend.h"
#include "platform/engine.h"
#include "platform/engine/window.h"
#include "platform/files.h"

extern "C" void pawpath_web_ended(const char* why);  // engine/backends/web/pawpath_web.js

namespace {

// Where the page's preloaded package puts the content and the fonts, and where pre.js mounts
// the data folder.
constexpr const char* kContentDir = "/content";
constexpr const char* kFontDir = "/fonts";
constexpr const char* kDataDir = "/data";

// Lives from main to the end of the game: the main loop returns to the browser between frames.
struct WebGame {
  engine::SdlAudioDevice audio;  // outlives the engine's scenes
  engine::Engine engine;
  std::unique_ptr<engine::GameWindow> window;
  std::unique_ptr<engine::WebPage> page;
};

WebGame* game = nullptr;

// The game asked to quit (the main menu's Quit): a page cannot close itself, so the game ends
// as it does when its window closes, saving what is left, and the page says so.
void End() {
  emscripten_cancel_main_loop();
  delete game;
  game = nullptr;
  engine::WebStorage::RequestFlush();
  pawpath_web_ended("quit");
}

void Frame() {
  if (!game->window->PollEvents()) {
    End();
    return;
  }
  double start = emscripten_get_now();
  game->engine.RunFrame(game->window->TakeFrameTime());
  game->window->Present();
  app::RecordFrameTime(emscripten_get_now() - start);
  game->page->AfterFrame();
}

}  // namespace

int main() {
  setenv("PAWPATH_CONTENT_DIR", kContentDir, 1);
  engine::Application::SetPersistentDataPath(kDataDir);
  if (!engine::Application::LockPersistentDataPath()) {  // logged, with why
    pawpath_web_ended("locked");
    return 1;
  }
  engine::WebStorage::Start();
  game = new WebGame;
  game->engine.SetAudioDevice(&game->audio);
  engine::SetBrowserLaunches(true);  // the player is at the page: Rate us opens a tab
  content::RegisterGameContent(game->engine);
  engine::WindowSettings settings;
  settings.contentDir = content::ContentDir();
  settings.fontDir = kFontDir;
  settings.pace = false;  // the browser paces the frames
  try {
    game->window = std::make_unique<engine::GameWindow>(game->engine, settings);
  } catch (const engine::EngineError& e) {
    std::cerr << "pawpath: " << e.what() << "\n";
    pawpath_web_ended("no-window");
    return 1;
  }
  game->page = std::make_unique<engine::WebPage>(game->engine, *game->window);
  game->engine.LoadSceneNow(0);
  // 0: at the display's rate; false: main returns, and the frames run from the browser.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
