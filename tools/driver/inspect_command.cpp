/*
 * Builds JSON snapshots of one scene object and of the main camera, reading engine state and
 * changing none of it. A lookup by name hands the object it finds to the overload that takes a
 * reference. That overload writes the fields common to every object, then probes for one component
 * after another and adds a key only where the component is present. Alpha and interactability are
 * combined with the canvas groups above the object, so they tell what takes effect and not just
 * the component's own setting.
 */
#include "tools/driver/inspect_command.h"

#include <string>
#include <type_traits>

#include "game/shop/items_shop.h"
#include "platform/engine.h"
#include "platform/skeleton_animation.h"
#include "platform/skeleton_graphic.h"

namespace driver {

using namespace engine;
using nlohmann::json;

namespace {

json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

// What a skeleton plays and wears, as `inspect` shows it.
json SkeletonJson(AnimationState& state, Skeleton& skeleton) {
  // Track 0 may have no entry: animation is then null and loop false, while the skin is still
  // reported.
  TrackEntry* current = state.GetCurrent(0);
  json animation = current ? json(std::string(current->animation().name())) : json(nullptr);
  return {{"animation", std::move(animation)},
          {"loop", current ? current->loop : false},
          {"skin", std::string(skeleton.skinName())}};
}

// The product of every canvas group's from the object up: what dims or disables a whole panel.
template <class Field>
Field Groups(const GameObject& object, Field CanvasGroup::*field, Field start) {
  // `start` must be the neutral value, 1 for alpha and true for a flag, since it is the result
  // when no group is found. The walk begins at the object itself, so its own group counts too.
  Field value = start;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) {
      if constexpr (std::is_same_v<Field, bool>) {
        value = value && group->*field;
      } else {
        value *= group->*field;
      }
    }
  }
  return value;
}

// An outfit card as the player reads it: what it shows and which of its three looks it wears.
json CardJson(const game::ItemsShop& card) {
  // The purchase button's own active flag marks a card not yet bought. A bought card whose item
  // button can't be pressed is the selected one; an unbought card is never reported as selected.
  const bool bought = !card.btnPurchased->gameObject().activeSelf();
  return {{"name", card.nameOutfit->text},
          {"price", card.priceItem->text},
          {"skin", std::string(card.avatarPreview->skeleton().skinName())},
          {"bought", bought},
          {"selected", bought && !card.btnItem->interactable}};
}

// A UI graphic takes precedence over a sprite. With neither, 1 leaves the groups' product
// unchanged.
float OwnAlpha(const GameObject& object) {
  if (auto* graphic = object.GetComponent<Graphic>()) return graphic->color.a;
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) return sprite->color.a;
  return 1;
}

}  // namespace

std::optional<json> InspectJson(std::string_view name) {
  GameObject* object = GameObject::Find(name);
  if (!object) return std::nullopt;
  return InspectJson(*object);
}

json InspectJson(GameObject& found) {
  GameObject* object = &found;
  Transform& transform = object->transform();
  Vector3 p = transform.position();
  Vector3 s = transform.localScale();
  // A graphic with alpha 0.5 under groups of 0.8 and 0.5 is reported as 0.5 * 0.8 * 0.5 = 0.2.
  json out = {{"name", object->name()},
              {"tag", object->tag()},
              {"active", object->activeInHierarchy()},
              {"position", {p.x, p.y, p.z}},
              {"scale", {s.x, s.y, s.z}},
              {"alpha", OwnAlpha(*object) * Groups(*object, &CanvasGroup::alpha, 1.0f)}};
  if (auto* text = object->GetComponent<Text>()) out["text"] = text->text;
  if (auto* button = object->GetComponent<Button>()) {
    // One enclosing group that is not interactable makes this false even if the button's own flag
    // is true.
    out["interactable"] = button->interactable && Groups(*object, &CanvasGroup::interactable, true);
  }
  // An image that isn't in filled mode gets no `fill` key.
  if (auto* image = object->GetComponent<Image>(); image && image->filled) {
    out["fill"] = image->fillAmount();
  }
  if (auto* slider = object->GetComponent<Slider>()) {
    out["slider"] = {{"value", slider->value()},
                     {"min", slider->minValue()},
                     {"max", slider->maxValue()},
                     {"dragging", slider->dragging()},
                     {"interactable",
                      slider->interactable && Groups(*object, &CanvasGroup::interactable, true)}};
  }
  // Both kinds write the same key, so the world skeleton wins if an object has both.
  if (auto* skeleton = object->GetComponent<SkeletonAnimation>()) {
    out["skeleton"] = SkeletonJson(skeleton->animationState(), skeleton->skeleton());
  } else if (auto* graphic = object->GetComponent<SkeletonGraphic>()) {
    out["skeleton"] = SkeletonJson(graphic->animationState(), graphic->skeleton());
  }
  if (auto* card = object->GetComponent<game::ItemsShop>()) out["card"] = CardJson(*card);
  if (auto* scroll = object->GetComponent<ScrollRect>()) {
    Vector2 n = scroll->normalizedPosition(), v = scroll->velocity();
    out["scroll"] = {{"normalizedPosition", {n.x, n.y}},
                     {"velocity", {v.x, v.y}},
                     {"dragging", scroll->dragging()},
                     {"enabled", scroll->enabled()}};
  }
  // Only objects laid out as UI have a RectTransform; others get no `rect`.
  if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
    Rect r = rect->screenRect();
    out["rect"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
  }
  return out;
}

json CameraJson() {
  Camera* camera = Camera::main();
  // Becomes a JSON null, not an empty object.
  if (!camera) return nullptr;
  Vector3 p = camera->transform().position();
  return {{"position", {p.x, p.y, p.z}},
          {"orthographic", camera->orthographic},
          {"orthographicSize", camera->orthographicSize},
          {"fieldOfView", camera->fieldOfView},
          {"backgroundColor", ColorJson(camera->backgroundColor)}};
}

}  // namespace driver
