// The back button as the game hears it: one frame per press, like a key going down.

#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Writes down, each frame, whether back went down in it.
struct BackListener : Component {
  std::vector<bool>* heard = nullptr;
  void Update() override { heard->push_back(Input::GetBackButtonDown()); }
};

class BackButtonTest : public EngineTest {
 protected:
  BackButtonTest() {
    AddScene("a", [this] {
      GameObject::Create("listener").AddComponent<BackListener>().heard = &heard;
    });
    Load(0);
  }
  std::vector<bool> heard;
};

TEST_F(BackButtonTest, APressIsHeardInTheNextFrameOnly) {
  Frames(1);
  engine.BackPressed();
  EXPECT_FALSE(Input::GetBackButtonDown()) << "not before the frame's input phase";
  Frames(3);
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false, false}));
}

TEST_F(BackButtonTest, TwoPressesBetweenFramesAreOne) {
  engine.BackPressed();
  engine.BackPressed();
  Frames(2);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(BackButtonTest, QuitIsARequestTheEngineKeeps) {
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
  Frames(1);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
