/*
 * Moves a real camera to wherever the winning virtual camera stands. Enabling registers the driver
 * with the module, whose frame hook then calls Drive to pick, steer and copy.
 */
#include <utility>

#include "engine/vcam/vcam_module.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/vcam.h"

namespace engine {

void VirtualCameraDriver::OnEnable() { VirtualCameraModule::Current().Add(*this); }

void VirtualCameraDriver::OnDisable() {
  // Enabled again later, the driver cuts to whatever is live then instead of damping from a
  // stale frame.
  active_.reset();
  // Existing, unlike Current, does not create a module just to remove from it.
  if (auto* module = VirtualCameraModule::Existing()) module->Remove(*this);
}

void VirtualCameraDriver::Drive() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) {
    if (!std::exchange(warnedNoCamera_, true)) {
      Debug::LogWarning("VirtualCameraDriver on '" + gameObject().name() +
                        "' has no Camera on its object; it drives nothing.");
    }
    return;
  }
  warnedNoCamera_ = false;
  VirtualCamera* chosen = VirtualCameraModule::Current().Pick();
  if (!chosen) {
    active_.reset();
    return;
  }
  // True on a change of virtual camera and after active_ was reset; Steer then skips damping.
  bool cut = active_.get() != chosen;
  active_ = chosen->ref<VirtualCamera>();
  chosen->Steer(*camera, ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime(), cut);
  // Read after Steer, which may have moved it. The camera keeps its own z.
  Vector3 at = chosen->transform().position();
  Transform& own = camera->transform();
  own.SetPosition({at.x, at.y, own.position().z});
}

}  // namespace engine
