// `pawpath --level FILE` as a person runs it: a level file is taken into My levels byte for byte
// and opened in the window; a file that is no level is refused before anything opens, with its
// errors named, and nothing is made. `--level-code CODE` the same for a share code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/level_format/level_code.h"
#include "content/level_format/level_file.h"
#include "content/level_format/level_writer.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace leveloption {
namespace {

struct Outcome {
  int status = -1;
  std::string err;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelOptionTest : public ::testing::Test {
 protected:
  // The game's binary in SDL's dummy window and sound drivers: a real window with no display.
  Outcome Run(const std::string& arguments) {
    const fs::path err = fs::path(scratch_.path()) / "err";
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "
        "SDL_AUDIODRIVER=dummy '" +
        testsupport::GameBinary() + "' " + arguments + " >/dev/null 2>'" + err.string() + "'";
    Outcome run;
    run.status = WEXITSTATUS(std::system(command.c_str()));
    run.err = FileText(err);
    return run;
  }
  fs::path Scratch(const std::string& name) const { return fs::path(scratch_.path()) / name; }

  testsupport::DataFolder scratch_;
};

TEST_F(LevelOptionTest, AGoodFileIsStoredAsItIsAndOpens) {
  const std::string level = content::ShippedLevelFiles().at(0);
  const fs::path data = Scratch("data");
  // Pointing at the proof line, which only a level of the player's own shows: a step with
  // nothing to point at ends the run with 1.
  std::ofstream(Scratch("input.txt")) << "5 down ui ProofLine\n6 up ui ProofLine\n";
  Outcome run = Run("--level '" + level + "' --frames 10 --input '" +
                    Scratch("input.txt").string() + "' --data-dir '" + data.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FileText(data / "MyLevels" / "1.txt"), FileText(level)) << "kept byte for byte";

  // The same file again is another level of the player's own, opened as well.
  ASSERT_EQ(Run("--level '" + level + "' --frames 3 --data-dir '" + data.string() + "'").status, 0);
  EXPECT_EQ(FileText(data / "MyLevels" / "2.txt"), FileText(level));
}

TEST_F(LevelOptionTest, AFileThatIsNoLevelExitsTwoWithItsErrorsAndMakesNothing) {
  struct Case {
    std::string name;
    std::string text;   // empty: no such file
    std::string error;  // a line of what stderr says
  };
  const Case cases[] = {
      {"tiny.txt", "grid:\n###\n", "tiny.txt: no 'coins:' line"},
      {"narrow.txt", "coins: 100\nstock: box 1\n\ngrid:\n###\n###\n###\n",
       "narrow.txt:4:1: the grid is 3 cells wide; a level is 4 to 16"},
      {"missing.txt", "", "missing.txt: cannot open the level file"},
  };
  for (const Case& c : cases) {
    const fs::path file = Scratch(c.name);
    if (!c.text.empty()) std::ofstream(file) << c.text;
    const fs::path data = Scratch("data-" + c.name);
    Outcome run =
        Run("--level '" + file.string() + "' --frames 3 --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.err;
    EXPECT_EQ(run.err.find("pawpath: --level: "), 0u) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_FALSE(fs::exists(data)) << c.name << ": the data folder was made";
    for (const char* opened : {"ALSA", "SDL", "Audio:"}) {
      EXPECT_EQ(run.err.find(opened), std::string::npos) << c.name << ": " << run.err;
    }
  }
}

TEST_F(LevelOptionTest, AGoodCodeIsStoredAsItsLevelFileAndOpens) {
  content::LevelParseResult level = content::LoadLevelFile(content::ShippedLevelFiles().at(1));
  ASSERT_TRUE(level.level);
  const std::string code = content::EncodeLevelCode(*level.level);
  const fs::path data = Scratch("data");
  std::ofstream(Scratch("input.txt")) << "5 down ui ProofLine\n6 up ui ProofLine\n";
  Outcome run = Run("--level-code '" + code + "' --frames 10 --input '" +
                    Scratch("input.txt").string() + "' --data-dir '" + data.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FileText(data / "MyLevels" / "1.txt"), content::WriteLevel(*level.level));
}

TEST_F(LevelOptionTest, ARefusedCodeExitsTwoWithTheReadersWordsAndMakesNothing) {
  std::string damaged =
      content::EncodeLevelCode(*content::LoadLevelFile(content::ShippedLevelFiles().at(0)).level);
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code;
    std::string err;  // all of stderr: nothing opened to say more
  };
  const Case cases[] = {
      {damaged, "pawpath: --level-code: damaged: its check does not match\n"},
      {"hello", "pawpath: --level-code: not a level code\n"},
      {std::string(content::kMaxPastedLevelCodeBytes + 1, 'A'),
       "pawpath: --level-code: too long: a level code is at most 1400 characters\n"},
  };
  for (const Case& c : cases) {
    const fs::path data = Scratch("data-" + std::to_string(c.code.size()));
    Outcome run =
        Run("--level-code '" + c.code + "' --frames 3 --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.status, 2) << c.code.substr(0, 20) << "\n" << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(data)) << c.code.substr(0, 20) << ": the data folder was made";
  }
}

}  // namespace
}  // namespace leveloption
