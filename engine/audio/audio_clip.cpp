#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/audio/vorbis_header.h"
#include "engine/audio/wav_header.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Clips in use, by path: every player of one sound shares one clip, and so one decoded chunk
// in the device. Kept writable here for a file that arrives later.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Registry() {
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

// The paths of files that are still on their way.
std::set<std::string, std::less<>>& Awaited() {
  static std::set<std::string, std::less<>> paths;
  return paths;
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
  auto& registry = Registry();
  if (auto it = registry.find(path); it != registry.end()) {
    if (auto clip = it->second.lock()) return clip;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = path;
  clip->name_ = std::filesystem::path(path).stem().string();
  if (!ExpectedLater(path)) clip->ReadHeader();
  registry.insert_or_assign(path, clip);
  return clip;
}

void AudioClip::ExpectLater(const std::string& path) { Awaited().insert(path); }

bool AudioClip::ExpectedLater(const std::string& path) { return Awaited().contains(path); }

void AudioClip::Arrived(const std::string& path) {
  if (Awaited().erase(path) == 0) return;
  auto& registry = Registry();
  if (auto it = registry.find(path); it != registry.end()) {
    if (auto clip = it->second.lock()) clip->ReadHeader();
  }
}

}  // namespace engine
