#include "game/results/gif_box_controller.h"

#include <charconv>
#include <string>

#include "platform/network.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace game {

using namespace engine;

void GifBoxController::Start() {
  const std::string name = SceneManager::GetActiveScene().name;
  int level = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (error != std::errc{} || end != name.data() + name.size()) {
    Debug::LogWarning("GifBoxController: scene \"" + name + "\" is not a level; no gift box");
    return;
  }
  if (level % kGiftEvery != 0) {
    PlayerPrefs::SetInt(kGiftBoxKey, 0);
    return;
  }
  if (PlayerPrefs::GetInt(kGiftBoxKey, 0) != 0) return;
  // The box's coins pass through the reward gateway, which asks for a network; without one the
  // panel stays closed rather than offer a claim it would refuse.
  const bool online = Network::internetReachability() != NetworkReachability::NotReachable;
  if (!online) Debug::Log("Error. Check internet connection!");
  if (!pnlGifBox) return;
  Tweens::LocalScale(*pnlGifBox, online ? 1.0f : 0.0f, kOpenSeconds)
      .SetEase(Ease::InOutBack)
      .SetClock(TweenClock::RealTime);
}

}  // namespace game
