#include "tools/levelcheck/pointer_replay.h"

#include <sstream>

#include "game/level/player_anim_controller.h"
#include "tools/driver/headless_driver.h"

namespace levelcheck {

using namespace engine;

std::string PointerScript(const std::string& sceneName, const Placement& placement) {
  std::ostringstream script;
  script << "scene " << sceneName << "\nframes 5\n";
  for (const Tile& tile : placement) {
    // The middle of the cell: the tile snaps to the cell under the pointer.
    float x = tile.cell.column + 0.5f, y = tile.cell.row + 0.5f;
    script << "move " << x << " " << y << "\nframes 1\nclick " << ButtonOf(tile.kind)
           << "\nframes 1\npress " << x << " " << y << "\nframes 1\nrelease\nframes 1\n";
  }
  script << "click btnPlay\n";
  return script.str();
}

ReplayResult ReplayByPointer(LevelRun& run, const Placement& placement, float seconds) {
  ReplayResult result;
  std::ostringstream ignored;
  driver::HeadlessDriver driver(run.engine(), ignored);
  std::istringstream script(PointerScript(run.sceneName(), placement));
  result.error = driver.RunScript(script);
  if (!result.error.empty()) return result;
  int frames = static_cast<int>(seconds / driver::HeadlessDriver::kDefaultFrameTime);
  // Kept from frame to frame rather than searched for among every object of the scene each time;
  // only a runner still active counts, as the search would have it.
  engine::Ref<game::PlayerAnimController> kept;
  for (int i = 0; i < frames; ++i) {
    driver.Run("frames 1");
    auto* runner = kept.get();
    if (!runner || runner->gameObject().destroyed() || !runner->gameObject().activeInHierarchy()) {
      runner = engine::FindObjectOfType<game::PlayerAnimController>();
      kept = engine::RefOf(runner);
    }
    if (!runner) break;
    if (runner->isWin) {
      result.outcome = Outcome::Win;
      break;
    }
    if (runner->isDie) {
      result.outcome = Outcome::Died;
      break;
    }
  }
  return result;
}

}  // namespace levelcheck
