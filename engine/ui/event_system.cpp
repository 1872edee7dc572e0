/*
 * Finds the UI element under the pointer and turns presses and releases into button clicks and
 * drag calls. The search lists graphics from back to front, then tests them from front to back
 * against canvas groups, rectangles and masks. One frame hook decides whether the press belongs to
 * the UI; the other picks the button and the drag handler at the press and holds both weakly until
 * the release or until the press turns into something else.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <functional>

#include "engine/core/frame_loop.h"
#include "engine/core/guarded.h"
#include "engine/core/input.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_drag.h"

namespace engine {

namespace {

int SortingLayerIndex(const std::string& name) {
  // Layers we know of go in this order; any other name draws after them.
  if (name == "Default") return 0;
  if (name == "UI") return 1;
  return 2;
}

// Reads one flag, chosen by member pointer, on the CanvasGroup of the object and of each ancestor;
// a single false refuses, and having no group at all allows.
bool GroupAllows(const Transform& t, bool CanvasGroup::*flag) {
  for (const Transform* at = &t; at; at = at->parent()) {
    if (auto* group = at->gameObject().GetComponent<CanvasGroup>(); group && !(group->*flag)) {
      return false;
    }
  }
  return true;
}

// A label inside a button resolves to that button. The canvas test follows the button test, so a
// button on the canvas's own object still counts, but none above it does.
Button* ButtonAt(Graphic& graphic) {
  for (Transform* t = &graphic.transform(); t; t = t->parent()) {
    if (auto* button = t->gameObject().GetComponent<Button>()) return button;
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// The nearest live drag handler at or above the pressed graphic.
Component* DragHandlerAt(Graphic& graphic) {
  // Unlike ButtonAt, this climb goes on past canvases, so a handler above a nested canvas is still
  // found.
  for (Transform* t = &graphic.transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject().GetComponents<Component>()) {
      if (dynamic_cast<DragHandler*>(c) && c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

float ScaleFactorAt(const Component& c) {
  const Canvas* canvas = c.gameObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    // Nested canvases draw with their root canvas.
    Transform* parent = c->transform().parent();
    if (c->enabled() && (!parent || !parent->gameObject().GetComponentInParent<Canvas>())) {
      canvases.push_back(c);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    int la = SortingLayerIndex(a->sortingLayerName), lb = SortingLayerIndex(b->sortingLayerName);
    return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
  });
  std::vector<Graphic*> graphics;
  // A parent comes before its children and earlier siblings before later ones, so what is later in
  // the list lies on top. An inactive object drops its whole subtree, a disabled graphic only
  // itself.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (Graphic* g : o.GetComponents<Graphic>()) {
      if (g->enabled()) graphics.push_back(g);
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) walk(t.GetChild(i).gameObject());
  };
  for (Canvas* c : canvases) walk(c->gameObject());
  return graphics;
}

// The last match in draw order is the topmost. A graphic that fails a test lets the search go on
// to what lies beneath it.
Graphic* EventSystem::RaycastUi(Vector2 screen) {
  auto graphics = GraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !GroupAllows(g->transform(), &CanvasGroup::blocksRaycasts)) continue;
    auto* rect = dynamic_cast<RectTransform*>(&g->transform());
    if (!rect || !rect->ContainsScreenPoint(screen)) continue;
    if (std::optional<Rect> clip = ClipOf(*g); clip && !clip->Contains(screen)) continue;
    return g;
  }
  return nullptr;
}

std::optional<Rect> EventSystem::ClipOf(const Graphic& graphic) {
  std::optional<Rect> clip;
  for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<RectMask2D>();
    auto* rect = dynamic_cast<const RectTransform*>(t);
    if (!mask || !mask->enabled() || !rect) continue;
    Rect r = rect->screenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width);
    float y1 = std::min(clip->y + clip->height, r.y + r.height);
    // Masks at x 0 to 100 and 80 to 180 leave x 80 and width 20. Masks that don't overlap leave a
    // rectangle of no size, which differs from nullopt, the answer when no mask applies.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

bool EventSystem::IsPointerOverUi() { return ModuleOf<UiEventsModule>().overUi(); }

UiEventsModule::UiEventsModule(FrameLoop& frame) {
  frame.Add(Phase::Input, [this] { TakePress(ModuleOf<InputModule>()); });
  frame.Add(Phase::UiEvents, [this] { DeliverEvents(ModuleOf<InputModule>()); });
}

void UiEventsModule::TakePress(const InputModule& input) {
  // A press belongs to the UI from the frame it lands on a UI element until its release; the
  // pointer's hovering matters to nobody, so the UI is only searched when a press starts.
  if (input.wentDown()) pressStartedOnUi_ = EventSystem::RaycastUi(input.position()) != nullptr;
  // The release frame still belongs to the UI; after it the flag drops, although pressStartedOnUi_
  // keeps its value until the next press.
  overUi_ = (input.wentDown() || input.held() || input.wentUp()) && pressStartedOnUi_;
}

void UiEventsModule::DeliverEvents(const InputModule& input) {
  if (input.wentDown()) {
    Graphic* hit = EventSystem::RaycastUi(input.position());
    Button* button = hit ? ButtonAt(*hit) : nullptr;
    if (button && button->interactable &&
        GroupAllows(button->transform(), &CanvasGroup::interactable)) {
      button->pressed_ = true;
      pressedButton_ = button->weak_from_this();
    }
    Component* handler = hit ? DragHandlerAt(*hit) : nullptr;
    dragTarget_ = handler ? handler->weak_from_this() : std::weak_ptr<Component>();
    dragging_ = false;
    pressPosition_ = lastDragPosition_ = input.position();
    if (handler) {
      PointerEventData event{input.position(), pressPosition_, {}};
      Guarded("a drag press", handler,
              [&] { dynamic_cast<DragHandler&>(*handler).OnInitializePotentialDrag(event); });
    }
  }
  // Must come before the release is handled: a drag that starts on the release frame clears
  // pressedButton_, and with it the click.
  DeliverDrag(input);
  if (input.wentUp()) {
    auto pressed = std::static_pointer_cast<Button>(pressedButton_.lock());
    pressedButton_.reset();
    if (pressed) {
      pressed->pressed_ = false;
      Graphic* hit = EventSystem::RaycastUi(input.position());
      if (hit && ButtonAt(*hit) == pressed.get()) {
        Guarded("a button click", pressed.get(), [&] { pressed->Click(); });
      }
    }
  }
}

}  // namespace engine

namespace engine {

Component* UiEventsModule::LiveDragTarget() const {
  auto target = dragTarget_.lock();
  if (!target || !target->isActiveAndEnabled() || target->gameObject().destroyed()) return nullptr;
  return target.get();
}

void UiEventsModule::DeliverDrag(const InputModule& input) {
  if (dragTarget_.expired()) return;
  Component* target = LiveDragTarget();
  // A handler that is gone or switched off, or a pointer neither held nor just released, ends the
  // drag without an OnEndDrag call.
  if (!target || (!input.held() && !input.wentUp())) {
    dragTarget_.reset();
    dragging_ = false;
    return;
  }
  auto& handler = dynamic_cast<DragHandler&>(*target);
  Vector2 at = input.position();
  if (!dragging_) {
    // The threshold is in canvas units but positions are in screen pixels, so a scale factor of 2
    // doubles the pixels needed.
    float threshold = kDragThresholdUnits * ScaleFactorAt(*target);
    if ((at - pressPosition_).magnitude() < threshold) {
      if (input.wentUp()) dragTarget_.reset();
      return;
    }
    dragging_ = true;
    // The press has become a drag: the button under it must not click on the release.
    if (auto pressed = std::static_pointer_cast<Button>(pressedButton_.lock())) {
      pressed->pressed_ = false;
    }
    pressedButton_.reset();
    PointerEventData begin{at, pressPosition_, {}};
    Guarded("a drag's start", target, [&] { handler.OnBeginDrag(begin); });
  }
  // Asked again because OnBeginDrag may have disabled or destroyed the target. On the first move
  // lastDragPosition_ is still the press position: with a press at x 100 and a threshold of 10
  // pixels, a pointer at 106 sends nothing, and one at 112 sends OnBeginDrag, then OnDrag with a
  // delta of 12.
  if (LiveDragTarget() && at != lastDragPosition_) {
    PointerEventData move{at, pressPosition_, at - lastDragPosition_};
    lastDragPosition_ = at;
    Guarded("a drag", target, [&] { handler.OnDrag(move); });
  }
  if (input.wentUp()) {
    // Read before dragTarget_ is reset, because LiveDragTarget looks through that pointer.
    bool live = LiveDragTarget() != nullptr;
    dragTarget_.reset();
    dragging_ = false;
    PointerEventData end{at, pressPosition_, {}};
    if (live) Guarded("a drag's end", target, [&] { handler.OnEndDrag(end); });
  }
}

}  // namespace engine
