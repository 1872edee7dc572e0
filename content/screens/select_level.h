#pragma once
// The level select: pages of level buttons in a swiping page view, the page dots, and Back to
// the main menu.

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kLevelButtonTemplate = "Prefabs/UI/LevelButton";
inline constexpr const char* kLevelPageTemplate = "Prefabs/UI/LevelPage";

// The button and page templates the level select copies.
void RegisterSelectLevelTemplates(engine::Engine& engine);
void BuildSelectLevel();

}  // namespace content
