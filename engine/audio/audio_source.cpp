#include <algorithm>
#include <cmath>

#include "platform/engine/audio.h"
#include "platform/engine/runtime.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

// The voice is made on first use, not in the constructor, so a player created before the app
// sets its device still finds it; the device then receives every setting at once.
AudioDevice* AudioSource::Voice() {
  if (device_) return device_;
  Engine* engine = Engine::TryCurrent();
  device_ = engine ? engine->audioDevice() : nullptr;
  if (!device_) return nullptr;
  voice_ = device_->CreateVoice();
  device_->SetClip(voice_, clip_);
  device_->SetVolume(voice_, volume_);
  device_->SetPitch(voice_, pitch_);
  device_->SetMute(voice_, mute_);
  device_->SetLoop(voice_, loop_);
  return device_;
}

void AudioSource::ReleaseVoice() {
  if (!device_) return;
  device_->DestroyVoice(voice_);
  device_ = nullptr;
  voice_ = 0;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  if (AudioDevice* device = Voice()) device->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp lets NaN through, and a mixer given NaN plays noise or nothing. A volume that is
  // not a number is no setting at all: the player gets full volume, as a new player has.
  volume_ = std::isnan(volume) ? kDefaultVolume : std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = Voice()) device->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (AudioDevice* device = Voice()) device->SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioDevice* device = Voice()) device->SetMute(voice_, mute_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioDevice* device = Voice()) device->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (AudioDevice* device = Voice()) device->Play(voice_);
}

void AudioSource::Stop() {
  if (AudioDevice* device = Voice()) device->Stop(voice_);
}

bool AudioSource::isPlaying() const { return device_ && device_->IsPlaying(voice_); }

float AudioSource::time() const { return device_ ? device_->Position(voice_) : 0.0f; }

// Silent from the end of the frame it was destroyed in, not from whenever the last handle goes.
void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine
