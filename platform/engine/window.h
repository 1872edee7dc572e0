#pragma once
// The game's window (SDL): a portrait window that draws the engine's frames and feeds it the
// pointer. Opening it hooks the renderer into the engine's render phase; the app drives the loop:
//
//   engine::GameWindow window(engine, settings);
//   while (window.PollEvents()) {
//     engine.RunFrame(window.TakeFrameTime());  // the render phase draws the frame
//     window.Present();                          // shows it, then sleeps until the next is due
//   }
//
// Mouse and touch arrive as one primary pointer; Escape (and a phone's back key) is the engine's
// back button; closing the window or the game's Application::Quit ends the loop; F11 switches
// fullscreen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Engine;

struct WindowSettings {
  std::string title = "Pawpath";
  // The 1080 × 1920 reference scaled down; shrunk further, keeping its shape, to fit the display.
  int width = 450;
  int height = 800;
  bool fullscreen = false;
  bool vsync = true;
  // Off, frames run as fast as they draw (benchmarks); on, Present sleeps until the next is due.
  bool pace = true;
  // On, the last picture is kept between frames and only the parts of it that change are
  // painted again; off, every changed picture is painted whole (to compare the two).
  bool keepPicture = true;
  std::string contentDir;                                    // where sprite and UI images are found
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";  // DejaVuSans(-Bold).ttf
};

// Pixels of a picture, rows from the top, four bytes (r, g, b, a) each.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  Color At(int x, int y) const;  // x from the left, y from the top
};

// Reads a PNG (or any picture SDL2_image knows). Empty, with the reason in *error, on failure.
std::optional<PixelImage> LoadPicture(const std::string& path, std::string* error = nullptr);
// Writes `image` as a PNG. Returns what went wrong, or an empty string.
std::string SavePicture(const PixelImage& image, const std::string& path);

class GameWindow {
 public:
  // Throws EngineError when no window can be had (no display, no renderer, no font).
  GameWindow(Engine& engine, WindowSettings settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles the window's events and keeps the engine's screen size to the drawable size. False
  // once the player has closed the window or the game has asked to quit.
  bool PollEvents();
  // Real seconds since the previous call (1/60 the first time), for Engine::RunFrame.
  float TakeFrameTime();
  // Shows the frame drawn last, unless its picture is the one already on screen, then sleeps
  // until the next one is due. The game's frames go on either way; only painting rests.
  void Present();
  // Writes the frame drawn last (call it before Present) as a PNG. Returns what went wrong, or
  // an empty string.
  std::string SaveScreenshot(const std::string& path);
  // The pixels of the frame drawn last (call it before Present); empty, with the reason in
  // *error, when the renderer cannot give them.
  std::optional<PixelImage> ReadFrame(std::string* error = nullptr);

  enum class SyntheticPointer { Down, Move, Up };
  // Puts a mouse event for the given engine screen point (pixels, origin bottom left) on SDL's
  // event queue, so it reaches the game exactly as a real one would at the next PollEvents.
  void PushPointer(SyntheticPointer kind, Vector2 screen);
  // Puts the event a window system sends when the window must be painted again on the queue.
  void PushExposed();
  // Puts a press of Escape on the queue, as the keyboard would.
  void PushBack();
  // Asks the window system for a new window size, in window points.
  void Resize(int width, int height);

  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  int width() const;  // drawable pixels
  int height() const;
  std::string rendererName() const;
  bool vsyncHolds() const;
  int presentedFrames() const;  // how many frames reached the screen so far
  // How many pictures were painted whole into the kept picture: the first, and those after a
  // resize or a change too large or of another shape to paint in parts.
  int wholePaints() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
