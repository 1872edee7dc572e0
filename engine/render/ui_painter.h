#pragma once
// Paints the UI over the world: every graphic of every active canvas in draw order, at its
// rectangle on the screen.

#include "engine/render/draw_list.h"
#include "engine/render/world_painter.h"

namespace engine {

class Button;
class Graphic;

// How a button's own image shows its state: darker while held, faded while not interactable.
Color ButtonStateColor(const Button& button, Color color);

void PaintUi(DrawList& list, const PaintSettings& settings);

}  // namespace engine
