/*
 * Checks where frame hooks, component callbacks and coroutine steps fall within one engine frame.
 * They all add their names to one shared journal, so its order is the order of the frame. The
 * fixture connects the component to that journal, adds the hooks and runs a frame, then starts the
 * coroutine and empties the journal, so the tests see only what their own frames add.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class Calls : public Component {
 public:
  Journal* journal = nullptr;
  void FixedUpdate() override { journal->Add("FixedUpdate"); }
  void Update() override { journal->Add("Update"); }
  void LateUpdate() override { journal->Add("LateUpdate"); }
  // Waits before its first note, so starting it records nothing.
  Sequence EveryFrame() {
    for (;;) {
      co_await NextFrame();
      journal->Add("sequence");
      co_await WaitForEndOfFrame();
      journal->Add("end of frame");
    }
  }
};

class FrameOrderTest : public EngineTest {
 protected:
  FrameOrderTest() {
    Load(AddScene("s", [] { GameObject::Create("a").AddComponent<Calls>(); }));
    calls = FindObjectOfType<Calls>();
    // Has to be set before the first frame, because the callbacks use the pointer without a null
    // check.
    calls->journal = &journal;
    // Added in the reverse of the expected order, so the test cannot pass just because hooks run
    // in the order they were added.
    for (auto [phase, name] : {std::pair{FramePhase::Render, "Render"},
                               {FramePhase::VirtualCamera, "VirtualCamera"},
                               {FramePhase::Tweens, "Tweens"},
                               {FramePhase::UiEvents, "UiEvents"},
                               {FramePhase::Input, "Input"}}) {
      engine.AddFrameHook(phase, [this, name = name] { journal.Add(name); });
    }
    Frames(1);  // everything has started
    calls->StartCoroutine(calls->EveryFrame());
    journal.calls.clear();
  }
  Journal journal;
  Calls* calls = nullptr;
};

// Modules built outside the core (tweens, the virtual camera, the window) rely on where their
// phases fall among the components' calls.
TEST_F(FrameOrderTest, HooksAndCallsRunInTheFramesOrder) {
  // One whole fixed step of time makes FixedUpdate due once in this frame.
  Frames(1, Time::kFixedDeltaTime);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"Input", "FixedUpdate", "UiEvents", "Update",
                                                     "sequence", "Tweens", "LateUpdate",
                                                     "VirtualCamera", "Render", "end of frame"}));
}

TEST_F(FrameOrderTest, AHookAddedWhileItsPhaseRunsJoinsFromTheNextFrame) {
  bool added = false;
  engine.AddFrameHook(FramePhase::Tweens, [&] {
    // Without this flag the outer hook would add another listener in every frame.
    if (added) return;
    added = true;
    engine.AddFrameHook(FramePhase::Tweens, [&] { journal.Add("late tween"); });
  });
  Frames(1);
  EXPECT_EQ(journal.Count("late tween"), 0);
  Frames(1);
  EXPECT_EQ(journal.Count("late tween"), 1);
}

}  // namespace
