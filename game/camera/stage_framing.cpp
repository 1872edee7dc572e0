/*
 * Fits a virtual camera's lens and framing to the stage while the camera follows the grid, then
 * only lifts its later target above the bottom UI. LateUpdate picks between the two each frame,
 * and both take the free band from FreeBand, which caches it under a layout key. Start must have
 * found the camera and the grid first.
 */
#include "game/camera/stage_framing.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game {

using namespace engine;

void StageFraming::Start() {
  vcam_ = RefOf(GetComponent<VirtualCamera>());
  if (!vcam_) throw MissingReferenceError("No VirtualCamera on '" + gameObject().name() + "'.");
  GameObject* grid = GameObject::FindWithTag("Grid");
  if (!grid) throw MissingReferenceError("No active object tagged \"Grid\" to frame the stage by.");
  grid_ = grid->transform().ref<Transform>();
}

void StageFraming::LateUpdate() {
  VirtualCamera& vcam = *vcam_;
  // Until the grid has been followed once, another target neither fits nor stops anything. After
  // that, losing the grid stops fitting too.
  if (!stopped_ && grid_ && vcam.follow.get() == grid_.get()) {
    sawGrid_ = true;
    Fit(vcam, *grid_);
  } else if (sawGrid_) {
    stopped_ = true;
    KeepClearOfBottomUi(vcam);
  }
}

void StageFraming::ReadLayoutKey(LayoutKey& key) const {
  key.width = Screen::width();
  key.height = Screen::height();
  key.layout.clear();
  key.versions.clear();
  auto readChain = [&key](const Ref<RectTransform>& ui) {
    const RectTransform* rect = ui.get();
    // A destroyed element leaves a mark of its own, so losing one is a change too.
    key.versions.push_back(rect ? rect->version() : UINT64_MAX);
    for (const Transform* t = rect; t; t = t->parent()) {
      const auto* r = dynamic_cast<const RectTransform*>(t);
      if (!r) break;
      key.layout.insert(
          key.layout.end(),
          {r->anchorMin.x, r->anchorMin.y, r->anchorMax.x, r->anchorMax.y, r->pivot.x, r->pivot.y,
           r->anchoredPosition.x, r->anchoredPosition.y, r->sizeDelta.x, r->sizeDelta.y});
    }
  };
  for (const auto& ui : bottomUi) readChain(ui);
  for (const auto& ui : topUi) readChain(ui);
}

StageFraming::Band StageFraming::FreeBand() {
  ReadLayoutKey(nextKey_);
  // The initial key has width -1, which matches no real screen, so the first call measures.
  if (nextKey_ != measuredFor_) {
    band_ = MeasureFreeBand();
    std::swap(measuredFor_, nextKey_);
  }
  return band_;
}

StageFraming::Band StageFraming::MeasureFreeBand() const {
  float height = static_cast<float>(Screen::height());
  Band band{0, height};
  for (const auto& ui : bottomUi) {
    if (RectTransform* rect = ui.get())
      band.bottom = std::max(band.bottom, rect->screenRect().max().y);
  }
  for (const auto& ui : topUi) {
    if (RectTransform* rect = ui.get()) band.top = std::min(band.top, rect->screenRect().min().y);
  }
  // With height 1000, a band from 500 to 700 leaves 200, under the 250 needed. Overlapping UI
  // gives a negative height and lands here too, which keeps Fit from dividing by zero.
  if (band.top - band.bottom < kMinFreeShare * height) band = {0, height};
  return band;
}

void StageFraming::Fit(VirtualCamera& vcam, const Transform& grid) {
  float width = static_cast<float>(Screen::width());
  float height = static_cast<float>(Screen::height());
  Band band = FreeBand();
  float freeShare = (band.top - band.bottom) / height;
  // Fitted to the band as if it were the whole view, then scaled up to the view's height.
  float bandHalfHeight =
      OrthographicSizeToFit(stageMax - stageMin, width / (band.top - band.bottom), margin);
  // With height 1000 and a band from 200 to 900, the free share is 0.7, so a band half-height of 7
  // becomes a lens size of 10, and screenY below becomes 0.45.
  vcam.lens.orthographicSize = bandHalfHeight / freeShare;
  vcam.framing.screenX = 0.5f;
  vcam.framing.screenY = 1 - (band.bottom + band.top) / (2 * height);  // counted from the top
  vcam.framing.trackedObjectOffset = (stageMin + stageMax) * 0.5f - grid.position().xy();
}

void StageFraming::KeepClearOfBottomUi(VirtualCamera& vcam) {
  float uiTop = FreeBand().bottom / static_cast<float>(Screen::height());
  float shownAt = 1 - vcam.framing.screenY;  // share of the view's height from the bottom
  // UI up to 0.25 and screenY 0.8 give a lift of 0.25 + 0.02 - 0.2 = 0.07. At lens size 5 the view
  // is 10 units high, so the offset is -0.7.
  float lift = std::max(0.0f, uiTop + kClearance - shownAt);
  // Framing a point below the target shows the target that much higher.
  vcam.framing.trackedObjectOffset = {0, -lift * 2 * vcam.lens.orthographicSize};
}

}  // namespace game
