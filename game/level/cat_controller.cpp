#include "game/level/cat_controller.h"

#include "game/level/outfit_skin.h"
#include "game/progress/game_data_manager.h"

namespace game {

using namespace engine;

void CatController::Start() {
  skeletonAnimation = RefOf(GetComponent<SkeletonAnimation>());
  if (!skeletonAnimation) {
    throw MissingReferenceError("The cat '" + gameObject().name() + "' has no skeleton.");
  }
  StartCoroutine(RefreshOutfit());
}

Sequence CatController::RefreshOutfit() {
  while (true) {
    std::int32_t index = GameDataManager::GetSelectedCharIndex();
    if (index == 0) {
      Wear(OutfitSkinName(0));
    } else {
      // Once per outfit bought: nothing is set before the first purchase.
      std::int32_t bought = GameDataManager::GetAllPurchasedCharacter().Size();
      for (std::int32_t i = 0; i < bought; ++i) Wear(OutfitSkinName(index));
    }
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

void CatController::Wear(const std::string& skin) {
  SkeletonAnimation& skeleton = *skeletonAnimation;
  // The engine refuses an unknown skin with an error, which would end this refresh for good: the
  // cat would never again follow the shop.
  if (!skeleton.skeletonData || !skeleton.skeletonData->FindSkin(skin)) {
    if (reportedSkin_ != skin) {
      Debug::LogWarning("The cat has no skin '" + skin +
                        "' for the selected outfit; it keeps its look.");
      reportedSkin_ = skin;
    }
    return;
  }
  reportedSkin_.clear();
  skeleton.SetSkin(skin);
}

}  // namespace game
