#pragma once
// The way a window asks for text: the page's own box in the browser, the window's text input on
// the desktop (its keys reach the text entry through the window's events).

#include "engine/services/text_entry_backend.h"

namespace engine {

DeviceTextEntry WindowTextEntry();

}  // namespace engine
