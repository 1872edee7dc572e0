// sfxgen OUTDIR: writes every sound of the game into OUTDIR as <name>.wav.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/cli/command_help.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/wav_writer.h"

namespace {

// Checks the arguments, makes the output folder, then renders, writes and logs one catalogue sound
// at a time, stopping at the first failure. main returns 0 and 1 as literals, so a change of
// meaning there must be repeated in this table.
constexpr cli::ExitCode kExitCodes[] = {
    {0, "every sound was written"},
    {1, "OUTDIR could not be made, or a sound could not be written there"},
};
constexpr cli::CommandHelp kHelp{
    "sfxgen OUTDIR", "Writes every sound of the game into OUTDIR as NAME.wav.", {}, kExitCodes};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (cli::AsksForHelp(args)) {
    cli::PrintHelp(std::cout, kHelp);
    return 0;
  }
  // Caught before the path is used, or a mistyped option would become the name of a new folder.
  if (args.size() == 1 && cli::IsOption(args[0])) {
    return cli::Refuse(std::cerr, kHelp, cli::UnknownArgument(args[0]));
  }
  if (args.size() != 1) return cli::Refuse(std::cerr, kHelp, "sfxgen takes one OUTDIR");
  const std::filesystem::path outDir = args[0];
  std::error_code error;
  // With the error_code overload a failure is reported below instead of thrown; a folder that
  // already exists is no error.
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  for (const sfxgen::SoundDef& sound : sfxgen::AllSounds()) {
    const sfxgen::Samples samples = sound.render();
    const std::filesystem::path path = outDir / (std::string(sound.name) + ".wav");
    // Files written before a failure stay in OUTDIR.
    if (!sfxgen::WriteWav(path, samples, sfxgen::kSampleRate)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
      return 1;
    }
    // The name is a string_view, which need not end in a null, so %s gets a std::string copy.
    // 22050 samples at 44100 Hz print as 0.500 s.
    std::printf("%-14s %6.3f s\n", std::string(sound.name).c_str(),
                static_cast<double>(samples.size()) / sfxgen::kSampleRate);
  }
  return 0;
}
