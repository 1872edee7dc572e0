#pragma once
// The camera module's state: every Camera of the running engine. A level has one, and then the
// main camera is that one or none, found without a look at the scene's hundreds of other objects.

#include <vector>

#include "engine/core/module.h"

namespace engine {

class Camera;

class CamerasModule : public Module {
 public:
  std::vector<const Camera*> live;
};

}  // namespace engine
