#include <filesystem>
#include <map>
#include <memory>
#include <variant>

#include "engine/audio/audio_clips.h"
#include "engine/audio/wav_header.h"
#include "engine/core/module.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Outside any engine (a tool reading a sound's length), a clip is loaded for its caller alone.
AudioClipsModule* Clips() { return FindModule<AudioClipsModule>(); }

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  AudioClipsModule* clips = Clips();
  if (clips) {
    if (auto it = clips->inUse.find(path); it != clips->inUse.end()) {
      if (auto clip = it->second.lock()) return clip;
    }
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
  if (clips) clips->inUse.insert_or_assign(path, clip);
  return clip;
}

}  // namespace engine
