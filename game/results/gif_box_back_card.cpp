/*
 * Returns true only after telling a present, unclaimed box to close.
 */
#include "game/results/gif_box_back_card.h"

namespace game {

bool GifBoxBackCard::Close() {
  if (!claim || claim->claimed()) return false;
  claim->ClosePanel();
  return true;
}

}  // namespace game
