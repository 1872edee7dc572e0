/*
 * Each frame the content is fitted to its active pages, then a drag is followed, its release is
 * turned into a target page, or the scroll position eases toward that target. GoToPage feeds the
 * same glide, so swipes and calls from outside end alike. Position is the scroll view's 0 to 1
 * fraction, spread over one step fewer than there are pages.
 */
#include "game/menus/page_scroller.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace engine;

namespace {
// Closer than this, in reference units, a snap is done.
constexpr float kSnapDone = 0.5f;
}  // namespace

void PageScroller::FitPages() {
  RectTransform& content = *scroll->content;
  int pages = 0;
  for (Transform* t : content.children()) pages += t->gameObject().activeSelf() ? 1 : 0;
  pages = std::max(1, pages);
  if (pages == pageCount_ && pageWidth == fittedWidth_) return;
  pageCount_ = pages;
  fittedWidth_ = pageWidth;
  content.sizeDelta.x = pageWidth * static_cast<float>(pages);
  currentPage_ = std::clamp(currentPage_, 0, pages - 1);
  ShowDots();
}

int PageScroller::NearestPage() const {
  if (pageCount_ <= 1) return 0;
  // With 5 pages, a position of 0.6 gives 2.4, so page 2.
  float at = scroll->horizontalNormalizedPosition() * static_cast<float>(pageCount_ - 1);
  return std::clamp(static_cast<int>(std::lround(at)), 0, pageCount_ - 1);
}

void PageScroller::GoToPage(int page) {
  // Before the first Update no pages are counted; the inner max keeps the upper bound from falling
  // to -1, below the lower.
  targetPage_ = std::clamp(page, 0, std::max(0, pageCount_ - 1));
  snapping_ = true;
  scroll->StopMovement();
}

void PageScroller::ShowDots() {
  if (!dots) return;
  Transform& holder = dots->transform();
  while (holder.childCount() < pageCount_) {
    GameObject& dot = GameObject::CreateWith<RectTransform>("Dot");
    dot.transform().SetParent(&holder, false);
    dot.AddComponent<Image>().shape = ImageShape::Ellipse;
    dot.GetComponent<Image>()->raycastTarget = false;
  }
  for (int i = 0; i < holder.childCount(); ++i) {
    GameObject& dot = holder.GetChild(i).gameObject();
    dot.SetActive(i < pageCount_);
    if (auto* image = dot.GetComponent<Image>()) image->color = i == currentPage_ ? dotOn : dotOff;
  }
}

void PageScroller::Update() {
  if (!scroll || !scroll->content) return;
  FitPages();
  RectTransform& content = *scroll->content;
  if (scroll->dragging()) {
    if (!wasDragging_) {
      dragStartX_ = content.anchoredPosition.x;
      dragStartPage_ = NearestPage();
    }
    wasDragging_ = true;
    snapping_ = false;
    return;
  }
  if (wasDragging_) {
    wasDragging_ = false;
    float dragged = content.anchoredPosition.x - dragStartX_;
    float speed = scroll->velocity().x;
    int page = NearestPage();
    // Content moved left shows the next page.
    if (std::fabs(speed) > flickSpeed || std::fabs(dragged) > pageWidth * turnShare) {
      float towards = std::fabs(speed) > flickSpeed ? speed : dragged;
      // Counted from where the drag began, so one swipe turns one page at most, however far it
      // went.
      page = dragStartPage_ + (towards < 0 ? 1 : -1);
    }
    GoToPage(page);
  }
  if (!snapping_) return;
  scroll->StopMovement();
  float target = pageCount_ > 1 ? static_cast<float>(targetPage_) / (pageCount_ - 1) : 0;
  float now = scroll->horizontalNormalizedPosition();
  float hidden = pageWidth * static_cast<float>(pageCount_ - 1);
  // At 12 per second, a 60 Hz frame covers a fifth of what is left; the cap stops a long frame
  // overshooting.
  float step = std::min(1.0f, Time::unscaledDeltaTime() * snapRate);
  float next = now + (target - now) * step;
  if (std::fabs(target - next) * hidden < kSnapDone) {
    next = target;
    snapping_ = false;
  }
  scroll->SetHorizontalNormalizedPosition(next);
  // The dots change only once the glide has landed.
  if (!snapping_ && currentPage_ != targetPage_) {
    currentPage_ = targetPage_;
    ShowDots();
  }
}

}  // namespace game
