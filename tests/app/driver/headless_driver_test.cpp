/*
 * Drives the game without a window by short text commands and checks the JSON reports and refusals
 * that come back. Most tests use a Harness inside the test process, where Do runs commands, Report
 * returns parsed JSON and Refusal returns the error text. The last one pipes a script into the
 * built program, to check what a caller of the process sees: its exit code and printed output.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/harness.h"

using testsupport::Harness;

namespace {

TEST(HeadlessDriver, ReportCarriesTheSceneTimeAndRunner) {
  Harness h;
  auto report = h.Report("scene 1\nframes 9\ntimescale 0.5");
  EXPECT_EQ(report["scene"], "1");
  EXPECT_EQ(report["buildIndex"], h.engine.BuildIndexOf("1"));
  // Nine frames were asked for and the count is 10, so loading the scene accounts for one.
  EXPECT_EQ(report["frame"], 10);
  EXPECT_EQ(report["timeScale"], 0.5);
  for (const char* key :
       {"position", "currentState", "isMoving", "isWin", "isDie", "moveForward"}) {
    EXPECT_TRUE(report["runner"].contains(key)) << key;
  }
  EXPECT_TRUE(report["log"].is_array());
  EXPECT_TRUE(report["sounds"].is_array());
}

TEST(HeadlessDriver, LogLinesAreReportedOnceSinceTheLastReport) {
  Harness h;
  h.Do("scene 1");
  engine::Debug::Log("<color=green>hello</color>");
  auto first = h.Report();
  ASSERT_EQ(first["log"].size(), 1u);
  EXPECT_EQ(first["log"][0]["text"], "<color=green>hello</color>");
  EXPECT_EQ(first["log"][0]["level"], "info");
  // The first report used up the line, so a second one straight after it has an empty log.
  EXPECT_TRUE(h.Report()["log"].empty());
}

TEST(HeadlessDriver, SecondsRunWholeFramesAndReportPrintsOneJsonLine) {
  Harness h;
  h.Do("scene 1\nseconds 0.5\nreport");
  auto line = nlohmann::json::parse(h.output());
  // Half a second gives 30 frames of 1/60 second, plus the one from loading the scene: 31.
  EXPECT_EQ(line["frame"], 31);
}

TEST(HeadlessDriver, BadCommandsAreRefusedWithTheirUsage) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames", "usage: frames N [DT]"},
      {"frames -1", "usage: frames N [DT]"},
      {"frames 2 x", "usage: frames N [DT]"},
      {"press 1", "usage: press|move"},
      {"press screen 1", "usage: press|move"},
      {"timescale -1", "usage: timescale V"},
      {"click nobody", "no active button named 'nobody'"},
      {"seconds", "usage: seconds S"},
      {"scene", "usage: scene NAME"},
      {"tap", "usage: tap NAME"},
      {"tap nobody", "no active UI element named 'nobody'"},
  };
  Harness h;
  h.Do("scene 1");
  for (const Case& c : cases) {
    std::string error = h.Refusal(c.line);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " → " << error;
    EXPECT_EQ(error.find("line 1: "), 0u) << error;
  }
}

#ifdef PAWPATH_BINARY
// The script becomes printf's format inside single quotes, so it must hold no single quote or
// stray percent sign, and its line breaks are written as \\n in C++. Output is appended, so pass
// an empty string. The data folder object lives until the program has ended, because pclose runs
// before locals are destroyed.
int RunBinary(const std::string& script, std::string& output) {
  // A folder of its own: never the real player's, and never one another run holds.
  testsupport::DataFolder data;
  std::string command = "printf '" + script + "' | " PAWPATH_BINARY " --headless --data-dir '" +
                        data.path() + "' --script - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return WEXITSTATUS(pclose(pipe));
}

TEST(HeadlessDriverProcess, ExitsZeroAtTheEndAndNonZeroOnAnUnknownCommand) {
  std::string out;
  EXPECT_EQ(RunBinary("scene 1\\nreport\\n", out), 0);
  EXPECT_NE(out.find("\"scene\":\"1\""), std::string::npos) << out;
  std::string bad;
  EXPECT_NE(RunBinary("scene 1\\nfly away\\n", bad), 0);
  EXPECT_NE(bad.find("line 2: unknown command 'fly'"), std::string::npos) << bad;
}
#endif

}  // namespace
