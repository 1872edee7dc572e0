#pragma once
// The whole picture of a frame: the sky, the world through the main camera, then the UI on top,
// then the few world renderers sorted in front of the UI.

#include "engine/render/draw_list.h"
#include "engine/render/world_painter.h"

namespace engine {

// Replaces the list's contents with this frame's picture, for the engine's current screen size.
void PaintFrame(DrawList& list, const PaintSettings& settings);

}  // namespace engine
