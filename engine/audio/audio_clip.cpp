/*
 * Hands out audio clips by path: a clip that is still held somewhere is returned as it is, and
 * otherwise the WAV header is read for its length, rate and channels and the new clip is
 * registered.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <variant>

#include "engine/audio/wav_header.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Clips in use, by path: every player of one sound shares one clip, and so one decoded chunk
// in the device.
std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>>& Registry() {
  static std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  auto& registry = Registry();
  if (auto it = registry.find(path); it != registry.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = path;
  clip->name_ = std::filesystem::path(path).stem().string();
  WavHeaderResult header = ReadWavHeader(path);
  if (const auto* wav = std::get_if<WavHeader>(&header)) {
    clip->loaded_ = true;
    clip->length_ = static_cast<float>(wav->seconds());
    clip->frequency_ = wav->frequency;
    clip->channels_ = wav->channels;
  } else {
    Debug::LogError("AudioClip: can't load '" + path + "': " + std::get<std::string>(header) +
                    ". The clip will play nothing.");
  }
  // Also replaces an entry whose clip has expired, which a plain insert would leave in place. A
  // clip that failed to load is registered too, so while it is held the error isn't logged again.
  registry.insert_or_assign(path, clip);
  return clip;
}

}  // namespace engine
