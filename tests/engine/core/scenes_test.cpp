/*
 * Checks when a requested scene load takes effect and what the code that asked for it can still
 * rely on until then. The fixture registers four scenes, each building one object named after it,
 * so finding "in 1" shows that scene's content is alive. The tests ask for a load by name or build
 * index, run frames, and compare the active scene before and after. Two components ask from inside
 * the engine's own calls: one waits for the load in a sequence, the other goes on using its
 * object.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class ScenesTest : public EngineTest {
 protected:
  ScenesTest() {
    // The order here gives the build indices, so the scene named "1" has index 2, not 1.
    for (const char* name : {"Loading", "MainMenu", "1", "2"}) {
      AddScene(name, [name] { GameObject::Create(std::string("in ") + name); });
    }
    Load(0);
  }
};

TEST_F(ScenesTest, APlainLoadTakesEffectAtTheStartOfTheNextFrame) {
  SceneManager::LoadScene("1");
  // The load is only pending here; the old scene stays active until a frame begins.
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
  // The fresh scene has an object of the same name, so finding it by name would prove nothing. The
  // Ref turns false only if this very object was destroyed.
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
  // The limit of 10 frames keeps a load that never finishes from hanging the test.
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
  // The name is taken by value, so the coroutine keeps its own copy instead of a reference to the
  // caller's string.
  Sequence Load(std::string name) {
    auto op = SceneManager::LoadSceneAsync(name);
    co_await WaitForLoad(op);
    resumed = true;
    sceneSeen = SceneManager::GetActiveScene().name;
  }
};

TEST_F(ScenesTest, ASequenceCanWaitForAnAsynchronousLoad) {
  GameObject& keeper = GameObject::Create("keeper");
  // A sequence ends with its object, so without this the scene change would destroy the keeper and
  // the code after the wait would not run.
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
  // The losing load is reported as done too, so code waiting on it isn't left hanging, though its
  // scene doesn't become the active one.
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
}

TEST_F(ScenesTest, UnknownScenesAreLoggedAndChangeNothing) {
  EXPECT_EQ(SceneManager::LoadSceneAsync("Credits"), nullptr);
  SceneManager::LoadScene("Credits");
  SceneManager::LoadScene(99);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  // One message comes from the asynchronous call and one from the plain call; the bad index is
  // logged in its own words.
  EXPECT_EQ(log.Count("Scene 'Credits' couldn't be loaded"), 2);
  EXPECT_TRUE(log.Contains("build index 99"));
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
}

TEST_F(ScenesTest, ASceneBuilderThatFailsIsLoggedAndLeavesWhatItBuilt) {
  // The throw comes after an object was made, to show that the scene still becomes active and
  // keeps what was built so far.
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

// Asks for a scene load from inside a call of the frame, then goes on using its own object, as a
// menu button's handler that loads and then plays its sound does.
class LoadsThenTouches : public Component {
 public:
  enum class Way { SceneManagerLoad, EngineLoadNow };
  Way way = Way::SceneManagerLoad;
  bool inFixedUpdate = false;
  std::string target;
  std::string sceneAfterAsking;

  void FixedUpdate() override {
    if (inFixedUpdate) Ask();
  }
  void Update() override {
    if (!inFixedUpdate) Ask();
  }

 private:
  // Everything after the request touches this component's own object. If either way of loading
  // replaced the scene at once, these lines would run on a destroyed object. The position and the
  // changed name are what the test reads back to see that the call ran to its end.
  void Ask() {
    if (way == Way::SceneManagerLoad) {
      SceneManager::LoadScene(target);
    } else {
      // This way takes a build index, so the name is looked up first.
      Engine::Current().LoadSceneNow(Engine::Current().BuildIndexOf(target));
    }
    transform().SetPosition({1, 2, 3});
    gameObject().SetName(gameObject().name() + " asked");
    sceneAfterAsking = SceneManager::GetActiveScene().name;
    SetEnabled(false);  // asks once
  }
};

struct LoadCase {
  const char* name;
  LoadsThenTouches::Way way;
  bool inFixedUpdate;
};
// GoogleTest calls this to print a parameter, so a failure shows the case's name.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ALoadAskedDuringAFrame : public ScenesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ALoadAskedDuringAFrame, WaitsForTheNextFrameAndLeavesTheAskerWhole) {
  GameObject& asker = GameObject::Create("asker");
  auto& loads = asker.AddComponent<LoadsThenTouches>();
  loads.way = GetParam().way;
  loads.inFixedUpdate = GetParam().inFixedUpdate;
  loads.target = "MainMenu";
  // The asker isn't kept across loads, so this handle must hold through the first frame and turn
  // false in the second, when the scene is replaced.
  Ref<GameObject> handle = asker.ref();
  // Frames one fixed step long, so each runs FixedUpdate once.
  Frames(1, Time::kFixedDeltaTime);
  // The asker finished its call on a live object, in the scene it started in.
  ASSERT_TRUE(handle);
  EXPECT_EQ(loads.sceneAfterAsking, "Loading");
  EXPECT_EQ(asker.name(), "asker asked");
  EXPECT_EQ(asker.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  Frames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_FALSE(handle);
  EXPECT_NE(GameObject::Find("in MainMenu"), nullptr);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, ALoadAskedDuringAFrame,
    ::testing::Values(LoadCase{"LoadSceneInUpdate", LoadsThenTouches::Way::SceneManagerLoad, false},
                      LoadCase{"LoadSceneNowInUpdate", LoadsThenTouches::Way::EngineLoadNow, false},
                      LoadCase{"LoadSceneNowInFixedUpdate", LoadsThenTouches::Way::EngineLoadNow,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
