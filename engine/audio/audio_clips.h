#pragma once
// The audio clip module's state: the running engine's clips in use, by path. Every player of one
// sound shares one clip, and so one decoded chunk in the device. Kept writable for a file that
// arrives later (AudioClip::Arrived).

#include <map>
#include <memory>
#include <string>

#include "engine/core/module.h"

namespace engine {

class AudioClip;

class AudioClipsModule : public Module {
 public:
  std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> inUse;
};

}  // namespace engine
