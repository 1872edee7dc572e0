#pragma once
// A placeable tile. While held it snaps to the grid cell under the pointer and tests whether its
// spot is free; on release it rests where it is, or at the fallback position if the spot was
// blocked. A resting tile is picked up again by pressing anywhere in its cell, or
// just outside it where the cell is drawn smaller than a finger. A held tile is drawn
// in front of the UI, so the finger never loses it behind a button.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

class DragDropTile : public engine::Component {
 public:
  bool selected = false;
  bool isCanPlace = true;
  engine::Ref<engine::GameObject> grid;
  std::string tagName;
  float posTouchObj = 0;
  std::vector<engine::Ref<engine::GameObject>> objChangeMaterial;
  std::vector<engine::Ref<engine::Transform>> posCheckPlace;  // two test lines: 0–1 and 2–3
  std::vector<std::shared_ptr<const engine::Material>> materialObjects;  // held, resting, blocked
  std::vector<engine::Ref<engine::GameObject>> effectPlace;
  engine::Vector2 posObjs;
  // The element id of the button that made it (1 box, 2 steel, 3 bounce pad); 0 for a tile made
  // otherwise, which a death cannot make again and so does not keep.
  int idObject = 0;

  static constexpr int kMaterialHeld = 0;
  static constexpr int kMaterialResting = 1;
  static constexpr int kMaterialBlocked = 2;
  // The least a resting tile's press target spans, in pixels of a screen this wide.
  static constexpr float kMinPressTarget = 44;
  static constexpr float kMinTargetWidth = 450;

  // Held from this moment: a tile just made under the pointer takes its held form and its cell
  // at once, instead of on its first frame.
  void TakeHold();
  // Resting on `cell` from its first frame, as if let go there: a tile the level puts back.
  void RestAt(engine::Vector3Int cell);
  // The cell the tile rests on; held, the one its release will leave it on.
  engine::Vector3Int PlacedCell();

  void ChangeMaterial(int numMaterial);
  void EffectPlacement(bool status);
  engine::Vector3Int GetMousePos();

  void Start() override;
  void OnMouseOver() override;
  void Update() override;

 private:
  void PickUp();
  engine::Vector3Int RestingCell();
  engine::Rect RestingCellOnScreen();
  // Screen pixels from the press to the resting cell: 0 inside it.
  float PixelsFromRestingCell(engine::Vector2 screen);
  bool IsPressedOn();
  void FollowPointer(engine::Vector3Int cell);
  void TestPlacement();
  void Rest();
  void SetCollidersEnabled(bool enabled);
  void ScaleFirstChild(float scale);
  void DrawOverUi(bool over);

  bool drawnOverUi_ = false;
  bool restsFromStart_ = false;
};

}  // namespace game
