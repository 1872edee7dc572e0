/*
 * Turns a UI system's particles into flat convex discs in screen pixels, sized and placed by the
 * canvas's scale factor (1 without a canvas) and coloured by the particle's own colour times the
 * system's shown one.
 */
#include "engine/render/ui_particle_painter.h"

#include <algorithm>
#include <vector>

#include "engine/render/shape_mesh.h"

namespace engine {

namespace {
// Below a third of a pixel a disc would only add soft edge.
constexpr float kSmallestRadius = 0.3f;
constexpr int kMostSegments = 20;
}  // namespace

void PaintUiParticles(DrawList& list, const UiParticleSystem& system) {
  Color tint = system.shownColor();
  if (tint.a <= 0 || system.particleCount() == 0) return;
  const Canvas* canvas = system.gameObject().GetComponentInParent<Canvas>();
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  std::vector<Vector2> outline;
  for (const ParticleEmitter::Particle& particle : system.particles()) {
    float radius = system.SizeOf(particle) / 2 * k;
    if (radius < kSmallestRadius) continue;
    Color c = system.ColorOf(particle);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (c.a <= 0) continue;
    outline.clear();
    // The scale alone places the disc: at 1.5, position (200, 100) and size 24 give centre (300,
    // 150) and radius 18.
    AppendEllipseOutline(particle.position * k, {radius, radius},
                         std::min(SegmentsForRadius(radius), kMostSegments), outline);
    list.AddConvex(outline, c);
  }
}

}  // namespace engine
