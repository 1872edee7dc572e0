#pragma once
// The back button (a phone's back key, Escape on the desktop), one rule for every screen: back
// closes the topmost open card or panel, the rating prompt's card above all others; only with
// none open does it do what the screen itself does on back. So it never opens a card under
// another one, and never leaves a panel that must not be left (BackCard). While the screen fade
// darkens, the screen is being left and back does nothing. One a screen.

#include "game/menus/back_card.h"
#include "platform/engine.h"

namespace game {

class ScreenBack : public engine::Component {
 public:
  // What back does on this screen with no card open.
  enum class Way {
    PressButton,  // the screen's own way back: the level select's Back, a level's Pause
    OpenCard,     // nothing lies behind the screen but the game's end: ask first (the main menu)
    Quit,         // nothing lies behind and nothing is there to ask with (the loading screen)
  };
  Way way = Way::PressButton;
  engine::Ref<engine::Button> btnBack;   // PressButton
  engine::Ref<engine::GameObject> card;  // OpenCard

  void Update() override;

 private:
  static BackCard* TopmostOpenCard();
  void GoBack();
};

}  // namespace game
