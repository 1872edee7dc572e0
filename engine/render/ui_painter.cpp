#include "engine/render/ui_painter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/shape_mesh.h"
#include "engine/render/skeleton_mesh.h"
#include "platform/engine/ui.h"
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

class UiPainter {
 public:
  UiPainter(DrawList& list, const PaintSettings& settings) : list_(list), settings_(settings) {}

  void Paint(const Graphic& graphic) {
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.transform());
    if (!rect) return;
    Rect area = rect->screenRect();
    if (area.width <= 0 || area.height <= 0) return;
    Color color = graphic.shownColor();
    if (color.a <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
      float scaleFactor = ScaleFactorOf(graphic);
      if (const auto* button = image->GetComponent<Button>()) {
        color = ButtonStateColor(*button, color);
        if (image->sprite.empty()) {
          Rect lip = area;
          lip.y -= kButtonLip * scaleFactor;
          PaintImage(*image, lip, Shade(color, kLipShade), scaleFactor);
        }
      }
      PaintImage(*image, area, color, scaleFactor);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      list_.AddText({text->text, area, text->fontSize * ScaleFactorOf(graphic), text->bold,
                     text->alignment, color});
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
                     {Vector2{area.x, area.y},
                      {right, area.y},
                      {right, area.y + area.height},
                      {area.x, area.y + area.height}},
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
    if (fill < 1) ClipConvexLeftOf(outline_, right);
    list_.AddConvex(outline_, color);
  }

  DrawList& list_;
  const PaintSettings& settings_;
  std::vector<Vector2> outline_;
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
