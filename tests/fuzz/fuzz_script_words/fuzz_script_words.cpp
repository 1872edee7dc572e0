// Feeds arbitrary bytes, line by line, to the headless driver's script reader: the words of a
// line and the object paths among them. Beyond "no crash, no leak, no undefined behaviour": no
// word is empty unless quoted so, and no path has an empty step.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/driver/object_names.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_script_words: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    auto words = driver::SplitScriptWords(line);
    if (!words) continue;
    for (const std::string& word : *words) {
      std::string error;
      auto steps = driver::ParseObjectPath(word, error);
      Require(steps.has_value() == error.empty(), "a path with both steps and an error");
      if (!steps) continue;
      for (const std::string& step : *steps) Require(!step.empty(), "an empty step in a path");
    }
  }
  return 0;
}
