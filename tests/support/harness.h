#pragma once
// The in-process test harness: the real engine and the game's content, driven headless through
// the same driver as `pawpath --headless`, with direct access to the scene for assertions.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/backends/headless/headless_audio_device.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "tools/driver/headless_driver.h"

namespace testsupport {

// The game's data folder for one harness, and the platform's services of that run: saves and
// stored preferences start from it as a new run of the game would, and whatever the run loaded
// goes with it. A fresh empty folder under $TMPDIR (or /tmp) is removed afterwards; a given folder
// is left in place.
class DataFolder {
 public:
  explicit DataFolder(std::string path = "");
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool owned_ = false;
  // The run on this folder: what it loaded and set is forgotten when the folder goes.
  engine::PlatformServices services_;
};

class Harness {
 public:
  // A new player, on a fresh data folder.
  Harness();
  // The next run of the game on this data folder: earlier runs' progress is there.
  explicit Harness(const std::string& dataDir);

  const std::string& dataDir() const { return data_.path(); }

  // Runs driver commands, one per line; a command the driver rejects fails the test.
  void Do(std::string_view script);
  // Runs the commands and returns what the driver refused them for ("" when it took them all),
  // for tests of the driver's own errors.
  std::string Refusal(std::string_view script);
  // Runs the commands, then `report`, and returns the report.
  nlohmann::json Report(std::string_view script = "");
  // Every JSON line the driver has printed so far.
  std::string output() const { return out_.str(); }

  template <class T>
  T& Find() {
    T* found = engine::FindObjectOfType<T>();
    if (!found)
      throw engine::MissingReferenceError("the scene has no " + engine::TypeName(typeid(T)));
    return *found;
  }
  engine::GameObject& Object(std::string_view name);

 private:
  // Before the engine, so it is still the data folder while the engine's scenes go away; the
  // engine runs with its services.
  DataFolder data_;

 public:
  // Declared before the engine: the scenes' sound players release their voices as they go.
  engine::HeadlessAudioDevice audio;
  engine::Engine engine;
  engine::LogCapture log;

 private:
  std::ostringstream out_;
  driver::HeadlessDriver driver_;
};

}  // namespace testsupport
