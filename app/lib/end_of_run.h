#pragma once
// The end of a run: what could not be saved during it (a full disk, say) gets its last try. Called
// by the code that runs the game, as the run ends and before anything the saves use is torn
// down, rather than at the process's exit, when statics made after the first failure are gone.

namespace app {

void SaveWhatIsLeft();

}  // namespace app
