#include "content/scenes/game_content.h"

#include "content/scenes/characters.h"
#include "content/scenes/test_stage.h"
#include "content/scenes/tile_templates.h"
#include "platform/engine/physics.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  RegisterTileTemplates(engine);
  engine.RegisterScene("1", BuildTestStage);
}

}  // namespace content
