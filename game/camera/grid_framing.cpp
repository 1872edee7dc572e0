/*
 * Fits the lens to the stage rectangle every frame while the virtual camera follows the grid,
 * centring the stage in the screen band the UI leaves free. LateUpdate relies on the camera and
 * grid that Start looks up. Once the follow target changes, fitting ends for good.
 */
#include "game/camera/grid_framing.h"

#include <algorithm>

namespace game {

using namespace engine;

void GridFraming::Start() {
  vcam_ = RefOf(GetComponent<VirtualCamera>());
  if (!vcam_) throw MissingReferenceError("No VirtualCamera on '" + gameObject().name() + "'.");
  GameObject* grid = GameObject::FindWithTag("Grid");
  if (!grid) throw MissingReferenceError("No active object tagged \"Grid\" to frame the stage by.");
  grid_ = grid->transform().ref<Transform>();
}

void GridFraming::LateUpdate() {
  if (stopped_) return;
  VirtualCamera& vcam = *vcam_;
  bool onGrid = grid_ && vcam.follow.get() == grid_.get();
  if (onGrid) {
    // Until the grid has been followed once, another target does not count as the end, so follow
    // may be set later than Start.
    sawGrid_ = true;
    Fit(vcam, *grid_);
  } else if (sawGrid_) {
    stopped_ = true;
    // Without this the new target would stay shifted by the stage's offset.
    vcam.framing.trackedObjectOffset = {};
  }
}

void GridFraming::Fit(VirtualCamera& vcam, const Transform& grid) {
  float width = static_cast<float>(Screen::width());
  float height = static_cast<float>(Screen::height());
  // The free band, in screen pixels from the bottom.
  float bottom = 0, top = height;
  for (const auto& ui : bottomUi) {
    if (RectTransform* rect = ui.get()) bottom = std::max(bottom, rect->screenRect().max().y);
  }
  for (const auto& ui : topUi) {
    if (RectTransform* rect = ui.get()) top = std::min(top, rect->screenRect().min().y);
  }
  // With a positive height this also catches overlapping UI, whose band would be zero or negative
  // in the divisions below.
  if (top - bottom < kMinFreeShare * height) {
    bottom = 0;
    top = height;
  }
  float freeShare = (top - bottom) / height;
  // Fitted to the band as if it were the whole view, then scaled up to the view's height.
  float bandHalfHeight = OrthographicSizeToFit(stageMax - stageMin, width / (top - bottom), margin);
  // With 0.7 of the height free, a band half-height of 7 gives a size of 10.
  vcam.lens.orthographicSize = bandHalfHeight / freeShare;
  vcam.framing.screenX = 0.5f;
  // A band from 200 to 900 of 1000 pixels gives 1 - 1100 / 2000 = 0.45.
  vcam.framing.screenY = 1 - (bottom + top) / (2 * height);  // counted from the top
  vcam.framing.trackedObjectOffset = (stageMin + stageMax) * 0.5f - grid.position().xy();
}

}  // namespace game
