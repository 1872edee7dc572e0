#pragma once
// The audio device of headless runs: nothing sounds, everything is written down. Tests and the
// headless driver's report read what was played, stopped, muted or turned up, frame by frame.
// Playback time follows the engine's unscaled time, as real sound would keep playing while
// the game is paused. Pitch is recorded but, as with SDL_mixer, doesn't change how long a clip
// plays.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace engine {

struct SoundEvent {
  enum class Kind { Play, Stop, Volume, Mute };

  Kind kind;
  uint64_t frame;  // the engine's frame count when it happened
  AudioDevice::VoiceId voice;
  std::string clip;  // the clip's name, "" for a voice without one
  // The voice's settings after the event.
  float volume;
  float pitch;
  bool mute;
  bool loop;
};

const char* SoundEventName(SoundEvent::Kind kind);  // "play", "stop", "volume", "mute"

class HeadlessAudioDevice : public AudioDevice {
 public:
  // Seconds of playback time. The default reads the running engine's unscaled time.
  using Clock = std::function<double()>;

  HeadlessAudioDevice();
  explicit HeadlessAudioDevice(Clock clock);

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, AudioClipPtr clip) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetMute(VoiceId voice, bool mute) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  float Position(VoiceId voice) const override;

  // Playing, not muted and not at volume 0: what a listener would hear.
  bool IsAudible(VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Events are recorded when something changes for a listener: every play (a restart too), a
  // stop of a playing voice, and a volume or mute setting that differs from the voice's last.
  const std::vector<SoundEvent>& events() const { return events_; }
  // The events so far; the list starts afresh.
  std::vector<SoundEvent> TakeEvents();

 private:
  struct Voice {
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool started = false;
    double startedAt = 0;
  };

  Voice& Find(VoiceId voice);
  const Voice& Find(VoiceId voice) const;
  bool Playing(const Voice& v) const;
  double Elapsed(const Voice& v) const;
  void Record(SoundEvent::Kind kind, VoiceId id, const Voice& v);

  Clock clock_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  std::vector<SoundEvent> events_;
};

}  // namespace engine
