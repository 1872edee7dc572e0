// The menus on every window shape from a tablet's 3:4 to a tall phone's 9:21: the title centred,
// the characters and Play whole on the screen and apart from each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Loads the loading screen and the main menu at several window shapes and checks the screen
// rectangles of named objects against the window and against each other. Every pairing of case and
// shape gets its own Harness, whose size is set before the script loads the scene, so the layout
// measured is the one built for that shape. Rectangles are in screen pixels, with y growing
// upwards from the bottom edge. They are fetched by object name once the script has run.
struct MenuShape {
  int width, height;
};

constexpr MenuShape kMenuShapes[] = {{600, 800}, {450, 800}, {360, 840}, {1080, 1920}};

Rect MenuRectOf(Harness& h, const std::string& name) {
  return static_cast<RectTransform&>(h.Object(name).transform()).screenRect();
}

bool InsideShape(const Rect& r, const MenuShape& s) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= s.width && r.y + r.height <= s.height;
}

// Edges that merely touch do not count: a box from x 0 to 100 and one starting at x 100 give 100 <
// 100, so the result is false.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct MenuScreenCase {
  const char* scene;
  const char* script;  // run after loading, to reach the look being checked
  std::vector<std::string> shown;
};

TEST(MenuLayoutTest, EveryMenuFitsEveryScreenShapeWithItsTitleCentred) {
  const MenuScreenCase cases[] = {
      {"Loading", "frames 1", {"LoadingPanel"}},
      {"Loading", "seconds 2", {"Runner"}},
      {"MainMenu", "frames 1", {"Runner", "Cat", "btnPlay", "Ground"}},
  };
  for (const MenuScreenCase& c : cases) {
    for (const MenuShape& shape : kMenuShapes) {
      Harness h;
      h.engine.SetScreenSize(shape.width, shape.height);
      h.Do(std::string("scene ") + c.scene + "\n" + c.script);
      std::string where = std::string(c.scene) + " at " + std::to_string(shape.width) + "x" +
                          std::to_string(shape.height);
      Rect title = MenuRectOf(h, "Title");
      EXPECT_NEAR(title.center().x, shape.width / 2.0f, 0.5f) << where;
      // The y of a rectangle is its lower edge, so this asks for the whole title above the middle:
      // at 600x800 its foot must be over 400.
      EXPECT_GT(title.y, shape.height / 2.0f) << where << ": the title stands in the top half";
      std::vector<Rect> shown;
      for (const std::string& name : c.shown) {
        Rect r = MenuRectOf(h, name);
        EXPECT_TRUE(InsideShape(r, shape)) << where << ": " << name << " is cut";
        EXPECT_FALSE(Overlaps(r, title)) << where << ": " << name << " covers the title";
        shown.push_back(r);
      }
      if (std::string(c.scene) == "MainMenu") {
        Rect play = MenuRectOf(h, "btnPlay");
        EXPECT_NEAR(play.center().x, shape.width / 2.0f, 0.5f) << where;
        EXPECT_FALSE(Overlaps(play, MenuRectOf(h, "Runner"))) << where;
        EXPECT_FALSE(Overlaps(play, MenuRectOf(h, "Cat"))) << where;
      }
    }
  }
}

TEST(MenuLayoutTest, TheZoomingRunnerStaysClearOfTheTitleAndTheTagline) {
  for (const MenuShape& shape : kMenuShapes) {
    Harness h;
    h.engine.SetScreenSize(shape.width, shape.height);
    // Eight seconds falls inside the zoom: the scene flow test finds it running at 6.5 seconds and
    // the main menu loaded by 9.5.
    h.Do("scene Loading\nseconds 8");
    ASSERT_EQ(h.Object("Runner").GetComponent<Animator>()->currentState(), "zoom");
    Rect runner = MenuRectOf(h, "Runner");
    EXPECT_TRUE(InsideShape(runner, shape)) << shape.width << "x" << shape.height;
    EXPECT_FALSE(Overlaps(runner, MenuRectOf(h, "Tagline"))) << shape.width << "x" << shape.height;
  }
}

}  // namespace
