#include "content/stage/tile_templates.h"

#include <memory>
#include <string>

#include "content/looks/looks.h"
#include "content/stage/characters.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/level/drag_drop_tile.h"
#include "game/level/element_btn_controller.h"
#include "game/level/tiles_at_play.h"

namespace content {

using namespace engine;

namespace {

struct TileKind {
  const char* name;
  const char* tagName;
  int layer;
  Vector2 size;  // the tile's collider, standing on the bottom of its cell
  Color color;
  std::string_view look;
  Vector2 iconSize;  // on its element button, reference units
};

constexpr TileKind kBox{
    "Box",         "Ground",  kGroundLayer, {1, 1}, Color::FromBytes(214, 160, 96),
    looks::kCrate, {150, 150}};
constexpr TileKind kSteel{
    "Steel",   "Ground", kGroundLayer, {1, 1}, Color::FromBytes(140, 156, 178), looks::kSteelBlock,
    {150, 150}};
constexpr TileKind kBounce{"Bounce-Jump",  "Bounce", 0, {1, 0.3f}, Color::FromBytes(236, 120, 190),
                           looks::kSpring, {160, 84}};

// Between the centres of two element buttons, reference units: three fit beside the reward
// button at the bottom left.
constexpr float kElementButtonSpacing = 236;

std::vector<std::shared_ptr<const Material>> TileMaterials() {
  static const std::vector<std::shared_ptr<const Material>> materials = {
      std::make_shared<const Material>(Material{"TileHeld", {1, 1, 1, 0.7f}}),
      std::make_shared<const Material>(Material{"TileResting", {1, 1, 1, 1}}),
      std::make_shared<const Material>(Material{"TileBlocked", {1, 0.4f, 0.4f, 0.8f}}),
  };
  return materials;
}

GameObject& Child(GameObject& parent, const std::string& name, Vector2 local) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(Vector3(local));
  return child;
}

GameObject& BuildTile(const TileKind& kind) {
  GameObject& tile = GameObject::Create(kind.name);
  tile.SetTag(kind.tagName);
  tile.SetLayer(kind.layer);
  Vector2 center{0.5f, kind.size.y / 2};
  auto& box = tile.AddComponent<BoxCollider2D>();
  box.SetSize(kind.size);
  box.SetOffset(center);

  // The first child is the part that grows while held and shows the tile's condition.
  GameObject& visual = Child(tile, "Visual", center);
  auto& sprite = visual.AddComponent<SpriteRenderer>();
  sprite.look = kind.look;
  sprite.size = kind.size;
  sprite.color = kind.color;
  sprite.sortingOrder = 5;
  sprite.material = TileMaterials()[game::DragDropTile::kMaterialResting];

  auto& drag = tile.AddComponent<game::DragDropTile>();
  drag.tagName = kind.tagName;
  drag.posTouchObj = 0;
  drag.objChangeMaterial = {visual.ref()};
  drag.materialObjects = TileMaterials();
  // Two lines across the cell: anything but the tile itself on either blocks the spot.
  float midY = kind.size.y / 2;
  for (Vector2 p : {Vector2{0.1f, midY}, Vector2{0.9f, midY}, Vector2{0.5f, midY * 0.2f},
                    Vector2{0.5f, midY * 1.8f}}) {
    drag.posCheckPlace.push_back(Child(tile, "CheckPoint", p).transform().ref<Transform>());
  }
  GameObject& shadow = Child(tile, "PlaceEffect", {0.5f, 0.02f});
  auto& shade = shadow.AddComponent<SpriteRenderer>();
  shade.shape = SpriteShape::Ellipse;
  shade.size = {1.1f, 0.16f};
  shade.color = Color::FromBytes(40, 40, 60, 90);
  shade.sortingOrder = 4;
  drag.effectPlace = {shadow.ref()};
  if (std::string(kind.tagName) == "Bounce") MakeBouncy(tile, sprite);
  return tile;
}

void AddElementButton(GameObject& canvas, const std::string& name, int id, int stock, float x,
                      const TileKind& kind) {
  Button& button =
      ui::MakeButton(canvas, name, "", {0.5f, 0}, {x, 90}, {220, 220}, ui::palette::kCream);
  GameObject& object = button.gameObject();
  auto& element = object.AddComponent<game::ElementBtnController>();
  element.counterPress = stock;
  element.idObject = id;
  object.AddComponent<game::ButtonPlaySFXController>();
  // The tile itself, drawn as it looks on the stage; the spring stands taller than its pad so
  // its coil shows at a button's size.
  Image& icon = ui::MakePanel(object, "Icon", {0.5f, 0.5f}, {0, -6}, kind.iconSize, kind.color);
  icon.look = kind.look;
  icon.raycastTarget = false;
  Image& badge = ui::MakePanel(object, "Badge", {1, 1}, {20, 20}, {90, 90}, ui::palette::kPink);
  badge.shape = ImageShape::Ellipse;
  badge.raycastTarget = false;
  ui::MakeLabel(badge.gameObject(), "Count", std::to_string(stock), {0.5f, 0.5f}, {0, 0}, {90, 90},
                48, ui::palette::kWhite);
  // Over the badge, whose count the double-tiles reward raises: the sparks show where the
  // extra tiles went. A button hidden for want of stock hides its sparks with it.
  ui::MakeSparkBurst(badge.gameObject(), "EffectElement",
                     {.count = 36, .speedMin = 200, .speedMax = 520, .startSize = 28})
      .gameObject()
      .SetTag("effectElement");
  auto handle = element.ref<game::ElementBtnController>();
  button.onClick.AddPersistentListener([handle] { handle->ButtonObjeccts(handle->idObject); });
}

}  // namespace

void RegisterTileTemplates(Engine& engine) {
  engine.RegisterTemplate("Prefabs/Objects/Box", []() -> GameObject& { return BuildTile(kBox); });
  engine.RegisterTemplate("Prefabs/Objects/Steel",
                          []() -> GameObject& { return BuildTile(kSteel); });
  engine.RegisterTemplate("Prefabs/Objects/Bounce-Jump",
                          []() -> GameObject& { return BuildTile(kBounce); });
}

GameObject& BuildElementCanvas(const ElementStock& stock) {
  GameObject& canvas = ui::MakeCanvas("CanvasElement", ui::order::kElements);
  canvas.SetTag("cvElement");
  struct Entry {
    const char* name;
    int id;
    int stock;
    const TileKind& kind;
  };
  const Entry entries[] = {{"btnBox", 1, stock.box, kBox},
                           {"btnSteel", 2, stock.steel, kSteel},
                           {"btnBounce", 3, stock.bounce, kBounce}};
  // The buttons with tiles to give stand as a group in the middle, in their usual order; one
  // with none is still made (it hides itself on its first frame) but takes no place.
  GameObject& area = ui::MakeSafeArea(canvas);
  int shown = 0;
  for (const Entry& e : entries) shown += e.stock > 0 ? 1 : 0;
  float x = -kElementButtonSpacing * static_cast<float>(shown - 1) / 2;
  for (const Entry& e : entries) {
    AddElementButton(area, e.name, e.id, e.stock, e.stock > 0 ? x : 0, e.kind);
    if (e.stock > 0) x += kElementButtonSpacing;
  }
  // Made after the buttons, so it gives back a death's stock once they have decided to show.
  GameObject::Create("TilesAtPlay").AddComponent<game::TilesAtPlay>();
  return canvas;
}

std::array<game::HintController::GhostLook, 3> TileGhostLooks() {
  std::array<game::HintController::GhostLook, 3> looks;
  const TileKind* kinds[] = {&kBox, &kSteel, &kBounce};
  for (size_t i = 0; i < looks.size(); ++i) {
    looks[i] = {std::string(kinds[i]->look), kinds[i]->size, kinds[i]->color};
  }
  return looks;
}

GameObject& BuildGrid() {
  GameObject& grid = GameObject::Create("Grid");
  grid.SetTag("Grid");
  grid.AddComponent<Grid>();
  return grid;
}

}  // namespace content
