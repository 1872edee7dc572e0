#pragma once
// A card or panel that the back button closes while it is the topmost one open (ScreenBack
// applies the rule). It sits on the card's root object, whose graphic (its shade or cover) tells
// which card is drawn over which.

#include "platform/engine.h"

namespace game {

class BackCard : public engine::Component {
 public:
  // The card's own way out (Stay, Resume, X, Back, Levels): back presses it, so a card closed by
  // back sounds, moves and saves just as a tap on it does.
  engine::Ref<engine::Button> btnClose;

  // Drawn at all: active, above zero scale and not wholly clear (the win panel and the gift box
  // rest at zero scale).
  bool IsOpen() const;
  // Back on this card as the topmost open one. Once back has closed it, later presses do nothing
  // until the card has gone: a hide tween started twice plays backwards, a way out pressed twice
  // changes the scene twice.
  void Back();

  void Update() override;
  void OnDisable() override;

 protected:
  // Closes the card; false when it must not be left now (its way out does not take presses).
  virtual bool Close();

 private:
  bool closing_ = false;
};

}  // namespace game
