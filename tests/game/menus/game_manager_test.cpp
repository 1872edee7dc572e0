/*
 * Checks what the game manager sets up on waking: a copy of the main UI layer, a copy of the
 * camera rig, and a driver on the main camera. The copies come from templates registered with the
 * engine by path, so RegisterTemplates has to run before the scene loads.
 */
#include "game/menus/game_manager.h"

#include <gtest/gtest.h>

#include "platform/vcam.h"
#include "tests/game/menus/menu_fixture.h"

using namespace engine;
using namespace menutest;

namespace {

class GameManagerTest : public MenuTest {
 protected:
  void RegisterTemplates() {
    engine.RegisterTemplate("Prefabs/UI/CanvasMain", []() -> GameObject& {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("CanvasMain");
      canvas.AddComponent<Canvas>();
      return canvas;
    });
    engine.RegisterTemplate("Prefabs/Objects/CinematicCam",
                            []() -> GameObject& { return GameObject::Create("CinematicCam"); });
  }
  void LoadBootstrappedScene() {
    Load(AddScene("level",
                  [] { GameObject::Create("GameManager").AddComponent<game::GameManager>(); }));
  }
};

TEST_F(GameManagerTest, WakingCopiesTheMainUiLayerAndTheCameraRig) {
  RegisterTemplates();
  LoadBootstrappedScene();
  EXPECT_NE(GameObject::Find("CanvasMain"), nullptr);
  EXPECT_NE(GameObject::Find("CinematicCam"), nullptr);
  Frames(1);
  // Counted after a frame as well, so a second copy made on the first frame would show.
  EXPECT_EQ(FindObjectsOfType<Canvas>().size(), 1u);
  EXPECT_EQ(WarningsOrErrors(), 0);
}

TEST_F(GameManagerTest, TheMainCameraGetsTheDriverThatLetsTheRigSteerIt) {
  RegisterTemplates();
  Load(AddScene("level", [] {
    GameObject& main = GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    // This camera lacks the MainCamera tag, so a driver added to every camera would be caught.
    GameObject::Create("Other Camera").AddComponent<Camera>();
    // Created last, so both cameras already exist when the manager wakes.
    GameObject::Create("GameManager").AddComponent<game::GameManager>();
  }));
  EXPECT_NE(GameObject::Find("Main Camera")->GetComponent<VirtualCameraDriver>(), nullptr);
  EXPECT_EQ(GameObject::Find("Other Camera")->GetComponent<VirtualCameraDriver>(), nullptr);
}

TEST_F(GameManagerTest, AMissingTemplateIsASceneSetupErrorInTheLog) {
  LoadBootstrappedScene();
  Frames(1);
  // No template is registered here; the log has to give the path so that the missing one can be
  // found.
  EXPECT_TRUE(log.Contains("Prefabs/UI/CanvasMain"));
  EXPECT_EQ(GameObject::Find("CinematicCam"), nullptr) << "the bootstrap stopped there";
}

}  // namespace
