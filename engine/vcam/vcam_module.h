#pragma once
// The virtual camera module's state: the live virtual cameras and drivers of the running engine,
// and its place in the frame (after LateUpdate, before the render).

#include <memory>
#include <vector>

#include "platform/vcam.h"

namespace engine {

class VirtualCameraModule {
 public:
  // The module of the running engine, joining its frame on first use. The engine keeps the
  // module alive through its frame hook, so a new engine starts with a fresh one.
  static VirtualCameraModule& Current();
  // The same, or nullptr while nothing has used the module in this engine.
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
