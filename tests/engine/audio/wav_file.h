/*
 * Builds WAV files in memory and puts them on disk for tests that load clips. WavBytes makes the
 * samples, FormatChunk the format fields, PutChunk frames each part and Riff wraps them;
 * TempFolder then writes the bytes and returns the path. A test that needs an odd file can take
 * the same steps itself and change bytes in between.
 */
#pragma once
// Small WAV files written for a test, in a folder of their own that goes with the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// The defaults are mono 16-bit PCM, 4000 frames at 8000 Hz, which is 0.5 s.
struct WavFormat {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t frequency = 8000;
  uint16_t bits = 16;
  uint32_t frames = 4000;
};

// Lowest byte first: 8000 (0x1F40) in 2 bytes becomes 40 1F. At most 4 bytes, as a shift by 32
// would be undefined.
inline void PutLe(std::vector<char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The declared size is separate from the body, so a header can disagree with its data. The id must
// have four characters, hence the space in "fmt ".
inline void PutChunk(std::vector<char>& out, const char* id, const std::vector<char>& body,
                     uint32_t declaredSize) {
  out.insert(out.end(), id, id + 4);
  PutLe(out, declaredSize, 4);
  out.insert(out.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets; the padding byte is not part of the declared size.
  if (body.size() % 2) out.push_back(0);
}

inline std::vector<char> FormatChunk(const WavFormat& s) {
  std::vector<char> fmt;
  uint16_t blockAlign = static_cast<uint16_t>(s.channels * s.bits / 8);
  PutLe(fmt, s.format, 2);
  PutLe(fmt, s.channels, 2);
  PutLe(fmt, s.frequency, 4);
  PutLe(fmt, s.frequency * blockAlign, 4);
  PutLe(fmt, blockAlign, 2);
  PutLe(fmt, s.bits, 2);
  return fmt;
}

// A RIFF/WAVE file of the given chunks (each already framed by PutChunk).
inline std::vector<char> Riff(const std::vector<char>& chunks) {
  std::vector<char> out = {'R', 'I', 'F', 'F'};
  // Counts "WAVE" and the chunks but not the 8 bytes before them: 24 + 8008 + 4 = 8036 for the
  // default format.
  PutLe(out, static_cast<uint32_t>(chunks.size() + 4), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

// A playable file: a quiet square wave, so a real device has something to play.
inline std::vector<char> WavBytes(const WavFormat& s) {
  std::vector<char> samples;
  for (uint32_t f = 0; f < s.frames; ++f) {
    for (uint16_t c = 0; c < s.channels; ++c) {
      // The sign flips every 20 frames, which makes 200 Hz at 8000 Hz.
      int16_t value = (f / 20) % 2 ? 1000 : -1000;
      PutLe(samples, static_cast<uint16_t>(value), s.bits / 8);
    }
  }
  std::vector<char> chunks;
  PutChunk(chunks, "fmt ", FormatChunk(s), 16);
  PutChunk(chunks, "data", samples, static_cast<uint32_t>(samples.size()));
  return Riff(chunks);
}

class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart. GoogleTest knows the current test only while one
    // runs, so build this inside a test or its fixture.
    std::string name = std::string("pawpath-audio-") + test->test_suite_name() + "-" +
                       test->name() + "-" + std::to_string(getpid());
    // Parameterized tests have slashes in their names, which would otherwise nest folders.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would delete the folder while the other still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Write(const std::string& file, const std::vector<char>& bytes) const {
    std::string path = (dir_ / file).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string PathOf(const std::string& file) const { return (dir_ / file).string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace audiotest
