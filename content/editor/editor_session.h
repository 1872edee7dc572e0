#pragma once
// The editor's draft, its undo steps and the brush in hand, kept on an object that outlives the
// editor's scene: Back to the menu loses nothing, and the next open of the editor in this run
// finds the draft as it was left. In memory only: what is to last is saved as a level.

#include <optional>
#include <string>

#include "content/editor/level_draft.h"
#include "platform/engine.h"

namespace content::editor {

class EditorSession : public engine::Component {
 public:
  // The run's session, made on first use.
  static EditorSession& Get();

  LevelDraft draft;
  Brush brush = Brush::Of(symbol::kGround);
  // Where Save put the draft in the player's own levels: the next Save replaces it there.
  std::optional<std::string> savedId;
};

}  // namespace content::editor
