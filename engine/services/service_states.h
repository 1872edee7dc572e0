#pragma once
// The state of each platform service, one declared struct per service, all kept by the
// PlatformServices of the run (platform/services.h). Nothing of a service lives in a static but
// the data folder's lock, which the process holds (engine/services/application.cpp), the commit
// open on a thread, which is a scope on that thread's stack (engine/services/file_commit.cpp),
// and the listener for durable writes, which the process's file system has
// (engine/services/durable_writes.cpp).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log_state.h"
#include "engine/services/clipboard_backend.h"
#include "engine/services/rating_backend.h"
#include "engine/services/text_entry_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/file_commit.h"
#include "platform/network.h"
#include "platform/services.h"
#include "platform/text_entry.h"

namespace engine {

// Application: where the data folder is.
struct DataFolderState {
  std::string override;  // set by SetPersistentDataPath; empty: from the environment
  // The times the folder was set, so that whatever caches a file of the folder (the stored
  // preferences) reads it again after each move, even a move back to the same folder.
  std::uint64_t moves = 0;
  bool warnedOfNoHome = false;
};

// PlayerPrefs: the values of the preferences file, read once per folder.
struct PrefsState {
  using Value = std::variant<int, float, std::string>;
  std::string loadedFrom;  // the file the values came from; another path means a reload
  bool loaded = false;
  std::uint64_t folderMoves = 0;  // as counted when loaded; a move since means a reload
  std::map<std::string, Value> values;
  bool unsaved = false;  // a write failed; the next change or Save tries again
  // The file there could not be read at all: it is never written over while this run uses it.
  std::string unreadable;
};

// Browser: whether addresses reach the system's browser, and the ones opened.
struct BrowserState {
  bool launches = false;
  std::deque<std::string> opened;
};

// RatingPrompt: the store page, the card on screen and the record of calls.
struct RatingState {
  std::string storePageUrl;
  std::string appName = "this game";
  Ref<GameObject> card;
  std::function<void()> onClosed;
  std::function<int()> today;
  std::deque<RatingCall> calls;
};

// Network: the reachability a test or the driver set in place of the machine's.
struct NetworkState {
  std::optional<NetworkReachability> override;
};

// FileCommit: the files of commits that failed, each commit's with the bytes last meant for
// them (engine/services/file_commit.cpp), as counted at the data folder's last move.
struct CommitState {
  std::vector<std::vector<FileWrite>> unfinished;  // no path is in two of them
  std::uint64_t folderMoves = 0;
};

// AudioClip: the sound files the run fetches after it starts, still on their way.
struct AudioFilesState {
  std::set<std::string, std::less<>> awaited;
};

// Clipboard: the device's, while a window offers one, and the run's own copy.
struct ClipboardState {
  std::optional<DeviceClipboard> device;
  std::string held;
};

// TextEntry: the device's way to ask, while a window offers one, and the question open.
struct TextEntryState {
  std::optional<DeviceTextEntry> device;
  bool asking = false;
  std::string title;
  std::string typed;
  std::size_t maxCharacters = 0;
  std::optional<TextAnswer> answer;
};

struct PlatformServices::States {
  LogState log;
  DataFolderState dataFolder;
  PrefsState prefs;
  BrowserState browser;
  ClipboardState clipboard;
  TextEntryState textEntry;
  RatingState rating;
  NetworkState network;
  CommitState commits;
  AudioFilesState audioFiles;
};

}  // namespace engine
