#pragma once
// The looks of the stage's blocks: the plain tile, the ground's turf, the wooden crate, the riveted
// steel block, the spring pad, the crumbling sandstone ledge and the timed gate. Every colour is
// drawn from the sprite's own, so a material's tint (a blocked tile's red) and a fade reach every
// part.

#include "engine/render/local_painter.h"

namespace engine {

void PaintTile(LocalPainter& paint, Vector2 size, Color color);
void PaintTurf(LocalPainter& paint, Vector2 size, Color color);
void PaintCrate(LocalPainter& paint, Vector2 size, Color color);
void PaintSteelBlock(LocalPainter& paint, Vector2 size, Color color);
void PaintSpring(LocalPainter& paint, Vector2 size, Color color);
void PaintSandstone(LocalPainter& paint, Vector2 size, Color color);
void PaintGate(LocalPainter& paint, Vector2 size, Color color);

}  // namespace engine
