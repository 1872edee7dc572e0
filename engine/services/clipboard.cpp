/*
 * Copies and pastes text through the device's clipboard while one is set, else through text held
 * in the run's service state. Both directions share that state and one byte limit. A copy over the
 * limit is refused whole, while a paste over it is cut.
 */
#include "platform/clipboard.h"

#include <utility>

#include "engine/services/clipboard_backend.h"
#include "engine/services/service_states.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

ClipboardState& ClipboardStore() { return PlatformServices::Current().states().clipboard; }

}  // namespace

void SetDeviceClipboard(std::optional<DeviceClipboard> device) {
  // A window closed after the run's services have ended has nothing left to hand back.
  if (PlatformServices* services = PlatformServices::TryCurrent()) {
    services->states().clipboard.device = std::move(device);
  }
}

bool Clipboard::Copy(std::string_view text) {
  if (text.size() > kMaxTextBytes) {
    Debug::LogWarning("[Clipboard] Did not copy " + std::to_string(text.size()) +
                      " bytes: a copy holds at most " + std::to_string(kMaxTextBytes));
    return false;
  }
  ClipboardState& state = ClipboardStore();
  // The device goes first, so a copy it refuses leaves the held text as it was.
  if (state.device && !state.device->copy(text)) {
    Debug::LogWarning("[Clipboard] The device did not take the copy");
    return false;
  }
  state.held = std::string(text);
  return true;
}

std::string Clipboard::Paste() {
  ClipboardState& state = ClipboardStore();
  std::string text = state.held;
  if (state.device) {
    std::optional<std::string> pasted = state.device->paste();
    if (!pasted) {
      Debug::LogWarning("[Clipboard] The device's clipboard could not be read");
      // A failed read gives empty text, not the held copy, which may be older than what the device
      // has.
      return {};
    }
    text = std::move(*pasted);
  }
  if (text.size() > kMaxTextBytes) {
    Debug::LogWarning("[Clipboard] Took the first " + std::to_string(kMaxTextBytes) + " of " +
                      std::to_string(text.size()) + " bytes pasted");
    // text[end] is the first byte dropped: if a three-byte character starts at kMaxTextBytes - 1,
    // end steps back once and the whole character goes.
    size_t end = kMaxTextBytes;
    // Never half a character: back off to the start of the one the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
  }
  return text;
}

}  // namespace engine
