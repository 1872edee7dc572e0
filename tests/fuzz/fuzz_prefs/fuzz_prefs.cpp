// Feeds arbitrary bytes to the stored preferences reader, as the file "prefs.json" in a data
// folder of its own. Beyond "no crash, no leak, no undefined behaviour": whatever the reader
// takes, the writer writes again, and the next start reads back the same values.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace {

using engine::PlayerPrefs;

// The keys the game stores, and two more.
constexpr const char* kKeys[] = {"lvSave",     "giftbox",      "volMusic",     "volSFX",
                                 "timeRescue", "ratingEvents", "ratingAnswer", "ratingLaterDay",
                                 "",           "not a key"};

const std::string& Folder() {
  // The fuzzer's whole process is one run of the game; Restart is the next one on the folder.
  static engine::PlatformServices services;
  static const std::string folder = [] {
    engine::Debug::SetTerminalEnabled(false);
    return engine::Files::MakeTemporaryFolder("pawpath-fuzz-prefs");
  }();
  return folder;
}

// A fresh start on the folder: the preferences are read from its file again.
void Restart() {
  const std::string& folder = Folder();
  engine::Application::SetPersistentDataPath("");
  engine::Application::SetPersistentDataPath(folder);
}

struct Seen {
  int number;
  float real;
  std::string text;
  bool has;
};

Seen Read(const char* key) {
  return {PlayerPrefs::GetInt(key, -7), PlayerPrefs::GetFloat(key, -7.5f),
          PlayerPrefs::GetString(key, "none"), PlayerPrefs::HasKey(key)};
}

bool Same(const Seen& a, const Seen& b) {
  bool sameReal = a.real == b.real || (a.real != a.real && b.real != b.real);  // NaN is NaN
  return a.number == b.number && sameReal && a.text == b.text && a.has == b.has;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    std::filesystem::remove_all(entry.path());
  }
  std::ofstream(Folder() + "/prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Restart();
  Seen first[std::size(kKeys)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i) first[i] = Read(kKeys[i]);
  PlayerPrefs::SetInt("fuzzWritten", 1);  // a change, so that Save writes the file
  PlayerPrefs::Save();
  Restart();
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (!Same(first[i], Read(kKeys[i]))) {
      std::fprintf(stderr, "fuzz_prefs: \"%s\" read back differently after a save\n", kKeys[i]);
      std::abort();
    }
  }
  if (PlayerPrefs::GetInt("fuzzWritten") != 1) {
    std::fprintf(stderr, "fuzz_prefs: the value written was not read back\n");
    std::abort();
  }
  return 0;
}
