#pragma once
// How many hints the player has taken on each level, kept in the stored preferences under
// "hints<N>" for level N: the level select marks a level won without any.

#include <string>

namespace game {

std::string HintsUsedKey(int level);
int HintsUsed(int level);
void NoteHintUsed(int level);

}  // namespace game
