/*
 * Checks that a UI layer kept across scene loads points its canvas at the main camera of whichever
 * scene is loaded. Each scene gets a camera named after it, and only the first also builds the
 * layer, so the second scene has to be served by the kept one. The tests load both in turn and
 * count frames until worldCamera changes, in play and while paused.
 */
#include "game/menus/canvas_controller.h"

#include <gtest/gtest.h>

#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;

namespace {

class CanvasControllerTest : public MenuTest {
 protected:
  // A scene with a main camera and, in the first one, a UI layer that survives scene loads.
  int AddCameraScene(const std::string& name, bool withLayer) {
    return AddScene(name, [=] {
      GameObject& camera = GameObject::Create(name + "Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<Camera>();
      if (!withLayer) return;
      GameObject& layer = GameObject::CreateWith<RectTransform>("CanvasCoins");
      layer.AddComponent<Canvas>();
      layer.AddComponent<game::CanvasController>();
      DontDestroyOnLoad(layer);
    });
  }
  static Canvas& Layer() { return *GameObject::Find("CanvasCoins")->GetComponent<Canvas>(); }
  static Camera* SceneCamera(const std::string& name) {
    return GameObject::Find(name + "Camera")->GetComponent<Camera>();
  }
};

TEST_F(CanvasControllerTest, AKeptLayerPicksUpEachScenesMainCameraWithinAQuarterSecond) {
  int menu = AddCameraScene("menu", true);
  int level = AddCameraScene("level", false);
  Load(menu);
  Frames(1);
  EXPECT_EQ(Layer().worldCamera.get(), SceneCamera("menu")) << "on its first frame";

  Load(level);
  Frames(1);
  EXPECT_EQ(Layer().worldCamera.get(), nullptr) << "the old camera went with its scene";
  // At 1/60 s a frame, the first check is now 14 frames or about 0.233 s old, so the camera is
  // still unset; the fifteenth frame completes 0.25 s.
  Frames(13);  // 0.25 s after the first check
  EXPECT_EQ(Layer().worldCamera.get(), nullptr);
  Frames(1);
  EXPECT_EQ(Layer().worldCamera.get(), SceneCamera("level"));
}

TEST_F(CanvasControllerTest, TheLoopWaitsWhileTheGameIsPaused) {
  int menu = AddCameraScene("menu", true);
  int level = AddCameraScene("level", false);
  Load(menu);
  Frames(1);
  Time::SetTimeScale(0);
  Load(level);
  // This is 2 s of real time, eight times the wait, so a loop on real time would have found the
  // camera.
  Frames(120);
  EXPECT_EQ(Layer().worldCamera.get(), nullptr);
  Time::SetTimeScale(1);
  Frames(16);
  EXPECT_EQ(Layer().worldCamera.get(), SceneCamera("level"));
}

}  // namespace
