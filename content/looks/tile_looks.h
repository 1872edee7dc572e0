#pragma once
// The looks of the stage's blocks: the plain tile, the ground's turf, the wooden crate, the riveted
// steel block, the spring pad, the crumbling sandstone ledge and the timed gate. Every colour is
// drawn from the sprite's own, so a material's tint (a blocked tile's red) and a fade reach every
// part.

#include "platform/engine/painter.h"

namespace content::looks {

void PaintTile(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintTurf(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintCrate(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintSteelBlock(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintSpring(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintSandstone(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintGate(engine::Painter& paint, engine::Vector2 size, engine::Color color);

}  // namespace content::looks
