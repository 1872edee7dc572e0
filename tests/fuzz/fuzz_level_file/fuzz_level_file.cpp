// Feeds arbitrary bytes to the level file reader. Beyond "no crash, no leak, no undefined
// behaviour": a text is either a level or a list of errors, never both or neither, and every
// error names a place inside the text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/level_format/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  content::LevelParseResult parsed = content::ParseLevel(text, "fuzz.txt");
  if (parsed.level.has_value() == !parsed.errors.empty()) {
    std::fprintf(stderr, "fuzz_level_file: a level and errors, or neither\n");
    std::abort();
  }
  for (const auto& error : parsed.errors) {
    if (error.line < 0 || error.column < 0 || error.message.empty()) {
      std::fprintf(stderr, "fuzz_level_file: an error with no place or words\n");
      std::abort();
    }
  }
  return 0;
}
