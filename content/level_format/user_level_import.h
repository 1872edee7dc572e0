#pragma once
// A level from outside (a file given on the command line, a pasted share code once decoded) taken
// into the player's own levels: outside input, so it is bounded and parsed whole, with every
// problem named by where it came from, before anything is stored. Every way in goes through here.

#include <optional>
#include <string>
#include <string_view>

namespace content {

struct LevelImport {
  std::optional<std::string> id;  // the stored level's, when it was taken
  std::string problem;            // else why not, for the player or the terminal
};

// Stores the level's text among the player's own; `from` names where it came from in messages
// ("level.txt", "a share code").
LevelImport ImportUserLevel(std::string_view text, const std::string& from);
// The same for a share code: decoded, written as a level file (content::WriteLevel) and stored as
// that text. A code refused by its decoder is named by the decoder's own words.
LevelImport ImportUserLevelCode(std::string_view code);
// The same for a level file, read with the level loader's own checks (only a regular file of a
// level's bounded size).
LevelImport ImportUserLevelFile(const std::string& path);
// The share code of a stored level's text; nothing when the text is no level.
std::optional<std::string> ShareCodeOf(std::string_view text);
// What is wrong with the text as a level, or nothing: the check the store is offered.
std::optional<std::string> UserLevelTextProblem(std::string_view text, const std::string& from);

// Offers the level parser's check to the store of the player's own levels, for this process.
void OfferUserLevelCheck();

}  // namespace content
