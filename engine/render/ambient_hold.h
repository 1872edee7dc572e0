#pragma once
// Motion for show only, drawn at a low rate: a cloud drifting across the sky, a character looping
// its animation where it stands. Between two ticks of the ambient clock such a drawable is painted
// as it was at the last tick, so a scene whose only motion is ambient changes its picture a few
// times a second instead of every frame, and the window paints that much less. The game itself
// goes on every frame; only what is shown of it waits for the tick.

#include <optional>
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
    Color tint = Color::white();
    bool unscaled = false;  // it moves on real time, paused game or not; else on game time
    bool operator==(const Placing&) const = default;
  };

  // Starts a frame at these times; a new tick of a clock lets what moves on it be painted anew.
  void BeginFrame(float gameSeconds, float realSeconds);
  // Appends to `list` the picture held for `drawable` when it still stands for it at `placing`,
  // else the one `paint(DrawList&)` makes now, which is held from now on.
  template <typename PaintInto>
  void Append(DrawList& list, const void* drawable, const Placing& placing, PaintInto paint) {
    const DrawList* held = Held(drawable, placing, list.clip());
    if (!held) {
      DrawList& fresh = Hold(drawable, placing, list.clip());
      paint(fresh);
      held = &fresh;
    }
    list.Append(*held);
  }
  // Forgets what was not painted this frame: a drawable gone or no longer ambient.
  void EndFrame();

  // Real seconds from the frame's times to the next tick that can change a held picture;
  // negative when none can.
  double SecondsToNextTick(float timeScale) const;

 private:
  struct Entry {
    Placing placing;
    std::optional<Rect> clip;
    DrawList picture;
    long tick = -1;
    bool used = false;
  };
  static long TickAt(float seconds);
  long TickOf(const Placing& placing) const { return placing.unscaled ? realTick_ : gameTick_; }
  const DrawList* Held(const void* drawable, const Placing& placing,
                       const std::optional<Rect>& clip);
  DrawList& Hold(const void* drawable, const Placing& placing, const std::optional<Rect>& clip);

  std::unordered_map<const void*, Entry> entries_;
  float gameSeconds_ = 0, realSeconds_ = 0;
  long gameTick_ = -1, realTick_ = -1;
  bool holdingGame_ = false, holdingReal_ = false;
};

}  // namespace engine
