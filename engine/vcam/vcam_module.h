#pragma once
// The virtual camera module's state: the live virtual cameras and drivers of the running engine,
// and its place in the frame (after LateUpdate, before the render).

#include <vector>

#include "engine/core/module.h"
#include "platform/vcam.h"

namespace engine {

class FrameLoop;

class VirtualCameraModule : public Module {
 public:
  explicit VirtualCameraModule(FrameLoop& frame);

  // The module of the running engine; throws outside any engine.
  static VirtualCameraModule& Current();
  // The same, or nullptr outside any engine (or while it is being taken down).
  static VirtualCameraModule* Existing();

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(VirtualCameraDriver& driver);
  void Remove(VirtualCameraDriver& driver);

  // The live virtual camera of highest priority; of equals, the one enabled last.
  VirtualCamera* Pick() const;

 private:
  void DriveAll();

  // In the order they were enabled, which breaks ties of priority.
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<VirtualCameraDriver>> drivers_;
};

}  // namespace engine
