/*
 * Builds canvas elements in code, each call creating an object, parenting it, placing its
 * rectangle and returning the part a caller goes on to set up. Placement takes two routes:
 * stretched over the parent, optionally with insets, or a fixed size hung from one anchor point.
 * Panels, labels, buttons and spark bursts are layered on the second route. Fitting to the parent,
 * the wide-screen arrangement and the safe area are left to components added here, which hold only
 * their settings.
 */
#include "content/ui/ui_kit.h"

#include "game/menus/fit_in_parent.h"
#include "game/menus/safe_area_screen.h"
#include "game/menus/side_by_side_when_wide.h"

namespace content::ui {

using namespace engine;

GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
  // Created with a RectTransform from the start, which the unchecked cast below relies on.
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  auto& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  static_cast<RectTransform&>(object.transform()).Fill();
  return object;
}

GameObject& MakeSafeArea(GameObject& parent, Insets insets) {
  // The safe area's fit keeps these offsets: it only moves the anchors.
  GameObject& area = MakeFrame(parent, "SafeArea", insets);
  area.AddComponent<game::SafeAreaScreen>();
  return area;
}

GameObject& MakeFrame(GameObject& parent, const std::string& name, Insets insets) {
  GameObject& frame = GameObject::CreateWith<RectTransform>(name);
  frame.transform().SetParent(&parent.transform(), false);
  auto& rect = static_cast<RectTransform&>(frame.transform());
  rect.Fill();
  // On a stretched rectangle sizeDelta is added to the parent's size, so insets go in negative,
  // and the centre then shifts by half their difference. With only bottom = 100, the height drops
  // by 100 and the centre rises 50: the bottom edge moves up 100 and the top stays put.
  rect.sizeDelta = {-(insets.left + insets.right), -(insets.bottom + insets.top)};
  rect.anchoredPosition = {(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2};
  return frame;
}

void FitToParent(GameObject& element, float margin) {
  element.AddComponent<game::FitInParent>().margin = margin;
}

GameObject& MakeColumnBelowTopRow(GameObject& area, float topRow, Vector2 size,
                                  std::optional<float> sideBySideSplit) {
  // The column's parent is this reduced frame, not `area`, so centring and fitting both leave the
  // top row free.
  GameObject& room = MakeFrame(area, "Room", {.top = topRow});
  GameObject& column = MakeElement(room, "Column", {0.5f, 0.5f}, {0, 0}, size);
  // Tests whether a split was given, not its value: a split of 0 still adds the component.
  if (sideBySideSplit) SideBySideWhenWide(column, *sideBySideSplit);
  FitToParent(column, 10);
  return column;
}

void SideBySideWhenWide(GameObject& element, float split) {
  element.AddComponent<game::SideBySideWhenWide>().split = split;
}

GameObject& MakeElement(GameObject& parent, const std::string& name, Vector2 anchor,
                        Vector2 position, Vector2 size) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  object.transform().SetParent(&parent.transform(), false);
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetAnchors(anchor, anchor);
  // Sharing the anchor's value makes `position` the gap between matching points of element and
  // parent: anchor {1, 1} with {-40, -50} puts the top right corner 40 in and 50 down from the
  // parent's.
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Image& MakePanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                 Vector2 size, Color color) {
  GameObject& object = MakeElement(parent, name, anchor, position, size);
  auto& image = object.AddComponent<Image>();
  image.color = color;
  return image;
}

Image& MakeCover(GameObject& parent, const std::string& name, Color color) {
  GameObject& object = GameObject::CreateWith<RectTransform>(name);
  object.transform().SetParent(&parent.transform(), false);
  static_cast<RectTransform&>(object.transform()).Fill();
  auto& image = object.AddComponent<Image>();
  image.shape = ImageShape::Rectangle;
  image.color = color;
  image.layoutRole = LayoutRole::Backdrop;
  return image;
}

Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text,
                Vector2 anchor, Vector2 position, Vector2 size, float fontSize, Color color) {
  GameObject& object = MakeElement(parent, name, anchor, position, size);
  auto& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// Makes two sibling labels, the shadow first, shifted right and down by 6% of the font size (6
// units at size 100). Only the front label is returned, so a caller that changes its text later
// must also change the one named with "Shadow" added.
Text& MakeTitle(GameObject& parent, const std::string& name, const std::string& text,
                Vector2 anchor, Vector2 position, Vector2 size, float fontSize, Color shadow) {
  float offset = fontSize * 0.06f;
  MakeLabel(parent, name + "Shadow", text, anchor, position + Vector2{offset, -offset}, size,
            fontSize, shadow)
      .layoutRole = LayoutRole::Decoration;
  return MakeLabel(parent, name, text, anchor, position, size, fontSize);
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                   Vector2 anchor, Vector2 position, Vector2 size, Color color, float fontSize) {
  Image& face = MakePanel(parent, name, anchor, position, size, color);
  // Follows the shorter side, so wide and tall buttons round alike: 380 by 150 gives a radius of
  // 45.
  face.cornerRadius = std::min(size.x, size.y) * 0.3f;
  auto& button = face.gameObject().AddComponent<Button>();
  // An empty label makes no Text child at all, leaving the face free for a caller's own icon.
  if (!label.empty()) {
    MakeLabel(face.gameObject(), "Label", label, {0.5f, 0.5f}, {0, 0}, size, fontSize,
              palette::kWhite);
  }
  return button;
}

UiParticleSystem& MakeSparkBurst(GameObject& parent, const std::string& name,
                                 const SparkBurst& look) {
  GameObject& fx = MakeElement(parent, name, {0.5f, 0.5f}, {0, 0}, {20, 20});
  auto& sparks = fx.AddComponent<UiParticleSystem>();
  sparks.looping = false;
  sparks.unscaledTime = look.unscaledTime;
  sparks.duration = 0.3f;
  sparks.burstCount = look.count;
  // With no steady emission and no looping, the burst count alone decides how many sparks appear.
  sparks.emissionRate = 0;
  sparks.startLifetime = look.lifetime;
  sparks.startSpeedMin = look.speedMin;
  sparks.startSpeedMax = look.speedMax;
  sparks.gravity = {0, -900};
  sparks.startColor = look.color;
  // Keeps the start colour's red, green and blue so that sparks fade out by alpha without changing
  // hue.
  sparks.endColor = {look.color.r, look.color.g, look.color.b, 0};
  sparks.startSize = look.startSize;
  sparks.endSize = look.endSize;
  sparks.raycastTarget = false;
  return sparks;
}

}  // namespace content::ui
