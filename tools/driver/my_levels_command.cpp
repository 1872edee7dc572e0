/*
 * Lists, imports or opens the player's own levels by passing the words to the game and content
 * calls. Success returns an empty string, and only listing and importing fill `printed`.
 */
#include "tools/driver/my_levels_command.h"

#include "content/level_format/user_level_import.h"
#include "game/level/user_level_play.h"
#include "game/progress/user_levels.h"
#include "platform/engine/text.h"

namespace driver {

std::string RunMyLevelsCommand(const std::vector<std::string>& words, nlohmann::json& printed) {
  if (words.size() == 1) {
    // Made an array up front so that a player with no levels gets [] and not null.
    nlohmann::json levels = nlohmann::json::array();
    for (const game::UserLevel& level : game::UserLevels::List()) {
      levels.push_back({{"id", level.id},
                        {"proven", level.proven},
                        {"paid", game::UserLevels::HasPaid(level.id)}});
    }
    printed = {{"mylevels", levels}};
    return {};
  }
  // Past the bare listing, a subcommand needs exactly one argument, so `mylevels play` alone gets
  // the usage.
  if (words.size() != 3) return std::string("usage: ") + kMyLevelsUsage;
  if (words[1] == "import") {
    content::LevelImport taken = content::ImportUserLevelFile(words[2]);
    // A missing id marks a failed import; `printed` then stays untouched.
    if (!taken.id) return "mylevels import: " + engine::EchoedText(taken.problem);
    printed = {{"mylevels", {{"imported", *taken.id}}}};
    return {};
  }
  if (words[1] == "play") {
    if (!game::PlayUserLevel(words[2])) {
      return "mylevels play: no level of the player's own is " + engine::Quoted(words[2]);
    }
    return {};
  }
  return std::string("usage: ") + kMyLevelsUsage;
}

}  // namespace driver
