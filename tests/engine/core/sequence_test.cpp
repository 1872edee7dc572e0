/*
 * Checks how sequences advance with the frames: when a body runs, what each kind of wait counts,
 * and what ends a sequence early. Runner's sequences record the frame number at their steps, so
 * most tests compare exact frames. The fixture builds objects a and b with a Runner each and runs
 * one frame, so every test starts in frame 1.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Runs one of the sequences below on its object; each records the frame of each step.
class Runner : public Component {
 public:
  std::vector<uint64_t> steps;
  bool ready = false;

  void Mark() { steps.push_back(Time::frameCount()); }

  Sequence GameSeconds(float s) {
    Mark();
    co_await WaitForSeconds(s);
    Mark();
  }
  Sequence RealSeconds(float s) {
    Mark();
    co_await WaitForSecondsRealtime(s);
    Mark();
  }
  // Marks n + 1 times, before each wait and once at the end. Inside this class the name hides the
  // fixture's Frames, which runs the engine instead.
  Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Mark();
      co_await NextFrame();
    }
    Mark();
  }
  Sequence Until() {
    // The condition reads this component's field, so the component has to outlive the wait.
    co_await WaitUntil([this] { return ready; });
    Mark();
  }
  Sequence EndOfFrame() {
    co_await WaitForEndOfFrame();
    Mark();
    co_await WaitForEndOfFrame();
    Mark();
  }
  Sequence Failing() {
    co_await NextFrame();
    throw EngineError("no image on the fade panel");
  }
  // The wait is taken by reference, so the caller's object must live until the second wait is
  // over, and each await must count from its own start.
  Sequence Reused(WaitForSeconds& wait) {
    co_await wait;
    Mark();
    co_await wait;
    Mark();
  }
};

class SequenceTest : public EngineTest {
 protected:
  SequenceTest() {
    Load(AddScene("s", [] {
      GameObject::Create("a").AddComponent<Runner>();
      GameObject::Create("b").AddComponent<Runner>();
    }));
    Frames(1);  // frame 1
    a = GameObject::Find("a")->GetComponent<Runner>();
    b = GameObject::Find("b")->GetComponent<Runner>();
  }
  // Plain pointers: they dangle once a test destroys the component and the frame ends.
  Runner* a = nullptr;
  Runner* b = nullptr;
};

TEST_F(SequenceTest, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
  SequenceHandle handle = a->StartCoroutine(a->Frames(2));
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{1}));
  EXPECT_FALSE(handle.done());
  Frames(2);
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_TRUE(handle.done());
}

TEST_F(SequenceTest, GameTimeWaitsCountGameSecondsToTheFrame) {
  a->StartCoroutine(a->GameSeconds(1.5f));
  Frames(89);
  EXPECT_EQ(a->steps.size(), 1u);
  Frames(1);
  // At 60 frames a second, 1.5 seconds are 90 frames, so a wait begun in frame 1 ends in frame 91.
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{1, 91}));
}

TEST_F(SequenceTest, PauseFreezesGameTimeWaitsWhileRealTimeWaitsGoOn) {
  a->StartCoroutine(a->GameSeconds(0.5f));
  b->StartCoroutine(b->RealSeconds(0.5f));
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(b->steps, (std::vector<uint64_t>{1, 31}));
  Time::SetTimeScale(1);
  Frames(30);
  // The 60 paused frames count for nothing, and the half second then takes 30: 1 + 60 + 30 = 91.
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{1, 91}));
}

TEST_F(SequenceTest, AWaitFieldCanBeAwaitedAgain) {
  WaitForSeconds half(0.5f);
  a->StartCoroutine(a->Reused(half));
  Frames(60);
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{31, 61}));
}

TEST_F(SequenceTest, ConditionAndEndOfFrameWaits) {
  a->StartCoroutine(a->Until());
  b->StartCoroutine(b->EndOfFrame());
  EXPECT_TRUE(b->steps.empty());
  Frames(3);
  EXPECT_TRUE(a->steps.empty());
  a->ready = true;
  Frames(1);
  // Frames 2 to 4 pass with the flag unset, so frame 5 is the first to find it true.
  EXPECT_EQ(a->steps, (std::vector<uint64_t>{5}));
  EXPECT_EQ(b->steps.size(), 2u);
  EXPECT_EQ(b->steps[1], b->steps[0] + 1);  // one frame apart
}

TEST_F(SequenceTest, ASequenceEndsWithTheObjectThatStartedIt) {
  // b's component starts a sequence written on a: it belongs to b's object.
  b->StartCoroutine(a->Frames(100));
  size_t before = a->steps.size();
  GameObject::Find("b")->SetActive(false);
  Frames(3);
  EXPECT_EQ(a->steps.size(), before);

  a->StartCoroutine(a->Frames(100));
  before = a->steps.size();
  Destroy(a->gameObject());
  Frames(3);
  // Only a was destroyed; b's object is merely inactive, and the search leaves it out.
  EXPECT_EQ(FindObjectsOfType<Runner>().size(), 0u);
}

TEST_F(SequenceTest, ASequenceEndsWhenTheComponentItRunsOnIsDestroyed) {
  a->StartCoroutine(b->Frames(100));
  Destroy(*b);  // b goes at the end of this frame; a's object, the sequence's owner, lives on
  Frames(4);
  // Had the sequence gone on after b was freed, it would have written into freed memory, which
  // the sanitizer build reports; it ended with b instead.
  EXPECT_EQ(FindObjectsOfType<Runner>().size(), 1u);
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
  SequenceHandle handle = a->StartCoroutine(a->Failing());
  Frames(2);
  EXPECT_TRUE(handle.done());
  EXPECT_TRUE(log.Contains("no image on the fade panel (in a timed sequence on 'a')"));
}

TEST_F(SequenceTest, InactiveObjectsCannotStartSequences) {
  GameObject::Find("a")->SetActive(false);
  SequenceHandle handle = a->StartCoroutine(a->Frames(1));
  // The handle comes back already done, and not even the part before the first wait has run.
  EXPECT_TRUE(handle.done());
  EXPECT_TRUE(a->steps.empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SequenceTest, StopEndsASequenceBeforeItsNextStep) {
  SequenceHandle handle = a->StartCoroutine(a->Frames(10));
  handle.Stop();
  Frames(3);
  // The one step was recorded by the start itself, before Stop.
  EXPECT_EQ(a->steps.size(), 1u);
  EXPECT_TRUE(handle.done());
}

TEST_F(SequenceTest, DelayedCallsRunInGameTimeUnlessTheirComponentIsGone) {
  int calls = 0;
  a->Invoke([&] { ++calls; }, 0.5f);
  b->Invoke([&] { ++calls; }, 0.5f);
  Destroy(*b);
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  // Half a second is 30 frames; a's call runs then, and b's was dropped with its component.
  EXPECT_EQ(calls, 1);
}

}  // namespace
