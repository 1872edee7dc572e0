#include "content/stage/test_stage.h"

#include "content/screens/lose_panel.h"
#include "content/screens/scene_fade.h"
#include "content/screens/win_panel.h"
#include "content/setup/sound_managers.h"
#include "content/stage/camera_rig.h"
#include "content/stage/characters.h"
#include "content/stage/scenery.h"
#include "content/stage/stage_parts.h"
#include "content/stage/tile_templates.h"

namespace content {

void BuildTestStage() {
  BuildSoundManagers();
  // Before the runner, which clears the fade on its first frame: first frames run in the order
  // the objects were made, and the fade finds its panel on its own.
  BuildSceneFade();
  game::StageFraming& framing = BuildStageCameras({-4, -3}, {24, 5});
  BuildGround(-4, -1, 9, 0);
  BuildGround(11, -1, 24, 0);
  BuildGround(-4, 0, -3, 3).SetName("LeftWall");
  BuildGround(6, 0, 7, 2).SetName("Wall");
  BuildGround(23, 0, 24, 3).SetName("RightWall");
  BuildBouncePad(2, 0);
  BuildSpike(13, 0);
  BuildSaw(16, 0);
  BuildElectric(19, 0);
  BuildScenery({-4, -1}, {24, 3});
  BuildRescueTimeLabel();
  BuildFallZone(-10, 30, -6);
  BuildCat({21.5f, 0});
  BuildRunner({0, 0}, true);
  BuildGrid();
  FrameClearOfUi(framing, BuildLevelUi());
  FrameClearOfUi(framing, BuildElementCanvas({.box = 2, .steel = 2, .bounce = 1}));
  BuildWinPanel();
  BuildLosePanel();
}

}  // namespace content
