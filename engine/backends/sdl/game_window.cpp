#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/backends/sdl/device_clipboard.h"
#include "engine/backends/sdl/device_text_entry.h"
#include "engine/backends/sdl/frame_pacer.h"
#include "engine/backends/sdl/pointer_router.h"
#include "engine/backends/sdl/sdl_draw_list_renderer.h"
#include "engine/render/ambient_hold.h"
#include "engine/render/frame_painter.h"
#include "engine/render/picture_changes.h"
#include "engine/render/present_gate.h"
#include "platform/engine/errors.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"
#include "platform/engine/window.h"
#include "platform/text_entry.h"

namespace engine {

namespace {

constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;
// The window leaves a little of the display free for the desktop's own bars.
constexpr float kDisplayShare = 0.9f;
constexpr const char* kSoftwareGlThreads = "2";

[[noreturn]] void Fail(const std::string& what) { throw EngineError(what + ": " + SDL_GetError()); }

// The libraries the window needs, started in order and shut down in reverse.
struct Libraries {
  Libraries() {
#ifndef _WIN32
    // Mesa's software OpenGL (llvmpipe) starts a thread per core, and wakes every one for each
    // picture however small: a window at rest that paints a few rectangles a tick spent more
    // waking them than painting. A couple keep a whole picture's paint within a frame at the
    // window's usual sizes. A player's own setting stands.
    ::setenv("LP_NUM_THREADS", kSoftwareGlThreads, 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("Cannot start SDL video");
    if (TTF_Init() != 0) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      Fail("Cannot start SDL_ttf");
    }
    IMG_Init(IMG_INIT_PNG);
  }
  ~Libraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  Libraries(const Libraries&) = delete;
  Libraries& operator=(const Libraries&) = delete;
};

// The requested size, shrunk to the display keeping its portrait shape.
PixelSize FitToDisplay(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return {width, height};
  }
  float scale = std::min({1.0f, usable.w * kDisplayShare / static_cast<float>(width),
                          usable.h * kDisplayShare / static_cast<float>(height)});
  return {std::max(kMinimumWidth, static_cast<int>(std::lround(width * scale))),
          std::max(kMinimumHeight, static_cast<int>(std::lround(height * scale)))};
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Makes the screen the renderer's target again when it goes, however the scope ends.
struct TargetReset {
  explicit TargetReset(SDL_Renderer* renderer) : renderer(renderer) {}
  SDL_Renderer* renderer;
  TargetReset(const TargetReset&) = delete;
  TargetReset& operator=(const TargetReset&) = delete;
  ~TargetReset() { SDL_SetRenderTarget(renderer, nullptr); }
};

double RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

struct GameWindow::State {
  State(Engine& engine, const WindowSettings& settings) : engine(engine) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    PixelSize size = FitToDisplay(settings.width, settings.height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) Fail("Cannot open the window");
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    renderer = CreateRenderer(window, settings.vsync);
    if (!renderer) {
      SDL_DestroyWindow(window);
      Fail("Cannot create a renderer");
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    rendererName = info.name;
    pacer = FramePacer(settings.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0,
                       RefreshRate(window));
    try {
      drawer =
          std::make_unique<SdlDrawListRenderer>(renderer, settings.contentDir, settings.fontDir);
    } catch (...) {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
      throw;
    }
    pace = settings.pace;
    keepPicture = settings.keepPicture && SDL_RenderTargetSupported(renderer);
    // OpenGL keeps a texture's rows bottom up: drawn into one as on screen, the edges that
    // fall exactly on pixel centres would round the other way. Mirrored, they round the same.
    canvasRowsRunUp = rendererName.rfind("opengl", 0) == 0;
    UpdateScreenSize();
    lastFrame = frameStart = SDL_GetPerformanceCounter();
  }

  ~State() {
    drawer.reset();  // its textures belong to the renderer
    if (canvas) SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }

  bool hidden() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  }

  PixelSize windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
  }

  void UpdateScreenSize() {
    PixelSize before = drawable;
    SDL_GetRendererOutputSize(renderer, &drawable.width, &drawable.height);
    if (drawable.width != before.width || drawable.height != before.height) gate.Invalidate();
    engine.SetScreenSize(drawable.width, drawable.height);
  }

  void Send(const std::optional<PointerAction>& action) {
    if (!action) return;
    switch (action->kind) {
      case PointerAction::Kind::Down:
        engine.PointerDown(action->screen);
        break;
      case PointerAction::Kind::Move:
        engine.PointerMove(action->screen);
        break;
      case PointerAction::Kind::Up:
        engine.PointerUp(action->screen);
        break;
    }
  }

  bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
  void SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void Handle(const SDL_Event& e);

  // The render phase of the engine's frame: make the picture as data and, only when it is not
  // the one already on screen, paint it for the next present.
  void Draw() {
    if (hidden()) {
      gate.Invalidate();  // what a hidden window showed may be gone when it comes back
      return;
    }
    PaintSettings settings;
    settings.imageAvailable = [this](const std::string& path) {
      return drawer->ImageAvailable(path);
    };
    // Game time, so that in a paused game even the looks that move by themselves stand still and
    // nothing is repainted.
    settings.seconds = Time::time();
    settings.ambient = &ambient;
    ambient.BeginFrame(settings.seconds, Time::unscaledTime());
    PaintFrame(list, settings);
    ambient.EndFrame();
    if (gate.Admit(list)) Paint(list, gate.lastPresented());
  }

  // Real seconds the picture on screen is known to stay as it is: until the ambient clock's next
  // tick, or, with nothing held for it, no clock of the window's at all.
  double StillSeconds() const {
    double tick = ambient.SecondsToNextTick(Time::timeScale());
    return tick < 0 ? FramePacer::kRestFrameSeconds : tick;
  }

  // Paints `picture` for the next present; `before` is the picture painted last. The kept
  // picture is painted again only where the two differ, then copied to the screen whole.
  void Paint(const DrawList& before, const DrawList& picture) {
    if (!keepPicture || !KeepCanvas() || SDL_SetRenderTarget(renderer, canvas) != 0) {
      drawer->SetRowsRunUp(false);
      PaintWhole(picture);
      painted = true;
      return;
    }
    {
      // A paint that throws (a font gone) leaves the screen the target, and nothing painted.
      TargetReset reset{renderer};
      const bool held = std::exchange(canvasHolds, false);
      drawer->SetRowsRunUp(canvasRowsRunUp);
      std::optional<std::vector<PixelRect>> changed;
      if (held) changed = ChangedRects(before, picture, drawable.width, drawable.height);
      if (changed) {
        drawer->SubmitParts(picture, *changed, drawable.height);
      } else {
        PaintWhole(picture);
        ++wholePaints;
      }
      canvasHolds = true;
    }
    SDL_RenderCopyEx(renderer, canvas, nullptr, nullptr, 0, nullptr,
                     canvasRowsRunUp ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    painted = true;
  }

  void PaintWhole(const DrawList& picture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawer->Submit(picture, drawable.height);
  }

  // The texture that keeps the last picture, of the drawable's size; false when there is none.
  bool KeepCanvas() {
    if (canvas && canvasSize.width == drawable.width && canvasSize.height == drawable.height) {
      return true;
    }
    if (canvas) SDL_DestroyTexture(canvas);
    canvasHolds = false;
    canvasSize = drawable;
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               drawable.width, drawable.height);
    if (!canvas) {
      keepPicture = false;  // every picture is painted whole on the screen from now on
      return false;
    }
    // Copied pixel for pixel, its alpha what blending left, not a transparency.
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
    return true;
  }

  Engine& engine;
  Libraries libraries;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererName;
  std::unique_ptr<SdlDrawListRenderer> drawer;
  DrawList list;         // this frame's picture, made every frame
  PresentGate gate;      // the picture on screen, and whether a frame differs from it
  AmbientHold ambient;   // ambient motion as shown, between the ambient clock's ticks
  bool painted = false;  // the renderer holds a picture not presented yet
  // The last picture is kept in `canvas` between frames, and only what changes is painted.
  bool keepPicture = true;
  SDL_Texture* canvas = nullptr;
  PixelSize canvasSize;
  bool canvasHolds = false;  // the canvas holds the last picture painted
  bool canvasRowsRunUp = false;
  int wholePaints = 0;  // pictures painted whole into the canvas
  PointerRouter pointer;
  FramePacer pacer{false, 0};
  PixelSize drawable;
  Uint64 lastFrame = 0;   // for the frame time handed to the engine
  Uint64 frameStart = 0;  // for pacing: when the current frame began
  bool pace = true;
  bool frameTimeTaken = false;
  int presentedFrames = 0;
  bool quit = false;
};

namespace {

// Backspace and Return while the player types into the game: true when the key was theirs.
bool TypingKey(SDL_Keycode key) {
  if (!TextEntry::asking()) return false;
  if (key == SDLK_BACKSPACE) return TextEntry::Erase();
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return TextEntry::Confirm();
  return false;
}

}  // namespace

void GameWindow::State::Handle(const SDL_Event& e) {
  auto mouse = [this](int x, int y) {
    return WindowPointToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize(),
                               drawable);
  };
  auto finger = [this](const SDL_TouchFingerEvent& f) {
    return FingerToScreen({f.x, f.y}, drawable);
  };
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit = true;
          break;
        // The window system may have dropped what the window showed: show it again.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          gate.Invalidate();
          break;
        default:
          break;
      }
      break;
    // The renderer lost its textures, the kept picture with them.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      canvasHolds = false;
      gate.Invalidate();
      break;
    case SDL_TEXTINPUT:
      TextEntry::Type(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (TypingKey(e.key.keysym.sym)) break;
      // Back goes back one screen; the game's screens decide what that is (on the first
      // screen, quitting), and while the player types it takes the typing away instead. A key held
      // down repeats, and must not walk back through every screen.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) {
        engine.BackPressed();
      }
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen());
      break;
    // SDL also reports every touch as a mouse event; the finger events carry it already.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        Send(pointer.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, mouse(e.button.x, e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        Send(pointer.MouseMotion(mouse(e.motion.x, e.motion.y)));
      }
      break;
    case SDL_FINGERDOWN:
      Send(pointer.Finger(PointerAction::Kind::Down, e.tfinger.fingerId, finger(e.tfinger)));
      break;
    case SDL_FINGERMOTION:
      Send(pointer.Finger(PointerAction::Kind::Move, e.tfinger.fingerId, finger(e.tfinger)));
      break;
    case SDL_FINGERUP:
      Send(pointer.Finger(PointerAction::Kind::Up, e.tfinger.fingerId, finger(e.tfinger)));
      break;
    default:
      break;
  }
}

GameWindow::GameWindow(Engine& engine, WindowSettings settings)
    : state_(std::make_shared<State>(engine, settings)) {
  // The hook may outlive the window (the engine keeps its hooks), so it holds it weakly.
  std::weak_ptr<State> weak = state_;
  engine.AddFrameHook(FramePhase::Render, [weak] {
    if (auto state = weak.lock()) state->Draw();
  });
  SetDeviceClipboard(WindowClipboard());
  // SDL takes text input from the start on a desktop; the game takes it only while it asks.
  SDL_StopTextInput();
  SetDeviceTextEntry(WindowTextEntry());
}

GameWindow::~GameWindow() {
  SetDeviceClipboard(std::nullopt);
  // A question the window was typing can no longer be answered here.
  TextEntry::Cancel();
  SetDeviceTextEntry(std::nullopt);
}

bool GameWindow::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) state_->Handle(event);
  state_->UpdateScreenSize();
  return !state_->quit && !state_->engine.quitRequested();
}

float GameWindow::TakeFrameTime() {
  Uint64 now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - state_->lastFrame) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
  state_->lastFrame = now;
  // Opening the window and loading the first scene is not time the game should see pass.
  if (!std::exchange(state_->frameTimeTaken, true)) return 1.0f / 60.0f;
  return static_cast<float>(seconds);
}

void GameWindow::Present() {
  State& s = *state_;
  bool presented = s.painted && !s.hidden();
  if (presented) {
    SDL_RenderPresent(s.renderer);
    ++s.presentedFrames;
  }
  s.painted = false;
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double took = static_cast<double>(SDL_GetPerformanceCounter() - s.frameStart) / frequency;
  double sleep = s.pace ? s.pacer.SleepAfter(took, s.hidden(), presented, s.StillSeconds()) : 0;
  auto milliseconds = static_cast<int>(std::lround(sleep * 1000.0));
  if (presented) {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
  } else if (milliseconds > 0) {
    // At rest: the player's input ends the wait, so resting never delays an answer to it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    // The wait leaves SDL's end-of-poll mark in the queue; the next PollEvents would stop at it
    // and leave what came after it (input included) for the frame after.
    SDL_FlushEvent(SDL_POLLSENTINEL);
  }
  s.frameStart = SDL_GetPerformanceCounter();
}

std::string GameWindow::SaveScreenshot(const std::string& path) {
  std::string error;
  std::optional<PixelImage> frame = ReadFrame(&error);
  return frame ? SavePicture(*frame, path) : error;
}

std::optional<PixelImage> GameWindow::ReadFrame(std::string* error) {
  State& s = *state_;
  // After a present the renderer's buffer holds nothing certain: paint the picture on screen.
  if (!s.painted) s.Paint(s.gate.lastPresented(), s.gate.lastPresented());
  PixelImage image;
  image.width = s.drawable.width;
  image.height = s.drawable.height;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           image.width * 4) != 0) {
    if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    return std::nullopt;
  }
  return image;
}

void GameWindow::PushPointer(SyntheticPointer kind, Vector2 screen) {
  State& s = *state_;
  PixelSize window = s.windowSize();
  // Engine pixels (origin bottom left, drawable size) back to window points (origin top left).
  float sx = s.drawable.width > 0 ? static_cast<float>(window.width) / s.drawable.width : 1;
  float sy = s.drawable.height > 0 ? static_cast<float>(window.height) / s.drawable.height : 1;
  int x = static_cast<int>(std::lround(screen.x * sx));
  int y = static_cast<int>(std::lround((s.drawable.height - screen.y) * sy));
  SDL_Event event{};
  if (kind == SyntheticPointer::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(s.window);
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = kind == SyntheticPointer::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(s.window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = kind == SyntheticPointer::Down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

void GameWindow::PushExposed() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = SDL_GetWindowID(state_->window);
  SDL_PushEvent(&event);
}

void GameWindow::PushBack() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(state_->window);
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  event.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&event);
}

void GameWindow::Resize(int width, int height) { SDL_SetWindowSize(state_->window, width, height); }

void GameWindow::SetFullscreen(bool fullscreen) { state_->SetFullscreen(fullscreen); }
bool GameWindow::fullscreen() const { return state_->fullscreen(); }

int GameWindow::width() const { return state_->drawable.width; }
int GameWindow::height() const { return state_->drawable.height; }
std::string GameWindow::rendererName() const { return state_->rendererName; }
bool GameWindow::vsyncHolds() const { return state_->pacer.vsyncHolds(); }
int GameWindow::presentedFrames() const { return state_->presentedFrames; }
int GameWindow::wholePaints() const { return state_->wholePaints; }

}  // namespace engine
