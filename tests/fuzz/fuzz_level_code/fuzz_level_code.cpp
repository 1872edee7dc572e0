// Feeds arbitrary text to the share-code reader, as pasted, and once more with its check made
// right, so that mutations reach the packed level behind the check. Beyond "no crash, no leak, no
// undefined behaviour, no allocation the input cannot justify": a code gives a level or a
// message, never both or neither; and a level it gives codes again to a code of at most the
// longest length that opens as the same written level.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/level_format/code_bits.h"
#include "content/level_format/level_code.h"
#include "content/level_format/level_writer.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_level_code: %s\n", what);
  std::abort();
}

void Check(std::string_view code) {
  content::LevelCodeResult decoded = content::DecodeLevelCode(code);
  if (decoded.level.has_value() == !decoded.error.empty())
    Fail("a level and a message, or neither");
  if (!decoded.level) return;
  std::string again = content::EncodeLevelCode(*decoded.level);
  if (again.size() > content::kMaxLevelCodeLength) Fail("a level codes beyond the longest code");
  content::LevelCodeResult reread = content::DecodeLevelCode(again);
  if (!reread.level) Fail("a level's own code is refused");
  if (content::WriteLevel(*reread.level) != content::WriteLevel(*decoded.level)) {
    Fail("a level's own code opens another level");
  }
}

// "pp1-" + check + body, with the check that the body has.
std::string WithItsCheck(std::string_view code) {
  constexpr std::string_view kHead = "pp1-";
  if (!code.starts_with(kHead) || code.size() <= kHead.size() + 4) return "";
  std::string_view body = code.substr(kHead.size() + 4);
  if (!content::IsCodeText(body)) return "";
  content::BitWriter check;
  check.Put(content::Crc32(std::string(kHead) + std::string(body)) & 0xFFFFFF, 24);
  return std::string(kHead) + check.Text() + std::string(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view code(reinterpret_cast<const char*>(data), size);
  Check(code);
  if (std::string signedCode = WithItsCheck(code); !signedCode.empty()) Check(signedCode);
  return 0;
}
