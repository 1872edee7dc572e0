/*
 * Checks that a particle system placed on a canvas draws in its turn among the other graphics,
 * works in canvas units and follows its canvas's scale and fading. BuildScene makes the panels and
 * a system that stays silent until a test calls Play, which emits the whole burst at once. The
 * tests then read either the live particles, in canvas units, or the painted list, in pixels.
 * Anything that shapes the burst, such as speed or count, is set between BuildScene and Play.
 */
#include <gtest/gtest.h>

#include "platform/engine/particles.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kBack = Color::FromBytes(200, 40, 40);
constexpr Color kSparks = Color::FromBytes(40, 200, 40);
constexpr Color kFront = Color::FromBytes(40, 40, 200);

// Adds a child whose position is an offset from its anchor, here the middle of the parent.
// Siblings draw in the order they are added, so the order of calls matters.
GameObject& AddUi(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  object.transform().SetParent(&parent.transform(), false);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

// Holds the system and the front panel of the latest scene. BuildScene sets both pointers anew, so
// neither may be used before it or carried over from an earlier scene.
class UiParticleSystemTest : public RenderTest {
 protected:
  // A canvas with a panel, the sparks, and a panel in front, in that order; or the sparks on a
  // canvas of their own, in front of or behind the panels' canvas.
  void BuildScene(int sparksCanvasOrder = 0, bool ownCanvas = false) {
    Build([&] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
      // The panels' order of 5 lies between the orders 10 and 0 that the sparks' own canvas is
      // given.
      canvas.AddComponent<Canvas>().sortingOrder = 5;
      static_cast<RectTransform&>(canvas.transform()).Fill();
      AddUi(canvas, "Back", {0, 0}, {800, 800}).AddComponent<Image>().color = kBack;
      GameObject* sparksParent = &canvas;
      // Without a canvas of their own the sparks are a sibling between the two panels, and
      // sparksCanvasOrder has no effect.
      if (ownCanvas) {
        sparksParent = &GameObject::CreateWith<RectTransform>("SparksCanvas");
        sparksParent->AddComponent<Canvas>().sortingOrder = sparksCanvasOrder;
        static_cast<RectTransform&>(sparksParent->transform()).Fill();
      }
      sparks = &AddUi(*sparksParent, "Sparks", {100, 0}, {0, 0}).AddComponent<UiParticleSystem>();
      // Equal start and end values keep colour and size constant over a particle's life, so a test
      // can look for one exact colour at whatever age it paints.
      sparks->startColor = sparks->endColor = kSparks;
      sparks->startSize = sparks->endSize = 40;
      sparks->startSpeedMin = sparks->startSpeedMax = 0;
      // With no steady emission the burst of five is all there is, and a lifetime of ten seconds
      // outlasts the short runs of frames here.
      sparks->emissionRate = 0;
      sparks->burstCount = 5;
      sparks->startLifetime = 10;
      front = &AddUi(canvas, "Front", {-300, 0}, {200, 200}).AddComponent<Image>();
      front->color = kFront;
    });
  }
  UiParticleSystem* sparks = nullptr;
  Image* front = nullptr;
};

TEST_F(UiParticleSystemTest, ItsParticlesDrawBetweenTheGraphicsItStandsBetween) {
  BuildScene();
  sparks->Play();
  Frames(1);
  Paint();
  int back = FirstVertexOf(list, kBack), drawn = FirstVertexOf(list, kSparks),
      ahead = FirstVertexOf(list, kFront);
  ASSERT_GE(drawn, 0);
  EXPECT_LT(back, drawn);
  EXPECT_LT(drawn, ahead);
}

TEST_F(UiParticleSystemTest, ACanvasInFrontDrawsItsParticlesOverTheOtherCanvasAndBehindUnder) {
  for (int order : {10, 0}) {
    BuildScene(order, true);
    sparks->Play();
    // No frame is needed first, because the burst already exists when Play returns.
    Paint();
    int drawn = FirstVertexOf(list, kSparks), ahead = FirstVertexOf(list, kFront);
    ASSERT_GE(drawn, 0);
    EXPECT_EQ(drawn > ahead, order > 5) << "sparks canvas order " << order;
  }
}

TEST_F(UiParticleSystemTest, ParticlesStartAtThePivotInCanvasUnitsAndDrawThereOnScreen) {
  BuildScene();
  sparks->Play();
  Canvas& canvas = *sparks->gameObject().GetComponentInParent<Canvas>();
  Vector2 size = canvas.size();
  ASSERT_EQ(sparks->particleCount(), 5);
  // Anchored 100 units right of the canvas's centre.
  EXPECT_NEAR(sparks->particles()[0].position.x, size.x / 2 + 100, 1e-3f);
  EXPECT_NEAR(sparks->particles()[0].position.y, size.y / 2, 1e-3f);
  Paint();
  Bounds b = BoundsOfColor(list, kSparks);
  // Positions are in canvas units and the scale factor turns them into pixels. With 1080 units on
  // 450 pixels, the centre at 540 + 100 units lands near pixel 266.7 and a disc of 40 units is
  // about 16.7 pixels wide.
  float k = canvas.scaleFactor();
  EXPECT_NEAR((b.minX + b.maxX) / 2, (size.x / 2 + 100) * k, 0.5f);
  EXPECT_NEAR(b.maxX - b.minX, 40 * k, 1.0f) << "a 40-unit disc";
}

TEST_F(UiParticleSystemTest, ParticlesMoveInCanvasUnitsPerSecond) {
  BuildScene();
  sparks->burstCount = 1;
  sparks->startSpeedMin = sparks->startSpeedMax = 300;
  sparks->spreadAngle = 0;  // straight up
  sparks->Play();
  Vector2 start = sparks->particles()[0].position;
  Frames(30);
  // Thirty frames are half a second, and 300 units a second over that time make 150 units.
  EXPECT_NEAR(sparks->particles()[0].position.y - start.y, 150, 1e-2f);
}

TEST_F(UiParticleSystemTest, AScaledParentMovesWhereTheyStartAndAGroupFadesThem) {
  BuildScene();
  GameObject& canvasObject = sparks->transform().parent()->gameObject();
  // Half scale about the canvas's centre brings the sparks' pivot halfway in.
  canvasObject.transform().SetLocalScale({0.5f, 0.5f, 1});
  canvasObject.AddComponent<CanvasGroup>().alpha = 0.5f;
  // The scale is set before this, so the burst starts at the scaled pivot: 100 units from the
  // centre become 50.
  sparks->Play();
  Vector2 size = sparks->gameObject().GetComponentInParent<Canvas>()->size();
  EXPECT_NEAR(sparks->particles()[0].position.x, size.x / 2 + 50, 1e-3f);
  Paint();
  // With the group's alpha applied, the sparks' full colour must not appear, only the same colour
  // at half alpha.
  EXPECT_EQ(FirstVertexOf(list, kSparks), -1);
  EXPECT_FALSE(BoundsOfColor(list, {kSparks.r, kSparks.g, kSparks.b, 0.5f}).empty());
}

TEST_F(UiParticleSystemTest, RealTimeParticlesGoOnWhileTheGameIsPaused) {
  for (bool unscaled : {false, true}) {
    BuildScene();
    sparks->burstCount = 1;
    sparks->startSpeedMin = sparks->startSpeedMax = 300;
    sparks->unscaledTime = unscaled;
    sparks->Play();
    Vector2 start = sparks->particles()[0].position;
    Time::SetTimeScale(0);
    Frames(10);
    // Paused particles must stay exactly where they were, and those on real time must have moved,
    // so the comparison has to equal the flag.
    EXPECT_EQ(sparks->particles()[0].position != start, unscaled);
    // The time scale is global and must go back to 1 for the next pass and for later tests. EXPECT
    // above does not leave the test on failure, so this line is still reached.
    Time::SetTimeScale(1);
  }
}

TEST_F(UiParticleSystemTest, ItNeverTakesAPress) {
  BuildScene();
  sparks->Play();
  // Its rectangle now covers the whole screen, where no other graphic is at the corner.
  static_cast<RectTransform&>(sparks->transform()).sizeDelta = {4000, 4000};
  // The back panel spans about 333 of the 450 pixels across, so it does not reach this corner,
  // while the sparks' 4000 units do. A hit could only be the particle system.
  EXPECT_EQ(EventSystem::RaycastUi({2, 2}), nullptr);
}

}  // namespace
