#include "tools/sfxgen/synth/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace sfxgen {
namespace {

TEST(WavWriterTest, EncodesHeaderAndSamplesOfATinyFile) {
  // Three samples at 8000 Hz: 6 data bytes, so the RIFF size is 36 + 6 = 42 and the byte rate
  // 8000 * 2 = 16000 (0x3E80).
  const std::vector<std::uint8_t> expected = {
      'R',  'I',  'F', 'F', 42,  0,   0,   0,    // chunk size: everything after this field
      'W',  'A',  'V', 'E', 'f', 'm', 't', ' ',  //
      16,   0,    0,   0,                        // fmt chunk size
      1,    0,                                   // PCM
      1,    0,                                   // mono
      0x40, 0x1F, 0,   0,                        // 8000 Hz
      0x80, 0x3E, 0,   0,                        // bytes per second
      2,    0,                                   // bytes per sample frame
      16,   0,                                   // bits per sample
      'd',  'a',  't', 'a', 6,   0,   0,   0,    //
      0x00, 0x00,                                // 0.0  ->      0
      0x00, 0x40,                                // 0.5  ->  16384 (16383.5 rounded away from 0)
      0x01, 0x80,                                // -1.0 -> -32767
  };
  EXPECT_EQ(EncodeWav({0.0f, 0.5f, -1.0f}, 8000), expected);
}

TEST(WavWriterTest, EmptySoundIsAValidFileWithNoData) {
  const std::vector<std::uint8_t> bytes = EncodeWav({}, 44100);
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(bytes[4], 36);     // RIFF size: the header after the size field only
  EXPECT_EQ(bytes[24], 0x44);  // 44100 = 0xAC44
  EXPECT_EQ(bytes[25], 0xAC);
  EXPECT_EQ(bytes[28], 0x88);  // 88200 = 0x015888
  EXPECT_EQ(bytes[29], 0x58);
  EXPECT_EQ(bytes[30], 0x01);
  EXPECT_EQ(bytes[40], 0);  // data size
}

TEST(WavWriterTest, QuantisesSymmetricallyAndClampsOverloads) {
  struct Case {
    float in;
    std::int16_t out;
  };
  const Case cases[] = {
      {0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767},      {1.5f, 32767},        {-3.0f, -32767},
      {0.25f, 8192}, {-0.25f, -8192}, {1.0f / 32767.0f, 1}, {0.4f / 32767.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToPcm16(c.in), c.out) << "input " << c.in;
}

TEST(WavWriterTest, WritesTheEncodedBytesToDisk) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "sfxgen_wav_writer_test.wav";
  const Samples samples = {0.1f, -0.2f, 0.3f, -0.4f};
  ASSERT_TRUE(WriteWav(path, samples, 22050));
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(onDisk, EncodeWav(samples, 22050));
  std::filesystem::remove(path);
}

TEST(WavWriterTest, ReportsAFileThatCannotBeCreated) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "sfxgen_no_such_dir" / "x" / "a.wav";
  EXPECT_FALSE(WriteWav(path, {0.0f}, 44100));
}

}  // namespace
}  // namespace sfxgen
