#pragma once
// Gives a UI element a place of its own while the screen is wider than tall, as a phone turned
// sideways is, and its upright place back when the screen is tall again: for what a column's
// halves (SideBySideWhenWide) do not move, such as a row that goes up under the top row, a bar
// that goes to a corner, or a room whose kept strip moves with that bar. The upright place is
// taken as the scene left it, on the component's first frame, unless both are given at once.

#include "platform/engine.h"

namespace game {

// All a UI element's rectangle transform says of where it stands.
struct Placement {
  engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

class PlaceWhenWide : public engine::Component {
 public:
  Placement wide;
  // A turn changes only the offsets from the anchors, which stay another component's: a safe
  // area's, set to the screen's own.
  bool offsetsOnly = false;

  // For an element that outlives its scene, each scene putting it somewhere else: both places,
  // the element laid at once for the screen's shape.
  void SetPlaces(const Placement& upright, const Placement& sideways);

  void Start() override;
  void LateUpdate() override;

 private:
  void Lay(bool wide);

  Placement upright_;
  bool measured_ = false;
  bool wide_ = false;
};

}  // namespace game
