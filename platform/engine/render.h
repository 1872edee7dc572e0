#pragma once
// What is drawn: renderers are components whose enabled flag decides whether they show. The
// window backend draws them; headless runs keep them as plain state.

#include <memory>
#include <string>

#include "platform/engine/object.h"

namespace engine {

// A named look shared by sprites: a tint over the sprite's own colour.
struct Material {
  std::string name;
  Color tint = Color::white();
};

// The plain shapes a sprite can take when it names no look.
enum class SpriteShape { Rectangle, Ellipse, Triangle };

class Renderer : public Component {
 public:
  // World renderers from this sorting order up are drawn after the UI, in front of it: what the
  // pointer holds stays in sight over the buttons it was taken from.
  static constexpr int kSortingOrderOverUi = 1000;
  int sortingOrder = 0;
  // It moves by itself for show only (a drifting cloud): a window may draw its motion at a low
  // rate and in whole pixels.
  bool ambient = false;
};

class SpriteRenderer : public Renderer {
 public:
  SpriteShape shape = SpriteShape::Rectangle;
  // The name of a look registered by content (Engine::RegisterLook), drawn in place of `shape`;
  // empty: the shape.
  std::string look;
  Vector2 size = Vector2::one();  // world units, before the transform's scale
  Color color = Color::white();
  std::shared_ptr<const Material> material;
  std::string image;  // optional image path under the content folder; drawn instead of the shape
};

// Draws the mesh of a component on the same object (a skeleton's attachments).
class MeshRenderer : public Renderer {};

}  // namespace engine
