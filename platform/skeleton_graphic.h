#pragma once
// A skeleton drawn on a canvas: the loading screen's character, later the gift box and the shop's
// previews. It plays, loops, completes and changes skin exactly as the world's SkeletonAnimation
// does, but it is a UI graphic: laid out by its RectTransform, tinted by its colour and the
// canvas groups above it, and drawn in the canvas's order among the other graphics.
//
// Layout: the skeleton's origin (a character's feet) stands on the rectangle's pivot, and one
// skeleton unit spans `referenceScale` reference units, scaled with the rectangle (the canvas's
// scale factor and every local scale above it). Content gives the rectangle the character's size
// and puts its pivot where the feet go.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ui.h"
#include "platform/skeleton.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  // Set by content before the object wakes.
  std::shared_ptr<const SkeletonData> skeletonData;
  std::string initialSkinName = "Basic";
  std::string initialAnimation;  // played looping when the component wakes, if set
  bool flipX = false;
  float referenceScale = 100;  // reference units per skeleton unit
  // Menus keep moving on paused screens when this is set; otherwise game time, as in the world.
  bool unscaledTime = false;

  void Awake() override;
  void Update() override;

  AnimationState& animationState();
  Skeleton& skeleton();
  // Plays an animation on a track; an unknown name is an engine error.
  TrackEntry& SetAnimation(int track, const Animation& animation, bool loop);
  TrackEntry& SetAnimation(int track, std::string_view name, bool loop);
  // Finds an animation of this skeleton by name; an unknown name is an engine error.
  Animation FindAnimation(std::string_view name) const;
  // Sets the skin by name; an unknown skin is an engine error and leaves the skin as it was.
  void SetSkin(std::string_view name);

  // The pose to draw, or nullptr before the component has woken.
  const Skeleton* posedSkeleton() const;
  // What plays on track 0 in that pose, or nullptr (not woken, or nothing playing).
  const TrackEntry* posedTrack() const;
  // Skeleton units to screen pixels, through the rectangle; nullopt while it has no area.
  std::optional<Affine2D> SkeletonToScreen() const;

 private:
  SkeletonInstance& Instance();
  std::unique_ptr<SkeletonInstance> instance_;
};

}  // namespace engine
