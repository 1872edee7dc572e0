#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/audio/audio_clips.h"
#include "engine/audio/vorbis_header.h"
#include "engine/audio/wav_header.h"
#include "engine/core/module.h"
#include "engine/services/service_states.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Outside any engine (a tool reading a sound's length), a clip is loaded for its caller alone.
AudioClipsModule* Clips() { return FindModule<AudioClipsModule>(); }

// The paths of files that are still on their way: the run's, as the page fetches them for it
// before its engine starts. Outside any run (a tool reading a sound's length), none are.
std::set<std::string, std::less<>>* Awaited() {
  PlatformServices* services = PlatformServices::TryCurrent();
  return services ? &services->states().audioFiles.awaited : nullptr;
}

}  // namespace

void AudioClip::ReadHeader() {
  // The header of either format, or why the file can't be played.
  const auto take = [this](const auto& result) {
    using Header = std::decay_t<decltype(std::get<0>(result))>;
    const auto* header = std::get_if<Header>(&result);
    if (!header) return std::get<std::string>(result);
    loaded_ = true;
    length_ = static_cast<float>(header->seconds());
    frequency_ = header->frequency;
    channels_ = header->channels;
    return std::string();
  };
  const std::string problem =
      LooksLikeOgg(path_) ? take(ReadVorbisHeader(path_)) : take(ReadWavHeader(path_));
  if (!problem.empty()) {
    Debug::LogError("AudioClip: can't load '" + path_ + "': " + problem +
                    ". The clip will play nothing.");
  }
}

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
  if (!ExpectedLater(path)) clip->ReadHeader();
  if (clips) clips->inUse.insert_or_assign(path, clip);
  return clip;
}

void AudioClip::ExpectLater(const std::string& path) {
  PlatformServices::Current().states().audioFiles.awaited.insert(path);
}

bool AudioClip::ExpectedLater(const std::string& path) {
  const auto* awaited = Awaited();
  return awaited && awaited->contains(path);
}

void AudioClip::Arrived(const std::string& path) {
  auto* awaited = Awaited();
  if (!awaited || awaited->erase(path) == 0) return;
  AudioClipsModule* clips = Clips();
  if (!clips) return;
  if (auto it = clips->inUse.find(path); it != clips->inUse.end()) {
    if (auto clip = it->second.lock()) clip->ReadHeader();
  }
}

}  // namespace engine
