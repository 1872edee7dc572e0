#pragma once
// The skeleton component: a skeleton instance on a scene object, advanced by the frame time,
// with its animations played on track 0 and its skin set by name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/skeleton.h"

namespace engine {

class SkeletonAnimation : public Component {
 public:
  // Set by content before the object wakes.
  std::shared_ptr<const SkeletonData> skeletonData;
  std::string initialSkinName = "Basic";
  std::string initialAnimation;  // played looping when the component wakes, if set
  bool flipX = false;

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

 private:
  SkeletonInstance& Instance();
  std::unique_ptr<SkeletonInstance> instance_;
};

}  // namespace engine
