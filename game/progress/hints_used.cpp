/*
 * Reads and writes both build their key through HintsUsedKey, so noting a hint raises the same
 * entry HintsUsed reads.
 */
#include "game/progress/hints_used.h"

#include "platform/prefs.h"

namespace game {

std::string HintsUsedKey(int level) { return "hints" + std::to_string(level); }

int HintsUsed(int level) { return engine::PlayerPrefs::GetInt(HintsUsedKey(level)); }

void NoteHintUsed(int level) {
  engine::PlayerPrefs::SetInt(HintsUsedKey(level), HintsUsed(level) + 1);
}

}  // namespace game
