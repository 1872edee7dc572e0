#pragma once
// The UI layer: UI layers (canvases) with their render mode, camera and sorting layer, and the
// controls on them. Drawing and pointer hit testing come with the window backend.

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/events.h"
#include "platform/engine/object.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // A completed press and release on the button: clicks only an active, interactable button.
  // Returns whether it clicked.
  bool Click();
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;
  Color color = Color::black();
};

}  // namespace engine
