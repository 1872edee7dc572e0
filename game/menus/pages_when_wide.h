#pragma once
// Gives the pages of a PageScroller another size while the screen is wider than tall, as a phone
// turned sideways is, and their own back when it is tall again: the view, the content and every
// page in it take the size, the pages stand side by side a page's width apart, and the page in
// view stays in view. A page's grid then lays its buttons out in the page's new shape; the scene
// gives both shapes room for as many buttons, so a page holds the same levels either way. Add it
// to the view, before a FitInParent there.

#include "game/menus/page_scroller.h"
#include "platform/engine.h"

namespace game {

class PagesWhenWide : public engine::Component {
 public:
  engine::Ref<PageScroller> pager;
  engine::Vector2 wide;  // a page's size turned sideways, reference units

  void Start() override;
  void LateUpdate() override;

 private:
  void Lay(bool isWide);

  engine::Vector2 upright_;
  int laidPages_ = 0;
  bool measured_ = false;
  bool wide_ = false;
};

}  // namespace game
