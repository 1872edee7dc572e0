/*
 * Each call resolves the weak handle afresh and does nothing when the scroll view behind it is
 * gone.
 */
#include "game/shop/shop_scroll.h"

namespace game::shop_scroll {

void Freeze(const engine::Ref<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* view = scroll.get()) {
    view->StopMovement();
    view->SetEnabled(false);
  }
}

void Thaw(const engine::Ref<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* view = scroll.get()) view->SetEnabled(true);
}

}  // namespace game::shop_scroll
