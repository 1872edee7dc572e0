#pragma once
// The platform's services for one run of the game: the data folder, the stored preferences, the
// browser opener, the rating prompt, the network's reachability and the debug log's sinks.
//
// Whoever runs the game makes one before anything reads the data folder and keeps it until the
// last save is written; an engine made while one exists on its thread runs with it, as it runs
// with the sound device it is handed, and an engine made without one makes its own for its life.
// The static facades (Application, PlayerPrefs, Browser, RatingPrompt, Network, Debug) reach the
// services of their thread, so a second set of services made after the first starts clean.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class PlatformServices {
 public:
  PlatformServices();
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // The services of this thread: the newest of those alive. A run inside a run (a test starting
  // the next run of the game on the folder it holds) ends before the outer one and hands the
  // thread back to it; the two share the outer one's log. Current throws when there are none.
  static PlatformServices& Current();
  static PlatformServices* TryCurrent();

  // Runs `hook` when these services end, newest first, while they still work: how the game lets
  // go of what it loaded for this run (its data store, its catalogues), so the next run starts
  // clean.
  void AtEnd(std::function<void()> hook);

  // Each service's state, for the engine's own files (engine/services/service_states.h).
  struct States;
  States& states() const { return *states_; }
  // The run this one is inside, or nullptr.
  PlatformServices* outer() const { return previous_; }

 private:
  std::unique_ptr<States> states_;
  std::vector<std::function<void()>> atEnd_;
  PlatformServices* previous_;
};

}  // namespace engine
