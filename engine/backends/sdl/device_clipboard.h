#pragma once
// The clipboard a window offers: the system's on the desktop, the page's in the browser.

#include "engine/services/clipboard_backend.h"

namespace engine {

DeviceClipboard WindowClipboard();

}  // namespace engine
