#include "game/menus/place_when_wide.h"

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

namespace {

bool IsWide() { return Screen::width() > Screen::height(); }

}  // namespace

void PlaceWhenWide::SetPlaces(const Placement& upright, const Placement& sideways) {
  upright_ = upright;
  wide = sideways;
  measured_ = true;
  Lay(IsWide());
}

void PlaceWhenWide::Start() {
  if (measured_) return;
  const RectTransform& own = RectOf(gameObject());
  upright_ = {own.anchorMin, own.anchorMax, own.pivot, own.anchoredPosition, own.sizeDelta};
  measured_ = true;
  LateUpdate();
}

void PlaceWhenWide::LateUpdate() {
  // Laid only on a turn, so a frame in which nothing moved stays a frame that changes nothing.
  if (measured_ && IsWide() != wide_) Lay(IsWide());
}

void PlaceWhenWide::Lay(bool isWide) {
  wide_ = isWide;
  const Placement& place = isWide ? wide : upright_;
  RectTransform& own = RectOf(gameObject());
  if (!offsetsOnly) {
    own.SetAnchors(place.anchorMin, place.anchorMax);
    own.pivot = place.pivot;
  }
  own.anchoredPosition = place.anchoredPosition;
  own.sizeDelta = place.sizeDelta;
}

}  // namespace game
