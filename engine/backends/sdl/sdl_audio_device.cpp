/*
 * Plays each voice on a mixer channel of its own and keeps, beside SDL_mixer, a record of what was
 * started and when. Play and ClipArrived both go through Start, which stamps the clock before it
 * touches the mixer; volume and mute go into the record first and then to the channel. The record
 * answers IsPlaying when no output is open, and gives Position in either case. Voices share chunks
 * by clip path, and the chunks live until the device is destroyed.
 */
#include "engine/backends/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/engine/errors.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a click sounds with the tap.
constexpr int kBufferFrames = 1024;

bool deviceExists = false;

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (deviceExists) throw std::logic_error("Only one SdlAudioDevice may exist at a time.");
  // Set before the audio is tried, since a silent device counts as the one device too. The throw
  // above leaves the flag to the device that holds it: no destructor runs for an object whose
  // constructor threw.
  deviceExists = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("Audio: SDL can't start its audio (") + SDL_GetError() +
                      "); the game runs without sound.");
    return;
  }
  audioSubsystem_ = true;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    Debug::LogWarning(std::string("Audio: no sound output could be opened (") + Mix_GetError() +
                      "); the game runs without sound.");
    return;
  }
  open_ = true;
  // Channels are handed out one per voice, so none are needed before the first voice.
  Mix_AllocateChannels(0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    // The order matters: channels are silenced before the chunks they read are freed, and the
    // chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
  }
  // Tracked apart from open_, because the subsystem may have started although the mixer could not
  // open.
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceExists = false;
}

SdlAudioDevice::Voice& SdlAudioDevice::Find(VoiceId voice) {
  return const_cast<Voice&>(std::as_const(*this).Find(voice));
}

const SdlAudioDevice::Voice& SdlAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) {
    throw EngineError("The audio device has no voice " + std::to_string(voice) + ".");
  }
  return it->second;
}

// Reuses the channel freed last before adding one. Three voices get channels 0, 1 and 2; once the
// voice on 1 is destroyed, the next voice takes 1 and the mixer does not grow.
int SdlAudioDevice::TakeChannel() {
  if (!freeChannels_.empty()) {
    int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
  }
  int channel = channelCount_++;
  if (open_) Mix_AllocateChannels(channelCount_);
  return channel;
}

AudioDevice::VoiceId SdlAudioDevice::CreateVoice() {
  VoiceId id = nextId_++;
  Voice v;
  v.channel = TakeChannel();
  voices_.emplace(id, v);
  // A reused channel still has its last voice's volume, so the new voice's own is set at once.
  ApplyVolume(v);
  return id;
}

void SdlAudioDevice::DestroyVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (open_) Mix_HaltChannel(it->second.channel);
  freeChannels_.push_back(it->second.channel);
  voices_.erase(it);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  // A failed load stays in the map as nullptr, so the file is tried, and the error logged, once in
  // the device's life.
  auto [it, added] = chunks_.try_emplace(clip.path(), nullptr);
  if (added) {
    it->second = Mix_LoadWAV(clip.path().c_str());
    if (!it->second) {
      Debug::LogError("Audio: SDL_mixer can't load '" + clip.path() + "' (" + Mix_GetError() +
                      "). The clip will play nothing.");
    }
  }
  return it->second;
}

void SdlAudioDevice::ApplyVolume(const Voice& v) {
  if (!open_) return;
  float heard = v.mute ? 0.0f : std::clamp(v.volume, 0.0f, 1.0f);
  // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64. Only the value sent is clamped; the voice
  // keeps what was set.
  Mix_Volume(v.channel, static_cast<int>(std::lround(heard * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetClip(VoiceId voice, AudioClipPtr clip) {
  Voice& v = Find(voice);
  // Setting the same clip again leaves a sounding voice undisturbed; a different clip stops it
  // until the next Play.
  if (v.clip == clip) return;
  if (open_) Mix_HaltChannel(v.channel);
  v.started = false;
  v.clip = std::move(clip);
}

void SdlAudioDevice::Play(VoiceId voice) {
  Voice& v = Find(voice);
  // Fixed at each play, so that a later SetLoop can't make the clock's answers differ from the
  // loop count the mixer was given.
  v.loop = v.loopNext;
  Start(v);
}

void SdlAudioDevice::ClipArrived(const std::string& path) {
  for (auto& entry : voices_) {
    Voice& v = entry.second;
    // A voice that plays once is passed over, so its sound does not come late.
    if (v.started && v.loop && v.clip && v.clip->path() == path) Start(v);
  }
}

void SdlAudioDevice::Start(Voice& v) {
  // Recorded before the early return below: a voice without output or a loaded clip still counts
  // as started, which PlayingByClock and ClipArrived rely on.
  v.started = true;
  v.startedAt = Clock::now();
  if (!open_ || !v.clip || !v.clip->loaded()) return;
  Mix_Chunk* chunk = ChunkFor(*v.clip);
  if (!chunk) return;
  // Playing on the voice's own channel cuts off what it was playing: a restart, never an echo.
  if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) {
    Debug::LogError("Audio: SDL_mixer can't play '" + v.clip->name() + "' (" + Mix_GetError() +
                    ").");
  }
}

void SdlAudioDevice::Stop(VoiceId voice) {
  Voice& v = Find(voice);
  if (open_) Mix_HaltChannel(v.channel);
  v.started = false;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice& v = Find(voice);
  v.volume = volume;
  ApplyVolume(v);
}

void SdlAudioDevice::SetPitch(VoiceId voice, float pitch) {
  // Called for its check alone: an unknown voice throws even though the pitch is ignored.
  Find(voice);
  if (pitch == 1.0f || pitchLogged_) return;
  pitchLogged_ = true;
  Debug::LogWarning("Audio: SDL_mixer can't change the pitch of a sound; pitch " +
                    std::to_string(pitch) + " is ignored (logged once).");
}

void SdlAudioDevice::SetMute(VoiceId voice, bool mute) {
  Voice& v = Find(voice);
  v.mute = mute;
  ApplyVolume(v);
}

void SdlAudioDevice::SetLoop(VoiceId voice, bool loop) { Find(voice).loopNext = loop; }

double SdlAudioDevice::Elapsed(const Voice& v) const {
  return std::chrono::duration<double>(Clock::now() - v.startedAt).count();
}

bool SdlAudioDevice::PlayingByClock(const Voice& v) const {
  if (!v.started || !v.clip || !v.clip->loaded()) return false;
  // A 2 second clip played once has ended by the clock after 3 seconds; looped, it plays until
  // stopped, unless its length is zero.
  return v.loop ? v.clip->length() > 0 : Elapsed(v) < v.clip->length();
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice& v = Find(voice);
  if (!open_) return PlayingByClock(v);
  return v.started && Mix_Playing(v.channel) != 0;
}

float SdlAudioDevice::Position(VoiceId voice) const {
  const Voice& v = Find(voice);
  if (!IsPlaying(voice) || !v.clip || v.clip->length() <= 0) return 0;
  double elapsed = Elapsed(v);
  // Looping wraps the time: 7.5 seconds into a 3 second clip is position 1.5.
  return static_cast<float>(v.loop ? std::fmod(elapsed, v.clip->length())
                                   : std::min<double>(elapsed, v.clip->length()));
}

}  // namespace engine
