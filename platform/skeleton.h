#pragma once
// Skeletal animation: characters made of bones that carry drawn shapes (or images), keyframed
// animations, and named skins that restyle the same skeleton.
//
//   SkeletonData      loaded once from a file, immutable, shared by every character using it.
//   Skeleton          one character's pose: current skin, bone transforms, slot colours.
//   AnimationState    what that character plays: one TrackEntry per track (track 0 is the usual).
//   SkeletonInstance  the two together, advanced by the frame time; what a component wraps.
//
// Each frame: state.Update(dt) advances time and fires completion callbacks, state.Apply(skeleton)
// poses the bones, skeleton.UpdateWorldTransforms() composes them, and CollectDrawCommands() lists
// the shapes back to front for a renderer. The file format is described in
// engine/anim/skeleton_loader.cpp and content/skeletons/README.md.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty). A negative scale mirrors, which is how a
// character that faces right is shown facing left.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale first, then rotate (degrees, counterclockwise), then translate.
  static Affine2D FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale);

  constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // (m * n).Apply(p) == m.Apply(n.Apply(p)).
  constexpr Affine2D operator*(const Affine2D& n) const {
    return {a * n.a + c * n.b, b * n.a + d * n.b,        a * n.c + c * n.d,
            b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
  }
  constexpr Vector2 translation() const { return {tx, ty}; }
  // Direction of the local +X axis, in degrees.
  float rotation() const;
  constexpr bool operator==(const Affine2D&) const = default;
};

// ---- Loaded data ----------------------------------------------------------------------------

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, Polygon };

// A drawable piece, positioned in its bone's frame. Geometry is centred on the attachment's own
// origin: rectangles and ellipses span width × height, polygons list their vertices.
struct AttachmentData {
  std::string name;
  ShapeKind shape = ShapeKind::Rectangle;
  Affine2D local;  // attachment frame within the bone
  float width = 0, height = 0;
  float cornerRadius = 0;         // rounded rectangles
  std::vector<Vector2> vertices;  // polygons: convex, counterclockwise
  Color color;
  std::string image;  // rectangles only, optional: drawn stretched over the rectangle, tinted
};

struct BoneData {
  std::string name;
  int parent = -1;  // bones are stored parents first, so parent < own index
  Vector2 position;
  float rotation = 0;  // degrees
  Vector2 scale{1, 1};
};

// A slot holds at most one visible attachment of its bone; slots are drawn in their order.
struct SlotData {
  std::string name;
  int bone = 0;
  Color color;                               // tint, multiplied into whatever the slot shows
  int setupAttachment = -1;                  // index into attachmentNames, -1 for nothing
  std::vector<std::string> attachmentNames;  // every name this slot can show, in any skin
  std::vector<int> defaultAttachments;       // per name: index into attachments(), or -1
};

struct SkinSlot {
  std::optional<Color> color;    // replaces the colour of whatever the slot shows
  std::vector<int> attachments;  // per attachment name of the slot: replacement, or -1
};

struct SkinData {
  std::string name;
  std::vector<SkinSlot> slots;  // one per slot
};

// A key holds until the next one; `stepped` keeps its value instead of blending towards it.
template <typename T>
struct Keyframe {
  float time = 0;
  T value{};
  bool stepped = false;
};

// Bone values are relative to the bone's setup pose: translation and rotation are added, scale
// multiplies.
struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe<Vector2>> translate;
  std::vector<Keyframe<float>> rotate;
  std::vector<Keyframe<Vector2>> scale;
};

// Slot values replace the setup tint and attachment. An attachment key holds an index into the
// slot's attachmentNames, or -1 to hide the slot.
struct SlotTimeline {
  int slot = 0;
  std::vector<Keyframe<Color>> color;
  std::vector<Keyframe<int>> attachment;
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds, always above 0
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

class SkeletonData;

// A light reference to one animation of a SkeletonData; it keeps that data alive. Empty when
// default-constructed or when a lookup failed.
class Animation {
 public:
  Animation() = default;

  std::string_view name() const { return data_ ? std::string_view(data_->name) : ""; }
  float duration() const { return data_ ? data_->duration : 0.0f; }
  const AnimationData* data() const { return data_; }
  const SkeletonData* skeletonData() const { return owner_.get(); }
  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Animation& other) const { return data_ == other.data_; }

 private:
  friend class SkeletonData;
  Animation(std::shared_ptr<const SkeletonData> owner, const AnimationData* data)
      : owner_(std::move(owner)), data_(data) {}

  std::shared_ptr<const SkeletonData> owner_;
  const AnimationData* data_ = nullptr;
};

struct SkeletonDataResult {
  std::shared_ptr<const SkeletonData> data;
  std::string error;  // "<file>: <where>: <problem>" when data is empty
  explicit operator bool() const { return data != nullptr; }
};

class SkeletonData : public std::enable_shared_from_this<SkeletonData> {
 public:
  static SkeletonDataResult Load(const std::string& path);
  // `name` labels the data and every error message (a file name, usually).
  static SkeletonDataResult Parse(std::string_view text, std::string_view name);

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<AttachmentData>& attachments() const { return attachments_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  const std::vector<AnimationData>& animations() const { return animations_; }

  int FindBone(std::string_view name) const;  // -1 when absent
  int FindSlot(std::string_view name) const;  // -1 when absent
  Animation FindAnimation(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  std::vector<std::string_view> AnimationNames() const;  // in file order
  std::vector<std::string_view> SkinNames() const;       // in file order

 private:
  friend class SkeletonLoader;
  SkeletonData() = default;

  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<AttachmentData> attachments_;
  std::vector<SkinData> skins_;
  std::vector<AnimationData> animations_;
};

// ---- Pose -----------------------------------------------------------------------------------

struct BonePose {
  Vector2 position;
  float rotation = 0;
  Vector2 scale{1, 1};
};

// One shape to draw. `transform` maps the attachment's own geometry into the output space (the
// skeleton's, or whatever root transform was given); `color` is final.
struct DrawCommand {
  int slot = 0;
  int drawOrder = 0;  // 0 is drawn first (furthest back)
  const AttachmentData* attachment = nullptr;
  Affine2D transform;
  Color color;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

  // False, and the current skin kept, when the data has no skin of that name.
  bool SetSkin(std::string_view name);
  std::string_view skinName() const;  // empty while no skin has been set

  void SetToSetupPose();
  // Poses the bones and slots the animation keys at `time`, leaving the rest as they are. False
  // when the animation belongs to other skeleton data.
  bool ApplyAnimation(const Animation& animation, float time);
  void UpdateWorldTransforms();

  const BonePose& bonePose(int bone) const { return pose_[bone]; }
  const Affine2D& boneWorld(int bone) const { return world_[bone]; }
  // Where the bone's origin is, as of the last UpdateWorldTransforms, through `root`.
  std::optional<Vector2> BoneWorldPosition(std::string_view bone, const Affine2D& root = {}) const;
  Color slotColor(int slot) const { return slots_[slot].color; }
  // Name of the attachment the slot shows (empty when hidden), whatever the skin draws for it.
  std::string_view slotAttachmentName(int slot) const;
  // What the slot draws with the current skin; null when nothing.
  const AttachmentData* ResolveAttachment(int slot) const;

  // Replaces `out` with the visible shapes back to front. Reuses its storage, so a caller that
  // keeps the vector allocates nothing per frame.
  void CollectDrawCommands(std::vector<DrawCommand>& out, const Affine2D& root = {}) const;

 private:
  struct SlotPose {
    Color color;
    int attachment = -1;
  };

  std::shared_ptr<const SkeletonData> data_;
  const SkinData* skin_ = nullptr;
  std::vector<BonePose> pose_;
  std::vector<Affine2D> world_;
  std::vector<SlotPose> slots_;
};

// Appends the command's outline, in output space, as a convex polygon: ready for a triangle fan.
// `segments` is the number of points a full ellipse gets (a rounded corner gets a quarter of them).
// Returns how many points were appended.
int AppendShapeOutline(const DrawCommand& command, std::vector<Vector2>& out, int segments = 32);

// ---- Playback -------------------------------------------------------------------------------

class TrackEntry {
 public:
  using CompleteCallback = std::function<void(TrackEntry&)>;

  float timeScale = 1;
  bool loop = false;

  const Animation& animation() const { return animation_; }
  int trackIndex() const { return trackIndex_; }
  // Seconds played since the entry started, after time scales; keeps growing past the end.
  float trackTime() const { return static_cast<float>(trackTime_); }
  // The time within the animation that the pose is taken from.
  float animationTime() const;
  // True once the animation has reached its end at least once (for a loop: finished one pass).
  bool isComplete() const;

  // Called once when a one-shot reaches its end, and at the end of every pass of a loop. Never
  // called once the entry has been replaced.
  void SetCompleteCallback(CompleteCallback callback) { onComplete_ = std::move(callback); }

 private:
  friend class AnimationState;
  TrackEntry(int trackIndex, Animation animation, bool loop);
  // Advances time and returns how many completions that passed.
  int Advance(double seconds);

  Animation animation_;
  int trackIndex_ = 0;
  double trackTime_ = 0;
  long long completions_ = 0;
  CompleteCallback onComplete_;
};

class AnimationState {
 public:
  static constexpr int kMaxTracks = 8;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(AnimationState&&) = default;
  AnimationState& operator=(AnimationState&&) = default;

  // Multiplies every entry's own time scale.
  float timeScale = 1;

  // Starts the animation from its beginning on the track, replacing (and discarding) what the
  // track played. Returns nullptr and sets lastError() for an unknown name or a bad track. The
  // entry stays valid until the track is replaced or cleared.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // An animation of other skeleton data plays this data's animation of the same name.
  TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);

  // Advances every entry by dt × its time scale × the state's time scale and fires completion
  // callbacks. A callback may replace its own track; the replaced entry stays readable until
  // the callback returns.
  void Update(float dt);
  // Resets the skeleton to its setup pose and applies every track in order, later tracks over
  // earlier ones.
  void Apply(Skeleton& skeleton) const;

  const std::string& lastError() const { return lastError_; }
  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

 private:
  TrackEntry* Start(int track, Animation animation, bool loop);
  bool CheckTrack(int track);
  void Retire(std::unique_ptr<TrackEntry> entry);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  // Entries replaced while their callbacks run; freed when Update finishes.
  std::vector<std::unique_ptr<TrackEntry>> retired_;
  bool updating_ = false;
  std::string lastError_;
};

// A character: its pose and what it plays, over the same data.
class SkeletonInstance {
 public:
  explicit SkeletonInstance(std::shared_ptr<const SkeletonData> data);

  Skeleton skeleton;
  AnimationState state;

  // Advances the animation by dt and poses the skeleton.
  void Update(float dt);
  // Poses the skeleton at the current times without advancing (after SetAnimation or SetSkin).
  void Pose();
};

}  // namespace engine
