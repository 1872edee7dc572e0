#include "game/level/element_btn_controller.h"

#include <string>

#include "game/level/drag_drop_tile.h"

namespace game {

using namespace engine;

void ElementBtnController::Start() {
  if (counterPress == 0) gameObject().SetActive(false);
  if (GameObject* panel = GameObject::FindWithTag("pnlTutorial")) {
    objTut = panel->ref();
    // The hint sits under the panel's first child's first child; the first child itself may
    // carry an animator of its own that is not the hint.
    Transform& hint = panel->transform().GetChild(0).GetChild(0);
    animTut = RefOf(hint.gameObject().GetComponentInChildren<Animator>());
  }
}

void ElementBtnController::Update() {
  FollowDragOut();
  Transform& badge = transform().GetChild(1);
  badge.GetChild(0).gameObject().GetComponent<Text>()->text = std::to_string(counterPress);
  if (counterPress <= 0) counterPress = 0;
}

void ElementBtnController::OnDisable() {
  // Hidden in the middle of a drag (the run ended): the button must not come back dead.
  if (!draggedOut_) return;
  draggedOut_ = false;
  if (auto* button = GetComponent<Button>()) button->interactable = true;
}

void ElementBtnController::FollowDragOut() {
  auto* button = GetComponent<Button>();
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!button || !rect) return;
  bool released = Input::GetMouseButtonUp(0);
  // The engine forgets the press at its release, so a press that leaves the button and is
  // released in one frame is known only from the frame before.
  bool pressed = button->pressed() || (released && pressedLastFrame_);
  pressedLastFrame_ = button->pressed();
  if (draggedOut_ && (released || !Input::GetMouseButton(0))) {
    draggedOut_ = false;
    button->interactable = true;
    return;
  }
  if (draggedOut_ || !pressed) return;
  if (rect->screenRect().Contains(Input::mousePosition().xy())) return;
  // One tile in the hand at a time: with a tile still held from a tap, the two would follow the
  // same pointer and be let go on one cell. The held one is the tile this drag moves.
  for (DragDropTile* tile : FindObjectsOfType<DragDropTile>()) {
    if (tile->selected) return;
  }
  // Off the button while held: the button's own click binding makes the tile, so the id is the
  // scene's. Until the release the button takes no click, or letting go over it would make a
  // second tile.
  button->Click();
  if (released) return;
  draggedOut_ = true;
  button->interactable = false;
}

void ElementBtnController::ButtonObjeccts(int idObject) {
  --counterPress;
  for (const char* path : kTemplates) {
    if (!Resources::Has(path)) throw EngineError(std::string("No tile template at ") + path);
  }
  if (counterPress < 0) return;  // nothing to spend; the next frame's clamp shows 0 again
  if (idObject < 1 || idObject > 3) {
    Debug::Log("Can't find this " + std::to_string(idObject));
    return;
  }
  Camera* camera = Camera::main();
  if (!camera) throw MissingReferenceError("No main camera to place tiles with.");
  Vector3 at = camera->ScreenToWorldPoint(Input::mousePosition());
  GameObject& tile = Resources::Instantiate(kTemplates[idObject - 1], {at.x, at.y, 0});
  if (auto* drag = tile.GetComponent<DragDropTile>()) {
    drag->idObject = idObject;
    drag->TakeHold();
  }
  if (idObject == 2 && GameObject::FindWithTag("pnlTutorial")) animTut->SetTrigger("step2");
}

}  // namespace game
