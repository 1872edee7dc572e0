#pragma once
// The order the world is drawn in, back to front: sprites, skeletons and particle effects by
// sorting order, and among equal orders in scene order (kept objects first, then each object's
// components in turn). The world painter draws in this order, and the pointer goes to what it
// draws last, so what the player sees on top is what the player touches.

#include <vector>

namespace engine {

class Component;

struct Drawable {
  enum class Kind { Sprite, Skeleton, Particles } kind;
  Component* component;  // the sprite renderer, the skeleton animation or the particle system
  int order;
};

// Every drawable of the loaded scenes that shows now, back to front.
std::vector<Drawable> WorldDrawablesBackToFront();

}  // namespace engine
