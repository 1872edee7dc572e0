#pragma once
// The screen fade every menu scene carries: a full-screen panel over all the scene's canvases,
// clear until a screen fades it in.

#include "platform/engine.h"

namespace content {

// The canvas "CanvasFade" with the panel "pnlFadeScene" and its FadeSceneController.
engine::GameObject& BuildSceneFade();

}  // namespace content
