#pragma once
// The data folder in the browser: files live in memory (emscripten's file system) over a folder
// mounted on IndexedDB, which the page loads before the game's first frame. Every change the
// game makes durable (platform/files.h: a flushed rename, a moved-aside file, a deletion) asks
// for the folder to be copied to IndexedDB; the requests of one frame become one copy, and a
// request made while a copy runs starts one more once it ends. The page also copies when it is
// hidden or closed. A copy is one IndexedDB transaction, so storage holds the state before a
// frame's saves or after them, never a mix, and the save rules (atomic replace, one owner, damaged
// files set aside) carry over as they are.

namespace engine {

class WebStorage {
 public:
  // Listens for durable writes from now on.
  static void Start();
  // Asks for a copy to IndexedDB after this frame.
  static void RequestFlush();
};

}  // namespace engine
