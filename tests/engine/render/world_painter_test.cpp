/*
 * Builds small scenes of sprites, a skeleton or particles, paints them into a draw list and checks
 * the vertices and batches that come out. Build makes the scene and Paint fills the fixture's
 * list; the checks then find an object by its colour, so objects that must be told apart wear
 * different ones. A change to the settings or to a component shows in the list after the next
 * Paint, which is why some tests paint twice. Several expected places rest on a view of 80 pixels
 * a unit with the world point (10, 1) at the screen's middle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/view_mapping.h"
#include "platform/engine/particles.h"
#include "platform/skeleton_animation.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kWorldRed{1, 0, 0, 1};
constexpr Color kWorldBlue{0, 0, 1, 1};

// Returns the new renderer by reference so that a test can go on to set its image or material,
// switch it off, or reach its object, all inside the same Build.
SpriteRenderer& AddSprite(const char* name, Vector3 position, Color color, int order = 0,
                          SpriteShape shape = SpriteShape::Rectangle) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.shape = shape;
  sprite.color = color;
  sprite.sortingOrder = order;
  return sprite;
}

class WorldPainterTest : public RenderTest {};

// One way of viewing the scene, with the half height the camera must report at the sprites' plane.
struct ProjectionCase {
  const char* name;
  bool orthographic;
  float halfHeight;  // world units from the screen's middle to its top
};

class ProjectionTest : public WorldPainterTest,
                       public ::testing::WithParamInterface<ProjectionCase> {};

// The sprite is one unit wide and centred on (12, 2), so its corners are (11.5, 1.5) and (12.5,
// 2.5). Mapping those through the camera must give the bounds that were painted, which ties the
// painter and WorldToScreenPoint to the same projection.
TEST_P(ProjectionTest, ASpriteLandsWhereTheCameraMapsItsCorners) {
  Build([] {
    AddCamera(GetParam().orthographic);
    AddSprite("box", {12, 2, 0}, kWorldRed);
  });
  Paint();
  Camera& camera = *Camera::main();
  // Checked on its own because the pixel height expected at the end is worked out from it: a half
  // height of 5 makes a unit a tenth of the screen's height.
  EXPECT_NEAR(camera.HalfHeightAtPlane(), GetParam().halfHeight, 1e-3f);
  Vector3 lo = camera.WorldToScreenPoint({11.5f, 1.5f, 0});
  Vector3 hi = camera.WorldToScreenPoint({12.5f, 2.5f, 0});
  Bounds b = BoundsOfColor(list, kWorldRed);
  EXPECT_NEAR(b.minX, lo.x, 1e-3f);
  EXPECT_NEAR(b.minY, lo.y, 1e-3f);
  EXPECT_NEAR(b.maxX, hi.x, 1e-3f);
  EXPECT_NEAR(b.maxY, hi.y, 1e-3f);
  // The pixels a unit spans follow the screen height and the view's height.
  EXPECT_NEAR(b.maxY - b.minY, kHeight / (2 * GetParam().halfHeight), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionTest,
                         ::testing::Values(ProjectionCase{"orthographic", true, 5},
                                           // 60 degrees seen from 10 units away: 10 · tan 30°.
                                           ProjectionCase{"perspective", false, 5.7735f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls LocalToWorldAffine directly and paints nothing. Following one local point, (1, 0), is
// enough to tell a mirror image from a turn or a stretch.
TEST_F(WorldPainterTest, AMirroredOrTurnedObjectIsDrawnMirroredOrTurned) {
  Build([] { AddCamera(); });
  auto map = [](Vector3 euler, Vector3 scale) {
    GameObject& object = GameObject::Create("o");
    object.transform().SetPosition({3, 4, 0});
    object.transform().SetEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    return LocalToWorldAffine(object.transform());
  };
  // The object stands at (3, 4). Half a turn about y sends (1, 0) to (-1, 0), so it lands on (2,
  // 4); a quarter turn about z sends it to (0, 1), so (3, 5); a doubled width gives (5, 4).
  struct Case {
    Vector3 euler, scale;
    Vector2 right;  // where the local point (1, 0) lands
  } cases[] = {{{0, 0, 0}, {1, 1, 1}, {4, 4}},
               {{0, 180, 0}, {1, 1, 1}, {2, 4}},
               {{0, 0, 90}, {1, 1, 1}, {3, 5}},
               {{0, 0, 0}, {2, 1, 1}, {5, 4}}};
  for (const Case& c : cases) {
    Vector2 p = map(c.euler, c.scale).Apply({1, 0});
    EXPECT_NEAR(p.x, c.right.x, 1e-4f);
    EXPECT_NEAR(p.y, c.right.y, 1e-4f);
  }
}

// The sprites are created as red 5, blue -1, green 5. Blue must come first although it was made
// second, and red must stay ahead of green because they tie and red was made earlier. A place in
// the vertex list stands for the drawing order.
TEST_F(WorldPainterTest, HigherSortingOrdersDrawLaterAndEqualOnesKeepSceneOrder) {
  static constexpr Color kGreen{0, 1, 0, 1};
  Build([] {
    AddCamera();
    AddSprite("front", {10, 1, 0}, kWorldRed, 5);
    AddSprite("back", {10, 1, 0}, kWorldBlue, -1);
    AddSprite("first", {10, 1, 0}, kGreen, 5);
  });
  Paint();
  EXPECT_LT(FirstVertexOf(list, kWorldBlue), FirstVertexOf(list, kWorldRed));
  EXPECT_LT(FirstVertexOf(list, kWorldRed), FirstVertexOf(list, kGreen));
}

// Covers the two switches apart: one sprite has its renderer disabled, another has its whole
// object made inactive. FirstVertexOf gives -1 for a colour that no vertex has.
TEST_F(WorldPainterTest, OnlyEnabledRenderersOnActiveObjectsShow) {
  static constexpr Color kGreen{0, 1, 0, 1};
  Build([] {
    AddCamera();
    AddSprite("shown", {10, 1, 0}, kGreen);
    AddSprite("off", {10, 1, 0}, kWorldRed).SetEnabled(false);
    AddSprite("hidden", {10, 1, 0}, kWorldBlue).gameObject().SetActive(false);
  });
  Paint();
  EXPECT_GE(FirstVertexOf(list, kGreen), 0);
  EXPECT_EQ(FirstVertexOf(list, kWorldRed), -1);
  EXPECT_EQ(FirstVertexOf(list, kWorldBlue), -1);
}

// The two colours multiply channel by channel, alpha included: (1, 0.5, 1, 1) times (0.5, 1, 0,
// 0.5) is (0.5, 0.5, 0, 0.5).
TEST_F(WorldPainterTest, TheMaterialTintsTheSpriteColour) {
  Build([] {
    AddCamera();
    auto& sprite = AddSprite("box", {10, 1, 0}, {1, 0.5f, 1, 1});
    sprite.material = std::make_shared<Material>(Material{"Half", {0.5f, 1, 0, 0.5f}});
  });
  Paint();
  EXPECT_GE(FirstVertexOf(list, Color{0.5f, 0.5f, 0, 0.5f}), 0);
}

TEST_F(WorldPainterTest, ASpriteImageIsDrawnWhenItCanBeAndTheShapeStandsInWhenNot) {
  Build([] {
    AddCamera();
    AddSprite("box", {10, 1, 0}, kWorldRed).image = "art/box.png";
  });
  // The same scene is painted under both answers, so the choice between image and shape has to be
  // made at each Paint and not once when the scene is built.
  settings.imageAvailable = [](const std::string&) { return false; };
  Paint();
  EXPECT_GE(FirstVertexOf(list, kWorldRed), 0);
  for (const DrawBatch& b : list.batches()) EXPECT_NE(b.kind, DrawBatch::Kind::Image);

  std::string asked;
  // The callback writes through a reference to asked, so asked has to live for as long as a Paint
  // may still call it.
  settings.imageAvailable = [&asked](const std::string& path) {
    asked = path;
    return true;
  };
  Paint();
  EXPECT_EQ(asked, "art/box.png");
  ASSERT_EQ(list.batches().back().kind, DrawBatch::Kind::Image);
  EXPECT_EQ(list.batches().back().image, "art/box.png");
  // The image's vertices carry the sprite's own colour, so the image can be found by red just as
  // the shape was.
  Bounds b = BoundsOfColor(list, kWorldRed);
  EXPECT_FLOAT_EQ(b.maxX - b.minX, 80);  // one unit at 80 pixels a unit
}

TEST_F(WorldPainterTest, TheSkyIsAGradientOfTheCameraColourAndBlackWithoutACamera) {
  // The colours along the screen's bottom and top edges, from the first, opaque batch.
  auto edges = [this](Color& bottom, Color& top) {
    const DrawBatch& sky = list.batches().front();
    EXPECT_FALSE(sky.blend);
    Bounds covered;
    // Walks the batch through its indices, as drawing does. The two colours are taken from
    // vertices lying exactly on an edge; the checks on covered below fail if the sky stops short
    // of an edge.
    for (int i = sky.firstIndex; i < sky.firstIndex + sky.indexCount; ++i) {
      const DrawVertex& v = list.vertices()[list.indices()[i]];
      covered.Add(v.position);
      if (v.position.y == 0) bottom = v.color;
      if (v.position.y == kHeight) top = v.color;
    }
    EXPECT_EQ(covered.minX, 0);
    EXPECT_EQ(covered.maxX, kWidth);
    EXPECT_EQ(covered.minY, 0);
    EXPECT_EQ(covered.maxY, kHeight);
  };
  Build([] { AddCamera().backgroundColor = Color::FromBytes(130, 201, 223); });
  Paint();
  Color bottom, top;
  edges(bottom, top);
  EXPECT_LT(top.r + top.g + top.b, bottom.r + bottom.g + bottom.b) << "deeper overhead";
  EXPECT_GT(top.b, top.r) << "still the camera's blue";

  // A scene with no camera at all has no background colour to shade, so both edges must be plain
  // black.
  Build([] {});
  Paint();
  edges(bottom, top);
  EXPECT_EQ(top, Color::black());
  EXPECT_EQ(bottom, Color::black());
}

// A skeleton with a single red square, half a unit wide, whose centre lies one unit right of the
// root. Being off centre is what makes mirroring visible, and its red is the one kWorldRed
// searches for.
const char* kOneDotSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "dot", "bone": "root", "attachment": "dot",
             "attachments": {"dot": {"type": "rectangle", "x": 1, "width": 0.5, "height": 0.5,
                                     "color": "#ff0000"}}}],
  "skins": {"Basic": {}},
  "animations": {"idle": {"duration": 1}}
})";

class SkeletonPaintTest : public WorldPainterTest {
 protected:
  // Builds the whole scene anew and paints it, so a test can call it once per case. A failed
  // ASSERT here leaves Place alone, not the test that called it.
  void Place(Vector3 euler, bool flipX = false, bool meshEnabled = true) {
    auto data = SkeletonData::Parse(kOneDotSkeleton, "dot.json").data;
    ASSERT_TRUE(data);
    Build([=] {
      AddCamera();
      GameObject& object = GameObject::Create("Runner");
      object.transform().SetPosition({10, 1, 0});
      object.transform().SetEulerAngles(euler);
      auto& skeleton = object.AddComponent<SkeletonAnimation>();
      skeleton.skeletonData = data;
      skeleton.flipX = flipX;
      object.AddComponent<MeshRenderer>().SetEnabled(meshEnabled);
    });
    Paint();
  }
  // Where the dot is, in units right of the object's origin.
  float DotOffset() {
    Bounds b = BoundsOfColor(list, kWorldRed);
    // A missing dot reads as 0, which none of the cases expects, so it fails there instead of
    // passing for a position.
    if (b.empty()) return 0;
    // The object stands at the screen's middle, so a dot centred 80 pixels to the right of it
    // reads as 1.
    return ((b.minX + b.maxX) / 2 - kWidth / 2.0f) / 80.0f;
  }
};

// A half turn about y and flipX each put the dot on the left, at -1; both together cancel out and
// bring it back to 1.
TEST_F(SkeletonPaintTest, ASkeletonIsDrawnThroughItsObjectAndMirrorsWhenItFacesLeft) {
  struct Case {
    Vector3 euler;
    bool flipX;
    float offset;
  } cases[] = {{{0, 0, 0}, false, 1},
               {{0, 180, 0}, false, -1},
               {{0, -180, 0}, false, -1},
               {{0, 0, 0}, true, -1},
               {{0, 180, 0}, true, 1}};
  for (const Case& c : cases) {
    Place(c.euler, c.flipX);
    EXPECT_NEAR(DotOffset(), c.offset, 1e-3f) << c.euler.y << (c.flipX ? " flipped" : "");
  }
}

// The SkeletonAnimation itself stays enabled; the disabled MeshRenderer beside it is enough to
// keep the dot off the screen.
TEST_F(SkeletonPaintTest, ASkeletonWithoutAnEnabledMeshRendererIsNotDrawn) {
  Place({0, 0, 0}, false, false);
  EXPECT_EQ(FirstVertexOf(list, kWorldRed), -1);
}

TEST_F(WorldPainterTest, LiveParticlesAreDrawnAsDiscsOfTheirSizeAndColour) {
  ParticleSystem* system = nullptr;
  Build([&] {
    AddCamera();
    GameObject& object = GameObject::Create("Sparks");
    object.transform().SetPosition({10, 1, 0});
    system = &object.AddComponent<ParticleSystem>();
    // Equal ends leave no spread, so with no speed the particle stays at the object's place, and
    // its size and colour hold for its whole life.
    system->startSpeedMin = system->startSpeedMax = 0;
    system->startColor = system->endColor = kWorldBlue;
    system->startSize = system->endSize = 0.5f;
  });
  Paint();
  // Before Emit the system has no live particle, so this first Paint must leave no blue in the
  // list.
  EXPECT_EQ(FirstVertexOf(list, kWorldBlue), -1);
  system->Emit(1);
  Paint();
  Bounds b = BoundsOfColor(list, kWorldBlue);
  EXPECT_NEAR(b.maxX - b.minX, 40, 0.5f);  // half a unit at 80 pixels a unit
  EXPECT_NEAR((b.minX + b.maxX) / 2, kWidth / 2.0f, 0.5f);
  EXPECT_NEAR((b.minY + b.maxY) / 2, kHeight / 2.0f, 0.5f);
}

}  // namespace
