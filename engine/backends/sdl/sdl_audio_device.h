#pragma once
// The real sound output, through SDL_mixer: one mixer channel per voice, one decoded chunk per
// clip file. Without a sound card (or when SDL's audio can't open) it logs one line and stays
// silent, keeping play state by the clock so the game runs the same.
//
// SDL_mixer plays chunks at their recorded speed, so pitch is not supported: a pitch other
// than 1 is logged once and ignored. A change of the loop flag takes effect at the next play.
// One device at a time: SDL_mixer's channels are global.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Whether a real output is open; false means every sound is silent.
  bool isOpen() const { return open_; }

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

  // The file of a clip has arrived after start-up (AudioClip::Arrived): every looping voice
  // started on it while it was missing begins to sound, from the clip's start.
  void ClipArrived(const std::string& path);

 private:
  using Clock = std::chrono::steady_clock;
  struct Voice {
    int channel = 0;
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;  // as of the last play
    bool loopNext = false;
    bool started = false;
    Clock::time_point startedAt;
  };

  Voice& Find(VoiceId voice);
  const Voice& Find(VoiceId voice) const;
  int TakeChannel();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void Start(Voice& v);
  void ApplyVolume(const Voice& v);
  bool PlayingByClock(const Voice& v) const;
  double Elapsed(const Voice& v) const;

  bool open_ = false;
  bool audioSubsystem_ = false;
  bool pitchLogged_ = false;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  int channelCount_ = 0;
  std::vector<int> freeChannels_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr once a load failed
};

}  // namespace engine
