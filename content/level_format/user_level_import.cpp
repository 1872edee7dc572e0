/*
 * Turns outside text into a level among the player's own, or into words saying why not. A file is
 * read and a share code is decoded and rewritten as level text; both then meet in ImportUserLevel,
 * which parses before it stores. The parse serves only as a verdict there: the store is handed the
 * text, not the parsed level.
 */
#include "content/level_format/user_level_import.h"

#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "game/progress/user_levels.h"
#include "platform/engine/log.h"

namespace content {

// What the store keeps is what the loader reads.
static_assert(game::UserLevels::kMaxTextBytes == kMaxLevelFileBytes);

std::optional<std::string> UserLevelTextProblem(std::string_view text, const std::string& from) {
  // Checked before parsing, so an oversized text costs no parse; exactly 65536 bytes still passes.
  if (text.size() > kMaxLevelFileBytes) {
    return from + ": the level is larger than " + std::to_string(kMaxLevelFileBytes / 1024) +
           " KiB: a level is a small text";
  }
  LevelParseResult parsed = ParseLevel(text, from);
  if (parsed.level) return std::nullopt;
  std::string problem = parsed.ErrorText();
  // Only the final line break goes; several errors stay on separate lines.
  if (!problem.empty() && problem.back() == '\n') problem.pop_back();
  return problem;
}

LevelImport ImportUserLevel(std::string_view text, const std::string& from) {
  if (std::optional<std::string> problem = UserLevelTextProblem(text, from)) {
    engine::Debug::LogError("[UserLevels] not taken: " + *problem);
    return {std::nullopt, *problem};
  }
  std::optional<std::string> id = game::UserLevels::Add(text);
  if (!id) return {std::nullopt, from + ": the level could not be stored (the log says why)"};
  return {id, ""};
}

LevelImport ImportUserLevelCode(std::string_view code) {
  LevelCodeResult decoded = DecodeLevelCode(code);
  if (!decoded.level) {
    engine::Debug::LogError("[UserLevels] a share code not taken: " + decoded.error);
    return {std::nullopt, decoded.error};
  }
  // The written text is parsed again, so a decoded level that the parser refuses is not stored.
  return ImportUserLevel(WriteLevel(*decoded.level), "a share code");
}

std::optional<std::string> ShareCodeOf(std::string_view text) {
  LevelParseResult parsed = ParseLevel(text, "the level");
  if (!parsed.level) return std::nullopt;
  return EncodeLevelCode(*parsed.level);
}

LevelImport ImportUserLevelFile(const std::string& path) {
  std::string problem;
  std::optional<std::string> text = ReadLevelFileText(path, problem);
  // Zero line and column are left out, giving "path: problem".
  if (!text) return {std::nullopt, LevelError{path, 0, 0, problem}.ToString()};
  return ImportUserLevel(*text, path);
}

void OfferUserLevelCheck() {
  game::UserLevels::SetLevelCheck(
      [](std::string_view text) { return UserLevelTextProblem(text, "the level"); });
}

}  // namespace content
