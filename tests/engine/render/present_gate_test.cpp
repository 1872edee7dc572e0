/*
 * Checks the gate that decides whether a painted frame must go to the screen. One group feeds
 * hand-built draw lists to Admit and expects true for a picture that differs from the last
 * admitted one and false for a repeat. The scene group runs a real engine instead: RunFrame moves
 * the game on, Paint refills the fixture's list, and Admit compares that list with the one before
 * it. The gate's memory is the shared state, so the order of the Admit calls within a test
 * matters.
 */
#include "engine/render/present_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kGateRed{1, 0, 0, 1};
constexpr Color kGateGreen{0, 1, 0, 1};

// A picture with one of everything a frame holds: shapes, an image and a label.
DrawList Picture(const std::function<void(DrawList&)>& change = {}) {
  // The list is built from nothing on each call, so two calls without a change compare equal
  // although they share no storage. The change runs last and can therefore append to the finished
  // picture or clear it and start over.
  DrawList list;
  list.AddTriangle({0, 0}, {40, 0}, {0, 40}, kGateRed);
  list.AddImage("Sprites/box.png", {{{50, 50}, {90, 50}, {90, 90}, {50, 90}}}, {1, 1, 1, 1});
  TextRun run;
  run.text = "Level 1";
  run.rect = {10, 100, 200, 40};
  run.color = {1, 1, 1, 1};
  list.AddText(run);
  // An empty std::function tests false here; calling it would throw std::bad_function_call.
  if (change) change(list);
  return list;
}

TEST(PresentGateTest, TheFirstPictureIsPresentedAndTheSameOneAgainIsNot) {
  PresentGate gate;
  DrawList frame = Picture();
  EXPECT_TRUE(gate.Admit(frame));
  EXPECT_EQ(gate.lastPresented(), Picture());
  for (int i = 0; i < 3; ++i) {
    frame = Picture();
    // The repeat is a newly built list with equal contents, so the answer has to come from
    // comparing contents and not from recognising the same object.
    EXPECT_FALSE(gate.Admit(frame)) << "frame " << i;
  }
  // The same list that was just refused is admitted by a new gate, which has presented nothing
  // yet.
  EXPECT_TRUE(PresentGate().Admit(frame)) << "even an empty window needs its first present";
}

struct ChangeCase {
  const char* name;
  std::function<void(DrawList&)> change;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages in place of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class PresentGateChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PresentGateChangeTest, AnyChangeToThePictureIsPresented) {
  PresentGate gate;
  DrawList frame = Picture();
  ASSERT_TRUE(gate.Admit(frame));
  frame = Picture(GetParam().change);
  // Guards the table itself: a change that rebuilt an identical picture would make the next
  // expectation fail for the wrong reason.
  ASSERT_NE(frame, Picture()) << "the case changes nothing";
  EXPECT_TRUE(gate.Admit(frame));
  frame = Picture(GetParam().change);
  EXPECT_FALSE(gate.Admit(frame)) << "the changed picture is now the one on screen";
}

// Uses the same rectangle as the label in Picture(), so a case that swaps the label differs from
// it in words or colour alone.
TextRun Label(const char* text, Color color) {
  TextRun run;
  run.text = text;
  run.rect = {10, 100, 200, 40};
  run.color = color;
  return run;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PresentGateChangeTest,
    ::testing::Values(
        ChangeCase{"one more shape",
                   [](DrawList& l) {
                     l.AddTriangle({0, 0}, {4, 0}, {0, 4}, kGateGreen);
                   }},
        ChangeCase{"another image",
                   [](DrawList& l) {
                     l.AddImage("Sprites/steel.png", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, kGateRed);
                   }},
        ChangeCase{"another label", [](DrawList& l) { l.AddText(Label("Paused", kGateRed)); }},
        ChangeCase{"a shape moved by a fraction of a pixel",
                   [](DrawList& l) {
                     l.Clear();
                     l.AddTriangle({0, 0}, {40.25f, 0}, {0, 40}, kGateRed);
                   }},
        ChangeCase{"a shape in another colour",
                   [](DrawList& l) {
                     l.Clear();
                     l.AddTriangle({0, 0}, {40, 0}, {0, 40}, kGateGreen);
                   }},
        ChangeCase{"an image partly filled",
                   [](DrawList& l) {
                     l.Clear();
                     l.AddTriangle({0, 0}, {40, 0}, {0, 40}, kGateRed);
                     l.AddImage("Sprites/box.png", {{{50, 50}, {90, 50}, {90, 90}, {50, 90}}},
                                {1, 1, 1, 1}, 0.5f);
                   }},
        ChangeCase{"a label's words",
                   [](DrawList& l) {
                     // The triangle and the image are rebuilt exactly as in Picture(), which
                     // leaves "Level 2" against "Level 1" as the single difference.
                     l.Clear();
                     l.AddTriangle({0, 0}, {40, 0}, {0, 40}, kGateRed);
                     l.AddImage("Sprites/box.png", {{{50, 50}, {90, 50}, {90, 90}, {50, 90}}},
                                {1, 1, 1, 1});
                     l.AddText(Label("Level 2", {1, 1, 1, 1}));
                   }},
        ChangeCase{"a label's colour",
                   [](DrawList& l) {
                     // Again the rest is rebuilt unchanged; here the words match too and just the
                     // label's alpha drops from 1 to 0.5.
                     l.Clear();
                     l.AddTriangle({0, 0}, {40, 0}, {0, 40}, kGateRed);
                     l.AddImage("Sprites/box.png", {{{50, 50}, {90, 50}, {90, 90}, {50, 90}}},
                                {1, 1, 1, 1});
                     l.AddText(Label("Level 1", {1, 1, 1, 0.5f}));
                   }},
        ChangeCase{"nothing drawn at all", [](DrawList& l) { l.Clear(); }}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique within the suite. "a label's words" becomes "a_label_s_words".
      std::string name = info.param.name;
      for (char& c : name) {
        // The cast keeps std::isalnum defined where char is signed and holds a negative value.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(PresentGateTest, AWindowThatLostItsPictureGetsItOnceMore) {
  PresentGate gate;
  DrawList frame = Picture();
  ASSERT_TRUE(gate.Admit(frame));
  // After this the gate must admit a picture equal to the last one, but just once: the second
  // repeat below is refused again.
  gate.Invalidate();
  frame = Picture();
  EXPECT_TRUE(gate.Admit(frame));
  frame = Picture();
  EXPECT_FALSE(gate.Admit(frame));
}

// Moves its object a little every frame.
class Drifter : public Component {
 public:
  void Update() override {
    Vector3 p = transform().position();
    // With 10 units over 800 pixels, 0.01 units is 0.8 pixels a frame. In 120 frames the box
    // drifts at most 1.2 units from the camera's centre, so its middle stays inside the view,
    // which reaches about 2.8 units to each side.
    transform().SetPosition({p.x + 0.01f, p.y, p.z});
  }
};

// Turns its sprite green after half a second of real time, which runs on in a paused game.
class LateChange : public Component {
 public:
  void Start() override { StartCoroutine(TurnGreen()); }
  Sequence TurnGreen() {
    // At 1/60 s a frame the wait lasts 30 frames after the one that starts it.
    co_await WaitForSecondsRealtime(0.5f);
    GetComponent<SpriteRenderer>()->color = kGateGreen;
  }
};

GameObject& AddSprite(const char* name) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition({10, 1, 0});
  object.AddComponent<SpriteRenderer>().color = kGateRed;
  return object;
}

class PresentGateSceneTest : public RenderTest {
 protected:
  // Runs frames as the window does, painting each; returns the frames that were presented.
  std::vector<int> PresentedFrames(int frames) {
    // Frame numbers start at 1. The gate is a fixture member, so it remembers the last picture
    // from one frame, and one call, to the next.
    std::vector<int> presented;
    for (int i = 1; i <= frames; ++i) {
      engine.RunFrame(1.0f / 60.0f);
      Paint();
      if (gate.Admit(list)) presented.push_back(i);
    }
    return presented;
  }
  PresentGate gate;
};

TEST_F(PresentGateSceneTest, AStillSceneIsPresentedOnce) {
  Build([] {
    AddCamera();
    AddSprite("box");
  });
  EXPECT_EQ(PresentedFrames(120), (std::vector<int>{1}));
}

TEST_F(PresentGateSceneTest, AMovingSceneIsPresentedEveryFrame) {
  Build([] {
    AddCamera();
    AddSprite("box").AddComponent<Drifter>();
  });
  EXPECT_EQ(PresentedFrames(120).size(), 120u);
}

TEST_F(PresentGateSceneTest, APausedSceneStillRunsItsSequencesAndShowsWhatTheyChange) {
  Build([] {
    AddCamera();
    AddSprite("box").AddComponent<LateChange>();
  });
  // Scaled time stands still from here on, so a wait measured in it would not end; the coroutine's
  // real-time wait must.
  Time::SetTimeScale(0);
  // Frame 1 shows the red box; the half second of real time is over at frame 31.
  EXPECT_EQ(PresentedFrames(90), (std::vector<int>{1, 31}));
  // The last admitted picture is the one from frame 31, so the green sprite has to be in it.
  EXPECT_NE(FirstVertexOf(gate.lastPresented(), kGateGreen), -1);
  // The scale is set through a static call and not through the fixture's engine, so the test puts
  // it back itself. The checks above are EXPECTs, which do not return early, so this line runs
  // even when they fail.
  Time::SetTimeScale(1);
}

}  // namespace
