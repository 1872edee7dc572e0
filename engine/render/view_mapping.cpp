/*
 * Reads a camera's or a transform's mapping as a 2D affine map by probing the origin and two unit
 * points, with the differences as axes and the mapped origin as translation.
 */
#include "engine/render/view_mapping.h"

#include <cmath>

namespace engine {

Affine2D WorldToScreenAffine(const Camera& camera) {
  Vector2 origin = camera.WorldToScreenPoint({0, 0, 0}).xy();
  Vector2 x = camera.WorldToScreenPoint({1, 0, 0}).xy() - origin;
  Vector2 y = camera.WorldToScreenPoint({0, 1, 0}).xy() - origin;
  return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

Affine2D LocalToWorldAffine(const Transform& transform) {
  Vector3 origin = transform.TransformPoint({0, 0, 0});
  Vector3 x = transform.TransformPoint({1, 0, 0}) - origin;
  Vector3 y = transform.TransformPoint({0, 1, 0}) - origin;
  return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

float PixelsPerUnit(const Affine2D& map) {
  // The determinant's root: perpendicular axes of length 2 and 8 give 4, and a mirror changes
  // nothing.
  return std::sqrt(std::fabs(map.a * map.d - map.b * map.c));
}

}  // namespace engine
