#pragma once
// The random module's state: one generator per engine, so a run seeded in one engine plays the
// same whatever an earlier engine of the process drew.

#include <random>

#include "engine/core/module.h"

namespace engine {

class RandomModule : public Module {
 public:
  std::mt19937 generator{std::random_device{}()};
};

}  // namespace engine
