#pragma once
// Where things land on the screen: the camera's world-to-screen map and an object's own frame,
// both as 2D affine maps so a shape's outline goes to screen pixels in one step.

#include "platform/engine/camera.h"
#include "platform/skeleton.h"

namespace engine {

// World (the plane z = 0) to screen pixels, origin bottom left. Built from the camera's own
// WorldToScreenPoint, so what is drawn and where a press lands agree for either projection.
Affine2D WorldToScreenAffine(const Camera& camera);

// An object's local frame to world: position, scale and Z rotation of the whole parent chain. A
// Y rotation of 180 turns its right axis to -X, which mirrors it.
Affine2D LocalToWorldAffine(const Transform& transform);

// How many screen pixels one local unit spans under the map (the mean of its two axes).
float PixelsPerUnit(const Affine2D& map);

}  // namespace engine
