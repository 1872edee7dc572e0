/*
 * Builds the picture by appending passes from back to front, as later batches cover earlier ones;
 * without a main camera only background and UI are painted.
 */
#include "engine/render/frame_painter.h"

#include "engine/render/ui_painter.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"

namespace engine {

void PaintFrame(DrawList& list, const PaintSettings& settings) {
  list.Clear();
  const Camera* camera = Camera::main();
  PaintBackground(list, camera, Screen::width(), Screen::height());
  if (camera) PaintWorld(list, *camera, settings, WorldPass::BehindUi);
  PaintUi(list, settings);
  if (camera) PaintWorld(list, *camera, settings, WorldPass::OverUi);
}

}  // namespace engine
