#pragma once
// Paints a UI particle system's discs where its canvas puts them, tinted by its colour and its
// canvas groups.

#include "engine/render/draw_list.h"
#include "platform/engine/particles.h"

namespace engine {

void PaintUiParticles(DrawList& list, const UiParticleSystem& system);

}  // namespace engine
