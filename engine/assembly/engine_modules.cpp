#include "engine/core/engine_modules.h"

#include "engine/audio/audio_clips.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/lifecycle.h"
#include "engine/core/module.h"
#include "engine/core/random_state.h"
#include "engine/core/resources.h"
#include "engine/core/scenes.h"
#include "engine/core/scheduler.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/pointer_over.h"
#include "engine/render/cameras.h"
#include "engine/render/looks.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/event_system.h"
#include "engine/vcam/vcam_module.h"

namespace engine {

// A module may use the ones added before it at any time, including while it shuts down: the
// cameras and the clips outlive the scenes that hold them. Within a phase the order below is
// the frame's: FixedUpdate comes before the physics step, and the UI takes its press after
// input is applied.
void AddEngineModules(ModuleRegistry& modules, FrameLoop& frame) {
  modules.Add<RandomModule>();
  modules.Add<CamerasModule>();
  modules.Add<AudioClipsModule>();
  modules.Add<TimeModule>(frame);
  modules.Add<InputModule>(frame);
  modules.Add<ScreenModule>();
  modules.Add<Scheduler>(frame);
  modules.Add<Lifecycle>(frame);
  modules.Add<PhysicsModule>(frame);
  modules.Add<ScenesModule>(frame);
  modules.Add<ResourcesModule>();
  modules.Add<LooksModule>();
  modules.Add<UiEventsModule>(frame);
  modules.Add<PointerOverModule>(frame);
  modules.Add<TweenRunner>(frame);
  modules.Add<VirtualCameraModule>(frame);
}

}  // namespace engine
