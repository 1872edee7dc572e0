/*
 * Latches a successful press of the card's way out in closing_, so repeated presses are ignored
 * until the card is no longer drawn.
 */
#include "game/menus/back_card.h"

namespace game {

using namespace engine;

bool BackCard::IsOpen() const {
  if (!gameObject().activeInHierarchy()) return false;
  Vector3 scale = transform().localScale();
  if (scale.x <= 0 || scale.y <= 0) return false;
  const Graphic* face = GetComponent<Graphic>();
  return !face || face->shownColor().a > 0;
}

void BackCard::Back() {
  if (closing_) return;
  // A refused press leaves the latch open, so back can be tried again.
  closing_ = Close();
}

bool BackCard::Close() { return btnClose && btnClose->Click(); }

void BackCard::Update() {
  if (closing_ && !IsOpen()) closing_ = false;
}

void BackCard::OnDisable() { closing_ = false; }

}  // namespace game
