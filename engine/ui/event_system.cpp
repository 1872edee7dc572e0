#include "engine/ui/event_system.h"

#include <algorithm>
#include <functional>

#include "engine/core/frame_loop.h"
#include "engine/core/guarded.h"
#include "engine/core/input.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

int SortingLayerIndex(const std::string& name) {
  // Layers we know of go in this order; any other name draws after them.
  if (name == "Default") return 0;
  if (name == "UI") return 1;
  return 2;
}

bool GroupAllows(const Transform& t, bool CanvasGroup::*flag) {
  for (const Transform* at = &t; at; at = at->parent()) {
    if (auto* group = at->gameObject().GetComponent<CanvasGroup>(); group && !(group->*flag)) {
      return false;
    }
  }
  return true;
}

Button* ButtonAt(Graphic& graphic) {
  for (Transform* t = &graphic.transform(); t; t = t->parent()) {
    if (auto* button = t->gameObject().GetComponent<Button>()) return button;
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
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

Graphic* EventSystem::RaycastUi(Vector2 screen) {
  auto graphics = GraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !GroupAllows(g->transform(), &CanvasGroup::blocksRaycasts)) continue;
    auto* rect = dynamic_cast<RectTransform*>(&g->transform());
    if (rect && rect->ContainsScreenPoint(screen)) return g;
  }
  return nullptr;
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
  }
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
