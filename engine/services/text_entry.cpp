/*
 * Runs one question for a line of text at a time, with its state in the run's TextEntryState. Ask
 * opens the question; the text then either grows through Type and Erase until Confirm, or comes
 * whole through Answer. Confirm, Answer and Cancel all end in FinishQuestion, which leaves a
 * result that TakeAnswer hands out once. Text on its way into the state passes through
 * CleanedText, whether it comes from the game, the player or the device.
 */
#include "platform/text_entry.h"

#include <algorithm>
#include <utility>

#include "engine/services/service_states.h"
#include "engine/services/text_entry_backend.h"
#include "platform/engine/log.h"
#include "platform/engine/text.h"

namespace engine {

namespace {

TextEntryState& TextEntryStore() { return PlatformServices::Current().states().textEntry; }

// Back is heard with no services too (the engine's own tests): then nothing is asking.
TextEntryState* TryTextEntryStore() {
  PlatformServices* services = PlatformServices::TryCurrent();
  return services ? &services->states().textEntry : nullptr;
}

// The text as a line the game may keep: whole characters that are no control characters, at
// most maxCharacters of them. A log line says what was dropped.
std::string CleanedText(std::string_view raw, std::size_t maxCharacters) {
  // With a limit of 3, "ab", a line break and "cde" give "abc": one dropped, two cut. What is
  // dropped does not use up the limit.
  std::string text;
  std::size_t characters = 0, dropped = 0, cut = 0;
  for (std::size_t at = 0; at < raw.size();) {
    Utf8Char c = DecodeUtf8(raw, at);
    if (c.length == 0 || IsControlCharacter(c.codePoint)) {
      ++dropped;
      // A byte that decodes to nothing has length 0; stepping at least one byte keeps the loop
      // from standing still.
      at += std::max<std::size_t>(c.length, 1);
      continue;
    }
    if (characters < maxCharacters) {
      text.append(raw.substr(at, c.length));
      ++characters;
    } else {
      ++cut;
    }
    at += c.length;
  }
  if (dropped > 0) {
    Debug::LogWarning("[TextEntry] Dropped " + std::to_string(dropped) +
                      " control characters or bytes that are no text");
  }
  if (cut > 0) {
    Debug::LogWarning("[TextEntry] Kept the first " + std::to_string(maxCharacters) +
                      " characters and dropped " + std::to_string(cut));
  }
  return text;
}

// Without a text the question counts as cancelled. That differs from a confirmed empty line, which
// has an empty text too but is marked as answered.
bool FinishQuestion(std::optional<std::string> text) {
  TextEntryState* store = TryTextEntryStore();
  if (!store || !store->asking) return false;
  TextEntryState& state = *store;
  // Cleared before the device is stopped, so a stop that calls back into Answer or Cancel finds no
  // open question and changes nothing.
  state.asking = false;
  state.answer =
      TextAnswer{text.has_value(), text ? CleanedText(*text, state.maxCharacters) : std::string()};
  state.typed.clear();
  if (state.device && state.device->stop) state.device->stop();
  return true;
}

}  // namespace

void SetDeviceTextEntry(std::optional<DeviceTextEntry> device) {
  // A window closed after the run's services have ended has nothing left to hand back.
  if (PlatformServices* services = PlatformServices::TryCurrent()) {
    services->states().textEntry.device = std::move(device);
  }
}

void TextEntry::Ask(std::string_view title, std::string_view current, std::size_t maxCharacters) {
  // An open question is cancelled first, which also stops the device. The reset below then
  // discards its result, so the game can't take it for the new question's answer.
  Cancel();
  TextEntryState& state = TextEntryStore();
  state.asking = true;
  state.answer.reset();
  state.title = CleanedText(title, kMaxCharacters);
  state.maxCharacters = std::min(maxCharacters, kMaxCharacters);
  state.typed = CleanedText(current, state.maxCharacters);
  // Last: the page's box answers within the call.
  if (state.device && state.device->start) state.device->start(state.title, state.typed);
}

bool TextEntry::asking() {
  TextEntryState* state = TryTextEntryStore();
  return state && state->asking;
}

const std::string& TextEntry::title() { return TextEntryStore().title; }

const std::string& TextEntry::typing() { return TextEntryStore().typed; }

// Taking empties the slot: a second call returns nothing until another question ends.
std::optional<TextAnswer> TextEntry::TakeAnswer() {
  return std::exchange(TextEntryStore().answer, {});
}

bool TextEntry::Type(std::string_view text) {
  if (!asking()) return false;
  TextEntryState& state = TextEntryStore();
  std::string typed = state.typed;
  typed.append(text);
  // The joined text is cleaned, not just the new part, so the limit holds for the whole line:
  // "abcd" plus "ef" with a limit of 5 gives "abcde".
  state.typed = CleanedText(typed, state.maxCharacters);
  return true;
}

bool TextEntry::Erase() {
  if (!asking()) return false;
  TextEntryState& state = TextEntryStore();
  std::string& typed = state.typed;
  // Removes a whole character, not a byte: "né" is three bytes, its last character starts at byte
  // 1, and "n" remains. The check for empty keeps the count from going below zero.
  if (!typed.empty()) typed.resize(Utf8ByteOffsetOfChar(typed, Utf8CharCount(typed) - 1));
  return true;
}

bool TextEntry::Confirm() {
  // asking() comes first because TextEntryStore throws on a thread without services.
  return asking() && FinishQuestion(std::string(TextEntryStore().typed));
}

bool TextEntry::Answer(std::string_view text) { return FinishQuestion(std::string(text)); }

bool TextEntry::Cancel() { return FinishQuestion(std::nullopt); }

}  // namespace engine
