#pragma once
// The data folder in the browser: files live in memory (emscripten's file system) over a folder
// mounted on IndexedDB, which the page loads before the game's first frame. Every change the
// game makes durable (platform/files.h: a flushed rename, a moved-aside file, a deletion) is
// copied to IndexedDB at once, before the write returns to the game: one transaction holding the
// folder's changes since the last copy, started within the write's own call, so a page closed
// right after a save still keeps it; a strict one, which the browser writes to its disk before it
// completes, so a browser killed right after a save keeps it too. IndexedDB runs the transactions
// in order, so storage passes through the same states the folder did at its durable points, and the
// save rules (atomic replace, the commit journal rolled forward at the next start, damaged files
// set aside) carry over as they are. The page also copies when it is hidden or closed.

namespace engine {

class WebStorage {
 public:
  // Listens for durable writes from now on; before the game first writes to the folder.
  static void Start();
  // Copies the folder's changes to IndexedDB now.
  static void RequestFlush();
};

}  // namespace engine
