// Every sound the game plays: present under its exact name, audible, clean at both ends, short
// enough, not shrill, reproducible, and the same as the files shipped in content/sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/tools/sfxgen/band_energy.h"
#include "tests/tools/sfxgen/rendered_sounds.h"
#include "tools/sfxgen/sounds/sound_catalog.h"
#include "tools/sfxgen/synth/mix.h"
#include "tools/sfxgen/synth/wav_writer.h"

namespace sfxgen {
namespace {

// The names the game asks for; a missing or misspelt one would play nothing at all.
const std::vector<std::string> kEffectNames = {
    "Click",    "Payment",   "Vibe",     "Coins",      "CoinsDrop",
    "Win",      "Winner",    "FireWork", "DieBySpike", "DieByElectric",
    "DieBySaw", "DieByFall", "Jump",     "Hurt",       "Portal",
};

using testing_support::Rendered;

double Rms(const Samples& s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

double Seconds(const Samples& s) { return static_cast<double>(s.size()) / kSampleRate; }

TEST(SoundCatalogTest, HasEveryEffectAndTheThemeUnderTheirExactNames) {
  std::set<std::string> names;
  for (const SoundDef& sound : AllSounds()) {
    EXPECT_TRUE(names.insert(std::string(sound.name)).second) << "twice: " << sound.name;
  }
  std::set<std::string> expected(kEffectNames.begin(), kEffectNames.end());
  expected.insert("Theme");
  EXPECT_EQ(names, expected);
  ASSERT_NE(FindSound("Theme"), nullptr);
  EXPECT_TRUE(FindSound("Theme")->loops);
  EXPECT_EQ(FindSound("click"), nullptr);  // names are matched exactly
}

class EffectTest : public testing::TestWithParam<std::string> {};

TEST_P(EffectTest, IsAudibleAndNeverClips) {
  const Samples& s = Rendered(GetParam());
  ASSERT_FALSE(s.empty());
  EXPECT_FALSE(FindSound(GetParam())->loops);
  EXPECT_LE(Peak(s), 1.0);
  EXPECT_GT(Peak(s), 0.5);
  EXPECT_GT(Rms(s), 0.02);
}

TEST_P(EffectTest, StartsAndEndsInSilence) {
  const Samples& s = Rendered(GetParam());
  ASSERT_GT(s.size(), 100u);
  EXPECT_EQ(ToPcm16(s.front()), 0);
  EXPECT_EQ(ToPcm16(s.back()), 0);
  // The last millisecond fades out; no cut-off tail may stick out of it.
  const std::size_t ms = kSampleRate / 1000;
  EXPECT_LT(Peak(Samples(s.end() - static_cast<std::ptrdiff_t>(ms), s.end())), 0.02);
}

TEST_P(EffectTest, IsShort) {
  const bool jingle = GetParam() == "Win" || GetParam() == "Winner";
  EXPECT_LE(Seconds(Rendered(GetParam())), jingle ? 2.5 : 1.5);
}

TEST_P(EffectTest, IsNotShrill) {
  // White noise puts about two thirds of its energy up here and a raw 1 kHz square about a tenth;
  // a firework's crackle, the brightest thing we make, stays near a fortieth.
  EXPECT_LT(testing_support::EnergyShareAbove(Rendered(GetParam()), 8000.0, kSampleRate), 0.03);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectTest, testing::ValuesIn(kEffectNames),
                         [](const auto& info) { return info.param; });

class EverySoundTest : public testing::TestWithParam<SoundDef> {};

TEST_P(EverySoundTest, RendersTheSameBytesEveryTime) {
  EXPECT_EQ(EncodeWav(GetParam().render(), kSampleRate),
            EncodeWav(Rendered(GetParam().name), kSampleRate));
}

TEST_P(EverySoundTest, ShippedFileIsUpToDate) {
  // A failure here means the generator changed and content/sounds was not regenerated.
  const std::filesystem::path path = std::filesystem::path(testsupport::SourceContentDir()) /
                                     "sounds" / (std::string(GetParam().name) + ".wav");
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<std::uint8_t> shipped{std::istreambuf_iterator<char>(file), {}};
  const std::vector<std::uint8_t> fresh = EncodeWav(Rendered(GetParam().name), kSampleRate);
  ASSERT_EQ(shipped.size(), fresh.size());
  EXPECT_TRUE(std::equal(fresh.begin(), fresh.begin() + 44, shipped.begin()));
  // Sample data may differ by one step where another compiler rounds a float differently.
  int worst = 0;
  for (std::size_t i = 44; i + 1 < fresh.size(); i += 2) {
    const auto a = static_cast<std::int16_t>(fresh[i] | fresh[i + 1] << 8);
    const auto b = static_cast<std::int16_t>(shipped[i] | shipped[i + 1] << 8);
    worst = std::max(worst, std::abs(a - b));
  }
  EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(AllSounds, EverySoundTest,
                         testing::ValuesIn(AllSounds().begin(), AllSounds().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sfxgen
