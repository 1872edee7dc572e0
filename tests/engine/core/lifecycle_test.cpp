/*
 * Pins down which calls a component gets, in what order and how often: waking, enabling, starting,
 * the updates of a frame, disabling and destruction. The components below report each call through
 * Note, which writes to the running test's Journal by way of a global pointer that the fixture
 * sets and clears. A test builds a scene in a callback, loads it, runs a number of frames and
 * compares the journal with what it expects. Where only a later step matters, the journal is
 * emptied first.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Components are created by type inside the engine and are handed no fixture, so they find the
// journal here. Null whenever no LifecycleTest is alive.
Journal* journal = nullptr;

// The engine outlives the test's journal (it tears the scene down last), so notes may find none.
void Note(const std::string& call) {
  if (journal) journal->Add(call);
}

// Reports each call as "label.Call", so that several recorders in one scene can be told apart.
// Awake copies sceneValue into seenInAwake, which shows whether a value set after AddComponent was
// already there: -1 means it never woke, 0 that it woke too early.
class Recorder : public Component {
 public:
  std::string label = "r";
  int sceneValue = 0;
  int seenInAwake = -1;
  void Awake() override {
    seenInAwake = sceneValue;
    Note(label + ".Awake");
  }
  void OnEnable() override { Note(label + ".OnEnable"); }
  void Start() override { Note(label + ".Start"); }
  void FixedUpdate() override { Note(label + ".FixedUpdate"); }
  void Update() override { Note(label + ".Update"); }
  void LateUpdate() override { Note(label + ".LateUpdate"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
  void OnDestroy() override { Note(label + ".OnDestroy"); }
};

// Overrides a single call, so its mask must be exactly that one bit.
class UpdateOnly : public Component {
 public:
  void Update() override {}
};

class Thrower : public Component {
 public:
  void Update() override { throw EngineError("boom from Thrower"); }
};

// Throws from both of its switch calls, and notes every call it gets.
class ThrowsOnSwitch : public Component {
 public:
  void OnEnable() override {
    Note("t.OnEnable");
    throw EngineError("boom in OnEnable");
  }
  void OnDisable() override {
    Note("t.OnDisable");
    throw EngineError("boom in OnDisable");
  }
  void Start() override { Note("t.Start"); }
  void Update() override { Note("t.Update"); }
};

// Switches its object's ThrowsOnSwitch off and on again each frame, noting each step it
// reaches, as game code does that toggles another component.
class Toggler : public Component {
 public:
  void Update() override {
    // Not checked for null: an object with a Toggler must also carry a ThrowsOnSwitch.
    auto* target = GetComponent<ThrowsOnSwitch>();
    target->SetEnabled(false);
    // Reached only if SetEnabled kept the exception from OnDisable to itself; the note after
    // switching on shows the same for OnEnable.
    Note("toggler.switchedOff");
    target->SetEnabled(true);
    Note("toggler.switchedOn");
  }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { journal = &calls; }
  // This body runs before calls is destroyed and before the EngineTest base is torn down, so late
  // OnDisable and OnDestroy calls find null and not a dead journal.
  ~LifecycleTest() override { journal = nullptr; }
  Journal calls;
};

TEST_F(LifecycleTest, OnlyOverriddenCallsAreInTheMask) {
  // Being constexpr, the mask has to be worked out from the type alone while compiling, without an
  // instance.
  constexpr uint32_t mask = HookMaskOf<UpdateOnly>();
  EXPECT_EQ(mask, static_cast<uint32_t>(Hook::Update));
  constexpr uint32_t recorder = HookMaskOf<Recorder>();
  EXPECT_TRUE(recorder & static_cast<uint32_t>(Hook::FixedUpdate));
  EXPECT_FALSE(recorder & static_cast<uint32_t>(Hook::OnTriggerEnter2D));
}

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheWholeSceneIsBuiltThenStartBeforeTheirFirstUpdate) {
  Load(AddScene("s", [] {
    auto& r = GameObject::Create("a").AddComponent<Recorder>();
    r.sceneValue = 7;  // set after AddComponent, as content does
  }));
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(FindObjectOfType<Recorder>()->seenInAwake, 7);
  // A frame of 0.02 s makes room for one fixed step, which is why exactly one FixedUpdate is
  // expected, between Start and Update.
  Frames(1, 0.02f);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start",
                                                   "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  Load(AddScene("s", [] {
    auto& o = GameObject::Create("a");
    o.AddComponent<Recorder>();
    o.SetActive(false);
  }));
  Frames(2);
  EXPECT_TRUE(calls.calls.empty());
  // Find passes over inactive objects, so the object is reached by walking the loaded ones. The
  // scene holds just one, so the first visited is the right one.
  GameObject* a = nullptr;
  Scene::ForEachLoadedObject([&](GameObject& o) {
    a = &o;
    return false;
  });
  a->SetActive(true);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Off and on once more: OnEnable comes to two and OnDisable to one, while Awake stays at one
  // because an object wakes once in its life.
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(calls.Count("r.Awake"), 1);
  EXPECT_EQ(calls.Count("r.OnDisable"), 1);
  EXPECT_EQ(calls.Count("r.OnEnable"), 2);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
  Load(AddScene("s", [] {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>().label = "child";
  }));
  Frames(1);
  GameObject::Find("parent")->SetActive(false);
  // Drops the child's calls from the first frame, when it was still active, so the count below
  // covers only the frames after its parent was switched off.
  calls.calls.clear();
  Frames(3);
  EXPECT_EQ(calls.Count("child.Update"), 0);
  EXPECT_EQ(GameObject::Find("child"), nullptr);  // inactive objects are not found
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Load(AddScene("s", [] { GameObject::Create("a").AddComponent<Recorder>(); }));
  Frames(1);
  GameObject* a = GameObject::Find("a");
  // The handle, unlike the raw pointer, notices when the object goes: it then turns false, and
  // using it throws MissingReferenceError. The pointer a must not be used after the next frame.
  Ref<GameObject> handle = a->ref();
  Destroy(*a);
  EXPECT_TRUE(handle);                        // still there until the frame ends
  EXPECT_EQ(GameObject::Find("a"), nullptr);  // but no longer found
  EXPECT_EQ(calls.Count("r.OnDestroy"), 0);
  calls.calls.clear();
  Frames(1);
  EXPECT_EQ(calls.Count("r.Update"), 0);  // skipped in the frame it dies
  EXPECT_EQ(calls.Count("r.OnDisable"), 1);
  EXPECT_EQ(calls.Count("r.OnDestroy"), 1);
  EXPECT_FALSE(handle);
  EXPECT_THROW(handle->name(), MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Load(AddScene("s", [] { GameObject::Create("a").AddComponent<Recorder>(); }));
  Frames(1);
  GameObject* a = GameObject::Find("a");
  Destroy(*a->GetComponent<Recorder>());
  // GetComponent stops returning the component at once, although the component's OnDestroy is only
  // counted after the next frame.
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  Frames(1);
  EXPECT_EQ(calls.Count("r.OnDestroy"), 1);
  EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, AFailingComponentIsLoggedAndTheOthersRunOn) {
  Load(AddScene("s", [] {
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Recorder>();
  }));
  // Two frames must give two log lines: a component that throws is not switched off for it, but is
  // called again in the next frame.
  Frames(2);
  EXPECT_EQ(log.Count("boom from Thrower"), 2);
  EXPECT_TRUE(log.Contains("in Update of Thrower on 'bad'"));
  EXPECT_EQ(calls.Count("r.Update"), 2);
}

TEST_F(LifecycleTest, ComponentsAddedAtRunTimeWakeAtOnceAndStartNextFrame) {
  Load(AddScene("s", [] { GameObject::Create("a"); }));
  Frames(1);
  // Outside scene building there is no waiting for the rest of the scene: Awake and OnEnable have
  // run by the time AddComponent returns, so a value set on the result comes too late for Awake.
  GameObject::Find("a")->AddComponent<Recorder>();
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(calls.Count("r.Start"), 1);
  EXPECT_EQ(calls.Count("r.Update"), 1);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallsUntilEnabled) {
  Load(AddScene("s", [] { GameObject::Create("a").AddComponent<Recorder>().SetEnabled(false); }));
  Frames(2);
  // Waking depends on the object being active, not on the component being enabled; OnEnable and
  // Start are the calls that wait for the component.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"r.Awake"}));
  FindObjectOfType<Recorder>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(calls.Count("r.OnEnable"), 1);
  EXPECT_EQ(calls.Count("r.Start"), 1);
  EXPECT_EQ(calls.Count("r.Update"), 1);
}

TEST_F(LifecycleTest, AThrowingSwitchCallIsLoggedAndTheComponentStaysSwitched) {
  Load(AddScene("s", [] { GameObject::Create("t").AddComponent<ThrowsOnSwitch>(); }));
  Frames(1);
  auto& component = *FindObjectOfType<ThrowsOnSwitch>();
  // Loading has already called OnEnable and the first frame Start. With those dropped, the counts
  // below begin at zero, and a second Start would show.
  calls.calls.clear();

  EXPECT_NO_THROW(component.SetEnabled(false));
  EXPECT_TRUE(log.Contains("in OnDisable of ThrowsOnSwitch on 't'"));
  EXPECT_FALSE(component.isActiveAndEnabled());
  Frames(1);
  EXPECT_EQ(calls.Count("t.Update"), 0) << "a component that failed to switch off is still off";

  EXPECT_NO_THROW(component.SetEnabled(true));
  EXPECT_TRUE(log.Contains("in OnEnable of ThrowsOnSwitch on 't'"));
  EXPECT_TRUE(component.isActiveAndEnabled());
  Frames(1);
  EXPECT_EQ(calls.Count("t.Update"), 1) << "a component that failed to switch on is still on";
  EXPECT_EQ(calls.Count("t.Start"), 0) << "it had started before";

  // Each switch is heard once more: the failed calls left the switch where it was asked to be.
  component.SetEnabled(false);
  component.SetEnabled(true);
  EXPECT_EQ(calls.Count("t.OnDisable"), 2);
  EXPECT_EQ(calls.Count("t.OnEnable"), 2);
}

// If the switch's exception passed through Toggler's Update, the rest of that Update would be
// skipped: the switchedOff note would be missing and the target would stay off.
TEST_F(LifecycleTest, ACallerThatSwitchesAThrowingComponentRunsOn) {
  Load(AddScene("s", [] {
    GameObject& object = GameObject::Create("t");
    object.AddComponent<ThrowsOnSwitch>();
    object.AddComponent<Toggler>();
  }));
  Frames(2);
  EXPECT_EQ(calls.Count("toggler.switchedOff"), 2);
  EXPECT_EQ(calls.Count("toggler.switchedOn"), 2);
  EXPECT_EQ(log.Count("boom in OnDisable"), 2);
  EXPECT_EQ(log.Count("boom in OnEnable"), 3) << "once as the object woke, then once a frame";
  EXPECT_FALSE(log.Contains("in Update of Toggler")) << "the switch's error is not the caller's";
}

}  // namespace
