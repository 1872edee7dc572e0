#pragma once
// Paints the world as the main camera sees it: sprites, skeletons and particle effects, back to
// front by sorting order (scene order among equals). It reads the scene and changes nothing.

#include <functional>
#include <string>

#include "engine/render/draw_list.h"

namespace engine {

class AmbientHold;
class Camera;

// Whether an image file can be drawn; shapes stand in for images that cannot.
using ImageAvailable = std::function<bool(const std::string& path)>;

struct PaintSettings {
  ImageAvailable imageAvailable = [](const std::string&) { return false; };
  float seconds = 0;  // game time, for looks that move by themselves (still while paused)
  // Where ambient motion is held between the ambient clock's ticks; none: every frame shows it
  // as it is.
  AmbientHold* ambient = nullptr;
};

// The soft sky behind the world: the camera's background colour, deeper at the top.
void PaintBackground(DrawList& list, const Camera* camera, int screenWidth, int screenHeight);
// The world is painted in two passes around the UI: renderers below
// Renderer::kSortingOrderOverUi behind it, the others in front of it.
enum class WorldPass { BehindUi, OverUi };
void PaintWorld(DrawList& list, const Camera& camera, const PaintSettings& settings,
                WorldPass pass = WorldPass::BehindUi);

}  // namespace engine
