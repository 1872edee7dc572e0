#include <algorithm>
#include <cmath>

#include "platform/vcam.h"

namespace engine {

float OrthographicSizeToFit(Vector2 size, float aspect, float margin) {
  float halfWidth = std::fabs(size.x) * 0.5f + margin;
  float halfHeight = std::fabs(size.y) * 0.5f + margin;
  // A window squashed to nothing reports no usable aspect; the height alone is still honoured.
  if (!(aspect > 0) || !std::isfinite(aspect)) return halfHeight;
  return std::max(halfHeight, halfWidth / aspect);
}

}  // namespace engine
