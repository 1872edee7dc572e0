#include <cmath>

#include "platform/skeleton.h"

namespace engine {
namespace {

// Quarter turns come out exact, so a pose built from right angles has no trigonometric noise.
void SinCosDegrees(float degrees, float& s, float& c) {
  float turn = std::fmod(degrees, 360.0f);
  if (turn < 0) turn += 360.0f;
  if (turn == 0.0f) {
    s = 0, c = 1;
  } else if (turn == 90.0f) {
    s = 1, c = 0;
  } else if (turn == 180.0f) {
    s = 0, c = -1;
  } else if (turn == 270.0f) {
    s = -1, c = 0;
  } else {
    s = std::sin(degrees * kDeg2Rad);
    c = std::cos(degrees * kDeg2Rad);
  }
}

}  // namespace

Affine2D Affine2D::FromTRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
  float s, c;
  SinCosDegrees(rotationDegrees, s, c);
  return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, translation.x, translation.y};
}

float Affine2D::rotation() const { return std::atan2(b, a) * kRad2Deg; }

}  // namespace engine
