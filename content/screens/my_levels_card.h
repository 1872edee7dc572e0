#pragma once
// The level select's "My levels" card (pnlMyLevels): the player's own levels, each with Play and
// Delete (asked first on pnlDeleteMyLevel), opened by the level select's btnMyLevels.

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content {

// Builds the card, closed, on the level select's canvas, and the button that opens it.
engine::GameObject& BuildMyLevelsCard(engine::GameObject& canvas, engine::Button& opener);
// The level select with the card open: where a level of the player's own goes back to.
void BuildMyLevelsScene();

}  // namespace content
