// The program's own command line, as a person types it: every command's help, its refusals and
// their exit codes, the version, the order in which a line is checked and things are opened,
// and the README's copy of the help.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "content/setup/game_content.h"
#include "platform/engine.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace {

// Runs the built game binary through the shell and judges it from outside by exit status, standard
// output and standard error. The fixture's Run hands the arguments and its own folder to
// RunPawpath, which sends the two streams to files there, waits for the process and copies both
// into an Outcome. The next run in the same test overwrites those files, but an Outcome already
// returned keeps its text. Two checks go beyond the binary: one registers the game's content in
// process to learn the scene names, another runs the CMake version script against a small git
// checkout.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string rather than a failure, so a caller has to check for text it expects.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Without a newline, find gives npos and substr returns the whole text; empty text stays empty.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Runs the game's binary with `arguments` (shell words) and no display, no video driver picked:
// a window or a sound device opened by mistake shows as SDL's or ALSA's complaints on stderr.
Outcome RunPawpath(const std::string& arguments, const fs::path& scratch) {
  // The paths are in single quotes, but the arguments are not: the shell splits and expands them,
  // which lets a table row pass '' as an empty value or use $(printf ...) to produce raw bytes.
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER '" +
      testsupport::GameBinary() + "' " + arguments + " >'" + (scratch / "out").string() + "' 2>'" +
      (scratch / "err").string() + "'";
  Outcome run;
  // system returns a wait status, not the exit code, so WEXITSTATUS has to extract it. It also
  // returns only after the command has ended, so both files are complete when they are read below.
  run.status = WEXITSTATUS(std::system(command.c_str()));
  run.out = FileText(scratch / "out");
  run.err = FileText(scratch / "err");
  return run;
}

class CommandLineTest : public ::testing::Test {
 protected:
  Outcome Run(const std::string& arguments) { return RunPawpath(arguments, data_.path()); }
  std::string Path(const std::string& name) const { return (fs::path(data_.path()) / name); }

  // GoogleTest builds a new fixture object for each test, so this folder object is not shared
  // between tests, only between the runs of one test.
  testsupport::DataFolder data_;
};

TEST_F(CommandLineTest, EveryCommandLineOfTheTableExitsAndBeginsAsItShould) {
  struct Case {
    std::string arguments;
    int status;
    std::string firstLine;  // of standard output for status 0, of standard error otherwise
  };
  // These are beginnings of the first line, not whole outputs, so help text may go on after them
  // without breaking a row.
  const std::string window = "usage: pawpath [--fullscreen] [--scene NAME] [--frames N]";
  const std::string headless = "usage: pawpath --headless [--data-dir DIR] --script FILE|-";
  const std::string levels =
      "usage: pawpath levels check [--jobs N] [--budget RUNS] [--count] [--stats] [FILE...]";
  const std::string save = "usage: pawpath save dump FILE";
  const Case cases[] = {
      {"--help", 0, window},
      {"-h", 0, window},
      {"--fullscreen --help", 0, window},
      {"--headless --help", 0, headless},
      {"--headless -h --script -", 0, headless},
      {"levels --help", 0, levels},
      {"levels check --help", 0, levels},
      {"levels check -h level1.txt", 0, levels},
      {"save --help", 0, save},
      {"save dump --help", 0, save},
      {"save dump -h", 0, save},
      {"--version", 0, "pawpath "},
      {"--frobnicate", 2, "pawpath: unknown argument '--frobnicate'"},
      {"--frames abc", 2, "pawpath: --frames needs a whole number of frames, not 'abc'"},
      {"--frames \"$(printf '\\033[2J')\"", 2,
       "pawpath: --frames needs a whole number of frames, not '\\x1b[2J'"},
      {"--frames", 2, "pawpath: --frames needs a value"},
      {"--input \"$(printf 'in\\033[31m')\"", 2,
       "pawpath: --input: cannot open the input script 'in\\x1b[31m'"},
      {"--scene Nowhere", 2, "pawpath: --scene: the game has no scene named 'Nowhere'"},
      {"--level-code", 2, "pawpath: --level-code needs a value"},
      {"--level-code ''", 2, "pawpath: --level-code needs a value, not an empty one"},
      {"--level ''", 2, "pawpath: --level needs a value, not an empty one"},
      {"--scene ''", 2, "pawpath: --scene needs a value, not an empty one"},
      {"--level a.txt --level-code pp1-A", 2,
       "pawpath: --level and --level-code each open a level: give one"},
      {"--level-code pp1-A --scene 1", 2,
       "pawpath: --level-code opens its own level, so it goes without --scene"},
      {"--headless --script - --level-code pp1-A", 2,
       "pawpath: --level-code is an option of the window, not of --headless"},
      {"--screenshot shot.png --frames 0", 2,
       "pawpath: --screenshot needs at least one frame, not --frames 0"},
      {"--headless", 2, "pawpath: --headless needs --script FILE|-"},
      {"--headless --script - --frames 3", 2,
       "pawpath: --frames is an option of the window, not of --headless"},
      {"--script -", 2, "pawpath: --script goes with --headless"},
      {"--headless --script no-such-script", 2, "pawpath: --script: cannot open 'no-such-script'"},
      {"levels", 2, "pawpath: levels needs a command: check"},
      {"levels solve", 2, "pawpath: unknown levels command 'solve'"},
      {"levels check --frobnicate", 2, "pawpath: unknown argument '--frobnicate'"},
      {"levels check --jobs abc", 2,
       "pawpath: --jobs needs a whole number from 1 to 64, not 'abc'"},
      {"levels check --budget", 2, "pawpath: --budget needs a whole number from 1 to 100000000"},
      {"save", 2, "pawpath: save needs a command: dump"},
      {"save load x", 2, "pawpath: unknown save command 'load'"},
      {"save dump", 2, "pawpath: save dump takes one FILE, not 0"},
      {"save dump a b", 2, "pawpath: save dump takes one FILE, not 2"},
      {"save dump --frobnicate x", 2, "pawpath: unknown argument '--frobnicate'"},
  };
  for (const Case& c : cases) {
    Outcome run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out << run.err;
    // The stream is picked by the status the row expects, not the one that came back, so a wrong
    // exit code usually fails the text check as well.
    const std::string& shown = c.status == 0 ? run.out : run.err;
    // Cuts the real line to the length of the expected one, making this a prefix match: "pawpath "
    // keeps eight characters of the version line and so holds for any version number.
    EXPECT_EQ(FirstLine(shown).substr(0, c.firstLine.size()), c.firstLine) << c.arguments;
    // The printf rows pass a real escape byte, while their expected text holds a backslash
    // followed by x1b. This looks for the byte itself anywhere in the stream, beyond the first
    // line too.
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << c.arguments << ": a raw escape";
    if (c.status == 2) {
      EXPECT_EQ(run.out, "") << c.arguments << ": a refusal prints only to standard error";
    }
    // Rows whose expected message says "unknown" must also print a usage text. The newline in the
    // pattern requires it to begin a line after the error.
    if (c.firstLine.find("unknown") != std::string::npos) {
      EXPECT_NE(run.err.find("\nusage: "), std::string::npos) << c.arguments << ": no usage";
    }
  }
}

TEST_F(CommandLineTest, ALineWithAMistakeOpensNoWindowNoSoundAndNoDataFolder) {
  // The file exists, so the refusal of this row has to come from what the file holds and not from
  // a failure to open it.
  fs::path input = Path("input.txt");
  std::ofstream(input) << "5 jump ui btnBox\n";
  const std::string mistakes[] = {
      "--frames abc", "--input '" + input.string() + "'",   "--scene Nowhere",
      "--frobnicate", "--headless --script - --fullscreen",
  };
  for (const std::string& mistake : mistakes) {
    fs::path folder = Path("not-made");
    // The data folder comes before the mistake on the line, so it has already been named when the
    // mistake is reached. It must still not exist afterwards.
    Outcome run = Run("--data-dir '" + folder.string() + "' " + mistake);
    EXPECT_EQ(run.status, 2) << mistake << "\n" << run.err;
    EXPECT_FALSE(fs::exists(folder)) << mistake << ": the data folder was made";
    // Position 0 is required, not just presence: a library's complaint printed ahead of the
    // refusal fails here.
    EXPECT_EQ(run.err.find("pawpath: "), 0u) << mistake << "\n" << run.err;
    for (const char* opened : {"ALSA", "SDL", "Audio:", "[Lock]"}) {
      EXPECT_EQ(run.err.find(opened), std::string::npos) << mistake << "\n" << run.err;
    }
  }
}

TEST_F(CommandLineTest, AnUnknownSceneIsRefusedWithTheNamesOfTheScenes) {
  Outcome run = Run("--scene Nowhere");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no scene named 'Nowhere'"), std::string::npos) << run.err;
  // The expected list is built from the registered content, so a new scene needs no edit here.
  // Order and separator count: scenes A and B must appear as "A, B".
  engine::Engine engine;
  content::RegisterGameContent(engine);
  std::string names;
  for (int i = 0; i < engine.sceneCount(); ++i) names += (i ? ", " : "") + engine.SceneNameAt(i);
  EXPECT_NE(run.err.find("the scenes are " + names), std::string::npos) << run.err;
  // Guards the check above, which an empty list would pass as soon as the words "the scenes are "
  // were printed.
  EXPECT_NE(names.find("MainMenu"), std::string::npos);
}

TEST_F(CommandLineTest, TheHelpListsEveryCommandsOptionsAndTheReadmeShowsTheSameText) {
  Outcome run = Run("--help");
  ASSERT_EQ(run.status, 0);
  for (const char* option :
       {"--fullscreen", "--scene NAME", "--frames N", "--screenshot FILE", "--input FILE",
        "--data-dir DIR", "--headless", "--script FILE|-", "levels check", "--jobs N",
        "--budget RUNS", "save dump FILE", "--version", "--help, -h", "exit codes:"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option << " in\n" << run.out;
  }
  std::string readme =
      FileText(fs::path(testsupport::SourceContentDir()).parent_path() / "README.md");
  const std::string heading = "## The command line\n";
  std::size_t section = readme.find(heading);
  ASSERT_NE(section, std::string::npos) << "the README has no command-line section";
  // Takes the first bare fence after the heading, so the help must be the section's first code
  // block and its opening fence must carry no language tag.
  std::size_t block = readme.find("```\n", section);
  ASSERT_NE(block, std::string::npos);
  // Steps over the three backticks and the newline. The block then runs up to the closing fence
  // and keeps its last newline, which the program's output must have too.
  block += 4;
  std::size_t end = readme.find("```\n", block);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(readme.substr(block, end - block), run.out)
      << "the README's command-line block differs from `pawpath --help`: paste its output there";
}

TEST_F(CommandLineTest, TheVersionNamesTheReleaseAndTheCommit) {
  Outcome run = Run("--version");
  EXPECT_EQ(run.status, 0);
  // regex_match has to cover the whole output, including the single newline at its end. "pawpath
  // 1.2.3 (unknown commit)" passes; a commit hash needs exactly 12 lowercase hex digits.
  EXPECT_TRUE(std::regex_match(
      run.out,
      std::regex(
          R"(pawpath [0-9]+\.[0-9]+\.[0-9]+ \((commit [0-9a-f]{12}(, with changes not committed)?|unknown commit)\)\n)")))
      << run.out;
}

// The file the version comes from, written as a build writes it, from a folder that is no git
// checkout, and from a checkout before and after a tracked file changes.
TEST_F(CommandLineTest, TheBuildNamesItsCommitOrSaysItHasNone) {
  fs::path source = fs::path(testsupport::SourceContentDir()).parent_path();
  fs::path tree = Path("tree");
  fs::create_directories(tree);
  // Runs the script afresh on each call and returns the file it wrote, so successive calls show
  // how the same folder is described as its state changes.
  auto written = [&] {
    fs::path output = Path("build_version.cpp");
    std::string command = "'" + testsupport::CMakeCommand() + "' -DSOURCE_DIR='" + tree.string() +
                          "' -DOUTPUT='" + output.string() + "' -DVERSION=9.8.7 -P '" +
                          (source / "cmake/write_build_version.cmake").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return FileText(output);
  };
  // Has to come before git init below, which turns the same folder into a checkout.
  std::string outside = written();
  EXPECT_NE(outside.find("\"9.8.7\""), std::string::npos) << outside;
  EXPECT_NE(outside.find("\"unknown commit\""), std::string::npos) << outside;

  // The identity is given on the command line because git refuses to commit without one, and a
  // build machine may have none configured.
  std::string git = "git -C '" + tree.string() + "' -c user.name=t -c user.email=t@t ";
  std::ofstream(tree / "a.txt") << "one\n";
  if (std::system((git + "init -q && " + git + "add a.txt && " + git + "commit -qm one").c_str()) !=
      0) {
    GTEST_SKIP() << "no git to make a checkout with";
  }
  std::string head;
  {
    // popen is used because the hash itself is needed, not just an exit status. If nothing can be
    // read, head stays empty and the length assertion below stops the test.
    FILE* pipe = popen((git + "rev-parse --short=12 HEAD").c_str(), "r");
    char buffer[64] = {};
    if (fgets(buffer, sizeof buffer, pipe)) head = buffer;
    pclose(pipe);
    head = head.substr(0, head.find('\n'));
  }
  ASSERT_EQ(head.size(), 12u);
  // The closing quote directly after the hash matters: it shows that a checkout without changes
  // gets no suffix.
  EXPECT_NE(written().find("\"commit " + head + "\""), std::string::npos);
  // Overwrites the committed file without committing again, so the hash stays the same and only
  // the suffix is new.
  std::ofstream(tree / "a.txt") << "two\n";
  EXPECT_NE(written().find("\"commit " + head + ", with changes not committed\""),
            std::string::npos);
}

}  // namespace
