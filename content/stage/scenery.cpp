#include "content/stage/scenery.h"

#include <string>
#include <vector>

#include "game/level/parallax_back_ground.h"

namespace content {

using namespace engine;

namespace {

// How far the scenery reaches around the stage's centre: past the edges of the widest view any
// screen shape gives (a tablet's, a dozen units or so each side) and below the tallest (a phone of
// 21:9 sees some twenty units under a small stage's centre).
constexpr float kStripLength = 80;
constexpr float kDepth = 40;

// Pale, cool and soft against the sky, so that the stage's own ground stays the greenest thing
// in view.
constexpr Color kFarHill = Color::FromBytes(182, 218, 212);
constexpr Color kNearHill = Color::FromBytes(166, 208, 172);
constexpr Color kFarCloud = Color::FromBytes(232, 244, 250);
constexpr Color kNearCloud = Color::FromBytes(248, 251, 255);

SpriteRenderer& Shape(GameObject& parent, SpriteShape shape, Vector2 at, Vector2 size, Color color,
                      int order) {
  GameObject& part = GameObject::Create(parent.name() + "Part");
  part.transform().SetParent(&parent.transform(), false);
  part.transform().SetLocalPosition(Vector3(at));
  auto& sprite = part.AddComponent<SpriteRenderer>();
  sprite.shape = shape;
  sprite.size = size;
  sprite.color = color;
  sprite.sortingOrder = order;
  return sprite;
}

struct Hill {
  float x;       // centre, as a fraction of the strip from its left end
  float width;   // world units
  float height;  // of the crest above the range's base line, world units
};

// A range of rounded hills on a solid base that reaches down out of sight. `baseY` is the top
// of the base; the crests stand `height` above it.
void BuildRange(GameObject& scenery, const char* name, float centerX, float baseY,
                const std::vector<Hill>& hills, Color color, int order) {
  GameObject& range = GameObject::Create(name);
  range.transform().SetParent(&scenery.transform(), false);
  range.transform().SetLocalPosition({centerX, baseY, 0});
  Shape(range, SpriteShape::Rectangle, {0, -kDepth / 2}, {kStripLength, kDepth}, color, order);
  for (const Hill& hill : hills) {
    // The ellipse's lower half lies hidden in the base; only its crest shows.
    Shape(range, SpriteShape::Ellipse, {(hill.x - 0.5f) * kStripLength, 0},
          {hill.width, hill.height * 2}, color, order);
  }
}

struct Cloud {
  float x;     // fraction of the strip from its left end
  float y;     // world units above the layer's line
  float size;  // width of its main puff, world units
};

// A cloud of three overlapping puffs of one colour, so the overlaps never show.
void BuildCloud(GameObject& strip, const Cloud& cloud, Color color, int order) {
  Vector2 at{(cloud.x - 0.5f) * kStripLength, cloud.y};
  float s = cloud.size;
  SpriteRenderer* puffs[] = {
      &Shape(strip, SpriteShape::Ellipse, at, {s, s * 0.55f}, color, order),
      &Shape(strip, SpriteShape::Ellipse, at + Vector2{-s * 0.38f, -s * 0.08f},
             {s * 0.6f, s * 0.38f}, color, order),
      &Shape(strip, SpriteShape::Ellipse, at + Vector2{s * 0.36f, -s * 0.06f},
             {s * 0.66f, s * 0.42f}, color, order)};
  // The sky drifting is scenery: the window may show it at a lower rate.
  for (SpriteRenderer* puff : puffs) puff->ambient = true;
}

// A layer of clouds drifting left: two copies of one strip, a strip length apart, each jumping
// back a whole strip ahead of the other once it has passed, so the sky never runs out.
void BuildCloudLayer(GameObject& scenery, const char* name, float centerX, float lineY,
                     const std::vector<Cloud>& clouds, float speed, Color color, int order) {
  for (int copy = 0; copy < 2; ++copy) {
    GameObject& strip = GameObject::Create(std::string(name) + std::to_string(copy + 1));
    strip.transform().SetParent(&scenery.transform(), false);
    strip.transform().SetPosition({centerX + copy * kStripLength, lineY, 0});
    for (const Cloud& cloud : clouds) BuildCloud(strip, cloud, color, order);
    auto& drift = strip.AddComponent<game::ParallaxBackGround>();
    drift.speed = speed;
    drift.startX = centerX + kStripLength;
    drift.endX = centerX - kStripLength;
  }
}

}  // namespace

GameObject& BuildScenery(Vector2 stageMin, Vector2 stageMax) {
  GameObject& scenery = GameObject::Create("Scenery");
  float centerX = (stageMin.x + stageMax.x) / 2;
  float height = stageMax.y - stageMin.y;

  // The sky: far clouds small and slow, near ones larger and a little faster, most of them above
  // the stage and a few behind its upper part.
  BuildCloudLayer(scenery, "FarClouds", centerX, stageMax.y - height * 0.25f,
                  {{0.05f, 3.5f, 1.6f},
                   {0.19f, 0.8f, 1.2f},
                   {0.31f, 5.5f, 1.8f},
                   {0.44f, 2.0f, 1.4f},
                   {0.58f, 6.5f, 1.5f},
                   {0.71f, 1.2f, 1.9f},
                   {0.86f, 4.2f, 1.3f}},
                  0.12f, kFarCloud, scenery_order::kFarClouds);
  BuildCloudLayer(scenery, "NearClouds", centerX, stageMax.y,
                  {{0.12f, 1.5f, 3.0f},
                   {0.37f, 6.0f, 2.6f},
                   {0.52f, 0.2f, 3.4f},
                   {0.78f, 3.8f, 2.8f},
                   {0.95f, 8.0f, 2.4f}},
                  0.25f, kNearCloud, scenery_order::kNearClouds);

  // The land: two ranges of hills, the far one higher and paler, both sinking below the stage.
  BuildRange(scenery, "FarHills", centerX, stageMin.y + height * 0.2f,
             {{0.02f, 14, 3.5f},
              {0.14f, 11, 5.0f},
              {0.27f, 16, 3.0f},
              {0.40f, 12, 5.5f},
              {0.52f, 15, 4.0f},
              {0.64f, 10, 5.0f},
              {0.77f, 14, 3.5f},
              {0.90f, 12, 4.5f},
              {0.99f, 12, 3.5f}},
             kFarHill, scenery_order::kFarHills);
  BuildRange(scenery, "NearHills", centerX, stageMin.y - 0.5f,
             {{0.00f, 16, 2.5f},
              {0.12f, 13, 3.5f},
              {0.25f, 18, 2.2f},
              {0.38f, 12, 3.2f},
              {0.47f, 17, 2.8f},
              {0.58f, 14, 3.6f},
              {0.71f, 16, 2.4f},
              {0.84f, 13, 3.2f},
              {0.96f, 16, 2.6f}},
             kNearHill, scenery_order::kNearHills);
  return scenery;
}

}  // namespace content
