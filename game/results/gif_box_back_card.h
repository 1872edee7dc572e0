#pragma once
// The gift box as a card the back button closes: it has no close button, so back scales it away
// as the end of a claim does, unclaimed. The offer stands (the stored "giftbox" flag is left as it
// is), so the box opens again the next time this level starts. Once a claim is under way the box
// closes itself and back leaves it alone.

#include "game/menus/back_card.h"
#include "game/results/button_claim_gif_box.h"

namespace game {

class GifBoxBackCard : public BackCard {
 public:
  engine::Ref<ButtonClaimGifBox> claim;

 protected:
  bool Close() override;
};

}  // namespace game
