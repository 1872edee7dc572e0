// `cmake --install` as a desktop player runs it: the game, its content, a desktop entry and the
// icon land under the prefix, and the installed game finds its own content from any working
// directory, also once the prefix is moved or was staged under DESTDIR.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What a command printed (standard output and error together) and how it ended.
struct Ran {
  int status = -1;
  std::string output;
};

// The parts one after the other. Built by appending: GCC 12's Release build misreads a literal
// added to a std::string as an overlapping copy.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen(Cat({command, " 2>&1"}).c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.output.append(buffer, n);
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string Quote(const fs::path& path) { return Cat({"'", path.string(), "'"}); }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Installs the build into `prefix` (with `destdir` staging when given). The one component the
// build installs is named, so the player's own install_manifest.txt in the build tree is not
// written over.
Ran Install(const fs::path& prefix, const fs::path& destdir = {}) {
  std::string command = destdir.empty() ? "" : Cat({"DESTDIR=", Quote(destdir), " "});
  command.append(
      Cat({Quote(testsupport::CMakeCommand()), " --install ", Quote(testsupport::BuildDir()),
           " --component pawpath --prefix ", Quote(prefix)}));
  return Shell(command);
}

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() : scratch(engine::Files::MakeTemporaryFolder("pawpath-install")) {
    fs::create_directories(scratch / "elsewhere");
  }
  ~InstallTest() override { fs::remove_all(scratch); }

  // The installed game, headless on a data folder of its own, started from a folder that is
  // neither the prefix nor the source tree; returns what it printed.
  Ran PlayInstalled(const fs::path& binary, const std::string& script) {
    std::ofstream(scratch / "script.txt") << script;
    return Shell(
        Cat({"cd ", Quote(scratch / "elsewhere"), " && ", Quote(binary), " --headless --data-dir ",
             Quote(scratch / "data"), " --script ", Quote(scratch / "script.txt")}));
  }

  const fs::path scratch;
};

TEST_F(InstallTest, PutsTheGameItsContentADesktopEntryAndTheIconsUnderThePrefix) {
  const fs::path prefix = scratch / "prefix";
  const Ran installed = Install(prefix);
  ASSERT_EQ(installed.status, 0) << installed.output;

  EXPECT_EQ(fs::status(prefix / "bin/pawpath").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  const fs::path icons = prefix / "share/icons/hicolor";
  EXPECT_TRUE(fs::is_regular_file(icons / "scalable/apps/pawpath.svg"));
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path png = icons / Cat({side, "x", side}) / "apps/pawpath.png";
    EXPECT_EQ(Read(png).substr(1, 3), "PNG") << png;
  }

  // Every data file the game reads is there as shipped; what only developers and tests use is
  // not.
  const fs::path source = testsupport::SourceContentDir();
  const fs::path content = prefix / "share/pawpath";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    const std::string name = relative.filename().string();
    const bool code = name.ends_with(".cpp") || name.ends_with(".h");
    const bool developers = code || name == "README.md" || name == "CMakeLists.txt";
    if (developers) {
      EXPECT_FALSE(fs::exists(content / relative)) << relative;
      continue;
    }
    ++files;
    EXPECT_EQ(Read(content / relative), Read(entry.path())) << relative;
  }
  EXPECT_GT(files, 20);
  EXPECT_TRUE(fs::is_regular_file(content / "levels/level1.txt"));
  EXPECT_TRUE(fs::is_regular_file(content / "levels/level1.solution.txt"));

  const std::string entry = Read(prefix / "share/applications/pawpath.desktop");
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=pawpath\n",
                           "\nIcon=pawpath\n", "\nCategories=Game;"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
  }
}

// The prefix is moved after installing and the installed level 1 is changed there: the game,
// started from another folder, shows the change, so it read the installed copy, found from
// where its executable now is.
TEST_F(InstallTest, TheInstalledGameReadsItsOwnContentFromAnyFolderAfterItsPrefixMoved) {
  ASSERT_EQ(Install(scratch / "prefix").status, 0);
  const fs::path moved = scratch / "moved";
  fs::rename(scratch / "prefix", moved);
  const fs::path level = moved / "share/pawpath/levels/level1.txt";
  std::string text = Read(level);
  const std::size_t tutorial = text.find("\ntutorial: ");
  ASSERT_NE(tutorial, std::string::npos) << text;
  text.replace(tutorial + 1, text.find('\n', tutorial + 1) - tutorial - 1,
               "tutorial: Read from the installed copy");
  std::ofstream(level, std::ios::binary | std::ios::trunc) << text;

  const Ran ran = PlayInstalled(moved / "bin/pawpath", "scene 1\nframes 2\ninspect Hint\nreport\n");
  ASSERT_EQ(ran.status, 0) << ran.output;
  std::istringstream lines(ran.output);
  std::vector<json> printed;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("{")) printed.push_back(json::parse(line));
  }
  ASSERT_EQ(printed.size(), 2u) << ran.output;
  EXPECT_EQ(printed[0]["text"], "Read from the installed copy");
  EXPECT_EQ(printed[1]["scene"], "1");
  for (const json& line : printed[1]["log"]) {
    EXPECT_EQ(line["level"], "info") << line << ": the installed content is all there";
  }
  EXPECT_EQ(printed[1]["sounds"][0]["clip"], "Theme") << "the sounds load from there too";
}

// A packager stages the install under DESTDIR for a prefix that is not there yet; the staged
// game already works, and its level checker proves a copy of a shipped level from elsewhere.
TEST_F(InstallTest, AStagedInstallUnderDestdirWorksWhereItWasStaged) {
  const fs::path stage = scratch / "stage";
  const fs::path prefix = "/opt/pawpath-test-prefix";
  const Ran installed = Install(prefix, stage);
  ASSERT_EQ(installed.status, 0) << installed.output;
  ASSERT_FALSE(fs::exists(prefix)) << "DESTDIR keeps the real prefix untouched";
  const fs::path root = stage / prefix.relative_path();
  fs::copy_file(root / "share/pawpath/levels/level1.txt", scratch / "elsewhere/level1.txt");
  const Ran check = Shell(Cat({"cd ", Quote(scratch / "elsewhere"), " && ",
                               Quote(root / "bin/pawpath"), " levels check level1.txt"}));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_TRUE(fs::is_regular_file(scratch / "elsewhere/level1.solution.txt")) << check.output;
}

// The installed levels come with their solutions: the installed checker proves a level where it
// lies, in a folder it may not write to, and leaves the shipped solution as it is.
TEST_F(InstallTest, TheInstalledCheckerProvesAnInstalledLevelAndKeepsItsShippedSolution) {
  ASSERT_EQ(Install(scratch / "prefix").status, 0);
  const fs::path levels = scratch / "prefix/share/pawpath/levels";
  const fs::path solution = levels / "level1.solution.txt";
  const std::string shipped = Read(solution);
  const fs::file_time_type written = fs::last_write_time(solution);
  fs::permissions(levels, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const Ran check =
      Shell(Cat({"cd ", Quote(scratch / "elsewhere"), " && ", Quote(scratch / "prefix/bin/pawpath"),
                 " levels check ", Quote(levels / "level1.txt")}));
  fs::permissions(levels, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(Read(solution), shipped);
  EXPECT_EQ(fs::last_write_time(solution), written) << "the solution was written again";
}

// The window, as the desktop entry starts it, from the installed prefix and another folder:
// level 1 drawn (with the system's fonts) and its screenshot written. Which content it read is
// the headless test's to show.
TEST_F(InstallTest, TheInstalledGameOpensItsWindowFromAnotherFolder) {
  if (Shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Install(scratch / "prefix").status, 0);
  const fs::path shot = scratch / "shot.png";
  // Test processes running side by side start their searches for a free display apart. Under
  // AddressSanitizer the X and GL libraries report what they keep at exit as leaks.
  const std::string display = std::to_string(600 + ::getpid() % 300);
  const Ran ran = Shell(
      Cat({"cd ", Quote(scratch / "elsewhere"),
           " && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n ", display,
           " -s '-screen 0 1080x1920x24' ", Quote(scratch / "prefix/bin/pawpath"), " --data-dir ",
           Quote(scratch / "data"), " --scene 1 --frames 5 --screenshot ", Quote(shot)}));
  ASSERT_EQ(ran.status, 0) << ran.output;
  EXPECT_EQ(Read(shot).substr(1, 3), "PNG") << ran.output;
}

TEST_F(InstallTest, TheDesktopEntryPassesTheDesktopsOwnValidator) {
  if (Shell("command -v desktop-file-validate").status != 0) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  ASSERT_EQ(Install(scratch / "prefix").status, 0);
  const Ran valid = Shell(Cat(
      {"desktop-file-validate ", Quote(scratch / "prefix/share/applications/pawpath.desktop")}));
  EXPECT_EQ(valid.status, 0) << valid.output;
  EXPECT_EQ(valid.output, "") << "no warnings either";
}

}  // namespace
