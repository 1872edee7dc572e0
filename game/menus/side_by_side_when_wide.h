#pragma once
// Lays a column out as two halves side by side while the screen is wider than tall, as a phone
// turned sideways is: a column made for a portrait screen, fitted whole into a short landscape
// room, would shrink its buttons below a finger's width. The children whose middles stand above
// `split` go to the left half, the rest to the right, each half standing on the column's foot (so
// clear of what a top corner holds); the column becomes twice as wide and as tall as its taller
// half with the portrait's margins. Only children anchored on the column's middle line move: one
// held to a side or a corner stays there. The portrait layout is taken as the scene left it, on
// the component's first frame, and given back whole when the parent is tall again. Add it before
// a FitInParent on the same element, so the fit sees the size of the frame's layout.

#include <vector>

#include "platform/engine.h"

namespace game {

class SideBySideWhenWide : public engine::Component {
 public:
  float split = 0;  // reference units from the column's middle, up

  void Start() override;
  void LateUpdate() override;

 private:
  struct Placed {
    engine::Ref<engine::GameObject> child;
    engine::Vector2 portrait;   // its anchoredPosition in the portrait layout
    engine::Vector2 landscape;  // and side by side
  };
  void Measure();
  void Lay(bool wide);

  bool measured_ = false;
  bool wide_ = false;
  engine::Vector2 portraitSize_, landscapeSize_;
  std::vector<Placed> placed_;
};

}  // namespace game
