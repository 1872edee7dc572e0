#include "engine/render/ui_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/ambient_hold.h"
#include "engine/render/looks.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/skeleton_mesh.h"
#include "engine/render/ui_particle_painter.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/slider.h"
#include "platform/engine/ui.h"
#include "platform/skeleton.h"
#include "platform/skeleton_graphic.h"

namespace engine {

namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.8f;
constexpr float kDisabledAlpha = 0.55f;
// Button faces sit on a darker lip (Button::kLipDepth), so they read as something to press.
constexpr float kLipShade = 0.74f;
// A label turned by less than this is drawn upright, keeping its glyphs on whole pixels.
constexpr float kUprightDegrees = 0.01f;

// Points along a quarter circle of the given radius in pixels: at least four, so a small pill's
// ends (a slider's, a loading bar's) look round rather than cut, even on a small window.
// A label scaled by less than this from 1 is drawn at its own size, keeping its glyphs on whole
// pixels: a layout's rounding should not blur every label on the screen.
constexpr float kUnscaledWithin = 1e-4f;

Vector2 Upright(Vector2 scale) {
  const bool unscaled =
      std::fabs(scale.x - 1) < kUnscaledWithin && std::fabs(scale.y - 1) < kUnscaledWithin;
  return unscaled ? Vector2::one() : scale;
}

int CornerSteps(float radius) { return std::max(4, SegmentsForRadius(radius) / 4); }

float ScaleFactorOf(const Graphic& graphic) {
  const Canvas* canvas = graphic.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// Where a UI element is drawn, split in two: its rectangle on the screen as it would lie unturned
// (sized by every scale, so corner radii and soft edges stay in pixels), and the turn that lays
// that rectangle onto the element's drawn corners. Both come from the element's own corners, the
// same map that places its presses and its position.
struct Placement {
  Rect area;
  Affine2D turn;
};

std::optional<Placement> PlacementOf(const RectTransform& rect) {
  Rect own = rect.rect();
  if (own.width <= 0 || own.height <= 0) return std::nullopt;
  std::array<Vector2, 4> corners = rect.screenCorners();
  Vector2 across = corners[1] - corners[0], up = corners[3] - corners[0];
  float width = across.magnitude(), height = up.magnitude();
  Vector2 pivot = corners[0] + across * rect.pivot.x + up * rect.pivot.y;
  // A scale that is not a number, or is endless, has no picture: drawn, its corners would reach
  // the backend as garbage. Written so a NaN fails the test too.
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height) &&
        std::isfinite(pivot.x) && std::isfinite(pivot.y))) {
    return std::nullopt;
  }
  Vector2 ux = across / width, uy = up / height;
  Affine2D turn{ux.x, ux.y, uy.x, uy.y, 0, 0};
  Vector2 moved = turn.Apply(pivot);
  turn.tx = pivot.x - moved.x;
  turn.ty = pivot.y - moved.y;
  return Placement{{pivot.x - width * rect.pivot.x, pivot.y - height * rect.pivot.y, width, height},
                   turn};
}

class UiPainter {
 public:
  UiPainter(DrawList& list, const PaintSettings& settings) : list_(list), settings_(settings) {}

  void Paint(const Graphic& graphic) {
    // Particles fly free of their own rectangle, so they paint whatever its size.
    if (const auto* particles = dynamic_cast<const UiParticleSystem*>(&graphic)) {
      PaintUiParticles(list_, *particles);
      return;
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.transform());
    if (!rect) return;
    Color color = graphic.shownColor();
    if (color.a <= 0) return;
    std::optional<Placement> placement = PlacementOf(*rect);
    if (!placement) return;
    Rect area = placement->area;
    turns_ = placement->turn;
    float scaleFactor = ScaleFactorOf(graphic);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      if (const auto* button = image->GetComponent<Button>()) {
        color = ButtonStateColor(*button, color);
        if (image->sprite.empty()) {
          // Below the face in the button's own frame, so a turned button keeps its lip under it.
          Rect lip = area;
          lip.y -= Button::kLipDepth * scaleFactor;
          PaintImage(*image, lip, Shade(color, kLipShade), scaleFactor);
        }
      }
      PaintImage(*image, area, color, scaleFactor);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      // The label is laid out in its unturned rectangle, moved to where the turn puts its centre
      // and turned there, by the angle of its up axis, so a mirror sideways leaves the glyphs
      // readable.
      Vector2 centre = turns_.Apply(area.center());
      const Vector2 laidOut = Vector2(rect->rect().width, rect->rect().height) * scaleFactor;
      const Vector2 scale = Upright({area.width / laidOut.x, area.height / laidOut.y});
      area = {centre.x - laidOut.x / 2, centre.y - laidOut.y / 2, laidOut.x, laidOut.y};
      float degrees = std::atan2(-turns_.c, turns_.d) * kRad2Deg;
      if (std::fabs(degrees) < kUprightDegrees) degrees = 0;
      list_.AddText({text->text, area, text->fontSize * scaleFactor, text->bold, text->alignment,
                     color, degrees, scale, text->oneLine});
    } else if (const auto* skeleton = dynamic_cast<const SkeletonGraphic*>(&graphic)) {
      PaintSkeleton(*skeleton, color);
    } else if (const auto* slider = dynamic_cast<const Slider*>(&graphic)) {
      PaintSlider(*slider, area, color);
    }
  }

 private:
  void PaintSkeleton(const SkeletonGraphic& graphic, Color tint) {
    const Skeleton* pose = graphic.posedSkeleton();
    std::optional<Affine2D> root = graphic.SkeletonToScreen();
    if (!pose || !root) return;
    auto paint = [&](DrawList& into) {
      PaintSkeletonShapes(into, *pose, *root, tint, settings_, skeletons_);
    };
    // As in the world: a loop played in place is motion for show, held between ambient ticks.
    const TrackEntry* track = graphic.posedTrack();
    if (!settings_.ambient || !track || !track->loop) {
      paint(list_);
      return;
    }
    settings_.ambient->Append(list_, &graphic,
                              {.toScreen = *root,
                               .pose = track->animation().data(),
                               .tint = tint,
                               .unscaled = graphic.unscaledTime},
                              paint);
  }

  // The track, its filled part up to the value, and the handle there: the handle's centre runs
  // the track's whole length, as the presses that move it do.
  void PaintSlider(const Slider& slider, Rect area, Color track) {
    // The fill and the handle fade with the track, by every canvas group over them.
    float fade = slider.color.a > 0 ? track.a / slider.color.a : 0.0f;
    auto faded = [&](Color c) {
      c.a *= fade;
      return c;
    };
    float radius = area.height / 2;
    int corner = CornerSteps(radius);
    outline_.clear();
    AppendRoundedRectOutline(area.center(), {area.width, area.height}, radius, corner, outline_);
    AddTurned(track);
    float at = area.x + area.width * slider.normalizedValue();
    if (at > area.x) {
      outline_.clear();
      AppendRoundedRectOutline(area.center(), {area.width, area.height}, radius, corner, outline_);
      ClipConvexLeftOf(outline_, at);
      AddTurned(faded(slider.fillColor));
    }
    float handle = area.height * slider.handleSize / 2;
    // A rim in the fill's darker shade keeps a light handle visible on a light card.
    outline_.clear();
    AppendEllipseOutline({at, area.y + radius - handle * 0.06f}, {handle * 1.1f, handle * 1.1f},
                         SegmentsForRadius(handle), outline_);
    AddTurned(faded(Shade(slider.fillColor, 0.75f)));
    outline_.clear();
    AppendEllipseOutline({at, area.y + radius}, {handle, handle}, SegmentsForRadius(handle),
                         outline_);
    AddTurned(faded(slider.handleColor));
  }

  void AddTurned(Color color) {
    for (Vector2& p : outline_) p = turns_.Apply(p);
    list_.AddConvex(outline_, color);
  }

  void PaintImage(const Image& image, Rect area, Color color, float scaleFactor) {
    float fill = image.filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) return;
    float right = area.x + area.width * fill;
    if (!image.sprite.empty() && settings_.imageAvailable(image.sprite)) {
      list_.AddImage(image.sprite,
                     {turns_.Apply({area.x, area.y}), turns_.Apply({right, area.y}),
                      turns_.Apply({right, area.y + area.height}),
                      turns_.Apply({area.x, area.y + area.height})},
                     color, fill);
      return;
    }
    if (!image.look.empty()) {
      // In units of the image's width, so the look keeps its proportions at any size.
      Affine2D toScreen =
          turns_ * Affine2D{area.width, 0, 0, area.width, area.center().x, area.center().y};
      PaintLook(list_, image.look, {1, area.height / area.width}, color, toScreen,
                settings_.seconds);
      return;
    }
    outline_.clear();
    Vector2 size{area.width, area.height};
    switch (image.shape) {
      case ImageShape::Rectangle:
        AppendRoundedRectOutline(area.center(), size, 0, 1, outline_);
        break;
      case ImageShape::RoundedRectangle: {
        float radius = std::min(image.cornerRadius * scaleFactor, std::min(size.x, size.y) / 2);
        AppendRoundedRectOutline(area.center(), size, radius, CornerSteps(radius), outline_);
        break;
      }
      case ImageShape::Ellipse:
        AppendEllipseOutline(area.center(), size / 2,
                             SegmentsForRadius(std::max(size.x, size.y) / 2), outline_);
        break;
    }
    // Clipped before it turns: the fill runs along the image's own width.
    if (fill < 1) ClipConvexLeftOf(outline_, right);
    for (Vector2& p : outline_) p = turns_.Apply(p);
    list_.AddConvex(outline_, color);
  }

  DrawList& list_;
  const PaintSettings& settings_;
  std::vector<Vector2> outline_;
  Affine2D turns_;  // of the graphic being painted
  SkeletonMeshScratch skeletons_;
};

}  // namespace

Color ButtonStateColor(const Button& button, Color color) {
  if (!button.interactable) {
    Color faded = Shade(color, kDisabledShade);
    faded.a *= kDisabledAlpha;
    return faded;
  }
  return button.pressed() ? Shade(color, kPressedShade) : color;
}

void PaintUi(DrawList& list, const PaintSettings& settings) {
  UiPainter painter(list, settings);
  for (const Graphic* graphic : EventSystem::GraphicsInDrawOrder()) {
    list.SetClip(EventSystem::ClipOf(*graphic));
    painter.Paint(*graphic);
  }
  list.SetClip(std::nullopt);
}

}  // namespace engine
