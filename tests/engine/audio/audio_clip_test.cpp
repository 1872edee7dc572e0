/*
 * Checks how audio clips are read: format and length from WAV and Ogg Vorbis files, files that
 * arrive late, broken or missing files, and the sharing of clips between loads. The tests build
 * their files byte by byte in a temporary folder, load them through AudioClip and compare the
 * clip's properties with the figures that went in. The captured log is the other half of the
 * result: a good or awaited file must leave it empty, and a bad one must leave exactly one error
 * naming the path and the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/runtime.h"
#include "tests/engine/audio/wav_file.h"
#include "tests/support/build_paths.h"

using namespace engine;
using namespace audiotest;

namespace {

class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() { Debug::SetTerminalEnabled(false); }

  // Clips are shared within the engine that loads them.
  Engine engine;
  TempFolder folder;
  LogCapture log;
};

// An Ogg page as the reader sees it (the checksum is not checked): the granule position and one
// packet.
std::vector<char> OggPage(uint64_t granule, const std::vector<char>& packet) {
  std::vector<char> page = {'O', 'g', 'g', 'S', 0, 0};
  // The 64-bit granule position is written low half first, which keeps the whole field
  // little-endian.
  PutLe(page, static_cast<uint32_t>(granule), 4);
  PutLe(page, static_cast<uint32_t>(granule >> 32), 4);
  PutLe(page, 1, 4);  // serial
  PutLe(page, 0, 4);  // sequence
  PutLe(page, 0, 4);  // checksum
  // One segment, whose length is the packet's. In Ogg a segment length of 255 means that the
  // packet goes on, so a packet given to this helper must be shorter than that; the ones here have
  // 30 and 200 bytes.
  page.push_back(1);
  page.push_back(static_cast<char>(packet.size()));
  page.insert(page.end(), packet.begin(), packet.end());
  return page;
}

// A Vorbis stream's first page, some audio pages with their granule positions, the last one's
// being the length (all ones: no packet ends on that page).
std::vector<char> VorbisBytes(int channels, uint32_t rate, const std::vector<uint64_t>& granules,
                              const char* codec = "vorbis") {
  std::vector<char> id = {1};
  // Exactly six characters are copied, so a codec name passed in must have at least six.
  id.insert(id.end(), codec, codec + 6);
  PutLe(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  PutLe(id, rate, 4);
  // The fields so far take 1 + 6 + 4 + 1 + 4 = 16 bytes; zeros fill the rest up to the 30 bytes of
  // a Vorbis identification header.
  id.resize(30, 0);
  std::vector<char> bytes = OggPage(0, id);
  // With no granules the stream is its header page alone, which is how the "no audio pages" case
  // is made.
  for (uint64_t granule : granules) {
    std::vector<char> page = OggPage(granule, std::vector<char>(200, 'x'));
    bytes.insert(bytes.end(), page.begin(), page.end());
  }
  return bytes;
}

TEST_F(AudioClipTest, LengthComesFromTheSampleDataAndTheFormat) {
  struct Case {
    WavFormat format;
    float seconds;
  };
  // Seconds are frames over frequency, whatever the channels or sample size: 5513 frames at 22050
  // Hz give 0.25002 s, which the tolerance of 1e-4 lets pass as 0.25.
  const Case cases[] = {
      {{1, 1, 8000, 16, 4000}, 0.5f},
      {{1, 2, 44100, 16, 44100}, 1.0f},
      {{1, 1, 22050, 8, 5513}, 0.25f},
      {{0xFFFE, 2, 8000, 16, 2000}, 0.25f},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = folder.Write("tone" + std::to_string(n++) + ".wav", WavBytes(c.format));
    auto clip = AudioClip::Load(path);
    EXPECT_TRUE(clip->loaded()) << path;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4f) << path;
    EXPECT_EQ(clip->frequency(), static_cast<int>(c.format.frequency));
    EXPECT_EQ(clip->channels(), c.format.channels);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioClipTest, AnOggVorbisClipTakesItsFormatFromItsHeaderAndItsLengthFromItsLastPage) {
  struct Case {
    int channels;
    uint32_t rate;
    std::vector<uint64_t> granules;
    float seconds;
  };
  // Only the last usable granule position counts: 11025 / 22050 is 0.5 s and the 4000 before it
  // plays no part. In the second case the all-ones page is passed over and 44100 / 44100 gives 1
  // s.
  const Case cases[] = {
      {1, 22050, {4000, 11025}, 0.5f},
      {2, 44100, {44100, ~uint64_t{0}}, 1.0f},        // the last page ends no packet
      {1, 48000, {uint64_t{48000} * 3600}, 3600.0f},  // an hour: past 16 bits of frames
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = folder.Write("tone" + std::to_string(n++) + ".ogg",
                                          VorbisBytes(c.channels, c.rate, c.granules));
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip->loaded()) << path;
    EXPECT_FLOAT_EQ(clip->length(), c.seconds) << path;
    EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
    EXPECT_EQ(clip->channels(), c.channels);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioClipTest, AFileExpectedLaterWaitsSilentlyAndIsReadWhenItArrives) {
  const std::string path = folder.PathOf("Late.ogg");
  // Must come before Load: a missing file that was not announced is logged as an error at once.
  AudioClip::ExpectLater(path);
  auto clip = AudioClip::Load(path);
  EXPECT_FALSE(clip->loaded());
  EXPECT_TRUE(log.lines().empty());
  folder.Write("Late.ogg", VorbisBytes(1, 8000, {16000}));
  AudioClip::Arrived(path);
  EXPECT_TRUE(clip->loaded());  // the very clip the players hold
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
  EXPECT_FALSE(AudioClip::ExpectedLater(path));
  // A file that never came is reported as any missing file is, once it is given up on.
  const std::string lost = folder.PathOf("Lost.ogg");
  AudioClip::ExpectLater(lost);
  auto never = AudioClip::Load(lost);
  // Nothing was written to this path, so the arrival finds no file and the error held back until
  // now is logged, once.
  AudioClip::Arrived(lost);
  EXPECT_FALSE(never->loaded());
  EXPECT_EQ(log.Count("AudioClip: can't load '" + lost + "': the file can't be read"), 1);
}

TEST_F(AudioClipTest, TheNameIsTheFileNameWithoutFolderOrExtension) {
  auto clip = AudioClip::Load(folder.Write("CoinsDrop.wav", WavBytes({})));
  EXPECT_EQ(clip->name(), "CoinsDrop");
  EXPECT_EQ(clip->path(), folder.PathOf("CoinsDrop.wav"));
}

TEST_F(AudioClipTest, OtherChunksAreSkippedWithTheirPadding) {
  WavFormat format;
  std::vector<char> chunks;
  PutChunk(chunks, "LIST", {'a', 'b', 'c'}, 3);  // odd size: one pad byte follows
  PutChunk(chunks, "fmt ", FormatChunk(format), 16);
  PutChunk(chunks, "fact", {0, 0, 0, 0}, 4);
  PutChunk(chunks, "data", std::vector<char>(800, 0), 800);
  auto clip = AudioClip::Load(folder.Write("chunks.wav", Riff(chunks)));
  ASSERT_TRUE(clip->loaded());
  EXPECT_NEAR(clip->length(), 0.05f, 1e-5f);  // 400 frames at 8 kHz
}

TEST_F(AudioClipTest, ACutOffFileLastsAsLongAsTheSamplesItHolds) {
  WavFormat format;
  std::vector<char> chunks;
  PutChunk(chunks, "fmt ", FormatChunk(format), 16);
  // The last argument is the size written in the chunk header, apart from the bytes that follow.
  // The 1600 bytes present are 800 frames of 16 bits, 0.1 s at 8 kHz, where the header's claim
  // would give 5 s.
  PutChunk(chunks, "data", std::vector<char>(1600, 0), 80000);  // claims 40000 frames
  auto clip = AudioClip::Load(folder.Write("cut.wav", Riff(chunks)));
  ASSERT_TRUE(clip->loaded());
  EXPECT_NEAR(clip->length(), 0.1f, 1e-5f);
}

TEST_F(AudioClipTest, TheShippedThemeIsThirtyTwoBeatsAtAHundredBeatsAMinute) {
  auto clip = AudioClip::Load(testsupport::SourceContentDir() + "/sounds/Theme.wav");
  ASSERT_TRUE(clip->loaded());
  // A hundred beats a minute is 0.6 s a beat, so the loop must last 19.2 s, give or take 10 ms.
  EXPECT_NEAR(clip->length(), 32 * 0.6f, 0.01f);
  EXPECT_EQ(clip->name(), "Theme");
}

// One unreadable file: the name serves as file name and failure message, and the reason is a piece
// of text that the logged error must contain.
struct BrokenCase {
  const char* name;
  std::vector<char> bytes;
  const char* reason;
};

std::vector<BrokenCase> BrokenFiles() {
  WavFormat adpcm;
  adpcm.format = 2;
  WavFormat noChannels;
  noChannels.channels = 0;
  std::vector<char> onlyData, onlyFormat, shortFormat;
  PutChunk(onlyData, "data", std::vector<char>(16, 0), 16);
  PutChunk(onlyFormat, "fmt ", FormatChunk({}), 16);
  // Eight bytes of format where the other files here have sixteen; sample data follows, so the
  // short chunk is the only thing wrong.
  PutChunk(shortFormat, "fmt ", std::vector<char>(8, 1), 8);
  PutChunk(shortFormat, "data", std::vector<char>(16, 0), 16);
  return {
      {"empty", {}, "not a WAV file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAV file"},
      {"noformat", Riff(onlyData), "no format chunk"},
      {"nodata", Riff(onlyFormat), "no sample data"},
      {"shortformat", Riff(shortFormat), "format chunk is too short"},
      {"adpcm", WavBytes(adpcm), "sample encoding 2"},
      {"nochannels", WavBytes(noChannels), "no channels"},
      {"opus", VorbisBytes(1, 48000, {480}, "OpusHd"), "not Vorbis"},
      {"vorbisnoaudio", VorbisBytes(1, 8000, {}), "no audio pages"},
      {"vorbisnorate", VorbisBytes(1, 0, {800}), "no channels or sample rate"},
  };
}

TEST_F(AudioClipTest, AnUnreadableFileLogsWhyAndGivesAClipThatPlaysNothing) {
  for (const BrokenCase& c : BrokenFiles()) {
    // The Ogg streams are saved as ".wav" too, and the reasons expected of them are still the
    // Vorbis ones, so the reader has to tell the formats apart by their bytes and not by the
    // extension.
    std::string path = folder.Write(std::string(c.name) + ".wav", c.bytes);
    // Clears what the previous case logged, so that the count of one below belongs to this load
    // alone.
    log.Take();
    auto clip = AudioClip::Load(path);
    EXPECT_FALSE(clip->loaded()) << c.name;
    EXPECT_EQ(clip->length(), 0) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(path)) << log.lines()[0].text;
    EXPECT_TRUE(log.Contains(c.reason)) << log.lines()[0].text;
  }
}

TEST_F(AudioClipTest, AMissingFileNamesItsPath) {
  std::string path = folder.PathOf("Nowhere.wav");
  auto clip = AudioClip::Load(path);
  EXPECT_FALSE(clip->loaded());
  EXPECT_EQ(clip->name(), "Nowhere");
  EXPECT_EQ(log.Count("AudioClip: can't load '" + path + "': the file can't be read"), 1);
}

TEST_F(AudioClipTest, AClipInUseIsSharedAndAReleasedOneIsReadAgain) {
  std::string path = folder.Write("shared.wav", WavBytes({}));
  auto first = AudioClip::Load(path);
  // The same object is expected, not an equal one, for as long as somebody holds the clip.
  EXPECT_EQ(AudioClip::Load(path), first);
  // Drops the last owner, since the clip returned by the comparison above was a temporary. The
  // next load must therefore read the rewritten file, whose 8000 frames at 8 kHz last 1 s; a clip
  // kept alive would still show the old length.
  first.reset();
  WavFormat longer;
  longer.frames = 8000;
  folder.Write("shared.wav", WavBytes(longer));
  EXPECT_NEAR(AudioClip::Load(path)->length(), 1.0f, 1e-5f);
}

}  // namespace
