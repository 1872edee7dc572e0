#include "content/stage/characters.h"

#include "content/setup/content_paths.h"
#include "game/level/cat_controller.h"
#include "game/level/facing_arrow.h"
#include "game/level/head_collision_controller.h"
#include "game/progress/catalogues.h"
#include "game/results/run_end_sequences.h"
#include "platform/skeleton_animation.h"

namespace content {

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> LoadSkeleton(const char* file) {
  SkeletonDataResult result = SkeletonData::Load(ContentPath(std::string("skeletons/") + file));
  if (!result) throw EngineError("Cannot load a character: " + result.error);
  return result.data;
}

// Runner tuning: walking two cells a second, a bounce that clears about three cells.
constexpr float kRunnerSpeed = 2.0f;
constexpr float kRunnerJumpSpeed = 9.0f;
constexpr Vector2 kRunnerSize{0.8f, 2.0f};
// The wall probe starts just ahead of the feet and looks one cell up, so a tile in the next
// cell turns the runner before its body touches it.
constexpr Vector3 kWallProbe{0.6f, 0.1f, 0};
constexpr float kWallProbeLength = 1.0f;
constexpr float kGroundProbeRadius = 0.15f;
// The head: the top of the body, narrower than it so that only a ceiling meets it, never a wall
// the body is walking along.
constexpr Vector2 kHeadSize{0.5f, 0.3f};

// Just ahead of the feet and clear of the ground, small beside the runner: a hint, not a piece.
constexpr Vector2 kFacingArrowOffset{0.8f, 0.35f};
constexpr Vector2 kFacingArrowSize{0.56f, 0.48f};
constexpr Color kFacingArrowColor = Color::FromBytes(255, 214, 64);
// A dark rim round the yellow, so the arrow reads on pale ground and sky alike.
constexpr float kFacingArrowRim = 0.14f;
constexpr Color kFacingArrowRimColor = Color::FromBytes(52, 48, 70);

void BuildFacingArrow(game::PlayerAnimController& runner) {
  GameObject& arrow = GameObject::Create("FacingArrow");
  auto& rim = arrow.AddComponent<SpriteRenderer>();
  rim.shape = SpriteShape::Triangle;
  rim.size = kFacingArrowSize + Vector2(kFacingArrowRim, kFacingArrowRim);
  rim.color = kFacingArrowRimColor;
  rim.sortingOrder = 11;  // over the runner, whose feet it touches
  GameObject& face = GameObject::Create("Face");
  face.transform().SetParent(&arrow.transform(), false);
  auto& sprite = face.AddComponent<SpriteRenderer>();
  sprite.shape = SpriteShape::Triangle;
  sprite.size = kFacingArrowSize;
  sprite.color = kFacingArrowColor;
  sprite.sortingOrder = 12;
  auto& facing = arrow.AddComponent<game::FacingArrow>();
  facing.runner = runner.ref<game::PlayerAnimController>();
  facing.offset = kFacingArrowOffset;
}

}  // namespace

std::shared_ptr<const SkeletonData> RunnerSkeleton() {
  static auto data = LoadSkeleton("runner.json");
  return data;
}

std::shared_ptr<const SkeletonData> CatSkeleton() {
  static auto data = LoadSkeleton("cat.json");
  return data;
}

game::PlayerAnimController& BuildRunner(Vector2 feet, bool facingRight) {
  GameObject& runner = GameObject::Create("Player");
  runner.SetTag("Player");
  runner.transform().SetPosition(Vector3(feet));
  runner.transform().SetEulerAngles({0, facingRight ? 0.0f : -180.0f, 0});

  auto& body = runner.AddComponent<Rigidbody2D>();
  body.SetFreezeRotation(true);
  auto& box = runner.AddComponent<BoxCollider2D>();
  box.SetSize(kRunnerSize);
  box.SetOffset({0, kRunnerSize.y / 2});

  auto& skeleton = runner.AddComponent<SkeletonAnimation>();
  skeleton.skeletonData = RunnerSkeleton();
  runner.AddComponent<MeshRenderer>().sortingOrder = 10;

  GameObject& wallProbe = GameObject::Create("WallCheck");
  wallProbe.transform().SetParent(&runner.transform(), false);
  wallProbe.transform().SetLocalPosition(kWallProbe);
  GameObject& groundProbe = GameObject::Create("GroundCheck");
  groundProbe.transform().SetParent(&runner.transform(), false);
  GameObject& head = GameObject::Create("Head");
  head.transform().SetParent(&runner.transform(), false);
  auto& headBox = head.AddComponent<BoxCollider2D>();
  headBox.SetSize(kHeadSize);
  headBox.SetOffset({0, kRunnerSize.y - kHeadSize.y / 2});
  head.AddComponent<game::HeadCollisionController>();

  auto& controller = runner.AddComponent<game::PlayerAnimController>();
  controller.skeletonAnimation = skeleton.ref<SkeletonAnimation>();
  const SkeletonData& data = *skeleton.skeletonData;
  controller.idle = data.FindAnimation("idle");
  controller.run = data.FindAnimation("run");
  controller.jump = data.FindAnimation("jump");
  controller.win = {data.FindAnimation("win1"), data.FindAnimation("win2")};
  controller.die = {data.FindAnimation("dieSpike"), data.FindAnimation("dieSaw"),
                    data.FindAnimation("dieElec"), data.FindAnimation("dieFall")};
  controller.speed = kRunnerSpeed;
  controller.jumpForce = kRunnerJumpSpeed;
  controller.wallDirection = wallProbe.transform().ref<Transform>();
  controller.distance = kWallProbeLength;
  controller.groundCheckPos = groundProbe.transform().ref<Transform>();
  controller.radiusGround = kGroundProbeRadius;
  controller.whatIsLayer = 1 << kGroundLayer;
  controller.moveForward = facingRight;
  controller.lvData = &game::Catalogues::Levels();
  runner.AddComponent<game::RunEndSequences>();
  BuildFacingArrow(controller);
  return controller;
}

GameObject& BuildCat(Vector2 feet) {
  GameObject& cat = GameObject::Create("Cat");
  cat.SetTag("cat");
  cat.transform().SetPosition(Vector3(feet));
  auto& box = cat.AddComponent<BoxCollider2D>();
  box.SetSize({0.9f, 0.9f});
  box.SetOffset({0, 0.45f});
  auto& skeleton = cat.AddComponent<SkeletonAnimation>();
  skeleton.skeletonData = CatSkeleton();
  skeleton.initialAnimation = "idle";
  cat.AddComponent<MeshRenderer>().sortingOrder = 9;
  cat.AddComponent<game::CatController>();
  return cat;
}

}  // namespace content
