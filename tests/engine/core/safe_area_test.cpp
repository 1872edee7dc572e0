/*
 * Checks that the safe area follows the window's size, and how an override changes it. Each test
 * sets a size or an override and reads the rectangle back through static calls on Screen, which
 * act on the engine alive at that moment. What is read has been cut to the window's current size,
 * so a resize can change it although the override was not set again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine.h"
#include "tests/support/engine_fixture.h"

using engine::Rect;
using engine::Screen;

namespace {

class SafeAreaTest : public enginetest::EngineTest {};

TEST_F(SafeAreaTest, IsTheWholeWindowAndFollowsItsSize) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  engine.SetScreenSize(720, 1280);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
}

TEST_F(SafeAreaTest, AnOverrideStandsInUntilCleared) {
  engine.SetScreenSize(1080, 2340);
  Screen::SetSafeAreaOverride(Rect{0, 80, 1080, 2180});
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 2180}));
  Screen::SetSafeAreaOverride(std::nullopt);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
}

TEST_F(SafeAreaTest, AnOverrideOutlivesAResizeButNotTheScreensEdges) {
  engine.SetScreenSize(1080, 2340);
  Screen::SetSafeAreaOverride(Rect{0, 80, 1080, 2180});
  engine.SetScreenSize(1080, 2000);
  // The override ends at 80 + 2180 = 2260, past the new height of 2000, so 2000 - 80 = 1920 is
  // left.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1920}));
  engine.SetScreenSize(2340, 1080);  // turned: the notch's rows are off the screen's top now
  // The override is cut but not stretched: the width stays 1080 in a window 2340 wide.
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 1000}));
}

TEST_F(SafeAreaTest, AnOverrideOutsideTheScreenIsCutToIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Rect set;
    Rect read;
  };
  // An origin below zero moves to zero and takes its overhang off the size: -50 + 200 = 150. A NaN
  // origin reads as an empty width at 0, while an infinite or NaN size reaches to the screen's
  // edge.
  const Case cases[] = {
      {{-50, -50, 200, 200}, {0, 0, 150, 150}}, {{1000, 1800, 500, 500}, {1000, 1800, 80, 120}},
      {{2000, 0, 100, 100}, {1080, 0, 0, 100}}, {{10, 10, -5, 20}, {10, 10, 0, 20}},
      {{nan, 10, 100, 100}, {0, 10, 0, 100}},   {{0, 0, inf, nan}, {0, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    Screen::SetSafeAreaOverride(c.set);
    Rect read = Screen::safeArea();
    EXPECT_EQ(read, c.read) << c.set.x << " " << c.set.y << " " << c.set.width << " "
                            << c.set.height << " read " << read.x << " " << read.y << " "
                            << read.width << " " << read.height;
  }
}

// The override belongs to the engine: a new run starts on the whole window again.
TEST(SafeArea, ANewEngineStartsOnTheWholeWindow) {
  {
    engine::Engine first;
    Screen::SetSafeAreaOverride(Rect{0, 80, 1080, 1800});
  }
  // The block above has destroyed the first engine, so the two never exist together.
  engine::Engine second;
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
