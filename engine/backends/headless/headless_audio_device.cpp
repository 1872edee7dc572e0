/*
 * Simulates playback from a clock instead of a mixer. Play stores the clock's reading in the
 * voice, and whether the voice still plays, and at what position, is worked out from the time
 * passed since then whenever it is asked. Nothing runs at the moment a clip ends, so a clip that
 * runs out records no stop event. Calls other than DestroyVoice need an id from CreateVoice that
 * is still alive, as Find throws for an unknown one.
 */
#include "engine/backends/headless/headless_audio_device.h"

#include <cmath>
#include <utility>

#include "platform/engine/errors.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

// Without a running engine the time stays at 0, so with this clock a started clip never advances.
double EngineUnscaledTime() { return Engine::TryCurrent() ? Time::unscaledTime() : 0.0; }
uint64_t EngineFrame() { return Engine::TryCurrent() ? Time::frameCount() : 0; }

}  // namespace

const char* SoundEventName(SoundEvent::Kind kind) {
  switch (kind) {
    case SoundEvent::Kind::Play:
      return "play";
    case SoundEvent::Kind::Stop:
      return "stop";
    case SoundEvent::Kind::Volume:
      return "volume";
    case SoundEvent::Kind::Mute:
      return "mute";
  }
  return "play";
}

HeadlessAudioDevice::HeadlessAudioDevice() : HeadlessAudioDevice(EngineUnscaledTime) {}

HeadlessAudioDevice::HeadlessAudioDevice(Clock clock) : clock_(std::move(clock)) {}

AudioDevice::VoiceId HeadlessAudioDevice::CreateVoice() {
  // Ids count up and are not reused, so an old id can't reach a newer voice.
  VoiceId id = nextId_++;
  voices_.emplace(id, Voice{});
  return id;
}

void HeadlessAudioDevice::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

HeadlessAudioDevice::Voice& HeadlessAudioDevice::Find(VoiceId voice) {
  return const_cast<Voice&>(std::as_const(*this).Find(voice));
}

const HeadlessAudioDevice::Voice& HeadlessAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) {
    throw EngineError("The audio device has no voice " + std::to_string(voice) + ".");
  }
  return it->second;
}

double HeadlessAudioDevice::Elapsed(const Voice& v) const { return clock_() - v.startedAt; }

bool HeadlessAudioDevice::Playing(const Voice& v) const {
  if (!v.started || !v.clip || !v.clip->loaded()) return false;
  // A looping clip of length 0 counts as not playing, which also keeps the fmod calls in SetLoop
  // and Position from dividing by zero.
  return v.loop ? v.clip->length() > 0 : Elapsed(v) < v.clip->length();
}

void HeadlessAudioDevice::Record(SoundEvent::Kind kind, VoiceId id, const Voice& v) {
  events_.push_back({kind, EngineFrame(), id, v.clip ? v.clip->name() : std::string(), v.volume,
                     v.pitch, v.mute, v.loop});
}

void HeadlessAudioDevice::SetClip(VoiceId voice, AudioClipPtr clip) {
  Voice& v = Find(voice);
  if (v.clip == clip) return;
  // Recorded before the clip is replaced, so that the event names the clip that was cut off.
  if (Playing(v)) Record(SoundEvent::Kind::Stop, voice, v);
  v.started = false;
  v.clip = std::move(clip);
}

void HeadlessAudioDevice::Play(VoiceId voice) {
  Voice& v = Find(voice);
  // Set even without a clip, but SetClip clears it again, so a clip given later waits for its own
  // Play.
  v.started = true;
  v.startedAt = clock_();
  // A voice with nothing to play makes no sound, so there is nothing to record.
  if (v.clip && v.clip->loaded()) Record(SoundEvent::Kind::Play, voice, v);
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
  Voice& v = Find(voice);
  if (Playing(v)) Record(SoundEvent::Kind::Stop, voice, v);
  v.started = false;
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice& v = Find(voice);
  if (v.volume == volume) return;
  v.volume = volume;
  Record(SoundEvent::Kind::Volume, voice, v);
}

void HeadlessAudioDevice::SetPitch(VoiceId voice, float pitch) { Find(voice).pitch = pitch; }

void HeadlessAudioDevice::SetMute(VoiceId voice, bool mute) {
  Voice& v = Find(voice);
  if (v.mute == mute) return;
  v.mute = mute;
  Record(SoundEvent::Kind::Mute, voice, v);
}

void HeadlessAudioDevice::SetLoop(VoiceId voice, bool loop) {
  Voice& v = Find(voice);
  if (v.loop == loop) return;
  // Playing reads the loop flag, so this has to run before the flag changes. With a 2 second clip
  // looping for 5 seconds, the remainder is 1: the start moves to 1 second ago and the clip plays
  // for 1 second more.
  if (!Playing(v)) {
    // A clip that has run out stays finished; turning looping on doesn't bring it back.
    v.started = false;
  } else if (!loop) {
    // The current pass plays to its end: restart the clock at where it has got to.
    v.startedAt = clock_() - std::fmod(Elapsed(v), v.clip->length());
  }
  v.loop = loop;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const { return Playing(Find(voice)); }

float HeadlessAudioDevice::Position(VoiceId voice) const {
  const Voice& v = Find(voice);
  if (!Playing(v)) return 0;
  double elapsed = Elapsed(v);
  // A loop's elapsed time keeps growing over the passes, so it is wrapped to the current one: 5
  // seconds into a 2 second clip is position 1.
  return static_cast<float>(v.loop ? std::fmod(elapsed, v.clip->length()) : elapsed);
}

bool HeadlessAudioDevice::IsAudible(VoiceId voice) const {
  const Voice& v = Find(voice);
  return Playing(v) && !v.mute && v.volume > 0;
}

std::vector<SoundEvent> HeadlessAudioDevice::TakeEvents() { return std::exchange(events_, {}); }

}  // namespace engine
