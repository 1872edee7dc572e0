#include "engine/render/world_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ambient_hold.h"
#include "engine/render/draw_order.h"
#include "engine/render/looks.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/skeleton_mesh.h"
#include "engine/render/view_mapping.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/skeleton_animation.h"

namespace engine {

namespace {

constexpr int kSkyBands = 64;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Corners run from the lower left, along the bottom and back over the top, of a rectangle centred
// on the local origin, so a 2 by 1 sprite starts at (-1, -0.5).
std::array<Vector2, 4> QuadCorners(const Affine2D& toScreen, Vector2 size) {
  float hw = size.x / 2, hh = size.y / 2;
  return {toScreen.Apply({-hw, -hh}), toScreen.Apply({hw, -hh}), toScreen.Apply({hw, hh}),
          toScreen.Apply({-hw, hh})};
}

class WorldPainter {
 public:
  WorldPainter(DrawList& list, const Camera& camera, const PaintSettings& settings)
      : list_(list), view_(WorldToScreenAffine(camera)), settings_(settings) {}

  void Paint(const Drawable& d) {
    switch (d.kind) {
      case Drawable::Kind::Sprite:
        PaintSprite(*static_cast<SpriteRenderer*>(d.component));
        break;
      case Drawable::Kind::Skeleton:
        PaintSkeleton(*static_cast<SkeletonAnimation*>(d.component));
        break;
      case Drawable::Kind::Particles:
        PaintParticles(*static_cast<ParticleSystem*>(d.component));
        break;
    }
  }

 private:
  void PaintSprite(SpriteRenderer& sprite) {
    Affine2D toScreen = view_ * LocalToWorldAffine(sprite.transform());
    if (!sprite.ambient || !settings_.ambient) {
      PaintSpriteInto(list_, sprite, toScreen);
      return;
    }
    // Whole pixels: drifting by fractions of one would change the picture without moving it.
    toScreen.tx = std::round(toScreen.tx);
    toScreen.ty = std::round(toScreen.ty);
    // It drifts by itself: held while the view stands still, whatever its own transform does.
    settings_.ambient->Append(list_, &sprite, {.toScreen = view_, .tint = sprite.color},
                              [&](DrawList& into) { PaintSpriteInto(into, sprite, toScreen); });
  }

  void PaintSpriteInto(DrawList& into, SpriteRenderer& sprite, const Affine2D& toScreen) {
    Color color = sprite.material ? Multiply(sprite.color, sprite.material->tint) : sprite.color;
    if (!sprite.image.empty() && settings_.imageAvailable(sprite.image)) {
      into.AddImage(sprite.image, QuadCorners(toScreen, sprite.size), color);
      return;
    }
    if (!sprite.look.empty()) {
      PaintLook(into, sprite.look, sprite.size, color, toScreen, settings_.seconds);
      return;
    }
    PaintSpriteShape(into, sprite.shape, sprite.size, color, toScreen);
  }

  void PaintSkeleton(SkeletonAnimation& animation) {
    Affine2D root = view_ * LocalToWorldAffine(animation.transform());
    if (animation.flipX) root = root * Affine2D{-1, 0, 0, 1, 0, 0};
    auto paint = [&](DrawList& into) {
      PaintSkeletonShapes(into, animation.skeleton(), root, Color::white(), settings_, skeletons_);
    };
    // A loop played where the character stands is motion for show; moving, turning or starting
    // another animation shows at once.
    const TrackEntry* track = animation.animationState().GetCurrent(0);
    if (!settings_.ambient || !track || !track->loop) {
      paint(list_);
      return;
    }
    settings_.ambient->Append(list_, &animation,
                              {.toScreen = root, .pose = track->animation().data()}, paint);
  }

  void PaintParticles(const ParticleSystem& system) {
    float pixels = PixelsPerUnit(view_);
    for (const ParticleSystem::Particle& particle : system.particles()) {
      float radius = system.SizeOf(particle) / 2 * pixels;
      if (radius < 0.3f) continue;
      outline_.clear();
      AppendEllipseOutline(view_.Apply(particle.position), {radius, radius},
                           std::min(SegmentsForRadius(radius), 20), outline_);
      list_.AddConvex(outline_, system.ColorOf(particle));
    }
  }

  DrawList& list_;
  Affine2D view_;
  const PaintSettings& settings_;
  SkeletonMeshScratch skeletons_;
  std::vector<Vector2> outline_;
};

}  // namespace

void PaintBackground(DrawList& list, const Camera* camera, int screenWidth, int screenHeight) {
  float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  Color top = Color::black(), bottom = Color::black();
  if (camera) {
    Color sky = camera->backgroundColor;
    sky.a = 1;
    top = Shade(sky, 0.84f);
    bottom = Tint(sky, 0.38f);
  }
  // Flat bands rather than one shaded quad: software renderers fill flat rectangles far faster,
  // and at this many bands the steps are below what eight bits per channel can show anyway.
  int bands = camera ? kSkyBands : 1;
  for (int i = 0; i < bands; ++i) {
    // One band's upper edge and the next one's lower edge come from the same expression, so no gap
    // opens between them.
    float y0 = h * static_cast<float>(i) / bands, y1 = h * static_cast<float>(i + 1) / bands;
    // Sampled at the band's middle: of 64 bands the first takes 0.5 / 64 of the way to the top
    // colour and the last 63.5 / 64.
    Color c = Color::Lerp(bottom, top, (static_cast<float>(i) + 0.5f) / bands);
    list.AddQuad({Vector2{0, y0}, {w, y0}, {w, y1}, {0, y1}}, {c, c, c, c});
  }
}

void PaintWorld(DrawList& list, const Camera& camera, const PaintSettings& settings,
                WorldPass pass) {
  WorldPainter painter(list, camera, settings);
  // The same back-to-front order the pointer is ranked by; those sorted over the UI come last in
  // it too, so the topmost drawn is still the one touched.
  for (const Drawable& drawable : WorldDrawablesBackToFront()) {
    // True only when the drawable's side matches the pass, so one whose order is exactly the
    // threshold is drawn over the UI, and no drawable falls in both passes.
    if ((drawable.order >= Renderer::kSortingOrderOverUi) == (pass == WorldPass::OverUi)) {
      painter.Paint(drawable);
    }
  }
}

}  // namespace engine
