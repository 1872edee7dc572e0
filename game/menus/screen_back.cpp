#include "game/menus/screen_back.h"

#include "game/menus/fade_scene_controller.h"
#include "platform/files.h"
#include "platform/rating.h"

namespace game {

using namespace engine;

void ScreenBack::Update() {
  if (!Input::GetBackButtonDown()) return;
  FadeSceneController* fade = FadeSceneController::instance.get();
  if (fade && fade->darkening()) return;
  // The rating prompt's card is drawn over every canvas of the game; "Later" is its not now.
  if (RatingPrompt::IsShowing()) {
    RatingPrompt::AnswerLater();
  } else if (BackCard* top = TopmostOpenCard()) {
    top->Back();
  } else {
    GoBack();
  }
}

BackCard* ScreenBack::TopmostOpenCard() {
  BackCard* top = nullptr;
  // Back to front, so the last open card met is the one a player sees on top.
  for (Graphic* graphic : EventSystem::GraphicsInDrawOrder()) {
    BackCard* card = graphic->GetComponent<BackCard>();
    if (card && card->IsOpen()) top = card;
  }
  return top;
}

void ScreenBack::GoBack() {
  switch (way) {
    case Way::PressButton:
      // A button switched off or not taking presses is not a way back now.
      if (btnBack) btnBack->Click();
      break;
    case Way::OpenCard:
      if (card) card->SetActive(true);
      break;
    case Way::Quit:
      Application::Quit();
      break;
  }
}

}  // namespace game
