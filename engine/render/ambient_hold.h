#pragma once
// Motion for show only, drawn at a low rate: a cloud drifting across the sky, a character looping
// its animation where it stands. Between two ticks of the ambient clock such a drawable is painted
// as it was at the last tick, so a scene whose only motion is ambient changes its picture a few
// times a second instead of every frame, and the window paints that much less. The game itself
// goes on every frame; only what is shown of it waits for the tick.

#include <unordered_map>

#include "engine/render/draw_list.h"
#include "platform/skeleton.h"

namespace engine {

class AmbientHold {
 public:
  static constexpr float kTicksPerSecond = 20;

  // What a held picture was painted for: painted again at once, tick or not, when it changes.
  struct Placing {
    Affine2D toScreen;
    const void* pose = nullptr;  // what the drawable shows (an animation), or null
    bool operator==(const Placing&) const = default;
  };

  // Starts a frame at game time `seconds`; a new tick lets every held picture be painted anew.
  void BeginFrame(float seconds);
  // The picture held for `drawable`, when it still stands for it at `placing`; else null.
  const DrawList* Held(const void* drawable, const Placing& placing);
  // An empty list to paint `drawable` into, held from now on for `placing`.
  DrawList& Hold(const void* drawable, const Placing& placing);
  // Forgets what was not painted this frame: a drawable gone or no longer ambient.
  void EndFrame();

  // Game seconds from `seconds` to the next tick, when anything is held; negative when nothing
  // held will change with the clock.
  float SecondsToNextTick(float seconds) const;

 private:
  struct Entry {
    Placing placing;
    DrawList picture;
    long tick = -1;
    bool used = false;
  };
  static long TickAt(float seconds);
  std::unordered_map<const void*, Entry> entries_;
  long tick_ = -1;
};

}  // namespace engine
