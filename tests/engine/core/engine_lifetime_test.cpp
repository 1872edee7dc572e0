/*
 * Shows that the state behind calls such as Debug, Random, LayerMask and Tweens belongs to one
 * engine and ends with it. The first test fills an engine with state inside an inner scope, lets
 * it be destroyed, and then looks for each piece from a second engine. The other test runs a whole
 * level on a second thread while this thread's engine is alive, and checks that neither saw the
 * other's layer names or tweens. Both build the same small level through BuildLevel and reach its
 * box by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/browser_backend.h"
#include "engine/services/rating_backend.h"
#include "engine/vcam/vcam_module.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/network.h"
#include "platform/prefs.h"
#include "platform/rating.h"
#include "platform/services.h"
#include "platform/tween.h"
#include "platform/vcam.h"
#include "tests/support/web_skip.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The count in the first test matches whole lines, so this text has to be logged by the second
// engine alone.
constexpr const char* kSecondEngineLine = "a line of the second engine";

// A level's bones: a main camera driven by a virtual camera that follows a box.
void BuildLevel() {
  GameObject& box = GameObject::Create("Box");
  GameObject& main = GameObject::Create("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<Camera>();
  main.AddComponent<VirtualCameraDriver>();
  GameObject& follower = GameObject::Create("Follower");
  follower.AddComponent<VirtualCamera>().follow = box.transform().ref<Transform>();
}

// Eight numbers out of 2^30 each: two runs that agree on all of them can be taken to come from the
// same generator state, not from chance.
std::vector<int> Draws() {
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1 << 30));
  return draws;
}

// A fresh data folder, removed afterwards.
class ScratchFolder {
 public:
  // The destructor also runs when an ASSERT leaves the test early, so a failed run leaves no
  // folder behind.
  ScratchFolder() : path_(Files::MakeTemporaryFolder("pawpath-lifetime")) {}
  ~ScratchFolder() { Files::DeleteFolder(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(EngineLifetime, AnEngineMadeAfterAnotherStartsWithNothingOfIt) {
  // These three are declared outside the inner scope because they are used after the first engine
  // has gone: its sink writes into the vector, and kept is asked about its tween at the end.
  ScratchFolder folder;
  std::vector<std::string> heardByTheFirst;
  Tween kept;
  {
    Engine first;
    Debug::SetTerminalEnabled(false);
    // Never removed: it must go with the first engine's services.
    Debug::AddSink([&](const LogLine& line) { heardByTheFirst.push_back(line.text); });
    Application::SetPersistentDataPath(folder.path());
    PlayerPrefs::SetInt("keptOnDisk", 1);
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    LayerMask::SetLayerName(9, "Lava");
    // Neither this link nor the rating event is taken out here, so the TakeOpenedUrls and
    // TakeRatingCalls checks below would find them if they outlived the engine.
    ASSERT_TRUE(Browser::OpenURL("https://example.com/first"));
    RatingPrompt::LogEvent("win");
    Random::InitState(7);
    Draws();
    first.RegisterScene("Level", BuildLevel);
    first.LoadSceneNow(0);
    // Ten seconds long, so after a single frame the tween is still running when its engine is
    // destroyed.
    kept = Tweens::Move(GameObject::Find("Box")->transform(), {5, 0, 0}, 10);
    first.RunFrame(kFrame);
    ASSERT_TRUE(kept.IsActive());
    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_NE(VirtualCameraModule::Current().Pick(), nullptr);
  }
  Engine second;
  Debug::SetTerminalEnabled(false);
  Debug::Log(kSecondEngineLine);
  EXPECT_EQ(std::count(heardByTheFirst.begin(), heardByTheFirst.end(), kSecondEngineLine), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(VirtualCameraModule::Current().Pick(), nullptr);
  second.RegisterScene("Level", BuildLevel);
  second.LoadSceneNow(0);
  Tweens::Move(GameObject::Find("Box")->transform(), {5, 0, 0}, 10);  // in the slot kept had
  EXPECT_FALSE(kept.IsActive()) << "a handle from the first engine names a tween of the second";
  EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(Network::reachabilityOverride(), std::nullopt);
  EXPECT_TRUE(TakeOpenedUrls().empty());
  EXPECT_TRUE(TakeRatingCalls().empty());
  std::vector<int> drawn = Draws();
  // Puts the generator where the first engine's Draws() left it: seeded with 7 and eight numbers
  // on. The eight that follow are what drawn would hold if the second engine had simply carried on
  // from there.
  Random::InitState(7);
  Draws();
  EXPECT_NE(drawn, Draws()) << "the first engine's generator went on drawing here";
  EXPECT_NE(Application::persistentDataPath(), folder.path());
  // What the first run saved is on disk, and read afresh.
  Application::SetPersistentDataPath(folder.path());
  EXPECT_EQ(PlayerPrefs::GetInt("keptOnDisk"), 1);
}

// What a level run in an engine of its own saw, as a checker beside the game would run one.
struct BesideRun {
  // The starting values differ from the ones the test expects (-1 for the layer, 0 for the
  // tweens), so a run that never filled them in cannot pass.
  int lavaLayer = 0;
  int tweensAtStart = -1;
  float boxAtEnd = 0;
};

BesideRun RunBeside() {
  BesideRun seen;
  Engine there;
  Debug::SetTerminalEnabled(false);
  seen.lavaLayer = LayerMask::NameToLayer("Lava");
  there.RegisterScene("Level", BuildLevel);
  there.LoadSceneNow(0);
  seen.tweensAtStart = Tweens::ActiveCount();
  Tweens::Move(GameObject::Find("Box")->transform(), {-4, 0, 0}, 0.5f);
  // Sixty frames make about one second, twice the length of the tween, so the box has come to rest
  // at -4.
  for (int i = 0; i < 60; ++i) there.RunFrame(kFrame);
  seen.boxAtEnd = GameObject::Find("Box")->transform().position().x;
  return seen;
}

TEST(EngineLifetime, AnEngineOnAnotherThreadRunsBesideThisOneWithItsOwnState) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoThreads);
  Engine here;
  Debug::SetTerminalEnabled(false);
  LayerMask::SetLayerName(9, "Lava");
  here.RegisterScene("Level", BuildLevel);
  here.LoadSceneNow(0);
  Tweens::Move(GameObject::Find("Box")->transform(), {5, 0, 0}, 10);
  BesideRun seen;
  std::string refused;
  // An exception that left the thread's function would end the whole test program, so its text is
  // carried out and checked here. The join comes before seen and refused are read, so the two
  // threads never touch them at once.
  std::thread([&] {
    try {
      seen = RunBeside();
    } catch (const std::exception& error) {
      refused = error.what();
    }
  }).join();
  ASSERT_EQ(refused, "");
  EXPECT_EQ(seen.lavaLayer, -1);
  EXPECT_EQ(seen.tweensAtStart, 0);
  EXPECT_FLOAT_EQ(seen.boxAtEnd, -4);
  // This engine's own tween lasts ten seconds and is still the one active after a frame; a count
  // of 0 or 2 would mean the engines shared their tweens.
  here.RunFrame(kFrame);
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "the other thread's tween ended in its own engine";
  EXPECT_EQ(LayerMask::NameToLayer("Lava"), 9);
}

}  // namespace
