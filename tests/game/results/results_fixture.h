#pragma once
// A new player on a fresh data folder, a recording audio device, the effect manager with the
// coin sound, and a small outfit catalogue of the test's own: the start of every coin test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/setup/content_paths.h"
#include "engine/backends/headless/headless_audio_device.h"
#include "game/audio/sound_sfx_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/shop_outfi_charater_db.h"
#include "game/results/coins_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "tests/support/harness.h"

namespace resultstest {

constexpr float kFrame = 1.0f / 60.0f;

class ResultsTest : public ::testing::Test {
 protected:
  ResultsTest() {
    engine::Debug::SetTerminalEnabled(false);
    engine.SetAudioDevice(&device);
    engine.SetScreenSize(450, 800);
  }

  int AddScene(const std::string& name, std::function<void()> build) {
    engine.RegisterScene(name, std::move(build));
    return engine.sceneCount() - 1;
  }
  void Load(int index) { engine.LoadSceneNow(index); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }

  // The app-wide effect player, with the one effect the coins play.
  static void BuildSounds() {
    auto& effects =
        engine::GameObject::Create("SoundSFXManager").AddComponent<game::SoundSFXManager>();
    game::SFX coins;
    coins.nameSFX = "Coins";
    coins.audioClip = engine::AudioClip::Load(content::ContentPath("sounds/Coins.wav"));
    effects.sfxList.push_back(std::move(coins));
  }

  // A coin layer with `labels` labels, named as the game names it.
  game::CoinsManager& BuildDisplay(int labels = 2, const std::string& name = "CanvasCoins") {
    engine::GameObject& canvas = engine::GameObject::CreateWith<engine::RectTransform>(name);
    canvas.AddComponent<engine::Canvas>();
    auto& display = canvas.AddComponent<game::CoinsManager>();
    display.shopDB = &outfits;
    for (int i = 0; i < labels; ++i) {
      engine::GameObject& object =
          engine::GameObject::CreateWith<engine::RectTransform>(name + "Label" + std::to_string(i));
      object.transform().SetParent(&canvas.transform(), false);
      display.coinsUIText.push_back(object.AddComponent<engine::Text>().ref<engine::Text>());
    }
    return display;
  }

  // An image tagged "alert", as the shop's button carries one.
  static engine::Image& BuildAlert(const std::string& name = "Alert") {
    engine::GameObject& canvas =
        engine::GameObject::CreateWith<engine::RectTransform>(name + "Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    object.transform().SetParent(&canvas.transform(), false);
    object.SetTag("alert");
    return object.AddComponent<engine::Image>();
  }

  // How many times "Coins" has played since the last call.
  int CoinsPlayed() {
    int n = 0;
    for (const engine::SoundEvent& e : device.TakeEvents()) {
      n += e.kind == engine::SoundEvent::Kind::Play && e.clip == "Coins";
    }
    return n;
  }

  static std::vector<std::string> Labels(const game::CoinsManager& display) {
    std::vector<std::string> texts;
    for (const auto& label : display.coinsUIText) texts.push_back(label->text);
    return texts;
  }

  testsupport::DataFolder data;  // before the engine: the data folder while the scenes go
  game::ShopOutfiCharaterDB outfits;
  engine::HeadlessAudioDevice device;
  engine::Engine engine;
  engine::LogCapture log;
};

}  // namespace resultstest
