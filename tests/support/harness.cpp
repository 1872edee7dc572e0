/*
 * Scripts from Do, Refusal and Report all reach one driver, so scene state and printed lines carry
 * over between calls. The data folder is set before the engine is built, and the game's content is
 * registered before a script can run.
 */
#include "tests/support/harness.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "content/setup/game_content.h"
#include "platform/files.h"

namespace testsupport {

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    path_ = engine::Files::MakeTemporaryFolder("pawpath-test");
    if (path_.empty()) throw std::runtime_error("can't make a temporary data folder");
    owned_ = true;
  }
  engine::Application::SetPersistentDataPath(path_);
}

DataFolder::~DataFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program.
  if (owned_) std::filesystem::remove_all(path_, ignored);
}

Harness::Harness() : Harness(std::string()) {}

Harness::Harness(const std::string& dataDir) : data_(dataDir), driver_(engine, out_) {
  engine::Debug::SetTerminalEnabled(false);
  // A fixed seed starts each harness on the same random sequence.
  engine::Random::InitState(1);
  engine.SetAudioDevice(&audio);
  content::RegisterGameContent(engine);
}

void Harness::Do(std::string_view script) {
  // ADD_FAILURE doesn't stop the test, so Report still returns a report after a refused script.
  if (std::string error = Refusal(script); !error.empty()) ADD_FAILURE() << "driver: " << error;
}

std::string Harness::Refusal(std::string_view script) {
  std::istringstream in{std::string(script)};
  return driver_.RunScript(in);
}

nlohmann::json Harness::Report(std::string_view script) {
  Do(script);
  return driver_.Report();
}

engine::GameObject& Harness::Object(std::string_view name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  if (!object) throw engine::MissingReferenceError("no active object named " + std::string(name));
  return *object;
}

}  // namespace testsupport
