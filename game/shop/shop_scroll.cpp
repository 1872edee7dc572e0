#include "game/shop/shop_scroll.h"

namespace game::shop_scroll {

void Freeze(const engine::Ref<engine::Component>& scroll) {
  if (engine::Component* view = scroll.get()) view->SetEnabled(false);
}

void Thaw(const engine::Ref<engine::Component>& scroll) {
  if (engine::Component* view = scroll.get()) view->SetEnabled(true);
}

}  // namespace game::shop_scroll
