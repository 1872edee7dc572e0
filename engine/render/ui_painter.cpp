#include "engine/render/ui_painter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/shape_mesh.h"
#include "engine/render/skeleton_mesh.h"
#include "engine/render/ui_particle_painter.h"
#include "platform/engine/ui.h"
#include "platform/skeleton.h"
#include "platform/skeleton_graphic.h"

namespace engine {

namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.8f;
constexpr float kDisabledAlpha = 0.55f;
// Button faces sit on a darker lip, in reference units, so they read as something to press.
constexpr float kButtonLip = 9;
constexpr float kLipShade = 0.74f;

float ScaleFactorOf(const Graphic& graphic) {
  const Canvas* canvas = graphic.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// The elements whose scales and turns place a UI element: itself, then each parent up to its
// canvas, as the rectangle's layout counts them.
template <class Fn>
void ForEachPlacingElement(const RectTransform& rect, Fn&& fn) {
  for (const Transform* t = &rect; t; t = t->parent()) {
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) break;
    fn(*rt);
    if (rt->gameObject().GetComponent<Canvas>()) break;
  }
}

Vector2 PivotInCanvas(const RectTransform& rect) {
  Rect own = rect.canvasRect();
  return {own.x + own.width * rect.pivot.x, own.y + own.height * rect.pivot.y};
}

// Where a point of `rect`'s canvas lands on the screen once the scales of `rect` and its parents
// have worked about their pivots, as the screen rectangle places it, turns left out.
Vector2 ScaledToScreen(const RectTransform& rect, Vector2 point, float scaleFactor) {
  ForEachPlacingElement(rect, [&](const RectTransform& rt) {
    Vector2 pivot = PivotInCanvas(rt);
    Vector3 s = rt.localScale();
    point = {pivot.x + (point.x - pivot.x) * s.x, pivot.y + (point.y - pivot.y) * s.y};
  });
  return point * scaleFactor;
}

// The turns of a UI element and of its parents, each about its own pivot, in screen pixels,
// applied to what is drawn at the element's screen rectangle. Each pivot is taken where the
// scales put it, so with uniform scales this is exactly the element's own placement; a parent
// scaled unevenly around a turned child would also shear it, which this leaves out.
Affine2D TurnsOf(const RectTransform& rect, float scaleFactor) {
  Affine2D turns;
  ForEachPlacingElement(rect, [&](const RectTransform& rt) {
    // The rotation's effect on the screen plane; a Y turn of 180 mirrors, as in the world.
    Vector3 right = rt.localRotation() * Vector3::right();
    Vector3 up = rt.localRotation() * Vector3::up();
    Affine2D own{right.x, right.y, up.x, up.y, 0, 0};
    if (own == Affine2D{}) return;
    Vector2 pivot = ScaledToScreen(rt, PivotInCanvas(rt), scaleFactor);
    Vector2 moved = own.Apply(pivot);
    own.tx = pivot.x - moved.x;
    own.ty = pivot.y - moved.y;
    turns = own * turns;
  });
  return turns;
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
    Rect area = rect->screenRect();
    if (area.width <= 0 || area.height <= 0) return;
    Color color = graphic.shownColor();
    if (color.a <= 0) return;
    float scaleFactor = ScaleFactorOf(graphic);
    turns_ = TurnsOf(*rect, scaleFactor);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      if (const auto* button = image->GetComponent<Button>()) {
        color = ButtonStateColor(*button, color);
        if (image->sprite.empty()) {
          // Below the face in the button's own frame, so a turned button keeps its lip under it.
          Rect lip = area;
          lip.y -= kButtonLip * scaleFactor;
          PaintImage(*image, lip, Shade(color, kLipShade), scaleFactor);
        }
      }
      PaintImage(*image, area, color, scaleFactor);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      // A text run is laid out upright: a turn carries the label along but leaves its glyphs.
      Vector2 centre = turns_.Apply(area.center());
      area.x = centre.x - area.width / 2;
      area.y = centre.y - area.height / 2;
      list_.AddText(
          {text->text, area, text->fontSize * scaleFactor, text->bold, text->alignment, color});
    } else if (const auto* skeleton = dynamic_cast<const SkeletonGraphic*>(&graphic)) {
      PaintSkeleton(*skeleton, color);
    }
  }

 private:
  void PaintSkeleton(const SkeletonGraphic& graphic, Color tint) {
    const Skeleton* pose = graphic.posedSkeleton();
    std::optional<Affine2D> root = graphic.SkeletonToScreen();
    if (!pose || !root) return;
    PaintSkeletonShapes(list_, *pose, *root, tint, settings_, skeletons_);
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
    outline_.clear();
    Vector2 size{area.width, area.height};
    switch (image.shape) {
      case ImageShape::Rectangle:
        AppendRoundedRectOutline(area.center(), size, 0, 1, outline_);
        break;
      case ImageShape::RoundedRectangle: {
        float radius = std::min(image.cornerRadius * scaleFactor, std::min(size.x, size.y) / 2);
        AppendRoundedRectOutline(area.center(), size, radius,
                                 std::max(2, SegmentsForRadius(radius) / 4), outline_);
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
  for (const Graphic* graphic : EventSystem::GraphicsInDrawOrder()) painter.Paint(*graphic);
}

}  // namespace engine
