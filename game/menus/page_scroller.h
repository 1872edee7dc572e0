#pragma once
// Pages side by side in a horizontal scroll view: the content is widened to hold every page
// (each a direct child of the content, `pageWidth` wide; widened again when that changes), a
// swipe snaps to the next or previous page, a short nudge snaps back, and a row of dots shows the
// page in view.

#include "platform/engine.h"

namespace game {

class PageScroller : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> dots;  // where the dots go; a grid lays them out
  float pageWidth = 960;                 // reference units
  // A release faster than this, in units per second, or a drag further than this share of a
  // page turns the page.
  float flickSpeed = 400;
  float turnShare = 0.2f;
  // How quickly the snap closes on its page: the share of the way covered per second.
  float snapRate = 12;
  engine::Color dotOn = engine::Color::white();
  engine::Color dotOff{1, 1, 1, 0.4f};

  int pageCount() const { return pageCount_; }
  int currentPage() const { return currentPage_; }
  // Glides to a page (clamped to the pages there are).
  void GoToPage(int page);

  void Update() override;

 private:
  void FitPages();
  int NearestPage() const;
  void ShowDots();

  int pageCount_ = 0;
  float fittedWidth_ = 0;  // the page width the content was last widened for
  int currentPage_ = 0;
  int targetPage_ = 0;
  bool snapping_ = false;
  bool wasDragging_ = false;
  float dragStartX_ = 0;
  int dragStartPage_ = 0;
};

}  // namespace game
