/*
 * Holds the current pose of a skeleton whose shared data stays constant. The setup pose and the
 * animations write local bone poses to pose_ and slot colours and attachments to slots_;
 * UpdateWorldTransforms then derives world_ from pose_. BoneWorldPosition and CollectDrawCommands
 * read world_, so after a pose change UpdateWorldTransforms must run first or they give the old
 * bone positions.
 */
#include "platform/skeleton.h"

#include <stdexcept>

#include "engine/anim/keyframe_sampling.h"

namespace engine {
namespace {

// Angles blend as plain numbers with no wrapping: halfway from 350 to 10 is 180, not 0.
float LerpAngle(float a, float b, float t) { return mathf::LerpUnclamped(a, b, t); }
// Attachments are indices and can't be blended, so the earlier key holds until the next one even
// when it isn't marked as stepped.
int HoldFirst(int a, int, float) { return a; }

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw std::invalid_argument("Skeleton needs skeleton data");
  pose_.resize(data_->bones().size());
  world_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  SetToSetupPose();
  UpdateWorldTransforms();
}

// An unknown name returns false and keeps the current skin. skin_ points into the data, which
// data_ keeps alive.
bool Skeleton::SetSkin(std::string_view name) {
  const SkinData* skin = data_->FindSkin(name);
  if (!skin) return false;
  skin_ = skin;
  return true;
}

std::string_view Skeleton::skinName() const { return skin_ ? std::string_view(skin_->name) : ""; }

void Skeleton::SetToSetupPose() {
  const std::vector<BoneData>& bones = data_->bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    pose_[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
  }
  const std::vector<SlotData>& slots = data_->slots();
  for (size_t i = 0; i < slots.size(); ++i) slots_[i] = {slots[i].color, slots[i].setupAttachment};
}

// Overwrites just the channels that have keys and leaves the rest as they were, so animations
// applied in turn layer up and the later one wins where both have keys. An animation from other
// data is refused, because its bone and slot indices belong to that data.
bool Skeleton::ApplyAnimation(const Animation& animation, float time) {
  if (!animation || animation.skeletonData() != data_.get()) return false;
  const AnimationData& data = *animation.data();
  for (const BoneTimeline& timeline : data.bones) {
    const BoneData& setup = data_->bones()[timeline.bone];
    BonePose& pose = pose_[timeline.bone];
    if (!timeline.translate.empty()) {
      pose.position = setup.position + SampleKeys(timeline.translate, time, Vector2::Lerp);
    }
    if (!timeline.rotate.empty()) {
      pose.rotation = setup.rotation + SampleKeys(timeline.rotate, time, LerpAngle);
    }
    if (!timeline.scale.empty()) {
      // Keys are relative to the setup pose: position and rotation are added to it, scale
      // multiplies it, so a setup scale of 2 with a key of 1.5 gives 3.
      Vector2 factor = SampleKeys(timeline.scale, time, Vector2::Lerp);
      pose.scale = {setup.scale.x * factor.x, setup.scale.y * factor.y};
    }
  }
  for (const SlotTimeline& timeline : data.slots) {
    SlotPose& slot = slots_[timeline.slot];
    if (!timeline.color.empty()) slot.color = SampleKeys(timeline.color, time, Color::Lerp);
    if (!timeline.attachment.empty()) {
      slot.attachment = SampleKeys(timeline.attachment, time, HoldFirst);
    }
  }
  return true;
}

void Skeleton::UpdateWorldTransforms() {
  const std::vector<BoneData>& bones = data_->bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    Affine2D local = Affine2D::FromTRS(pose_[i].position, pose_[i].rotation, pose_[i].scale);
    // The parent's matrix must already be updated in this pass, so bones have to be listed after
    // their parents. A negative parent marks a root.
    world_[i] = bones[i].parent < 0 ? local : world_[bones[i].parent] * local;
  }
}

std::optional<Vector2> Skeleton::BoneWorldPosition(std::string_view bone,
                                                   const Affine2D& root) const {
  int index = data_->FindBone(bone);
  if (index < 0) return std::nullopt;
  return root.Apply(world_[index].translation());
}

std::string_view Skeleton::slotAttachmentName(int slot) const {
  int name = slots_[slot].attachment;
  return name < 0 ? "" : std::string_view(data_->slots()[slot].attachmentNames[name]);
}

// The skin's attachment for the slot's current name goes first; an index below 0 there falls back
// to the slot's default, and if that is negative too, nothing is drawn.
const AttachmentData* Skeleton::ResolveAttachment(int slot) const {
  int name = slots_[slot].attachment;
  if (name < 0) return nullptr;
  int index = skin_ ? skin_->slots[slot].attachments[name] : -1;
  if (index < 0) index = data_->slots()[slot].defaultAttachments[name];
  return index < 0 ? nullptr : &data_->attachments()[index];
}

void Skeleton::CollectDrawCommands(std::vector<DrawCommand>& out, const Affine2D& root) const {
  out.clear();
  const std::vector<SlotData>& slots = data_->slots();
  for (size_t s = 0; s < slots.size(); ++s) {
    int slot = static_cast<int>(s);
    const AttachmentData* attachment = ResolveAttachment(slot);
    if (!attachment) continue;
    // A skin colour replaces the attachment's own colour, while the slot's colour multiplies the
    // result: alphas of 0.5 and 0.5 give 0.25.
    const std::optional<Color>& skinColor = skin_ ? skin_->slots[s].color : std::nullopt;
    Color base = skinColor.value_or(attachment->color);
    Color tint = slots_[s].color;
    Color color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
    if (color.a <= 0) continue;
    // The second value counts the commands kept so far, so skipped slots leave no gaps: if slots 0
    // and 2 are drawn, they get 0 and 1.
    out.push_back({slot, static_cast<int>(out.size()), attachment,
                   root * world_[slots[s].bone] * attachment->local, color});
  }
}

}  // namespace engine
