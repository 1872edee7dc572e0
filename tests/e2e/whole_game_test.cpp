// One player's whole game, played through the game's own process as a player would: the
// loading screen, the menu, level 1 lost and then won, level 2, the level select, level 3, the
// shop, the settings and Quit; then the next start on the same data folder, which must show
// everything that run earned and chose. The buttons are pressed by pointer on their names, the
// tiles put down by pointer where the shipped solutions say, and every wait is for something
// the game shows (a scene, a panel grown in, a total), frame by frame, never for a stretch of
// wall-clock time.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_format/level_file.h"
#include "content/screens/reward_buttons.h"
#include "content/setup/content_paths.h"
#include "game/level/outfit_skin.h"
#include "game/progress/catalogues.h"
#include "platform/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/placement.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Where the music slider is pressed, across its width: a volume no first run has.
constexpr const char* kMusicVolume = "0.25";
// The outfit bought: the shop's first priced card (position 0 is the free Basic look).
constexpr int kOutfitPosition = 1;

// The parts one after the other. Built by appending: GCC 12's Release build misreads a literal
// added to a std::string as an overlapping copy.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// What one run of `pawpath --headless` did.
struct GameRun {
  int status = -1;
  std::vector<json> lines;  // standard output, one JSON value a line
  std::string errors;       // standard error: the log, and the refusal that ended a script
};

// A script, built step by step; the line numbers a refusal names are its own.
class Script {
 public:
  Script& operator<<(const std::string& lines) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    return *this;
  }
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines_) text.append(line).append("\n");
    return text;
  }
  // "line N: …" followed by that line of the script, so a failure says which step it was.
  std::string Explain(const std::string& errors) const {
    const std::size_t at = errors.rfind("line ");
    if (at == std::string::npos) return errors;
    const int number = std::atoi(errors.c_str() + at + 5);
    if (number < 1 || number > static_cast<int>(lines_.size())) return errors;
    return Cat({errors.substr(at), "  ← the step `", lines_[number - 1], "`"});
  }

 private:
  std::vector<std::string> lines_;
};

GameRun PlayGame(const std::string& dataDir, const Script& script) {
  const fs::path scratch = engine::Files::MakeTemporaryFolder("pawpath-e2e");
  const fs::path file = scratch / "script.txt";
  const fs::path errors = scratch / "errors.txt";
  std::ofstream(file) << script.Text();
  const std::string command =
      Cat({"'", testsupport::GameBinary(), "' --headless --data-dir '", dataDir, "' --script '",
           file.string(), "' 2> '", errors.string(), "'"});
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  run.status = WEXITSTATUS(pclose(pipe));
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    run.lines.push_back(json::parse(line, nullptr, false));
  }
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove_all(scratch);
  return run;
}

// The printed lines that hold `key` (a report holds "scene", an inspection "name").
std::vector<json> LinesWith(const GameRun& run, const std::string& key) {
  std::vector<json> found;
  for (const json& line : run.lines) {
    if (line.is_object() && line.contains(key)) found.push_back(line);
  }
  return found;
}

// Waits for the screen fade to clear, as a player waits to see the screen before touching it.
std::string SceneShown(const std::string& scene) {
  return Cat({"wait report /scene = ", scene, " 600\nwait inspect pnlFadeScene /alpha = 0 600\n"});
}

// The level's shipped solution, put down by pointer: a tap on the tile's element button, and a
// press and release on the cell, the way a player taps and places.
std::string PlaceSolution(int level) {
  const std::string path =
      content::ContentPath(Cat({"levels/level", std::to_string(level), ".solution.txt"}));
  std::string error;
  std::optional<levelcheck::Placement> solution = levelcheck::LoadSolution(path, error);
  if (!solution) {
    ADD_FAILURE() << error;
    return "";
  }
  std::ostringstream steps;
  for (const levelcheck::Tile& tile : *solution) {
    const std::string at =
        Cat({std::to_string(tile.cell.column + 0.5), " ", std::to_string(tile.cell.row + 0.5)});
    steps << "tap " << levelcheck::ButtonOf(tile.kind) << "\nmove " << at << "\nframes 1\npress "
          << at << "\nframes 1\nrelease\nframes 1\n";
  }
  return steps.str();
}

// What the shipped content pays and asks, read from it, so that a level or a price that
// changes moves the totals this test expects along with it.
struct Economy {
  int level1 = 0, level2 = 0, level3 = 0;  // each level's coins
  int freeCoins = content::kFreeCoins;
  int outfit = 0;  // the outfit's index: its card's name and the save's selection
  int price = 0;
  int Earned() const { return level1 + level2 + freeCoins; }
  int Left() const { return Earned() - price; }
};

int LevelCoins(int level) {
  content::LevelParseResult parsed = content::LoadLevelFile(
      content::ContentPath(Cat({"levels/level", std::to_string(level), ".txt"})));
  if (!parsed.level) ADD_FAILURE() << parsed.ErrorText();
  return parsed.level ? parsed.level->coins : 0;
}

Economy ShippedEconomy() {
  Economy e;
  e.level1 = LevelCoins(1);
  e.level2 = LevelCoins(2);
  e.level3 = LevelCoins(3);
  game::Catalogues::SetFolder(content::ContentPath("catalogues"));
  const game::Character outfit = game::Catalogues::Outfits().GetCharacter(kOutfitPosition);
  e.outfit = outfit.index;
  e.price = outfit.price;
  return e;
}

// A level won: Play, the runner at the cat, the coins added, the win panel grown in.
std::string WinWithCoins(int coins) {
  return Cat({"tap btnPlay\nwait report /runner/isWin = true 1800\nwait report /store/coin = ",
              std::to_string(coins), " 600\nwait inspect pnlWin /scale/0 = 1 600\n"});
}

Script FirstRun(const Economy& e) {
  Script s;
  // The player's device is online, so the shop's free coins are on offer.
  s << "network on\nstart\nwait report /scene = Loading 0\nwait inspect ProgressBar /fill > 0 60";
  s << "wait report /scene = MainMenu 1200\nwait inspect pnlFadeScene /alpha = 0 600";
  // A new player's Play leads to level 1.
  s << "tap btnPlay" << SceneShown("1");
  // Play with an empty board: the runner dies on the spikes and the level starts again,
  // with nothing earned.
  s << "tap btnPlay\nwait report /runner/isDie = true 1800";
  s << "wait report /runner/currentState = idle 1200\nwait inspect pnlFadeScene /alpha = 0 600";
  s << "wait report /runner/isDie = false 0\nwait report /store/coin = 0 0";
  s << "wait report /store/levelUnlocked = [] 0";
  s << "wait inspect btnBox /interactable = true 0";
  s << PlaceSolution(1) << WinWithCoins(e.level1);
  s << "tap btnNextScene" << SceneShown("2");
  s << PlaceSolution(2) << WinWithCoins(e.level1 + e.level2);
  s << "tap btnSelectLevel" << SceneShown("SelectLevel");
  // Both wins opened a level: 3 is open, 4 still locked.
  s << "wait inspect 3 /interactable = true 0\nwait inspect 4 /interactable = false 0";
  s << "tap 3" << SceneShown("3");
  // Back out through the pause card's Menu and the level select's Back.
  s << "tap btnPause\nwait inspect btnBackGame /interactable = true 600\ntap btnBackGame";
  s << SceneShown("SelectLevel") << "tap btnBack" << SceneShown("MainMenu");
  // The shop: free coins, then the first priced outfit bought and worn.
  s << "tap btnShop\nwait inspect btnWatch /interactable = true 60\ntap btnWatch";
  s << Cat({"wait report /store/coin = ", std::to_string(e.Earned()), " 600"});
  const std::string card = std::to_string(e.outfit);
  s << Cat({"wait inspect ", card, " /card/bought = false 0\ntap btnPurchased"});
  s << Cat({"wait inspect ", card, " /card/bought = true 60"});
  s << Cat({"wait report /store/coin = ", std::to_string(e.Left()), " 0"});
  s << Cat({"tap ", card, "\nwait inspect ", card, " /card/selected = true 60"});
  s << "tap btnCloseShop\nwait inspect pnlShop /active = null 60";
  // The settings: the music slider pressed a quarter of the way along, and let go.
  s << "tap btnSettings\nwait inspect Card /scale/0 = 1 120";
  s << Cat({"tap sldMusic ", kMusicVolume, " 0.5"});
  s << Cat({"wait inspect sldMusic /slider/value = ", kMusicVolume, " 0"});
  s << "tap btnCloseSettings\nwait inspect pnlSettings /active = null 120";
  s << "report";
  // Quit, as the back button on the main menu offers it.
  s << "back\nwait inspect pnlQuit /active = true 60\ntap btnQuit\nframes 1";
  return s;
}

Script SecondRun(const Economy& e) {
  Script s;
  s << "start\nwait report /scene = MainMenu 1200\nwait inspect pnlFadeScene /alpha = 0 600";
  s << "report";
  s << "tap btnSettings\nwait inspect Card /scale/0 = 1 120\ninspect sldMusic";
  s << "tap btnCloseSettings\nwait inspect pnlSettings /active = null 120";
  s << "tap btnShop\nwait inspect btnWatch /interactable = true 60";
  s << Cat({"inspect ", std::to_string(e.outfit)}) << "tap btnCloseShop";
  s << "wait inspect pnlShop /active = null 60";
  s << "tap btnLevels" << SceneShown("SelectLevel") << "inspect 3\ninspect 4";
  s << "tap btnBack" << SceneShown("MainMenu");
  // Play continues with the level entered last.
  s << "tap btnPlay" << SceneShown("3") << "report\ninspect Cat";
  // The runner puts the outfit on once its run ends: here, at the cat.
  s << PlaceSolution(3) << WinWithCoins(e.Left() + e.level3) << "inspect Player";
  return s;
}

TEST(WholeGame, APlayersRunIsAllThereOnTheNextStart) {
  testsupport::DataFolder data;
  const Economy e = ShippedEconomy();
  ASSERT_GT(e.price, 0) << "the outfit is one to buy";
  ASSERT_GE(e.Earned(), e.price) << "two levels and the free coins buy the first outfit";

  const Script first = FirstRun(e);
  const GameRun played = PlayGame(data.path(), first);
  ASSERT_EQ(played.status, 0) << first.Explain(played.errors);
  ASSERT_FALSE(played.lines.empty());
  EXPECT_EQ(played.lines.back(), (json{{"quit", true}})) << "Quit ends the game";
  const json end = LinesWith(played, "scene").back();
  EXPECT_EQ(end["store"]["coin"], e.Left());
  EXPECT_EQ(end["store"]["selectCharacterIndex"], e.outfit);

  const Script second = SecondRun(e);
  const GameRun next = PlayGame(data.path(), second);
  ASSERT_EQ(next.status, 0) << second.Explain(next.errors);
  const std::vector<json> reports = LinesWith(next, "scene");
  ASSERT_EQ(reports.size(), 2u);
  const json& menu = reports[0];
  EXPECT_EQ(menu["store"]["coin"], e.Left());
  EXPECT_EQ(menu["store"]["selectCharacterIndex"], e.outfit);
  EXPECT_EQ(menu["store"]["purchasedCharactersIndexes"], json::array({kOutfitPosition}));
  EXPECT_EQ(menu["store"]["levelUnlocked"], json::array({1, 2}));
  // The music plays at the volume the player left it at once the menu is up.
  json music;
  for (const json& sound : menu["sounds"]) {
    if (sound["clip"] == "Theme" && sound.contains("volume")) music = sound;
  }
  ASSERT_TRUE(music.is_object()) << menu["sounds"];
  EXPECT_NEAR(music["volume"].get<double>(), std::stod(kMusicVolume), 1e-6) << menu["sounds"];

  std::vector<json> shown = LinesWith(next, "name");
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_NEAR(shown[0]["slider"]["value"].get<double>(), std::stod(kMusicVolume), 1e-6);
  // Bought stays bought. (A later visit to the shop shows no card as worn: the shop marks only
  // the choice of its own visit.)
  EXPECT_EQ(shown[1]["card"]["bought"], true);
  EXPECT_EQ(shown[2]["interactable"], true) << "level 3 stays open";
  EXPECT_EQ(shown[3]["interactable"], false) << "level 4 stays locked";
  EXPECT_EQ(reports[1]["scene"], "3");
  EXPECT_EQ(shown[4]["skeleton"]["skin"], game::OutfitSkinName(e.outfit)) << "the cat wears it";
  EXPECT_EQ(shown[5]["skeleton"]["skin"], game::OutfitSkinName(e.outfit)) << "the runner too";
}

}  // namespace
