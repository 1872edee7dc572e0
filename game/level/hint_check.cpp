/*
 * Keeps the process's one maker in a function-local static; until a maker is set, MakeHintCheck
 * returns null.
 */
#include "game/level/hint_check.h"

#include <utility>

namespace game {

namespace {

HintCheckMaker& Maker() {
  static HintCheckMaker maker;
  return maker;
}

}  // namespace

void SetHintChecks(HintCheckMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<HintCheck> MakeHintCheck() { return Maker() ? Maker()() : nullptr; }

}  // namespace game
