/*
 * Runs scripts against the headless driver and checks what comes back: the JSON it prints, the
 * error text of a refused line, and how far the frame count moved. Most checks go through a
 * Harness, where Do runs lines that must succeed, Refusal returns the error of one that must not,
 * and Report reads the state afterwards. Opening a scene already counts as frame 1, so expected
 * frame numbers are one more than the frames asked for. The last tests start the built game as a
 * process of its own and look at its exit code and combined output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/text.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/web_skip.h"

using testsupport::Harness;

namespace {

// The frame is 10: one from opening the scene and nine from `frames 9`. The runner's keys are only
// checked for presence, since their values depend on the level.
TEST(HeadlessDriver, ReportCarriesTheSceneTimeAndRunner) {
  Harness h;
  auto report = h.Report("scene 1\nframes 9\ntimescale 0.5");
  EXPECT_EQ(report["scene"], "1");
  EXPECT_EQ(report["buildIndex"], h.engine.BuildIndexOf("1"));
  EXPECT_EQ(report["frame"], 10);
  EXPECT_EQ(report["timeScale"], 0.5);
  for (const char* key :
       {"position", "currentState", "isMoving", "isWin", "isDie", "moveForward"}) {
    EXPECT_TRUE(report["runner"].contains(key)) << key;
  }
  EXPECT_TRUE(report["log"].is_array());
  EXPECT_TRUE(report["sounds"].is_array());
}

// Making a report empties the list of log lines it carries. The first report is therefore thrown
// away to clear what the level wrote at its start, and the last one must come back empty. Markup
// in the text is passed on unchanged.
TEST(HeadlessDriver, LogLinesAreReportedOnceSinceTheLastReport) {
  Harness h;
  h.Do("scene 1");
  h.Report();  // the level's own lines as it starts
  engine::Debug::Log("<color=green>hello</color>");
  auto first = h.Report();
  ASSERT_EQ(first["log"].size(), 1u);
  EXPECT_EQ(first["log"][0]["text"], "<color=green>hello</color>");
  EXPECT_EQ(first["log"][0]["level"], "info");
  EXPECT_TRUE(h.Report()["log"].empty());
}

// Half a second at 60 frames a second is 30 frames, and the one from opening the scene makes 31.
// Parsing the whole output also proves that nothing but the one JSON value was printed.
TEST(HeadlessDriver, SecondsRunWholeFramesAndReportPrintsOneJsonLine) {
  Harness h;
  h.Do("scene 1\nseconds 0.5\nreport");
  auto line = nlohmann::json::parse(h.output());
  EXPECT_EQ(line["frame"], 31);
}

TEST(HeadlessDriver, BadCommandsAreRefusedWithTheirUsage) {
  struct Case {
    const char* line;
    const char* says;
  };
  // `says` needs to be only a part of the message, so a case can stop before the ranges some
  // usages add. The cases mix missing words, words too many, values out of range and names that
  // match nothing in the scene.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames", "usage: frames N [DT]"},
      {"frames -1", "usage: frames N [DT]"},
      {"frames 2 x", "usage: frames N [DT]"},
      {"press 1", "usage: press [screen] X Y"},
      {"move screen 1", "usage: move [screen] X Y"},
      {"timescale -1", "usage: timescale V"},
      {"click nobody", "no active button named 'nobody'"},
      {"seconds", "usage: seconds S"},
      {"scene", "usage: scene NAME"},
      {"tap", "usage: tap NAME"},
      {"tap nobody", "no active UI element named 'nobody'"},
      {"tap btnPlay 0.5", "usage: tap NAME [FX FY]"},
      {"tap btnPlay 1.5 0.5", "usage: tap NAME [FX FY]"},
      {"tap btnPlay 0.5 -0.1", "usage: tap NAME [FX FY]"},
      {"drag 1 2 3 4", "usage: drag X1 Y1 X2 Y2 FRAMES"},
      {"drag 1 2 3 4 0", "usage: drag X1 Y1 X2 Y2 FRAMES"},
      {"teleport nobody 1 2", "no active object named 'nobody'"},
      {"store Fly 3", "usage: store Start"},
      {"report now", "usage: report"},
      {"help me", "usage: help"},
  };
  Harness h;
  h.Do("scene 1");
  for (const Case& c : cases) {
    std::string error = h.Refusal(c.line);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " → " << error;
    // Each call to Refusal is a script of its own, so its line numbers start at 1 again even
    // though the harness is shared.
    EXPECT_EQ(error.find("line 1: "), 0u) << error;
  }
}

// One line of a script must not run for days, overflow a frame count into running nothing, or
// leave a time scale no frame can catch up with.
TEST(HeadlessDriver, NumbersPastTheDocumentedBoundsAreRefused) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Most cases sit just past a limit or far beyond it. 216000 frames are 3600 seconds at 60 a
  // second, so both commands share one ceiling. 99999999999 does not fit in 32 bits, and
  // 2147483648 is one more than a signed 32-bit number holds. "nan" needs its own case because it
  // compares false with both ends of a range.
  const Case cases[] = {
      {"frames 216001", "usage: frames N [DT]  (N from 0 to 216000, DT from 0 to 1)"},
      {"frames 99999999999", "usage: frames N [DT]"},
      {"frames 1 1.01", "usage: frames N [DT]"},
      {"frames 1 -0.01", "usage: frames N [DT]"},
      {"frames 1 nan", "usage: frames N [DT]"},
      {"seconds 1e30", "usage: seconds S  (S from 0 to 3600)"},
      {"seconds 40000000", "usage: seconds S"},
      {"seconds 3600.1", "usage: seconds S"},
      {"seconds -0.5", "usage: seconds S"},
      {"seconds inf", "usage: seconds S"},
      {"timescale 1e20", "usage: timescale V  (V from 0 to 100)"},
      {"timescale 100.5", "usage: timescale V"},
      {"seed -1", "usage: seed N"},
      {"seed 2147483648", "usage: seed N"},
  };
  Harness h;
  h.Do("scene 1");
  for (const Case& c : cases) {
    std::string error = h.Refusal(c.line);
    EXPECT_EQ(error.find("line 1: "), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " → " << error;
  }
  // The harness was shared by the whole loop, so a single frame run or time scale set by any
  // refused line would show here.
  auto report = h.Report();
  EXPECT_EQ(report["frame"], 1) << "no refused line ran a frame";
  EXPECT_EQ(report["timeScale"], 1);
}

TEST(HeadlessDriver, TheBoundsThemselvesAreAccepted) {
  struct Case {
    const char* line;
    int frames;  // that the line runs
    float timeScale;
  };
  // The accepting side of the limits. 0.05 seconds at 60 frames a second come to 3 frames, and
  // `frames 3 0` still counts three frames although no time passes in them. A time scale of 0 is
  // allowed and stops the clock rather than being refused.
  const Case cases[] = {
      {"frames 0", 0, 1},    {"frames 2 1", 2, 1},      {"frames 3 0", 3, 1},
      {"seconds 0", 0, 1},   {"seconds 0.05", 3, 1},    {"timescale 100", 0, 100},
      {"timescale 0", 0, 0}, {"seed 2147483647", 0, 1},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that the frame count starts at 1 and the time scale at 1,
    // and the line under test is the only thing that can move them.
    Harness h;
    h.Do("scene 1");
    EXPECT_EQ(h.Refusal(c.line), "") << c.line;
    auto report = h.Report();
    EXPECT_EQ(report["frame"], 1 + c.frames) << c.line;
    EXPECT_EQ(report["timeScale"], c.timeScale) << c.line;
  }
}

TEST(HeadlessDriver, AnUnknownSceneIsRefusedAndTheOldOneStays) {
  Harness h;
  h.Do("scene 2");
  for (const char* name : {"99", "0", "level1", "teststage"}) {
    std::string error = h.Refusal(std::string("frames 1\nscene ") + name);
    EXPECT_EQ(error.find("line 2: scene: no scene named '" + std::string(name) + "'"), 0u) << error;
    EXPECT_NE(error.find("TestStage"), std::string::npos) << "it names the scenes: " << error;
  }
  EXPECT_EQ(h.Report()["scene"], "2");
}

// What a script typed comes back escaped and cut short: a terminal reading the message is not
// recoloured, and a megabyte of nonsense is not repeated.
TEST(HeadlessDriver, EchoedTextIsEscapedAndCutShort) {
  struct Case {
    std::string line;
    std::string says;
  };
  const std::string longName(5000, 'x');
  // A control byte or a byte that is not UTF-8 comes back as a backslash, an x and two hex digits,
  // so one byte becomes four visible characters. The long names are cut at kEchoedCharacters and
  // end in an ellipsis.
  const Case cases[] = {
      {"\x1b[2J", "unknown command '\\x1b[2J'"},
      {"jump\xff", "unknown command 'jump\\xff'"},
      {longName, "unknown command '" + std::string(engine::kEchoedCharacters, 'x') + "…'"},
      {"click \x07\xc3", "no active button named '\\x07\\xc3'"},
      {"tap " + longName,
       "no active UI element named '" + std::string(engine::kEchoedCharacters, 'x') + "…'"},
      {"scene \xff", "no scene named '\\xff'"},
  };
  Harness h;
  h.Do("scene 1");
  for (const Case& c : cases) {
    std::string error = h.Refusal(c.line);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // Bounds the whole message, not only the echoed part: 5000 typed characters must not come back
    // in any form.
    EXPECT_LT(error.size(), 4 * engine::kEchoedCharacters);
    // The cast matters where char is signed: the bytes of the ellipsis would be negative there and
    // fail the comparison, though they are not control characters.
    for (char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
  }
}

// 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that '(' cannot finish. Each bad
// byte becomes U+FFFD, the bytes ef bf bd, and the '(' after it survives.
TEST(HeadlessDriver, AReportWithALogLineThatIsNotUtf8PrintsAReplacementCharacter) {
  Harness h;
  h.Do("scene 1");
  h.Report();  // the level's own lines as it starts
  engine::Debug::Log("a byte \xff then \xc3(");
  h.Do("report");
  auto line = nlohmann::json::parse(h.output());
  ASSERT_EQ(line["log"].size(), 1u);
  EXPECT_EQ(line["log"][0]["text"], "a byte \xef\xbf\xbd then \xef\xbf\xbd(");
}

// The same table as the JSON, for a person: each usage on a line, what it does indented under it
// (wrapped, so joined again it is the JSON's text).
TEST(HeadlessDriver, HelpTextPrintsTheSameTableAsReadableLines) {
  Harness h;
  h.Do("help json");
  auto help = nlohmann::json::parse(h.output())["help"];
  std::ostringstream onTerminal;
  // The last argument says that the output is a terminal, where a plain `help` prints text. Left
  // out, as for scriptDriver below, the text form has to be asked for by name.
  driver::HeadlessDriver terminalDriver(h.engine, onTerminal, true);
  ASSERT_EQ(terminalDriver.Run("help"), "");
  std::ostringstream asked;
  driver::HeadlessDriver scriptDriver(h.engine, asked);
  ASSERT_EQ(scriptDriver.Run("help text"), "");
  EXPECT_EQ(onTerminal.str(), asked.str()) << "help on a terminal is help text";
  std::istringstream lines(asked.str());
  std::string line;
  // The loop works one line ahead. The inner while stops at the first line that is not indented,
  // which is the usage of the next entry, so the first usage has to be read before the loop
  // begins.
  std::getline(lines, line);
  for (const auto& entry : help) {
    EXPECT_EQ(line, entry["usage"].get<std::string>());
    std::string does;
    while (std::getline(lines, line) && line.starts_with("    ")) {
      EXPECT_LE(line.size(), 100u) << line;
      // Drops the four spaces of the indent and puts back the single space that the wrapping
      // replaced by a line break.
      does += (does.empty() ? "" : " ") + line.substr(4);
    }
    EXPECT_EQ(does, entry["does"].get<std::string>());
  }
  EXPECT_TRUE(lines.eof()) << "more lines than commands";
  EXPECT_NE(h.Refusal("help yaml").find("usage: help [text|json]"), std::string::npos);
}

TEST(HeadlessDriver, HelpListsEveryCommandWithItsUsage) {
  Harness h;
  h.Do("help");
  auto help = nlohmann::json::parse(h.output())["help"];
  std::vector<std::string> names;
  for (const auto& entry : help) {
    names.push_back(entry["command"]);
    const std::string usage = entry["usage"];
    EXPECT_EQ(usage.find(names.back()), 0u) << usage;
    EXPECT_FALSE(entry["does"].get<std::string>().empty()) << usage;
  }
  // Compares the order as well as the names, so a command added, removed or moved in the table
  // needs the same change here.
  EXPECT_EQ(
      names,
      (std::vector<std::string>{
          "start", "scene",    "frames",  "seconds",  "wait",    "press",     "move",     "release",
          "click", "tap",      "drag",    "back",     "inspect", "timescale", "teleport", "seed",
          "store", "mylevels", "network", "safearea", "pref",    "clipboard", "type",     "edit",
          "stock", "coins",    "size",    "undo",     "redo",    "proof",     "report",   "help"}));
  // Each listed command is one the driver runs: too many words get its usage back.
  h.Do("scene 1");
  for (const auto& entry : help) {
    const std::string name = entry["command"];
    std::string error = h.Refusal(name + " a b c d e");
    // `type` takes the rest of its line, however many words, as the text it types.
    const std::string expected = name == "type" ? "type: nothing is asking for text"
                                                : "usage: " + entry["usage"].get<std::string>();
    EXPECT_EQ(error, "line 1: " + expected) << name;
  }
}

// Feeds the script to the game through the shell's printf, which turns a written \n into a line
// break; a single quote or a percent sign in the script would be read by the shell or printf
// instead. Errors are merged into the same stream by 2>&1. Output is appended, so a caller passes
// a new string for each run.
int RunBinary(const std::string& script, std::string& output) {
  // A folder of its own: never the real player's, and never one another run holds.
  testsupport::DataFolder data;
  std::string command = "printf '" + script + "' | '" + testsupport::GameBinary() +
                        "' --headless --data-dir '" + data.path() + "' --script - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose waits for the processes to end, so the data folder outlives the game. The status of a
  // pipeline is that of its last command, here the game and not printf.
  return WEXITSTATUS(pclose(pipe));
}

TEST(HeadlessDriverProcess, ExitsZeroAtTheEndAndNonZeroOnAnUnknownCommand) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  std::string out;
  EXPECT_EQ(RunBinary("scene 1\\nreport\\n", out), 0);
  EXPECT_NE(out.find("\"scene\":\"1\""), std::string::npos) << out;
  std::string bad;
  EXPECT_NE(RunBinary("scene 1\\nfly away\\n", bad), 0);
  EXPECT_NE(bad.find("line 2: unknown command 'fly'"), std::string::npos) << bad;
}

TEST(HeadlessDriverProcess, AByteThatIsNotUtf8NeitherAbortsNorReachesTheTerminal) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  std::string out;
  // Exactly 1, not just any failure: a shell reports a process killed by a signal as 128 plus the
  // signal's number, so an abort would give 134.
  EXPECT_EQ(RunBinary("scene \\xff\\nreport\\n", out), 1);
  EXPECT_NE(out.find("line 1: scene: no scene named '\\xff'"), std::string::npos) << out;
  EXPECT_EQ(out.find('\xff'), std::string::npos) << out;
}

}  // namespace
