// Feeds arbitrary bytes to the level and outfit catalogue readers. Beyond "no crash, no leak, no
// undefined behaviour": each catalogue always has an entry (the fallback at least), and every
// outfit name keeps within its bound.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/progress/catalogue_loader.h"
#include "platform/engine/log.h"
#include "platform/engine/text.h"
#include "platform/services.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_catalogues: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The fuzzer's whole process is one run, whose log stays quiet.
  static engine::PlatformServices services;
  static const bool quiet = [] {
    engine::Debug::SetTerminalEnabled(false);
    return true;
  }();
  static_cast<void>(quiet);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::LevelDataBase levels = game::ParseLevelDataBase(text, "levels.json");
  Require(levels.LevelCount() >= 1, "a level catalogue with no level");
  game::ShopOutfiCharaterDB outfits = game::ParseShopOutfiCharaterDB(text, "outfits.json");
  Require(outfits.CharactersCount() >= 1, "an outfit catalogue with no outfit");
  for (const game::Character& outfit : outfits.characters) {
    Require(engine::Utf8CharCount(outfit.name) <= 40, "an outfit name past its bound");
    Require(outfit.price >= 0, "a negative price");
  }
  return 0;
}
