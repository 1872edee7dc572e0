/*
 * Builds the pieces of a level in world units, then its camera and its control canvas. The ground,
 * hazards and fall zone go through BuildBlock, which turns two corners into a centred box collider
 * with a tag; Dress adds the sprite separately, so a piece can collide without being seen.
 * CellHazard joins the two for pieces that sit in one grid cell.
 */
#include "content/scenes/stage_parts.h"

#include <algorithm>

#include "content/scenes/characters.h"
#include "game/level/scene_game_play_controller.h"

namespace content {

using namespace engine;

namespace {

struct Look {
  SpriteShape shape;
  Color color;
  int order;
};

// The size comes from the caller and is not read from the collider, so both must be given the same
// extents to match on screen.
void Dress(GameObject& object, Vector2 size, Look look) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.shape = look.shape;
  sprite.size = size;
  sprite.color = look.color;
  sprite.sortingOrder = look.order;
}

// Order 1 against the hazards' 2 keeps the ground behind them where they overlap.
constexpr Look kGroundLook{SpriteShape::RoundedRectangle, Color::FromBytes(108, 170, 92), 1};
constexpr Look kSpikeLook{SpriteShape::Spikes, Color::FromBytes(160, 166, 178), 2};
constexpr Look kSawLook{SpriteShape::Saw, Color::FromBytes(200, 70, 60), 2};
constexpr Look kElecLook{SpriteShape::Bolt, Color::FromBytes(250, 214, 60), 2};
constexpr Look kPadLook{SpriteShape::RoundedRectangle, Color::FromBytes(236, 120, 190), 2};

// The cell's lower left corner is (column, row). A spike at column 3, row 2 with height 0.5 spans
// (3, 2) to (4, 2.5), so its centre is (3.5, 2.25).
GameObject& CellHazard(const std::string& name, const std::string& tag, int column, int row,
                       float height, bool trigger, Look look) {
  GameObject& object = BuildBlock(name, tag, static_cast<float>(column), static_cast<float>(row),
                                  column + 1.0f, row + height, trigger);
  Dress(object, {1, height}, look);
  return object;
}

Button& AddButton(GameObject& canvas, const std::string& name) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetParent(&canvas.transform(), false);
  return object.AddComponent<Button>();
}

}  // namespace

// The corners must come lower left first: the size is their plain difference, and swapped corners
// would make it negative.
GameObject& BuildBlock(const std::string& name, const std::string& tag, float x0, float y0,
                       float x1, float y1, bool trigger) {
  GameObject& object = GameObject::Create(name);
  object.SetTag(tag);
  object.transform().SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  auto& box = object.AddComponent<BoxCollider2D>();
  box.SetSize({x1 - x0, y1 - y0});
  box.SetIsTrigger(trigger);
  return object;
}

GameObject& BuildGround(float x0, float y0, float x1, float y1) {
  GameObject& ground = BuildBlock("Ground", "Ground", x0, y0, x1, y1);
  ground.SetLayer(kGroundLayer);
  Dress(ground, {x1 - x0, y1 - y0}, kGroundLook);
  return ground;
}

GameObject& BuildSpike(int column, int row) {
  return CellHazard("Spike", "Spike", column, row, 0.5f, true, kSpikeLook);
}

// Solid, unlike the spike and the electric cell, so a body collides with it instead of passing
// through.
GameObject& BuildSaw(int column, int row) {
  return CellHazard("Saw", "Saw", column, row, 1.0f, false, kSawLook);
}

GameObject& BuildElectric(int column, int row) {
  return CellHazard("Electric", "Elec", column, row, 1.0f, true, kElecLook);
}

GameObject& BuildBouncePad(int column, int row) {
  return CellHazard("BouncePad", "Bounce", column, row, 0.3f, false, kPadLook);
}

// Has no sprite, so it stays unseen. It reaches one unit either side of y: at y = -5 it covers -6
// to -4.
GameObject& BuildFallZone(float x0, float x1, float y) {
  return BuildBlock("FallZone", "Respawn", x0, y - 1, x1, y + 1, true);
}

GameObject& BuildCamera(float x0, float y0, float x1, float y1) {
  GameObject& object = GameObject::Create("Main Camera");
  object.SetTag("MainCamera");
  object.transform().SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, -10});
  auto& camera = object.AddComponent<Camera>();
  constexpr float kPortraitAspect = 1080.0f / 1920.0f;
  // The orthographic size is half the view's height, so the half width is divided by the aspect to
  // compare like with like. A 10 by 10 area gives max(5, 5 / 0.5625), about 8.89, and the width
  // decides.
  camera.orthographicSize = std::max((y1 - y0) / 2, (x1 - x0) / 2 / kPortraitAspect);
  return object;
}

GameObject& BuildLevelUi() {
  GameObject& canvas = GameObject::Create("CanvasGamePlay");
  canvas.AddComponent<Canvas>();
  auto& controller = canvas.AddComponent<game::SceneGamePlayController>();
  controller.btnPlay = AddButton(canvas, "btnPlay").ref<Button>();
  controller.btnReset = AddButton(canvas, "btnReset").ref<Button>();
  controller.btnPause = AddButton(canvas, "btnPause").ref<Button>();
  controller.btnResume = AddButton(canvas, "btnResume").ref<Button>();
  controller.btnRestart = AddButton(canvas, "btnRestart").ref<Button>();
  controller.btnBackGame = AddButton(canvas, "btnBackGame").ref<Button>();
  controller.btnX2Element = AddButton(canvas, "btnX2Element").ref<Button>();
  controller.btnx2ElementFake = AddButton(canvas, "btnx2ElementFake").ref<Button>();

  GameObject& elements = GameObject::Create("CanvasElement");
  elements.SetTag("cvElement");
  elements.AddComponent<Canvas>();

  GameObject& winPanel = GameObject::Create("pnlWin");
  winPanel.SetTag("pnlWin");
  winPanel.transform().SetParent(&canvas.transform(), false);
  // Zero scale keeps the panel out of sight while its object stays active.
  winPanel.transform().SetLocalScale(Vector3::zero());
  return canvas;
}

}  // namespace content
