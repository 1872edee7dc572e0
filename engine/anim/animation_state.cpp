#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/skeleton.h"

namespace engine {
namespace {

// Frame times are sums of floats such as 1/60 that miss round numbers by a few ulps. Reaching the
// end within this slack counts as reaching it, so a 1 s animation at 60 fps ends on frame 60 and
// not 61; no real frame is anywhere near this short.
constexpr double kEndSlack = 1e-5;

long long PassesDone(double trackTime, double duration) {
  return static_cast<long long>(std::floor((trackTime + kEndSlack) / duration));
}

}  // namespace

// ---- TrackEntry ----

TrackEntry::TrackEntry(int trackIndex, Animation animation, bool loop)
    : loop(loop), animation_(std::move(animation)), trackIndex_(trackIndex) {}

float TrackEntry::animationTime() const {
  double duration = animation_.duration();
  if (!loop) return static_cast<float>(std::min(trackTime_, duration));
  double intoPass = trackTime_ - static_cast<double>(PassesDone(trackTime_, duration)) * duration;
  return static_cast<float>(std::clamp(intoPass, 0.0, duration));
}

bool TrackEntry::isComplete() const { return PassesDone(trackTime_, animation_.duration()) >= 1; }

int TrackEntry::Advance(double seconds) {
  // Time never runs backwards: a negative or invalid scale holds the entry where it is.
  if (seconds > 0) trackTime_ += seconds;
  long long passes = PassesDone(trackTime_, animation_.duration());
  long long due = loop ? passes : std::min(passes, 1LL);
  if (due <= completions_) return 0;
  long long fired = due - completions_;
  completions_ = due;
  return static_cast<int>(std::min<long long>(fired, INT_MAX));
}

// ---- AnimationState ----

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw std::invalid_argument("AnimationState needs skeleton data");
  tracks_.resize(1);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  Animation animation = data_->FindAnimation(name);
  if (!animation) {
    lastError_ =
        "Skeleton \"" + data_->name() + "\" has no animation named \"" + std::string(name) + "\"";
    return nullptr;
  }
  return Start(track, std::move(animation), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
  if (!animation) {
    lastError_ = "Skeleton \"" + data_->name() + "\": the animation reference is empty";
    return nullptr;
  }
  if (animation.skeletonData() == data_.get()) return Start(track, animation, loop);
  return SetAnimation(track, animation.name(), loop);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Retire(std::move(tracks_[track]));
}

bool AnimationState::CheckTrack(int track) {
  if (track >= 0 && track < kMaxTracks) return true;
  lastError_ = "Skeleton \"" + data_->name() + "\": track " + std::to_string(track) +
               " is outside 0.." + std::to_string(kMaxTracks - 1);
  return false;
}

TrackEntry* AnimationState::Start(int track, Animation animation, bool loop) {
  if (!CheckTrack(track)) return nullptr;
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  std::unique_ptr<TrackEntry> entry(new TrackEntry(track, std::move(animation), loop));
  TrackEntry* started = entry.get();
  Retire(std::exchange(tracks_[track], std::move(entry)));
  lastError_.clear();
  return started;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry) {
  // A callback of this very entry may be running; let it finish on a live object.
  if (entry && updating_) retired_.push_back(std::move(entry));
}

void AnimationState::Update(float dt) {
  double scaled = static_cast<double>(dt) * timeScale;
  // Entries started by a callback begin next frame, so only those present now advance.
  std::array<TrackEntry*, kMaxTracks> present{};
  for (size_t i = 0; i < tracks_.size(); ++i) present[i] = tracks_[i].get();
  // Even if a callback throws, the state must not stay in its updating mode.
  struct UpdatingScope {
    AnimationState& state;
    explicit UpdatingScope(AnimationState& s) : state(s) { state.updating_ = true; }
    ~UpdatingScope() {
      state.updating_ = false;
      state.retired_.clear();
    }
  } scope(*this);
  for (size_t i = 0; i < tracks_.size() && i < present.size(); ++i) {
    TrackEntry* entry = present[i];
    if (!entry || tracks_[i].get() != entry) continue;
    int completions = entry->Advance(scaled * entry->timeScale);
    for (int n = 0; n < completions && tracks_[i].get() == entry && entry->onComplete_; ++n) {
      // A copy, so the callback may set a new callback on its own entry.
      TrackEntry::CompleteCallback callback = entry->onComplete_;
      callback(*entry);
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetToSetupPose();
  for (const std::unique_ptr<TrackEntry>& entry : tracks_) {
    if (entry) skeleton.ApplyAnimation(entry->animation(), entry->animationTime());
  }
}

}  // namespace engine
