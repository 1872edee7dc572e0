#pragma once
// The settings panel of the main menu: the music and sound volume sliders, rate us and the
// privacy policy, scaled in by the Settings button and out again by its close button.

#include "platform/engine.h"

namespace content {

// Builds the panel, switched off, over the whole of `canvas`, and the volume sliders'
// controllers on `canvas` itself, so the stored volumes reach the sounds as the menu comes up
// rather than when the panel is first opened. Returns the panel.
engine::GameObject& BuildSettingsPanel(engine::GameObject& canvas);

// Wires a button to scale the panel in.
void OpenSettingsWith(engine::Button& button, engine::GameObject& panel);

}  // namespace content
