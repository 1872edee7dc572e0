#pragma once
// A horizontal slider on a canvas: a track drawn in its graphic's colour, the part from its left
// end to the value filled in fillColor, and a round handle at the value. A press on it, by mouse
// or finger, moves the value to the point pressed and keeps following the pointer until the
// release, wherever the pointer goes meanwhile.
//
// The value always lies in [minValue, maxValue]. Setting it notifies onValueChanged only when
// the value actually changes, so code may set the value it already shows without a listener
// hearing of it; a value that is not a number is refused and changes nothing.

#include "platform/engine/events.h"
#include "platform/engine/ui.h"

namespace engine {

class Slider : public Graphic {
 public:
  Slider() { color = Color::FromBytes(220, 214, 200); }

  bool interactable = true;
  Color fillColor = Color::FromBytes(96, 196, 110);
  Color handleColor = Color::white();
  // The handle's diameter as a share of the slider's height.
  float handleSize = 1.6f;
  // Heard with the new value after every change.
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  // Where the value lies between the ends, from 0 to 1.
  float normalizedValue() const;
  // Whether a press that started on the slider is moving it now.
  bool dragging() const { return dragging_; }

  // Clamped into the range; notifies only on a change.
  void SetValue(float value);
  // The ends in either order; the value is clamped into the new range, notifying if it moves.
  // Ends that are not finite are refused.
  void SetRange(float min, float max);
  // The value under a screen point, by the slider's own rectangle on the screen.
  float ValueAtScreenPoint(Vector2 screen) const;

  void Update() override;
  void OnDisable() override;

 private:
  bool Accepts() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
