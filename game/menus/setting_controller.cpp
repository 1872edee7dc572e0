#include "game/menus/setting_controller.h"

#include "platform/browser.h"
#include "platform/rating.h"

namespace game {

using namespace engine;

void SettingController::Start() {
  rated_ = btnRateUs->onClick.AddListener([] { RatingPrompt::Show(); });
  // The opener takes http and https addresses only, and never through a shell: an address
  // that came with damaged content is refused and logged, not run.
  opened_ = btnPolicy->onClick.AddListener([this] { Browser::OpenURL(url); });
}

void SettingController::OnDestroy() {
  if (Button* rate = btnRateUs.get()) rate->onClick.RemoveListener(rated_);
  if (Button* policy = btnPolicy.get()) policy->onClick.RemoveListener(opened_);
}

}  // namespace game
