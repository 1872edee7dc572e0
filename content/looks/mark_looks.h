#pragma once
// Marks drawn over other things: the hint's outline round a tile that must move, and the star on
// a level won without a hint.

#include "platform/engine/painter.h"

namespace content::looks {

void PaintFrame(engine::Painter& paint, engine::Vector2 size, engine::Color color);
void PaintStar(engine::Painter& paint, engine::Vector2 size, engine::Color color);

}  // namespace content::looks
