#include "content/stage/scripted_runners.h"

#include "content/looks/looks.h"
#include "content/stage/characters.h"
#include "content/stage/stage_parts.h"
#include "platform/skeleton_animation.h"

namespace content {

using namespace engine;

namespace {

constexpr Vector2 kBodySize{0.8f, 2.0f};
// The ray starts at the body's middle height, just past its front (clear of its own collider,
// above the flat bounce zones) and looks one cell on. Facing left, the probe sits behind the body
// and the ray runs back across it towards +X: one cell still reaches past the front, so a wall
// the runner is pressed against is seen whichever way it faces.
constexpr Vector3 kScriptedWallProbe{0.55f, 1.0f, 0};
constexpr float kScriptedWallProbeLength = 1.0f;
constexpr float kSpeed = 2.0f;
constexpr float kAiJumpSpeed = 7.0f;
constexpr float kBounceZoneHeight = 0.3f;

// The character's object with its body, collider, skeleton and wall probe. The ray runs towards
// +X whichever way the character faces, so once it faces left the ray would cross its own body:
// the body is on the layer that ray casts pass by.
GameObject& BuildCharacter(const char* name, Vector2 feet, Ref<Transform>& probe) {
  GameObject& character = GameObject::Create(name);
  character.SetTag("Player");
  character.SetLayer(Physics2D::kIgnoreRaycastLayer);
  character.transform().SetPosition(Vector3(feet));
  character.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  auto& box = character.AddComponent<BoxCollider2D>();
  box.SetSize(kBodySize);
  box.SetOffset({0, kBodySize.y / 2});
  character.AddComponent<SkeletonAnimation>().skeletonData = RunnerSkeleton();
  character.AddComponent<MeshRenderer>().sortingOrder = 10;

  GameObject& wallProbe = GameObject::Create("WallCheck");
  wallProbe.transform().SetParent(&character.transform(), false);
  wallProbe.transform().SetLocalPosition(kScriptedWallProbe);
  probe = wallProbe.transform().ref<Transform>();
  return character;
}

void Paint(GameObject& object, Vector2 size, Color color) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.look = looks::kTile;
  sprite.size = size;
  sprite.color = color;
  sprite.sortingOrder = 2;
}

}  // namespace

game::PlayerController& BuildScriptedRunner(Vector2 feet) {
  Ref<Transform> probe;
  GameObject& character = BuildCharacter("ScriptedRunner", feet, probe);
  auto& skeleton = *character.GetComponent<SkeletonAnimation>();
  auto& runner = character.AddComponent<game::PlayerController>();
  runner.speedForward = kSpeed;
  runner.wallDirection = probe;
  runner.distance = kScriptedWallProbeLength;
  runner.skeletonAnimation = skeleton.ref<SkeletonAnimation>();
  runner.idle = skeleton.skeletonData->FindAnimation("idle");
  runner.run = skeleton.skeletonData->FindAnimation("run");
  runner.jump = skeleton.skeletonData->FindAnimation("jump");
  return runner;
}

game::PlayerAIController& BuildAiRunner(Vector2 feet, bool moving) {
  Ref<Transform> probe;
  GameObject& character = BuildCharacter("AiRunner", feet, probe);
  auto& skeleton = *character.GetComponent<SkeletonAnimation>();
  const SkeletonData& data = *skeleton.skeletonData;

  // Switched off, it neither walks nor reads the scene's name as a level; it only plays what the
  // scripted runner tells it.
  auto& animation = character.AddComponent<game::PlayerAnimController>();
  animation.SetEnabled(false);
  animation.skeletonAnimation = skeleton.ref<SkeletonAnimation>();
  animation.idle = data.FindAnimation("idle");
  animation.run = data.FindAnimation("run");
  animation.jump = data.FindAnimation("jump");
  animation.win = {data.FindAnimation("win1")};

  auto& runner = character.AddComponent<game::PlayerAIController>();
  runner.speed = kSpeed;
  runner.isMoving = moving;
  runner.wallDirection = probe;
  runner.distance = kScriptedWallProbeLength;
  runner.jumpForce = kAiJumpSpeed;
  return runner;
}

GameObject& BuildBounceZone(float x0, float x1, float y) {
  GameObject& zone = BuildBlock("BounceZone", "Bounce", x0, y, x1, y + kBounceZoneHeight, true);
  Paint(zone, {x1 - x0, kBounceZoneHeight}, Color::FromBytes(236, 120, 190));
  return zone;
}

void BuildScriptedRunnersDemo() {
  BuildCamera(-2, -1, 16, 9);
  // The lower lane: a runner that runs from the start, jumps once over the zone and ends
  // against the wall, turning to and fro.
  BuildGround(-2, -1, 16, 0);
  BuildGround(13, 0, 14, 3).SetName("Wall");
  BuildBounceZone(4, 5, 0);
  BuildScriptedRunner({0, 0});
  // The upper lane: a walker that bounces in its zone, walks on to the post and stops there;
  // the cat on the post goes away.
  BuildGround(-2, 3.5f, 16, 4);
  Paint(BuildBlock("Post", "Untagged", 11, 4, 11.5f, 5.5f), {0.5f, 1.5f},
        Color::FromBytes(150, 110, 80));
  BuildCat({11.25f, 5.5f});
  BuildBounceZone(3, 4, 4);
  BuildAiRunner({0, 4}, true);
}

}  // namespace content
