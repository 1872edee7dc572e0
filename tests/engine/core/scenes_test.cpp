#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class ScenesTest : public EngineTest {
 protected:
  ScenesTest() {
    for (const char* name : {"Loading", "MainMenu", "1", "2"}) {
      AddScene(name, [name] { GameObject::Create(std::string("in ") + name); });
    }
    Load(0);
  }
};

TEST_F(ScenesTest, APlainLoadTakesEffectAtTheStartOfTheNextFrame) {
  SceneManager::LoadScene("1");
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_NE(GameObject::Find("in 1"), nullptr);
  EXPECT_EQ(GameObject::Find("in Loading"), nullptr);
}

TEST_F(ScenesTest, ReloadingByBuildIndexBuildsAFreshScene) {
  SceneManager::LoadScene(2);
  Frames(1);
  Ref<GameObject> before = GameObject::Find("in 1")->ref();
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_NE(GameObject::Find("in 1"), nullptr);
}

TEST_F(ScenesTest, AnAsynchronousLoadIsDoneOnceTheSceneIsReplaced) {
  auto op = SceneManager::LoadSceneAsync("MainMenu");
  ASSERT_NE(op, nullptr);
  int frames = 0;
  while (!op->isDone() && frames < 10) {
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_GT(frames, 1);  // it takes frames, unlike a plain load
}

// Waits in a kept object for a load it asked for, as a menu's play button does.
class Loader : public Component {
 public:
  bool resumed = false;
  std::string sceneSeen;
  Sequence Load(std::string name) {
    auto op = SceneManager::LoadSceneAsync(name);
    co_await WaitForLoad(op);
    resumed = true;
    sceneSeen = SceneManager::GetActiveScene().name;
  }
};

TEST_F(ScenesTest, ASequenceCanWaitForAnAsynchronousLoad) {
  GameObject& keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  auto& loader = keeper.AddComponent<Loader>();
  loader.StartCoroutine(loader.Load("2"));
  Frames(1);
  EXPECT_FALSE(loader.resumed);
  Frames(4);
  EXPECT_TRUE(loader.resumed);
  EXPECT_EQ(loader.sceneSeen, "2");
}

TEST_F(ScenesTest, TheFirstAsynchronousLoadToCompleteWins) {
  auto first = SceneManager::LoadSceneAsync("1");
  Frames(1);
  auto second = SceneManager::LoadSceneAsync("2");
  Frames(5);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
}

TEST_F(ScenesTest, UnknownScenesAreLoggedAndChangeNothing) {
  EXPECT_EQ(SceneManager::LoadSceneAsync("Credits"), nullptr);
  SceneManager::LoadScene("Credits");
  SceneManager::LoadScene(99);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  EXPECT_EQ(log.Count("Scene 'Credits' couldn't be loaded"), 2);
  EXPECT_TRUE(log.Contains("build index 99"));
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
}

TEST_F(ScenesTest, ASceneBuilderThatFailsIsLoggedAndLeavesWhatItBuilt) {
  int index = AddScene("broken", [] {
    GameObject::Create("half");
    throw EngineError("the level file is damaged");
  });
  SceneManager::LoadScene(index);
  Frames(1);
  EXPECT_TRUE(log.Contains("the level file is damaged"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "broken");
  EXPECT_NE(GameObject::Find("half"), nullptr);
}

}  // namespace
