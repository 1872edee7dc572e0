#pragma once
// What the shop asks of the scroll view around its row, in one place: the alert holds the row
// still and takes drags and flings from it, then gives them back.

#include "platform/engine.h"

namespace game::shop_scroll {

// Both leave a scene without a scroll view (an empty handle) as it is. Freezing also ends a
// fling, so the row stops where it is.
void Freeze(const engine::Ref<engine::ScrollRect>& scroll);
void Thaw(const engine::Ref<engine::ScrollRect>& scroll);

}  // namespace game::shop_scroll
