#pragma once
// The editor's scene: the draft's grid, a palette of every symbol and an eraser, undo and redo,
// the proof line above the grid and the rule problems under it, and the level card with the
// size, the stock and the clocks. Back closes the card, and with none open goes to the main menu,
// keeping the draft for the next open in this run.

namespace content {

void BuildEditor();

}  // namespace content
