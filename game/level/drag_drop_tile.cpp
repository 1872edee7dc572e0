#include "game/level/drag_drop_tile.h"

#include <algorithm>

#include "game/audio/sound_sfx_manager.h"

namespace game {

using namespace engine;

namespace {

// The tick every button gives: the tile answers the finger as a button does.
constexpr const char* kTileTouchSound = "Click";
// The game's buzz for "not that": the spot was blocked and the tile went back to the fallback.
constexpr const char* kTileRefusedSound = "Vibe";

void PlayTileSound(const char* name) {
  if (SoundSFXManager::instance) SoundSFXManager::instance->PlaySFX(name);
}

}  // namespace

void DragDropTile::ChangeMaterial(int numMaterial) {
  const auto& material = materialObjects[CheckIndex(numMaterial, materialObjects.size())];
  for (Ref<GameObject>& part : objChangeMaterial) {
    part->GetComponent<SpriteRenderer>()->material = material;
  }
}

void DragDropTile::EffectPlacement(bool status) {
  for (Ref<GameObject>& effect : effectPlace) effect->SetActive(status);
}

namespace {

// 0 inside the rectangle; else how far outside it, along the farther axis.
float PixelsOutside(const Rect& r, Vector2 p) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - r.max().x});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - r.max().y});
  return std::max(dx, dy);
}

const Camera& MainCamera() {
  Camera* camera = Camera::main();
  if (!camera) throw MissingReferenceError("No main camera to place tiles with.");
  return *camera;
}

}  // namespace

Vector3Int DragDropTile::GetMousePos() {
  Vector3 world = MainCamera().ScreenToWorldPoint(Input::mousePosition());
  return grid->GetComponent<Grid>()->WorldToCell(world);
}

void DragDropTile::TakeHold() {
  selected = true;
  EffectPlacement(false);
  if (!grid) grid = RefOf(GameObject::FindWithTag("Grid"));
  if (!grid) return;  // no stage to snap to yet; the first frame does it
  FollowPointer(GetMousePos());
  TestPlacement();
}

void DragDropTile::RestAt(Vector3Int cell) {
  transform().SetPosition({static_cast<float>(cell.x), cell.y + posTouchObj, 0});
  restsFromStart_ = true;
}

Vector3Int DragDropTile::PlacedCell() {
  if (!grid) grid = RefOf(GameObject::FindWithTag("Grid"));
  if (selected && !isCanPlace) {
    return grid->GetComponent<Grid>()->WorldToCell({posObjs.x, posObjs.y, 0});
  }
  return RestingCell();
}

void DragDropTile::Start() {
  grid = RefOf(GameObject::FindWithTag("Grid"));
  posObjs = {0, 5};
  // A new tile shows its placement effects once it is let go; one put back already rests.
  EffectPlacement(restsFromStart_);
}

void DragDropTile::OnMouseOver() {
  // A held tile's colliders are off, so only a resting tile is picked up here.
  if (Input::GetMouseButtonDown(0)) PickUp();
}

void DragDropTile::PickUp() {
  // One tile in the hand at a time: a tile still held from a tap would otherwise be let go on
  // the same cell as this one, two tiles in one place.
  for (DragDropTile* other : FindObjectsOfType<DragDropTile>()) {
    if (other != this && other->selected) return;
  }
  selected = true;
  EffectPlacement(false);
  PlayTileSound(kTileTouchSound);
}

Vector3Int DragDropTile::RestingCell() {
  // The middle of the tile's footprint: its origin lies on a cell's border.
  const Vector2 half = grid->GetComponent<Grid>()->cellSize / 2;
  return grid->GetComponent<Grid>()->WorldToCell(transform().position() + Vector3(half));
}

Rect DragDropTile::RestingCellOnScreen() {
  const Grid& cells = *grid->GetComponent<Grid>();
  const Vector3 corner = cells.CellToWorld(RestingCell());
  const Camera& camera = MainCamera();
  const Vector2 low = camera.WorldToScreenPoint(corner).xy();
  const Vector2 high = camera.WorldToScreenPoint(corner + Vector3(cells.cellSize)).xy();
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

float DragDropTile::PixelsFromRestingCell(Vector2 screen) {
  return PixelsOutside(RestingCellOnScreen(), screen);
}

bool DragDropTile::IsPressedOn() {
  const Vector2 press = Input::mousePosition().xy();
  const Rect cell = RestingCellOnScreen();
  const float distance = PixelsOutside(cell, press);
  // A big stage on a narrow phone draws its cells smaller than a finger: the press may land
  // this far outside the cell, enough to make it a target as wide as a button must be, but no
  // deeper into the next cell than a quarter of it.
  const float minTarget = kMinPressTarget * static_cast<float>(Screen::width()) / kMinTargetWidth;
  const float reach = std::clamp((minTarget - cell.width) / 2, 0.0f, cell.width / 4);
  if (distance > reach) return false;
  // Where reaches overlap, the nearest cell has the press: its own cell always wins.
  for (DragDropTile* other : FindObjectsOfType<DragDropTile>()) {
    if (other == this || other->selected || !other->grid) continue;
    if (other->PixelsFromRestingCell(press) < distance) return false;
  }
  return true;
}

void DragDropTile::Update() {
  // A finger aims at the middle of the cell, where a thin tile (a bounce pad) has no body for
  // the press to land on: a press anywhere in a resting tile's cell picks it up. The UI in front
  // takes its own presses, as it does from the colliders.
  if (!selected && Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUi() &&
      IsPressedOn()) {
    PickUp();
  }
  Vector3Int cell = GetMousePos();
  if (selected) {
    FollowPointer(cell);
    TestPlacement();
  }
  // Any release puts every tile in its resting form, held or not.
  if (Input::GetMouseButtonUp(0)) Rest();
}

void DragDropTile::FollowPointer(Vector3Int cell) {
  SetCollidersEnabled(false);
  transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
  ScaleFirstChild(1.05f);
  transform().SetPosition({static_cast<float>(cell.x), cell.y + posTouchObj, 0});
  ChangeMaterial(kMaterialHeld);
  gameObject().SetTag("Untagged");
  DrawOverUi(true);
}

void DragDropTile::TestPlacement() {
  isCanPlace = true;
  auto at = [&](int i) {
    return posCheckPlace[CheckIndex(i, posCheckPlace.size())]->position().xy();
  };
  bool blocked = static_cast<bool>(Physics2D::Linecast(at(0), at(1)));
  if (!blocked) blocked = static_cast<bool>(Physics2D::Linecast(at(2), at(3)));
  // A tile left behind a button or a panel could never be pressed on again: the UI in front
  // takes every press there. Such a spot is blocked, so the release sends the tile to the
  // fallback where it can be picked up.
  if (!blocked) blocked = EventSystem::RaycastUi(Input::mousePosition().xy()) != nullptr;
  if (blocked) {
    isCanPlace = false;
    ChangeMaterial(kMaterialBlocked);
  }
}

void DragDropTile::Rest() {
  // Every tile rests at every release; only the one in the hand was let go.
  if (selected) PlayTileSound(isCanPlace ? kTileTouchSound : kTileRefusedSound);
  selected = false;
  ScaleFirstChild(1);
  ChangeMaterial(kMaterialResting);
  SetCollidersEnabled(true);
  gameObject().SetTag(tagName);
  EffectPlacement(true);
  DrawOverUi(false);
  if (!isCanPlace) transform().SetPosition({posObjs.x, posObjs.y, 0});
}

void DragDropTile::DrawOverUi(bool over) {
  if (over == drawnOverUi_) return;
  drawnOverUi_ = over;
  // Shifted, not set, so the parts keep their order among themselves.
  int shift = over ? Renderer::kSortingOrderOverUi : -Renderer::kSortingOrderOverUi;
  for (Ref<GameObject>& part : objChangeMaterial) {
    if (auto* sprite = part->GetComponent<SpriteRenderer>()) sprite->sortingOrder += shift;
  }
}

void DragDropTile::SetCollidersEnabled(bool enabled) {
  for (BoxCollider2D* box : gameObject().GetComponents<BoxCollider2D>()) box->SetEnabled(enabled);
}

void DragDropTile::ScaleFirstChild(float scale) {
  transform().GetChild(0).SetLocalScale({scale, scale, scale});
}

}  // namespace game
