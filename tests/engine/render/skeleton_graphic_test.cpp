/*
 * Checks a skeleton drawn as a canvas element: where it lands, how it follows its rectangle, and
 * how its animations and skins behave. The skeleton is a single block with a tail, simple enough
 * that its vertices can be compared with the element's screen rectangle. Place builds a canvas
 * with the character between two panels, a test then changes the graphic or runs frames, and Paint
 * fills the list that is searched by colour. Body, tail and panels have different colours because
 * colour is the only thing that tells their vertices apart.
 */
#include "platform/skeleton_graphic.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kBoneRed = Color::FromBytes(255, 0, 0);
constexpr Color kBoneBlue = Color::FromBytes(0, 0, 255);
constexpr Color kBonePanel = Color::FromBytes(90, 160, 230);
constexpr Color kBoneGreen = Color::FromBytes(0, 200, 0);
constexpr Color kBoneYellow = Color::FromBytes(255, 255, 0);

// One unit square standing on the origin: drawn, it covers exactly a rectangle whose pivot is
// its bottom centre when one unit spans the rectangle's height. A tail sticks out to its front.
constexpr const char* kBlock = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body",
             "attachments": {"body": {"type": "rectangle", "y": 0.5, "width": 1, "height": 1,
                                      "color": "#ff0000"}}},
            {"name": "tail", "bone": "root", "attachment": "tail",
             "attachments": {"tail": {"type": "rectangle", "x": 0.75, "y": 0.1, "width": 0.5,
                                      "height": 0.2, "color": "#ffff00"}}}],
  "skins": {"Basic": {}, "blue": {"body": {"color": "#0000ff"}}},
  "animations": {"oneSecond": {"duration": 1}, "halfLoop": {"duration": 0.5}}
})";

class SkeletonGraphicTest : public RenderTest {
 protected:
  // A canvas holding, in this order, a panel behind, the character and a panel in front.
  SkeletonGraphic& Place(Vector2 size = {200, 200}) {
    auto data = SkeletonData::Parse(kBlock, "block.json").data;
    // An ASSERT cannot be used here, since it returns void and this method returns a reference.
    EXPECT_TRUE(data);
    SkeletonGraphic* graphic = nullptr;
    // Build loads the scene before it returns, so the lambda has run and the captured pointer is
    // set by the time it is dereferenced below.
    Build([&] {
      GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
      canvas.AddComponent<Canvas>();
      // The panels are parented before and after the character, and that sibling order is what the
      // drawing-order test relies on.
      behind_ = &AddPanel(canvas, "Behind", kBonePanel);
      GameObject& object = GameObject::CreateWith<RectTransform>("Character");
      object.transform().SetParent(&canvas.transform(), false);
      auto& rect = static_cast<RectTransform&>(object.transform());
      rect.sizeDelta = size;
      // The skeleton's origin lies at the pivot, so a pivot at the bottom centre puts the block's
      // feet on the rectangle's lower edge.
      rect.pivot = {0.5f, 0};
      graphic = &object.AddComponent<SkeletonGraphic>();
      graphic->skeletonData = data;
      // One skeleton unit becomes the rectangle's height, so with the default 200 by 200 the unit
      // square fills the rectangle exactly.
      graphic->referenceScale = size.y;
      front_ = &AddPanel(canvas, "Front", kBoneGreen);
    });
    return *graphic;
  }
  static Image& AddPanel(GameObject& canvas, const char* name, Color color) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    object.transform().SetParent(&canvas.transform(), false);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.anchoredPosition = {400, 0};  // beside the character, so the colours stay apart
    rect.sizeDelta = {50, 50};
    auto& image = object.AddComponent<Image>();
    image.shape = ImageShape::Rectangle;
    image.color = color;
    return image;
  }
  static Rect ScreenRectOf(const Component& c) {
    // The cast is unchecked: pass only components whose object was created with a RectTransform.
    return static_cast<const RectTransform&>(c.transform()).screenRect();
  }

  Image* behind_ = nullptr;
  Image* front_ = nullptr;
};

TEST_F(SkeletonGraphicTest, ItIsDrawnOverItsRectangleBetweenTheGraphicsAroundIt) {
  SkeletonGraphic& graphic = Place();
  Frames(1);
  Paint();
  Rect r = ScreenRectOf(graphic);
  Bounds b = BoundsOfColor(list, kBoneRed);
  ASSERT_FALSE(b.empty());
  // The body spans x -0.5 to 0.5 and y 0 to 1 in skeleton units, which are the rectangle's four
  // sides.
  EXPECT_NEAR(b.minX, r.x, 1e-3f);
  EXPECT_NEAR(b.maxX, r.x + r.width, 1e-3f);
  EXPECT_NEAR(b.minY, r.y, 1e-3f);
  EXPECT_NEAR(b.maxY, r.y + r.height, 1e-3f);
  // Canvas order: after the panel above it in the hierarchy, before the one below.
  EXPECT_LT(FirstVertexOf(list, kBonePanel), FirstVertexOf(list, kBoneRed));
  EXPECT_LT(FirstVertexOf(list, kBoneRed), FirstVertexOf(list, kBoneGreen));
}

TEST_F(SkeletonGraphicTest, TheRectanglesScaleAndFlipCarryTheSkeleton) {
  SkeletonGraphic& graphic = Place();
  graphic.transform().SetLocalScale({2, 2, 1});
  graphic.flipX = true;
  Paint();
  Rect r = ScreenRectOf(graphic);
  // The canvas is 1080 reference units wide, so 200 units are 83.3 pixels on a 450 pixel screen,
  // and 166.7 at scale 2.
  EXPECT_NEAR(r.height, 2 * 200 * kWidth / 1080.0f, 0.5f);
  Bounds b = BoundsOfColor(list, kBoneRed);
  EXPECT_NEAR(b.maxY - b.minY, r.height, 1e-3f);
  EXPECT_NEAR(b.maxX - b.minX, r.width, 1e-3f);
  EXPECT_NEAR((b.minX + b.maxX) / 2, r.x + r.width / 2, 1e-3f);
  Bounds tail = BoundsOfColor(list, kBoneYellow);
  // The tail covers x 0.5 to 1 in the skeleton. Mirrored it covers -1 to -0.5, from the body's
  // left edge to half a width beyond it.
  EXPECT_NEAR(tail.maxX, r.x, 1e-3f) << "flipped, the tail sticks out to the left";
  EXPECT_NEAR(tail.minX, r.x - r.width / 2, 1e-3f);
}

TEST_F(SkeletonGraphicTest, ARectanglesTurnCarriesTheSkeleton) {
  SkeletonGraphic& graphic = Place();
  graphic.transform().SetLocalEulerAngles({0, 0, 90});
  Paint();
  // The transform's position is the pivot, which is where the feet are.
  Vector2 feet = graphic.transform().position().xy();
  float unit = 200 * kWidth / 1080.0f;
  // A quarter turn counterclockwise about the feet: the body lies to their left, the tail points
  // up.
  Bounds body = BoundsOfColor(list, kBoneRed);
  // The turn takes (x, y) to (-y, x). The body's y range of 0 to 1 becomes x from -1 to 0, and its
  // x range of -0.5 to 0.5 becomes y.
  EXPECT_NEAR(body.minX, feet.x - unit, 1e-2f);
  EXPECT_NEAR(body.maxX, feet.x, 1e-2f);
  EXPECT_NEAR(body.minY, feet.y - unit / 2, 1e-2f);
  Bounds tail = BoundsOfColor(list, kBoneYellow);
  // The tail's x range of 0.5 to 1 becomes its height above the feet.
  EXPECT_NEAR(tail.minY, feet.y + unit / 2, 1e-2f);
  EXPECT_NEAR(tail.maxY, feet.y + unit, 1e-2f);
}

TEST_F(SkeletonGraphicTest, TintCanvasGroupsAndActivityDecideWhatShows) {
  SkeletonGraphic& graphic = Place();
  graphic.color = {1, 1, 1, 0.5f};
  graphic.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Paint();
  // The colour lookup compares exactly, which works because 0.5 * 0.5 = 0.25 has no rounding in
  // binary.
  EXPECT_GE(FirstVertexOf(list, {1, 0, 0, 0.25f}), 0) << "own alpha times the group's";
  graphic.gameObject().SetActive(false);
  Paint();
  EXPECT_TRUE(BoundsOfColor(list, {1, 0, 0, 0.25f}).empty());
}

TEST_F(SkeletonGraphicTest, ItAdvancesWithTheFrameTimeOfItsClock) {
  struct Case {
    float timeScale;
    bool unscaledTime;
    float expected;  // track time after 30 frames of 1/60 s
  } cases[] = {{1, false, 0.5f}, {0.5f, false, 0.25f}, {0, false, 0}, {0, true, 0.5f}};
  for (const Case& c : cases) {
    // A new scene is built for each case, so the track time starts from zero again.
    SkeletonGraphic& graphic = Place();
    graphic.unscaledTime = c.unscaledTime;
    TrackEntry& entry = graphic.SetAnimation(0, "oneSecond", false);
    Time::SetTimeScale(c.timeScale);
    Frames(30);
    // Thirty frames are half a second, multiplied by the scale unless the graphic runs on unscaled
    // time. The animation lasts a full second, so its end plays no part.
    EXPECT_NEAR(entry.trackTime(), c.expected, 1e-4f)
        << "time scale " << c.timeScale << (c.unscaledTime ? " unscaled" : "");
  }
  Time::SetTimeScale(1);
}

TEST_F(SkeletonGraphicTest, CompletionFiresOnceForAOneShotAndEveryPassOfALoop) {
  SkeletonGraphic& graphic = Place();
  int once = 0;
  graphic.SetAnimation(0, "oneSecond", false).SetCompleteCallback([&](TrackEntry&) { ++once; });
  // 59 frames are about 0.983 s, just short of the one-second animation; the next frame reaches
  // its end.
  Frames(59);
  EXPECT_EQ(once, 0);
  Frames(1);
  EXPECT_EQ(once, 1);
  // Two more seconds pass on the finished track, and the callback must stay silent.
  Frames(120);
  EXPECT_EQ(once, 1);

  int passes = 0;
  graphic.SetAnimation(0, "halfLoop", true).SetCompleteCallback([&](TrackEntry&) { ++passes; });
  // 90 frames are 1.5 s, three passes of the half-second loop.
  Frames(90);
  EXPECT_EQ(passes, 3);
}

TEST_F(SkeletonGraphicTest, TheInitialAnimationLoopsFromTheFirstFrame) {
  auto data = SkeletonData::Parse(kBlock, "block.json").data;
  SkeletonGraphic* graphic = nullptr;
  Build([&] {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& object = GameObject::CreateWith<RectTransform>("Character");
    object.transform().SetParent(&canvas.transform(), false);
    graphic = &object.AddComponent<SkeletonGraphic>();
    graphic->skeletonData = data;
    graphic->initialAnimation = "halfLoop";
  });
  // No frame has run yet, and the name was assigned after AddComponent returned, so the animation
  // has to be picked up later than the component's creation.
  TrackEntry* entry = graphic->animationState().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animation().name(), "halfLoop");
  EXPECT_TRUE(entry->loop);
}

TEST_F(SkeletonGraphicTest, ASkinRestylesItAndAnUnknownSkinIsAnErrorThatKeepsTheLook) {
  SkeletonGraphic& graphic = Place();
  EXPECT_EQ(graphic.skeleton().skinName(), "Basic");
  graphic.SetSkin("blue");
  EXPECT_EQ(graphic.skeleton().skinName(), "blue");
  Paint();
  // The skin recolours the body, so no red is left.
  EXPECT_TRUE(BoundsOfColor(list, kBoneRed).empty());
  Rect r = ScreenRectOf(graphic);
  EXPECT_NEAR(BoundsOfColor(list, kBoneBlue).minY, r.y, 1e-3f) << "the body, now blue";

  // The skin lookup must fail before anything is changed, as the name read afterwards is still the
  // previous skin.
  EXPECT_THROW(graphic.SetSkin("7"), EngineError);
  EXPECT_EQ(graphic.skeleton().skinName(), "blue");
  EXPECT_THROW(graphic.SetAnimation(0, "fly", true), EngineError);
}

}  // namespace
