#pragma once
// Keeps a level's whole stage in view while the virtual camera on the same object frames the
// grid: every frame it fits the lens to the window's current shape and centres the stage in the
// band of the screen that the level's UI leaves free. The band is measured again only when the
// screen or the layout of that UI changed: measuring walks every element's parents, and at rest
// it would cost most of a frame to find the same band. The grid object stands at the world
// origin, where cell (0, 0) starts, so the stage's centre is framed as an offset from it.
//
// Once the virtual camera is turned from the grid to something else (the zoom at the end of a
// run) the lens belongs to whoever turned it, and fitting stops for good. What the camera then
// frames is kept standing clear of the UI along the bottom: a framing point low in the view
// would otherwise put the runner behind the Play button.

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/vcam.h"

namespace game {

class StageFraming : public engine::Component {
 public:
  // The world rectangle shown whole, set by the scene.
  engine::Vector2 stageMin;
  engine::Vector2 stageMax;
  // World units to spare on every side of the stage.
  float margin = 0.5f;
  // UI along the bottom and the top edge of the screen, shown or not: the stage never goes under
  // them, and stays put when one of them hides.
  std::vector<engine::Ref<engine::RectTransform>> bottomUi;
  std::vector<engine::Ref<engine::RectTransform>> topUi;

  // When the UI leaves less than this share of the screen's height free (a window squashed flat),
  // the stage is fitted to the whole view instead, under the UI rather than not at all.
  static constexpr float kMinFreeShare = 0.25f;
  // How far above the bottom UI, as a share of the view's height, a target framed after the
  // grid is kept.
  static constexpr float kClearance = 0.02f;

  bool framingTheStage() const { return !stopped_; }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Band {
    float bottom, top;  // screen pixels from the bottom edge
  };
  // Everything the free band is measured from, read without measuring: the screen's size and,
  // for each edge element and each of its parents, its layout fields and transform version.
  struct LayoutKey {
    int width = -1, height = -1;
    std::vector<float> layout;
    std::vector<uint64_t> versions;
    bool operator==(const LayoutKey&) const = default;
  };
  void ReadLayoutKey(LayoutKey& key) const;
  Band MeasureFreeBand() const;
  // The band, measured again only when its layout key changed.
  Band FreeBand();
  void Fit(engine::VirtualCamera& vcam, const engine::Transform& grid);
  void KeepClearOfBottomUi(engine::VirtualCamera& vcam);
  engine::Ref<engine::VirtualCamera> vcam_;
  engine::Ref<engine::Transform> grid_;
  bool sawGrid_ = false;
  bool stopped_ = false;
  LayoutKey measuredFor_;  // the key of the band below
  LayoutKey nextKey_;      // this frame's key; kept to reuse its storage
  Band band_{};
};

}  // namespace game
