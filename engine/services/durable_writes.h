#pragma once
// Inside the engine: word that a change to the data folder has been made durable, for a backend
// whose files live in memory until it copies them to lasting storage (the browser's, which keeps
// its files in IndexedDB). A write that is durable here is a flushed folder after a rename, a new
// folder or a moved-aside file, and a deleted file; the listener then makes it lasting there too.

#include <functional>

namespace engine {

// One listener at a time; an empty function removes it. Called on the thread that wrote.
void SetDurableWriteListener(std::function<void()> listener);
void NotifyDurableWrite();

}  // namespace engine
