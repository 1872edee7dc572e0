/*
 * Switches engine-wide settings in constructors and switches them back in destructors, so they
 * last as long as the objects live.
 */
#include "tools/levelcheck/check_isolation.h"

#include <filesystem>

#include "platform/engine/log.h"
#include "platform/files.h"

namespace levelcheck {

QuietLog::QuietLog() { engine::Debug::SetTerminalEnabled(false); }
QuietLog::~QuietLog() { engine::Debug::SetTerminalEnabled(true); }

ScratchDataFolder::ScratchDataFolder()
    : scratch_(engine::Files::MakeTemporaryFolder("pawpath-levelcheck")) {
  if (scratch_.empty()) return;
  playerFolder_ = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath(scratch_);
}

ScratchDataFolder::~ScratchDataFolder() {
  // The path was never switched, and playerFolder_ is still empty.
  if (scratch_.empty()) return;
  // Restored before the deletion, so the data path never names a removed folder.
  engine::Application::SetPersistentDataPath(playerFolder_);
  std::error_code ignored;  // a scratch folder left behind is no reason to fail the check
  std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace levelcheck
