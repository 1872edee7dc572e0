#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/lib/windowed_app.h"

using app::WindowedOptions;

namespace {

// Feeds the arguments through TakeWindowedArgument as main does; returns those it did not take.
std::vector<std::string> Take(std::vector<std::string> args, WindowedOptions& options) {
  std::vector<char*> argv{const_cast<char*>("pawpath")};
  // These pointers lead into the strings of args, which is taken by value and so stays alive and
  // unchanged until the function returns.
  for (std::string& a : args) argv.push_back(a.data());
  std::vector<std::string> rest;
  int argc = static_cast<int>(argv.size());
  for (int i = 1; i < argc; ++i) {
    // An option with a value has to move i past that value, or the 2 of "--scene 2" would be
    // offered next and land in rest. For an argument it declines, i must stay put, since argv[i]
    // is what gets kept.
    if (!app::TakeWindowedArgument(argc, argv.data(), i, options)) rest.push_back(argv[i]);
  }
  return rest;
}

TEST(WindowedArgumentsTest, TakesTheWindowsOptionsAndLeavesTheRest) {
  WindowedOptions o;
  // The trailing --data-dir has no value, yet it must come back in rest without a problem, because
  // it is not one of the window's options.
  auto rest = Take({"--fullscreen", "--scene", "2", "--headless", "--frames", "30", "--screenshot",
                    "out.png", "--input", "steps.txt", "--data-dir"},
                   o);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scene, "2");
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.input, "steps.txt");
  EXPECT_EQ(o.problem, "");
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--data-dir"}));
}

TEST(WindowedArgumentsTest, ABadOrMissingValueIsAProblemToReport) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {{{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
               {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
               {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
               {{"--screenshot"}, "--screenshot needs a value"},
               {{"--scene"}, "--scene needs a value"}};
  for (const Case& c : cases) {
    WindowedOptions o;
    // A faulty option still counts as taken, so nothing is left over and the fault shows up in
    // problem alone.
    EXPECT_TRUE(Take(c.args, o).empty());
    EXPECT_EQ(o.problem, c.problem);
  }
}

TEST(WindowedArgumentsTest, RefusesOptionsItCannotRunBeforeOpeningAWindow) {
  WindowedOptions bad;
  bad.problem = "--frames needs a whole number of frames, not 'ten'";
  WindowedOptions noFrames;
  // Zero frames would leave no picture for the screenshot to take.
  noFrames.frames = 0;
  noFrames.screenshot = "out.png";
  WindowedOptions unknownScene;
  unknownScene.scene = "NoSuchScene";
  for (const WindowedOptions& options : {bad, noFrames, unknownScene}) {
    EXPECT_EQ(app::RunWindowed(options), 2) << options.scene;
  }
}

TEST(WindowedArgumentsTest, APointerScriptWithABadLineIsRefusedBeforeAWindowOpens) {
  const char* bad[] = {
      "5 jump ui btnBox",                 // not down, move or up
      "5 down",                           // no target
      "5 down world 1",                   // a world point needs two numbers
      "5 down screen 10 10",              // only ui and world are targets
      "soon down ui btnPlay",             // no frame number
      "-1 down ui btnPlay",               // no frame before the first
      "5 resize 360",                     // a resize needs a width and a height
      "5 resize 0 640",                   // and a window of some size
      "5 resize 32768 640",               // but not one past what the graphics driver copes with
      "5 resize 360 8193",                // in either direction
      "5 down ui \"Page - 1",             // a quote left open
      "5 down ui pnlShop//btnCloseShop",  // an empty step in a path
      "5 down ui /btnCloseShop",          // or before it
      "5 down ui \"\"",                   // an empty name
  };
  auto file = std::filesystem::temp_directory_path() /
              ("pawpath-input-" + std::to_string(::getpid()) + ".txt");
  for (const char* line : bad) {
    std::ofstream(file) << "# a comment is fine\n\n10 down ui btnBox\n" << line << "\n";
    WindowedOptions options;
    options.input = file.string();
    EXPECT_EQ(app::RunWindowed(options), 2) << line;
  }
  WindowedOptions missing;
  missing.input = (file.parent_path() / "no-such-input.txt").string();
  EXPECT_EQ(app::RunWindowed(missing), 2);
  std::filesystem::remove(file);
}

}  // namespace
