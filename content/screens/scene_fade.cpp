#include "content/screens/scene_fade.h"

#include "content/ui/ui_kit.h"
#include "game/menus/fade_scene_controller.h"

namespace content {

using namespace engine;

namespace {
// Above every canvas a screen builds, so a fade covers all of it.
constexpr int kFadeOrder = 100;
constexpr Color kFadeColor = Color::FromBytes(28, 22, 44, 0);
}  // namespace

GameObject& BuildSceneFade() {
  GameObject& canvas = ui::MakeCanvas("CanvasFade", kFadeOrder);
  Image& panel = ui::MakeCover(canvas, "pnlFadeScene", kFadeColor);
  // Clear or not, the panel never takes a press: input is the screens' to refuse.
  panel.raycastTarget = false;
  panel.gameObject().AddComponent<game::FadeSceneController>();
  return canvas;
}

}  // namespace content
