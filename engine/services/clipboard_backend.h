#pragma once
// Inside the engine: the device's clipboard, which the window hands to the clipboard when it
// opens and takes back when it closes. Without one, the clipboard is the run's own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceClipboard {
  std::function<bool(std::string_view)> copy;
  // Nothing when the device could not be read.
  std::function<std::optional<std::string>()> paste;
};

void SetDeviceClipboard(std::optional<DeviceClipboard> device);

}  // namespace engine
