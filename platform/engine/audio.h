#pragma once
// Sound: clips loaded from WAV or Ogg Vorbis files, sound players (AudioSource) on scene objects,
// and the device interface that a backend (SDL_mixer, or the headless recorder) implements.
//
// A sound player sends every change to the engine's audio device (Engine::audioDevice()).
// Without a device nothing sounds and nothing fails, so plain engine tests need none.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/object.h"

namespace engine {

// A sound file's description. The samples are loaded by the device the first time it plays the
// clip; only the header is read here, so loading every sound at start-up stays cheap.
class AudioClip {
 public:
  // Reads the header of the WAV or Ogg Vorbis file at path. Loading a path again while its clip is
  // still in use returns the same clip. A file that is missing or unreadable logs one error line
  // and gives a clip that plays nothing (loaded() is false, length() is 0).
  static std::shared_ptr<const AudioClip> Load(const std::string& path);
  // A file the platform fetches after start-up (the browser's music, so that the menu does not
  // wait for its download): a clip loaded from the path before the file is there plays nothing
  // and logs nothing, until Arrived(path) reads the file as Load would. The device is told
  // apart (SdlAudioDevice::ClipArrived), so a looping player already started begins to sound.
  static void ExpectLater(const std::string& path);
  static bool ExpectedLater(const std::string& path);
  static void Arrived(const std::string& path);

  const std::string& name() const { return name_; }  // the file name without folder and extension
  const std::string& path() const { return path_; }
  float length() const { return length_; }  // seconds
  bool loaded() const { return loaded_; }
  int frequency() const { return frequency_; }  // samples per second
  int channels() const { return channels_; }

 private:
  AudioClip() = default;
  void ReadHeader();

  std::string name_;
  std::string path_;
  float length_ = 0;
  bool loaded_ = false;
  int frequency_ = 0;
  int channels_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a sound player needs from a backend. A voice is one player's channel: it holds one clip
// and that clip's playback settings. Volume is 0..1; a muted voice keeps playing silently.
class AudioDevice {
 public:
  using VoiceId = uint32_t;

  virtual ~AudioDevice() = default;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // A new clip stops whatever the voice was playing.
  virtual void SetClip(VoiceId voice, AudioClipPtr clip) = 0;
  // Starts the clip from its beginning, cutting off the clip if it is still sounding.
  virtual void Play(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual float Position(VoiceId voice) const = 0;  // seconds into the clip; 0 when not playing
};

// A sound player. Its settings are kept here and mirrored to one voice of the audio device,
// created the first time the player is used while a device is set.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  static constexpr float kDefaultVolume = 1;
  // Clamped to 0..1 (an infinity to its end); NaN sets kDefaultVolume.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Starts the clip from its beginning; a clip still playing starts again rather than sounding
  // twice.
  void Play();
  void Stop();
  bool isPlaying() const;
  float time() const;  // seconds into the clip

  void OnDestroy() override;

 private:
  AudioDevice* Voice();
  void ReleaseVoice();

  AudioClipPtr clip_;
  float volume_ = kDefaultVolume;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  AudioDevice* device_ = nullptr;
  AudioDevice::VoiceId voice_ = 0;
};

}  // namespace engine
