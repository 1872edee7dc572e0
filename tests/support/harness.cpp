#include "tests/support/harness.h"

#include "content/scenes/game_content.h"

namespace testsupport {

Harness::Harness() : driver_(engine, out_) {
  engine::Debug::SetTerminalEnabled(false);
  engine::Random::InitState(1);
  engine.SetAudioDevice(&audio);
  content::RegisterGameContent(engine);
}

Harness::~Harness() { engine::Debug::SetTerminalEnabled(true); }

void Harness::Do(std::string_view script) {
  std::istringstream in{std::string(script)};
  std::string error = driver_.RunScript(in);
  if (!error.empty()) ADD_FAILURE() << "driver: " << error;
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
