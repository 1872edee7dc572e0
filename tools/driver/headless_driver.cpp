#include "tools/driver/headless_driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/backends/headless/headless_audio_device.h"
#include "game/level/player_anim_controller.h"
#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"

namespace driver {

using namespace engine;
using nlohmann::json;

namespace {

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ToFloat(const std::string& text, float& value) {
  try {
    size_t used = 0;
    value = std::stof(text, &used);
    return used == text.size() && std::isfinite(value);
  } catch (...) {
    return false;
  }
}

bool ToCount(const std::string& text, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= 0;
  } catch (...) {
    return false;
  }
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

json SoundJson(const SoundEvent& e) {
  json sound = {{"event", SoundEventName(e.kind)}, {"clip", e.clip}, {"frame", e.frame}};
  switch (e.kind) {
    case SoundEvent::Kind::Play:
      sound.update({{"volume", e.volume}, {"pitch", e.pitch}, {"mute", e.mute}, {"loop", e.loop}});
      break;
    case SoundEvent::Kind::Volume:
      sound["volume"] = e.volume;
      break;
    case SoundEvent::Kind::Mute:
      sound["mute"] = e.mute;
      break;
    case SoundEvent::Kind::Stop:
      break;
  }
  return sound;
}

bool ToInt(const std::string& text, int& value) {
  try {
    value = ParseInt(text);
    return true;
  } catch (const FormatError&) {
    return false;
  }
}

// `store OP [N]`: one operation of the game data store, as the game would call it.
std::string RunStoreCommand(const std::vector<std::string>& w) {
  using game::GameDataManager;
  const char* form =
      "usage: store Start | store AddCoins|SpendCoins|SetSelectCharOutfit|SetSelectedLevel|"
      "AddLevelUnlocked|AddPurchasedCharacter N";
  int n = 0;
  if (w.size() == 2 && w[1] == "Start") {
    GameDataManager::StartUp();
    return {};
  }
  if (w.size() != 3 || !ToInt(w[2], n)) return form;
  const std::string& op = w[1];
  if (op == "AddCoins") {
    GameDataManager::AddCoins(n);
  } else if (op == "SpendCoins") {
    GameDataManager::SpendCoins(n);
  } else if (op == "AddLevelUnlocked") {
    GameDataManager::AddLevelUnlocked(n);
  } else if (op == "AddPurchasedCharacter") {
    GameDataManager::AddPurchasedCharacter(n);
  } else if (op == "SetSelectCharOutfit") {
    const auto& outfits = game::Catalogues::Outfits().characters;
    auto it = std::find_if(outfits.begin(), outfits.end(),
                           [n](const game::Character& c) { return c.index == n; });
    if (it == outfits.end()) return "store SetSelectCharOutfit: no outfit has index " + w[2];
    GameDataManager::SetSelectCharOutfit(*it, n);
  } else if (op == "SetSelectedLevel") {
    try {
      GameDataManager::SetSelectedLevel(game::Catalogues::Levels().GetLevel(n), n);
    } catch (const EngineError& e) {
      Debug::LogError(e.what());  // a position outside the catalogue stops there, as in the game
    }
  } else {
    return form;
  }
  return {};
}

json StoreJson() {
  using game::GameDataManager;
  auto list = [](const nrbf::Int32List& l) {
    return json(std::vector<int>(l.Items().begin(), l.Items().end()));
  };
  return {{"coin", GameDataManager::GetCoins()},
          {"selectCharacterIndex", GameDataManager::GetSelectedCharIndex()},
          {"selectedIndexLevel", GameDataManager::GetLevelSelectedIndex()},
          {"levelUnlocked", list(GameDataManager::GetAllLevelUnlocked())},
          {"purchasedCharactersIndexes", list(GameDataManager::GetAllPurchasedCharacter())}};
}

}  // namespace

HeadlessDriver::HeadlessDriver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void HeadlessDriver::RunFrames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) engine_.RunFrame(frameTime);
}

Vector2 HeadlessDriver::WorldToScreen(Vector2 world) const {
  Camera* camera = Camera::main();
  return camera ? camera->WorldToScreenPoint(Vector3(world)).xy() : world;
}

std::string HeadlessDriver::Run(std::string_view line) {
  std::vector<std::string> w = Words(line);
  if (w.empty() || w[0].starts_with("#")) return {};
  const std::string& command = w[0];
  auto usage = [&](const char* form) { return "usage: " + std::string(form); };

  if (command == "scene") {
    if (w.size() != 2) return usage("scene NAME");
    SceneManager::LoadScene(w[1]);
    RunFrames(1, kDefaultFrameTime);
  } else if (command == "frames") {
    int count = 0;
    float dt = kDefaultFrameTime;
    if (w.size() < 2 || w.size() > 3 || !ToCount(w[1], count) ||
        (w.size() == 3 && (!ToFloat(w[2], dt) || dt < 0))) {
      return usage("frames N [DT]");
    }
    RunFrames(count, dt);
  } else if (command == "seconds") {
    float seconds = 0;
    if (w.size() != 2 || !ToFloat(w[1], seconds) || seconds < 0) return usage("seconds S");
    RunFrames(static_cast<int>(std::lround(seconds / kDefaultFrameTime)), kDefaultFrameTime);
  } else if (command == "press" || command == "move") {
    bool screen = w.size() == 4 && w[1] == "screen";
    float x = 0, y = 0;
    size_t at = screen ? 2 : 1;
    if (w.size() != at + 2 || !ToFloat(w[at], x) || !ToFloat(w[at + 1], y)) {
      return usage("press|move [screen] X Y");
    }
    pointer_ = screen ? Vector2{x, y} : WorldToScreen({x, y});
    if (command == "press") {
      engine_.PointerDown(pointer_);
    } else {
      engine_.PointerMove(pointer_);
    }
  } else if (command == "release") {
    if (w.size() != 1) return usage("release");
    engine_.PointerUp(pointer_);
  } else if (command == "click") {
    if (w.size() != 2) return usage("click NAME");
    GameObject* object = GameObject::Find(w[1]);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return "click: no active button named '" + w[1] + "'";
    try {
      button->Click();
    } catch (const std::exception& e) {
      Debug::LogError(e.what());  // a failing click handler stops there, as in the game
    }
  } else if (command == "tap") {
    if (w.size() != 2) return usage("tap NAME");
    GameObject* object = GameObject::Find(w[1]);
    auto* rect = object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
    if (!rect) return "tap: no active UI element named '" + w[1] + "'";
    // A real press and release on its centre, one frame each, through the UI's event system.
    pointer_ = rect->screenRect().center();
    engine_.PointerDown(pointer_);
    RunFrames(1, kDefaultFrameTime);
    engine_.PointerUp(pointer_);
    RunFrames(1, kDefaultFrameTime);
  } else if (command == "timescale") {
    float scale = 0;
    if (w.size() != 2 || !ToFloat(w[1], scale) || scale < 0) return usage("timescale V");
    Time::SetTimeScale(scale);
  } else if (command == "teleport") {
    float x = 0, y = 0;
    if (w.size() != 4 || !ToFloat(w[2], x) || !ToFloat(w[3], y)) {
      return usage("teleport NAME X Y");
    }
    GameObject* object = GameObject::Find(w[1]);
    if (!object) return "teleport: no active object named '" + w[1] + "'";
    object->transform().SetPosition({x, y, object->transform().position().z});
    // A teleport starts from rest, or the body would carry its old fall or bounce along.
    if (auto* body = object->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
  } else if (command == "seed") {
    int seed = 0;
    if (w.size() != 2 || !ToCount(w[1], seed)) return usage("seed N");
    Random::InitState(static_cast<uint32_t>(seed));
  } else if (command == "store") {
    if (std::string error = RunStoreCommand(w); !error.empty()) return error;
  } else if (command == "report") {
    if (w.size() != 1) return usage("report");
    out_ << Report().dump() << "\n";
    out_.flush();
  } else {
    return "unknown command '" + command + "'";
  }
  return {};
}

std::string HeadlessDriver::RunScript(std::istream& in) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (std::string error = Run(line); !error.empty()) {
      return "line " + std::to_string(number) + ": " + error;
    }
  }
  return {};
}

json HeadlessDriver::Report() {
  SceneInfo scene = SceneManager::GetActiveScene();
  json report = {{"scene", scene.name},
                 {"buildIndex", scene.buildIndex},
                 {"timeScale", Time::timeScale()},
                 {"frame", Time::frameCount()}};
  if (auto* runner = FindObjectOfType<game::PlayerAnimController>()) {
    Vector3 p = runner->transform().position();
    report["runner"] = {{"position", {p.x, p.y}},       {"currentState", runner->currentState},
                        {"isMoving", runner->isMoving}, {"isWin", runner->isWin},
                        {"isDie", runner->isDie},       {"moveForward", runner->moveForward}};
  }
  // Only once started: reporting must not load the save files (and log it) by itself.
  if (game::GameDataManager::HasStarted()) report["store"] = StoreJson();
  json log = json::array();
  for (const LogLine& line : log_.Take()) {
    log.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
  }
  report["log"] = std::move(log);
  json sounds = json::array();
  if (auto* device = dynamic_cast<HeadlessAudioDevice*>(engine_.audioDevice())) {
    for (const SoundEvent& e : device->TakeEvents()) sounds.push_back(SoundJson(e));
  }
  report["sounds"] = std::move(sounds);
  return report;
}

}  // namespace driver
