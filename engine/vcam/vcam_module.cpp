#include "engine/vcam/vcam_module.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "platform/engine/runtime.h"

namespace engine {

namespace {

// Drops `c`, and any entry whose component is gone, from the list.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& c) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &c; });
}

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& c) {
  RemoveFrom(list, c);
  list.push_back(c.template ref<T>());
}

}  // namespace

VirtualCameraModule::VirtualCameraModule(FrameLoop& frame) {
  frame.Add(Phase::VirtualCamera, [this] { DriveAll(); });
}

VirtualCameraModule& VirtualCameraModule::Current() { return ModuleOf<VirtualCameraModule>(); }

VirtualCameraModule* VirtualCameraModule::Existing() { return FindModule<VirtualCameraModule>(); }

void VirtualCameraModule::Add(VirtualCamera& camera) { AddUnique(cameras_, camera); }
void VirtualCameraModule::Remove(VirtualCamera& camera) { RemoveFrom(cameras_, camera); }
void VirtualCameraModule::Add(VirtualCameraDriver& driver) { AddUnique(drivers_, driver); }
void VirtualCameraModule::Remove(VirtualCameraDriver& driver) { RemoveFrom(drivers_, driver); }

VirtualCamera* VirtualCameraModule::Pick() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : cameras_) {
    VirtualCamera* camera = ref.get();
    if (!camera || !camera->live()) continue;
    if (!best || camera->priority >= best->priority) best = camera;
  }
  return best;
}

void VirtualCameraModule::DriveAll() {
  // A driver's warning runs the log's sinks, which may do anything; the list is walked as it
  // stood when the phase began.
  auto drivers = drivers_;
  for (const auto& ref : drivers) {
    VirtualCameraDriver* driver = ref.get();
    if (driver && driver->isActiveAndEnabled() && !driver->gameObject().destroyed()) {
      driver->Drive();
    }
  }
}

}  // namespace engine
