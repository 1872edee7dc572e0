#pragma once
// The game in its window:
//   pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--input FILE]
// With no options it opens on the first scene in build order and runs until the window closes. An
// unknown --scene is refused with the names of the scenes there are.
// --frames N stops after N frames. --screenshot FILE runs N frames (60 unless --frames says
// otherwise) at a fixed 1/60 s each, so the same command draws the same picture, and writes the
// last one as a PNG. --input FILE plays pointer input through the window's own event queue, one
// step a line: `FRAME down|move|up ui NAME` (the centre of the active UI element NAME, a name as
// the headless driver reads it: plain, quoted or a path, tools/driver/object_names.h) or
// `FRAME down|move|up world X Y` (a world point through the main camera), `FRAME back` (a press of
// Escape, the back button), `FRAME expose` (the
// window system asks for the picture again), `FRAME resize W H` (the window resized to W × H
// points), `#` for comments.

#include <memory>
#include <string>

namespace engine {
class AudioDevice;
class Engine;
class GameWindow;
}  // namespace engine

namespace app {

struct WindowedOptions {
  bool fullscreen = false;
  std::string scene;       // empty: the first scene in build order
  std::string levelFile;   // --level: a level file to take into the player's own and open
  std::string levelCode;   // --level-code: a share code, the same way
  int frames = -1;         // -1: until the window closes
  std::string screenshot;  // a PNG to write after the last frame
  std::string input;       // a file of pointer steps to play
  std::string problem;     // what was wrong with the options, if anything
  // Off, a frame never sleeps: the caller paces the frames (a browser's frame callback).
  bool pace = true;
  // Off, every changed picture is painted whole instead of only where it changed (to compare).
  bool keepPicture = true;
};

// Takes argv[i] (and its value, advancing i) if it is one of the window's options; false if it
// is not one of them. A bad value is recorded in options.problem.
bool TakeWindowedArgument(int argc, char** argv, int& i, WindowedOptions& options);

// The game in its window, one frame a call: the desktop's loop calls Step until it says to stop;
// a browser calls it from its frame callback.
class WindowedGame {
 public:
  // Checks the options against the game's content (the input script's steps, the scene named)
  // and opens nothing: a mistake ends the run here, with exit code 2, before the caller opens
  // the data folder or a sound device for it.
  explicit WindowedGame(const WindowedOptions& options);
  // Opens the window and loads the first scene, its sounds going to `audio` (none when null).
  // What goes wrong there ends the run before its first frame. Does nothing once it is over.
  void Open(engine::AudioDevice* audio = nullptr);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Runs one frame: the input steps due, the window's events, the engine's frame, the
  // screenshot after the last frame, the present and, when pacing, the rest until the next
  // frame is due. False once the run is over (the window closed, the game quit, the frames
  // asked for ran, or something failed), or before Open; from then on it does nothing.
  bool Step();
  bool running() const;
  int exitCode() const;  // the process's exit code once the run is over; 0 while it runs
  // For the page around a browser's window (its size, its back button): the engine, and the
  // window, which is null when it could not open.
  engine::Engine& engine();
  engine::GameWindow* window();

 private:
  struct Run;
  std::unique_ptr<Run> run_;
};

// Runs the game in a window until it is over; returns the process's exit code.
int RunWindowed(const WindowedOptions& options, engine::AudioDevice* audio = nullptr);

}  // namespace app
