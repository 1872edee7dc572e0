#include "game/menus/side_by_side_when_wide.h"

#include <algorithm>
#include <limits>

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

namespace {

struct Band {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  void Add(float bottom, float top) {
    low = std::min(low, bottom);
    high = std::max(high, top);
  }
  bool empty() const { return low > high; }
  float height() const { return empty() ? 0 : high - low; }
};

// Where a child anchored at one point has its pivot, from its parent's middle, in a parent of
// `size`.
Vector2 PivotFromMiddle(const RectTransform& child, Vector2 size) {
  return {(child.anchorMin.x - 0.5f) * size.x + child.anchoredPosition.x,
          (child.anchorMin.y - 0.5f) * size.y + child.anchoredPosition.y};
}

}  // namespace

void SideBySideWhenWide::Start() {
  Measure();
  LateUpdate();
}

void SideBySideWhenWide::Measure() {
  RectTransform& own = RectOf(gameObject());
  portraitSize_ = own.sizeDelta;
  const Vector2 size = portraitSize_;
  struct Child {
    RectTransform* rect;
    Vector2 pivot;  // from the column's middle
    bool left;
  };
  std::vector<Child> moving;
  Band all, left, right;
  for (int i = 0; i < own.childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
    if (!child || child->anchorMin != child->anchorMax) continue;
    const Vector2 pivot = PivotFromMiddle(*child, size);
    const Vector2 extent = child->sizeDelta;
    const float bottom = pivot.y - child->pivot.y * extent.y;
    all.Add(bottom, bottom + extent.y);
    if (child->anchorMin.x != 0.5f) continue;
    const bool isLeft = bottom + extent.y / 2 >= split;
    (isLeft ? left : right).Add(bottom, bottom + extent.y);
    moving.push_back({child, pivot, isLeft});
  }
  // The portrait's narrower margin, above or below what it holds, kept about the taller half.
  const float margin =
      all.empty() ? 0 : std::max(0.0f, std::min(size.y / 2 - all.high, all.low + size.y / 2));
  landscapeSize_ = {2 * size.x, std::max(left.height(), right.height()) + 2 * margin};
  placed_.clear();
  for (const Child& c : moving) {
    const Band& band = c.left ? left : right;
    const float foot = -landscapeSize_.y / 2 + margin;
    const Vector2 pivot = c.pivot + Vector2{(c.left ? -0.5f : 0.5f) * size.x, foot - band.low};
    const Vector2 anchorOffset = {(c.rect->anchorMin.x - 0.5f) * landscapeSize_.x,
                                  (c.rect->anchorMin.y - 0.5f) * landscapeSize_.y};
    placed_.push_back({c.rect->gameObject().ref(), c.rect->anchoredPosition, pivot - anchorOffset});
  }
  measured_ = true;
}

void SideBySideWhenWide::LateUpdate() {
  if (!measured_) return;
  // The screen's shape, not the room's: a room under a top row or over a coin bar on an upright
  // screen may be wider than tall, and its column is better shrunk a little than laid out wide.
  const bool wide = Screen::width() > Screen::height();
  // Laid out only on a turn, so a frame in which nothing moved stays a frame that changes nothing.
  if (wide != wide_) Lay(wide);
}

void SideBySideWhenWide::Lay(bool wide) {
  wide_ = wide;
  RectOf(gameObject()).sizeDelta = wide ? landscapeSize_ : portraitSize_;
  for (const Placed& p : placed_) {
    if (GameObject* child = p.child.get())
      RectOf(*child).anchoredPosition = wide ? p.landscape : p.portrait;
  }
}

}  // namespace game
