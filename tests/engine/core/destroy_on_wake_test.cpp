/*
 * Checks that an object which destroys itself in Awake is gone afterwards and never gets its
 * Start.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class SelfDestroying : public Component {
 public:
  // Static, as the instance is gone by the time the test reads it; the test sets it to zero first.
  static inline int starts = 0;
  void Awake() override { Destroy(gameObject()); }
  void Start() override { ++starts; }
};

using DestroyOnWakeTest = EngineTest;

TEST_F(DestroyOnWakeTest, AnObjectDestroyedWhileWakingNeverStarts) {
  SelfDestroying::starts = 0;
  Load(AddScene("s", [] { GameObject::Create("copy").AddComponent<SelfDestroying>(); }));
  Frames(2);
  EXPECT_EQ(SelfDestroying::starts, 0);
  EXPECT_TRUE(FindObjectsOfType<SelfDestroying>(true).empty());
}

}  // namespace
