#pragma once
// The game in its window:
//   pawpath [--fullscreen] [--scene NAME] [--frames N] [--screenshot FILE] [--input FILE]
// With no options it opens on the first scene in build order and runs until the window closes. An
// unknown --scene is refused with the names of the scenes there are.
// --frames N stops after N frames. --screenshot FILE runs N frames (60 unless --frames says
// otherwise) at a fixed 1/60 s each, so the same command draws the same picture, and writes the
// last one as a PNG. --input FILE plays pointer input through the window's own event queue, one
// step a line: `FRAME down|move|up ui NAME` (the centre of the active UI element NAME) or
// `FRAME down|move|up world X Y` (a world point through the main camera), `FRAME back` (a press of
// Escape, the back button), `FRAME expose` (the
// window system asks for the picture again), `FRAME resize W H` (the window resized to W × H
// points), `#` for comments.

#include <string>

namespace engine {
class AudioDevice;
}

namespace app {

struct WindowedOptions {
  bool fullscreen = false;
  std::string scene;       // empty: the first scene in build order
  int frames = -1;         // -1: until the window closes
  std::string screenshot;  // a PNG to write after the last frame
  std::string input;       // a file of pointer steps to play
  std::string problem;     // what was wrong with the options, if anything
};

// Takes argv[i] (and its value, advancing i) if it is one of the window's options; false if it
// is not one of them. A bad value is recorded in options.problem.
bool TakeWindowedArgument(int argc, char** argv, int& i, WindowedOptions& options);

// Runs the game in a window, its sounds going to `audio` (none when null); returns the
// process's exit code.
int RunWindowed(const WindowedOptions& options, engine::AudioDevice* audio = nullptr);

}  // namespace app
