/*
 * Runs driver commands for the network, the safe area, stored preferences and the clipboard
 * through a Harness, and checks both the engine state they leave and the JSON they print. Do takes
 * one or more commands parted by newlines, and Refusal gives back the error of a script that was
 * stopped. Printed answers are read from the last line of output, so a command whose answer
 * matters has to be the last one run before the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/clipboard.h"
#include "platform/engine.h"
#include "platform/network.h"
#include "platform/prefs.h"
#include "tests/support/harness.h"

using engine::Network;
using engine::NetworkReachability;
using engine::PlayerPrefs;
using engine::Rect;
using engine::Screen;
using testsupport::Harness;

namespace {

// The JSON line the last command printed.
nlohmann::json LastLine(const Harness& h) {
  std::istringstream lines(h.output());
  std::string last;
  // Each pass overwrites the one before, so only the final line is left. With no output at all the
  // parse throws, which fails the test.
  for (std::string line; std::getline(lines, line);) last = line;
  return nlohmann::json::parse(last);
}

TEST(PlatformCommands, NetworkOnAndOffStandInForTheMachineUntilTheDriverGoes) {
  // Read before any command, because the machine's own answer differs from one machine to another
  // and cannot be written here as a constant.
  NetworkReachability machine = Network::MachineReachability();
  {
    Harness h;
    h.Do("network off");
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
    h.Do("network on");
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    h.Do("network machine");
    EXPECT_EQ(Network::reachabilityOverride(), std::nullopt);
    // Leaves an override in force on purpose: the harness goes at the end of this block, and the
    // checks after it show that its going clears the override.
    h.Do("network off");
  }
  EXPECT_EQ(Network::reachabilityOverride(), std::nullopt) << "the next run starts afresh";
  EXPECT_EQ(Network::internetReachability(), machine);
}

TEST(PlatformCommands, SafeAreaSetsTheScreensSafeAreaInPixels) {
  Harness h;
  // The size has to be set first: the area below reaches down to 80 + 2180 = 2260, which fits in
  // 2340 but not in the 1920 a harness starts with.
  h.engine.SetScreenSize(1080, 2340);
  h.Do("scene MainMenu\nsafearea 0 80 1080 2180");
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 2180}));
  h.Do("safearea 0 0 1080 2340");
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
  // The area was already the whole screen, so a smaller one is set first to give `full` something
  // to undo.
  h.Do("safearea 10 20 30 40\nsafearea full");
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
}

TEST(PlatformCommands, PrefSetStoresTheTypeItsValueReadsAs) {
  struct Case {
    const char* value;
    const char* type;
    nlohmann::json read;
  };
  // A whole number that fits in 32 bits is an int, down to -2147483648; 4000000000 is past
  // 2147483647 and so a float. The whole word has to read as a number, which makes 0.3x a string.
  // JSON has no nan or infinity, so those floats are printed as words.
  const Case cases[] = {
      {"7", "int", 7},
      {"-2147483648", "int", -2147483648LL},
      {"0.3", "float", 0.3},
      {"1e-3", "float", 0.001},
      {"nan", "float", "nan"},
      {"-inf", "float", "-inf"},
      {"4000000000", "float", 4e9},  // past an int, still a number
      {"loud", "string", "loud"},
      {"0.3x", "string", "0.3x"},
  };
  Harness h;
  for (const Case& c : cases) {
    // The cases share one key, so a later one also replaces a value that may be of another type.
    h.Do(std::string("pref set volSFX ") + c.value + "\npref get volSFX");
    nlohmann::json pref = LastLine(h)["pref"];
    EXPECT_EQ(pref["key"], "volSFX");
    EXPECT_EQ(pref["type"], c.type) << c.value;
    EXPECT_EQ(pref["value"], c.read) << c.value;
  }
  // The comma runs the command before the read. The fallback 0.5 is not a nan, so a value that was
  // not stored as a float would fail here.
  EXPECT_TRUE(std::isnan((h.Do("pref set volMusic nan"), PlayerPrefs::GetFloat("volMusic", 0.5f))));
  h.Do("pref set lvSave 12");
  EXPECT_EQ(PlayerPrefs::GetInt("lvSave"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("lvSave", -1), -1) << "an int, not a float";
}

TEST(PlatformCommands, PrefGetReadsWhatTheGameStoredAndNullForNothing) {
  Harness h;
  PlayerPrefs::SetFloat("volMusic", 0.25f);
  // A stored 0 has to be told from a key that was never set.
  PlayerPrefs::SetInt("giftbox", 0);
  // Stored as text, "12" stays a string, though `pref set` would have made it an int.
  PlayerPrefs::SetString("name", "12");
  h.Do("pref get volMusic");
  EXPECT_EQ(LastLine(h)["pref"],
            (nlohmann::json{{"key", "volMusic"}, {"type", "float"}, {"value", 0.25}}));
  h.Do("pref get giftbox");
  EXPECT_EQ(LastLine(h)["pref"]["type"], "int");
  EXPECT_EQ(LastLine(h)["pref"]["value"], 0);
  h.Do("pref get name");
  EXPECT_EQ(LastLine(h)["pref"]["type"], "string");
  EXPECT_EQ(LastLine(h)["pref"]["value"], "12");
  h.Do("pref get timeRescue");
  // Comparing the whole object shows that a missing key has no "type" entry at all.
  EXPECT_EQ(LastLine(h)["pref"], (nlohmann::json{{"key", "timeRescue"}, {"value", nullptr}}));
}

// A stored preference is kept the moment it is set: the next run on the same folder reads it.
TEST(PlatformCommands, APrefSetIsThereInTheNextRun) {
  // Declared outside the block so that the folder outlives the first run and the second finds it.
  testsupport::DataFolder folder;
  {
    Harness first(folder.path());
    first.Do("pref set volMusic 0.3");
  }
  Harness second(folder.path());
  second.Do("pref get volMusic");
  EXPECT_EQ(LastLine(second)["pref"]["value"], 0.3);
}

TEST(PlatformCommands, BadValuesAreRefusedWithTheLineAndUsage) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"network", "usage: network on|off|machine"},
      {"network maybe", "usage: network on|off|machine"},
      {"network on off", "usage: network on|off|machine"},
      {"safearea", "usage: safearea X Y W H"},
      {"safearea 0 0 10", "usage: safearea X Y W H"},
      {"safearea 0 0 10 x", "usage: safearea X Y W H"},
      {"safearea 0 0 10.5 10", "usage: safearea X Y W H"},
      {"safearea 0 0 0 10", "is not inside the screen of 1080 x 1920 pixels"},
      {"safearea 0 0 10 -1", "is not inside the screen"},
      {"safearea -1 0 10 10", "is not inside the screen"},
      {"safearea 0 80 1080 2180", "is not inside the screen"},
      {"safearea 2147483647 0 2147483647 10", "is not inside the screen"},
      {"safearea 0 0 99999999999 10", "usage: safearea X Y W H"},
      {"pref", "usage: pref get KEY | pref set KEY VALUE"},
      {"pref get", "usage: pref get KEY"},
      {"pref set volMusic", "usage: pref get KEY"},
      {"pref set volMusic 0.3 0.4", "usage: pref get KEY"},
      {"pref delete volMusic", "usage: pref get KEY"},
  };
  Harness h;
  // An area other than the full screen, so that a refused line that reset it would be noticed. It
  // fits: 80 + 1800 = 1880, within 1920.
  h.Do("scene MainMenu\nsafearea 0 80 1080 1800");
  for (const Case& c : cases) {
    std::string error = h.Refusal(std::string("frames 0\n") + c.line);
    EXPECT_EQ(error.find("line 2: "), 0u) << c.line << " → " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " → " << error;
  }
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1800})) << "no refused line changed it";
  // The menu's music slider stores its first-run 1; no refused line changed it.
  EXPECT_EQ(PlayerPrefs::GetFloat("volMusic", -1), 1.0f);
  EXPECT_EQ(Network::reachabilityOverride(), std::nullopt);
}

TEST(PlatformCommands, HelpListsThem) {
  Harness h;
  h.Do("help");
  std::string help = LastLine(h).dump();
  for (const char* usage : {"network on|off|machine", "safearea X Y W H", "pref get KEY"}) {
    EXPECT_NE(help.find(usage), std::string::npos) << usage;
  }
}

}  // namespace

TEST(PlatformCommands, ClipboardCopiesAsAnotherProgramWouldAndPrintsWhatAPasteGives) {
  Harness h;
  h.Do("clipboard");
  EXPECT_EQ(LastLine(h)["clipboard"], "");
  h.Do("clipboard copy PP1-abc\nclipboard");
  EXPECT_EQ(LastLine(h)["clipboard"], "PP1-abc");
  EXPECT_EQ(engine::Clipboard::Paste(), "PP1-abc");
}
