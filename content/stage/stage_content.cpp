#include "content/stage/stage_content.h"

#include "content/looks/looks.h"
#include "content/setup/content_paths.h"
#include "content/stage/camera_rig.h"
#include "content/stage/characters.h"
#include "content/stage/tile_templates.h"
#include "game/progress/catalogues.h"
#include "platform/engine/physics.h"

namespace content {

void RegisterStageContent(engine::Engine& engine) {
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  // The runner and the win panel read the level catalogue.
  game::Catalogues::SetFolder(ContentPath("catalogues"));
  looks::RegisterLooks(engine);
  RegisterTileTemplates(engine);
  RegisterCameraRig(engine);
}

}  // namespace content
