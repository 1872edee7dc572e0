#include "game/menus/pages_when_wide.h"

#include "game/ui_motion/rect_of.h"

namespace game {

using namespace engine;

void PagesWhenWide::Start() {
  upright_ = RectOf(gameObject()).sizeDelta;
  measured_ = true;
  LateUpdate();
}

void PagesWhenWide::LateUpdate() {
  const bool isWide = Screen::width() > Screen::height();
  // Laid only on a turn, and again when pages came since, so a frame in which nothing moved
  // stays a frame that changes nothing.
  if (!measured_ || !pager || !pager->scroll || !pager->scroll->content) return;
  if (isWide != wide_ || pager->scroll->content->childCount() != laidPages_) Lay(isWide);
}

void PagesWhenWide::Lay(bool isWide) {
  wide_ = isWide;
  const Vector2 size = isWide ? wide : upright_;
  RectOf(gameObject()).sizeDelta = size;
  RectTransform& content = *pager->scroll->content;
  // Before the pages come, the content is a page's size, as what measures it to make them (the
  // level select's generator) takes it; after, its width is the scroller's.
  if (content.childCount() == 0) content.sizeDelta = size;
  content.sizeDelta.y = size.y;
  for (int i = 0; i < content.childCount(); ++i) {
    auto* page = dynamic_cast<RectTransform*>(&content.GetChild(i));
    if (!page) continue;
    page->sizeDelta = size;
    page->SetLocalPosition({size.x * static_cast<float>(i), 0, 0});
  }
  // The scroller widens the content to its pages at this width, keeping the page in view.
  pager->pageWidth = size.x;
  laidPages_ = content.childCount();
}

}  // namespace game
