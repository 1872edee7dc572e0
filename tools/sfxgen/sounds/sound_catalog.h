#pragma once
// Every sound the game ships, by the name the game plays it by.

#include <span>
#include <string_view>

#include "tools/sfxgen/synth/samples.h"

namespace sfxgen {

inline constexpr int kSampleRate = 44100;

struct SoundDef {
  std::string_view name;  // also the file name, without ".wav"
  // Music that repeats: its end runs straight into its start, so it is neither faded nor padded.
  bool loops;
  Samples (*render)();
};

// In a fixed order, so the tool's output and its log read the same on every run.
std::span<const SoundDef> AllSounds();

// nullptr when no sound has that exact name.
const SoundDef* FindSound(std::string_view name);

}  // namespace sfxgen
