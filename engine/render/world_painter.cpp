#include "engine/render/world_painter.h"

#include <algorithm>
#include <vector>

#include "engine/render/shape_mesh.h"
#include "engine/render/view_mapping.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/skeleton_animation.h"

namespace engine {

namespace {

struct Drawable {
  enum class Kind { Sprite, Skeleton, Particles } kind;
  Component* component;
  int order;
};

std::vector<Drawable> CollectDrawables(WorldPass pass) {
  std::vector<Drawable> found;
  Scene::ForEachLoadedObject([&](GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return true;
    for (const auto& owned : object.components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
        found.push_back({Drawable::Kind::Sprite, sprite, sprite->sortingOrder});
      } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        auto* skeleton = object.GetComponent<SkeletonAnimation>();
        if (skeleton && skeleton->isActiveAndEnabled() && skeleton->skeletonData) {
          found.push_back({Drawable::Kind::Skeleton, skeleton, mesh->sortingOrder});
        }
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
        if (particles->particleCount() > 0) {
          found.push_back({Drawable::Kind::Particles, particles, particles->sortingOrder});
        }
      }
    }
    return true;
  });
  std::erase_if(found, [pass](const Drawable& d) {
    return (d.order >= Renderer::kSortingOrderOverUi) != (pass == WorldPass::OverUi);
  });
  std::stable_sort(found.begin(), found.end(),
                   [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
  return found;
}

constexpr int kSkyBands = 64;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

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
    Color color = sprite.material ? Multiply(sprite.color, sprite.material->tint) : sprite.color;
    if (!sprite.image.empty() && settings_.imageAvailable(sprite.image)) {
      list_.AddImage(sprite.image, QuadCorners(toScreen, sprite.size), color);
      return;
    }
    PaintSpriteShape(list_, sprite.shape, sprite.size, color, toScreen, settings_.seconds);
  }

  void PaintSkeleton(SkeletonAnimation& animation) {
    Affine2D root = view_ * LocalToWorldAffine(animation.transform());
    if (animation.flipX) root = root * Affine2D{-1, 0, 0, 1, 0, 0};
    animation.skeleton().CollectDrawCommands(commands_, root);
    for (const DrawCommand& command : commands_) {
      const AttachmentData& shape = *command.attachment;
      float pixels = PixelsPerUnit(command.transform);
      float curve = shape.shape == ShapeKind::RoundedRectangle
                        ? shape.cornerRadius
                        : std::max(shape.width, shape.height) / 2;
      outline_.clear();
      AppendShapeOutline(command, outline_, SegmentsForRadius(curve * pixels));
      if (!shape.image.empty() && shape.shape == ShapeKind::Rectangle &&
          settings_.imageAvailable(shape.image)) {
        list_.AddImage(shape.image, {outline_[0], outline_[1], outline_[2], outline_[3]},
                       command.color);
      } else {
        list_.AddConvex(outline_, command.color);
      }
    }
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
  std::vector<DrawCommand> commands_;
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
    float y0 = h * static_cast<float>(i) / bands, y1 = h * static_cast<float>(i + 1) / bands;
    Color c = Color::Lerp(bottom, top, (static_cast<float>(i) + 0.5f) / bands);
    list.AddQuad({Vector2{0, y0}, {w, y0}, {w, y1}, {0, y1}}, {c, c, c, c});
  }
}

void PaintWorld(DrawList& list, const Camera& camera, const PaintSettings& settings,
                WorldPass pass) {
  WorldPainter painter(list, camera, settings);
  for (const Drawable& drawable : CollectDrawables(pass)) painter.Paint(drawable);
}

}  // namespace engine
