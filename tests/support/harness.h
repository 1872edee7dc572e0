#pragma once
// The in-process test harness: the real engine and the game's content, driven headless through
// the same driver as `pawpath --headless`, with direct access to the scene for assertions.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/lib/headless_driver.h"
#include "engine/audio/headless_audio_device.h"
#include "platform/engine.h"

namespace testsupport {

class Harness {
 public:
  Harness();
  ~Harness();

  // Runs driver commands, one per line; a command the driver rejects fails the test.
  void Do(std::string_view script);
  // Runs the commands, then `report`, and returns the report.
  nlohmann::json Report(std::string_view script = "");
  // Every JSON line the driver has printed so far.
  std::string output() const { return out_.str(); }

  template <class T>
  T& Find() {
    T* found = engine::FindObjectOfType<T>();
    if (!found) throw engine::MissingReferenceError("the scene has no " + engine::TypeName(typeid(T)));
    return *found;
  }
  engine::GameObject& Object(std::string_view name);

  // Declared before the engine: the scenes' sound players release their voices as they go.
  engine::HeadlessAudioDevice audio;
  engine::Engine engine;
  engine::LogCapture log;

 private:
  std::ostringstream out_;
  app::HeadlessDriver driver_;
};

}  // namespace testsupport
