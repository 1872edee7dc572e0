// sfxgen OUTDIR: writes every sound of the game into OUTDIR as <name>.wav.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/wav_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  // A directory that already exists is no error here, so a rerun is fine. The error_code overload
  // reports failure through the exit status rather than an exception.
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  for (const sfxgen::SoundDef& sound : sfxgen::AllSounds()) {
    const sfxgen::Samples samples = sound.render();
    const std::filesystem::path path = outDir / (std::string(sound.name) + ".wav");
    // The first failed write ends the run with status 1; files written before it stay in the
    // directory.
    if (!sfxgen::WriteWav(path, samples, sfxgen::kSampleRate)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
      return 1;
    }
    // The printed length is the sample count divided by the rate.
    std::printf("%-14s %6.3f s\n", std::string(sound.name).c_str(),
                static_cast<double>(samples.size()) / sfxgen::kSampleRate);
  }
  return 0;
}
