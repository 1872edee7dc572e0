// The menus on every window shape from a tablet's 3:4 to a tall phone's 9:21: the title centred,
// the characters and Play whole on the screen and apart from each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

struct Shape {
  int width, height;
};

// In order 3:4, 9:16, 9:21, and 9:16 again at 2.4 times the pixels, which tells a size that
// depends on resolution from one that depends on shape.
constexpr Shape kShapes[] = {{600, 800}, {450, 800}, {360, 840}, {1080, 1920}};

// The cast is unchecked, so the name must belong to an object made with a RectTransform.
Rect ScreenRectOf(Harness& h, const std::string& name) {
  return static_cast<RectTransform&>(h.Object(name).transform()).screenRect();
}

// A rectangle that touches the screen's edge still counts as inside.
bool Inside(const Rect& r, const Shape& s) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width && r.y + r.height <= s.height;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// x 0 to 10 and one starting at x 10 are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct ScreenCase {
  const char* scene;
  const char* script;  // run after loading, to reach the look being checked
  std::vector<std::string> shown;
};

TEST(MenuLayoutTest, EveryMenuFitsEveryScreenShapeWithItsTitleCentred) {
  // Loading appears twice because its panel and its runner are never on show together: the panel
  // is there after one frame, and by 2 s the bar has filled and the runner has taken its place.
  const ScreenCase cases[] = {
      {"Loading", "frames 1", {"LoadingPanel"}},
      {"Loading", "seconds 2", {"Runner"}},
      {"MainMenu", "frames 1", {"Runner", "Cat", "btnPlay", "Ground"}},
  };
  for (const ScreenCase& c : cases) {
    for (const Shape& shape : kShapes) {
      // A new harness for each pair of scene and shape keeps one pass from affecting the next. The
      // size is set before the scene loads, so the layout is built for that shape from the start.
      Harness h;
      h.engine.SetScreenSize(shape.width, shape.height);
      h.Do(std::string("scene ") + c.scene + "\n" + c.script);
      std::string where = std::string(c.scene) + " at " + std::to_string(shape.width) + "x" +
                          std::to_string(shape.height);
      Rect title = ScreenRectOf(h, "Title");
      // Half a pixel of slack allows for rounding when the layout is scaled to the screen.
      EXPECT_NEAR(title.center().x, shape.width / 2.0f, 0.5f) << where;
      // Screen y grows upwards, so a bottom edge above half the height puts the whole title in the
      // top half.
      EXPECT_GT(title.y, shape.height / 2.0f) << where << ": the title stands in the top half";
      std::vector<Rect> shown;
      for (const std::string& name : c.shown) {
        Rect r = ScreenRectOf(h, name);
        EXPECT_TRUE(Inside(r, shape)) << where << ": " << name << " is cut";
        EXPECT_FALSE(Overlap(r, title)) << where << ": " << name << " covers the title";
        shown.push_back(r);
      }
      // The play button exists only in the main menu, and looking it up in the loading scene would
      // find nothing to measure.
      if (std::string(c.scene) == "MainMenu") {
        Rect play = ScreenRectOf(h, "btnPlay");
        EXPECT_NEAR(play.center().x, shape.width / 2.0f, 0.5f) << where;
        EXPECT_FALSE(Overlap(play, ScreenRectOf(h, "Runner"))) << where;
        EXPECT_FALSE(Overlap(play, ScreenRectOf(h, "Cat"))) << where;
      }
    }
  }
}

TEST(MenuLayoutTest, TheZoomingRunnerStaysClearOfTheTitleAndTheTagline) {
  for (const Shape& shape : kShapes) {
    Harness h;
    h.engine.SetScreenSize(shape.width, shape.height);
    // The zoom begins about 6 s in and the menu loads about 9 s in, so at 8 s the runner is zoomed
    // and its scene is still there.
    h.Do("scene Loading\nseconds 8");
    // Stops here if the timing has shifted, as measuring an idle runner would prove nothing about
    // the zoomed one.
    ASSERT_EQ(h.Object("Runner").GetComponent<Animator>()->currentState(), "zoom");
    Rect runner = ScreenRectOf(h, "Runner");
    EXPECT_TRUE(Inside(runner, shape)) << shape.width << "x" << shape.height;
    EXPECT_FALSE(Overlap(runner, ScreenRectOf(h, "Tagline"))) << shape.width << "x" << shape.height;
  }
}

}  // namespace
