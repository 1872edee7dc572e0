#pragma once
// The UI layer: canvases (UI layers) laid out in reference units of 1080 × 1920 scaled to the
// screen, rectangle transforms with anchors and a pivot, and the controls drawn on them. Presses
// that land on a UI element are the UI's: the world behind it hears nothing of them.
//
// Positions. Every canvas is drawn flat over the screen, a screen-space-camera canvas just like an
// overlay one, so the world positions of UI elements are screen pixels (origin at the bottom left,
// z kept as given) whatever their canvas: a point read from one canvas can be used in another.
// A canvas's own transform is placed by the screen: it sits at its pivot's point of the screen
// with the canvas's scale factor times its local scale as its scale, and setting its position
// moves nothing. Below it, an element's local position is its pivot's offset from its parent's
// pivot, in its parent's reference units; setting it, or the world position, moves
// anchoredPosition by the difference. So reading, setting, tweening and reparenting positions
// all agree with where the element is drawn and where it takes presses.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/events.h"
#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// A UI element's rectangle, relative to its parent's: anchors pick a region of the parent,
// sizeDelta adds to it, anchoredPosition moves the pivot from the anchors' reference point.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent.
  void Fill() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // The rectangle in its canvas's units, before scale.
  Rect canvasRect() const;
  // The rectangle in its own space: about its pivot, in its own units, before its scale.
  Rect rect() const;
  // Its rectangle's corners where they are drawn, in screen pixels, with the scales and turns of
  // it and its parents applied about their pivots: bottom left, bottom right, top right, top
  // left of the rectangle (a mirrored or turned element keeps that order on its own rectangle).
  std::array<Vector2, 4> screenCorners() const;
  // The box around those corners: the rectangle itself while nothing turns.
  Rect screenRect() const;
  // Whether a screen point lies on the rectangle as drawn, turned or not.
  bool ContainsScreenPoint(Vector2 screen) const;

 protected:
  Vector3 PlacedLocalPosition() const override;
  void PlaceLocalPosition(Vector3 p) override;
  Vector3 PlacedScale() const override;

 private:
  // A canvas, or an element under no other: laid out over the whole canvas, placed by the screen.
  bool IsLayoutRoot() const;
  // Where a layout root's pivot is on the screen, in pixels.
  Vector3 RootPivotOnScreen() const;
  // The rectangle's width and height in its canvas's units.
  Vector2 LayoutSize() const;
};

// The rectangle a copy of the UI template at `path` has once placed under a parent, about its
// pivot, for a template whose anchors meet at one point (its size is then its own, whatever the
// parent). Made from a copy that is switched off and destroyed at once; throws EngineError for an
// unknown path, and gives an empty rectangle for a template that is no UI element.
Rect TemplateRect(std::string_view path);

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // How the 1080 × 1920 reference is fitted to a screen of another shape: 0 keeps the width,
  // 1 the height, in between a blend.
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference unit.
  float scaleFactor() const;
  // The canvas's own size in reference units (the screen divided by the scale factor).
  Vector2 size() const;
};

// Fades a subtree of UI and decides whether it takes presses.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// What a graphic is to the screen's layout rules (every screen's buttons and words lie on the
// screen, inside its safe area and under nothing else). Content is what the player reads or
// presses, or what may cover it. A decoration (a title's shadow, sparks) may lie anywhere and
// hides nothing. A backdrop (the dim layer behind a card) covers the whole screen on purpose and
// puts everything drawn before it out of play.
enum class LayoutRole { Content, Decoration, Backdrop };

// Anything drawn on a canvas. A raycast target takes presses.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  LayoutRole layoutRole = LayoutRole::Content;
  // The colour with every enclosing canvas group's alpha applied.
  Color shownColor() const;
};

enum class ImageShape { Rectangle, RoundedRectangle, Ellipse };

class Image : public Graphic {
 public:
  std::string sprite;  // an image file under the content folder, or empty for a plain shape
  ImageShape shape = ImageShape::RoundedRectangle;
  float cornerRadius = 24;  // reference units, for rounded rectangles
  // The name of a look registered by content (Engine::RegisterLook), drawn in place of `shape`
  // in units of the image's width, so it keeps its proportions at any size; empty: the shape.
  std::string look;
  // Filled images show the left fillAmount of themselves.
  bool filled = false;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

enum class TextAnchor { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() {
    color = Color::FromBytes(50, 50, 60);
    raycastTarget = false;
  }
  std::string text;
  float fontSize = 48;  // reference units
  bool bold = true;
  TextAnchor alignment = TextAnchor::Center;
  // A count or a name that must read at a glance is never broken over lines: when it is wider
  // than its box it is drawn in a smaller font that fits.
  bool oneLine = false;
};

class Button : public Component {
 public:
  // A plain face (an image with no sprite) on a button sits on a darker lip this deep, in
  // reference units at the canvas's scale, drawn below the face's rectangle: a layout that
  // clips leaves this much room under it.
  static constexpr float kLipDepth = 9;

  bool interactable = true;
  Event<> onClick;
  // Drawn darker while the pointer holds it down.
  bool pressed() const { return pressed_; }

  // A completed press and release on the button: clicks only an active, interactable button.
  // Returns whether it clicked.
  bool Click();

 private:
  friend class UiEventsModule;  // the event system's frame step
  bool pressed_ = false;
};

// Delivers the primary pointer to the UI: a press on a raycast target belongs to the UI, and a
// release over the pressed button clicks it.
class EventSystem {
 public:
  // Every active graphic on an active canvas, back to front: canvases by sorting layer and order,
  // then each canvas's hierarchy depth first.
  static std::vector<Graphic*> GraphicsInDrawOrder();
  // Whether the current press (from its frame to its release) landed on a UI element.
  static bool IsPointerOverUi();
  // The topmost raycast target under a screen point, or nullptr. A graphic clipped away by a
  // mask above it takes no presses where it is cut off.
  static Graphic* RaycastUi(Vector2 screen);
  // The screen rectangle a graphic is cut to: the overlap of every RectMask2D above it
  // (platform/engine/scroll_rect.h), or nullopt when none is.
  static std::optional<Rect> ClipOf(const Graphic& graphic);
};

}  // namespace engine
