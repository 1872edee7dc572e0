/*
 * Checks that a button's sound type decides which effect a click plays. Each case loads a scene
 * with a sound manager that knows two effects and a button with the controller on it. The
 * controller finds its button and adds its listener in the first frame, so the test counts
 * listeners before and after that frame. Only then does it click and compare the sounds heard with
 * the case's list.
 */
#include "game/audio/button_play_sfx_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/audio/sound_fixture.h"

using namespace engine;
using namespace audiotest;
using game::ButtonPlaySFXController;
using game::TypeSoundSFXButton;

namespace {

// `listeners` is the number expected on the button after the first frame, and `played` the effects
// expected from one click. Both are empty or zero for a type the controller does not wire.
struct ButtonCase {
  const char* name;
  TypeSoundSFXButton type;
  int listeners;
  std::vector<std::string> played;
};

class ButtonPlaySFXControllerTest : public SoundTest,
                                    public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonPlaySFXControllerTest, TheButtonsTypeDecidesWhatAClickPlays) {
  const ButtonCase& c = GetParam();
  engine.LoadSceneNow(AddScene("menu", [&] {
    auto& sfx = GameObject::Create("SoundSFXManager").AddComponent<game::SoundSFXManager>();
    sfx.sfxList = {Effect("Click", "Click"), Effect("Payment", "Payment")};
    auto& button = GameObject::Create("btnBuy");
    button.AddComponent<Button>();
    button.AddComponent<ButtonPlaySFXController>().type = c.type;
  }));
  auto& controller = *GameObject::Find("btnBuy")->GetComponent<ButtonPlaySFXController>();
  Button& button = *GameObject::Find("btnBuy")->GetComponent<Button>();
  EXPECT_EQ(button.onClick.listenerCount(), 0);  // wired on the first frame, not at wake-up
  Frames(1);
  EXPECT_EQ(controller.btn.get(), &button);
  EXPECT_EQ(button.onClick.listenerCount(), c.listeners);
  // Called for its side effect: it takes out whatever was heard so far, so the list read after the
  // click holds the click's sounds alone.
  Played();
  button.Click();
  EXPECT_EQ(Played(), c.played);
  EXPECT_TRUE(NoErrors());
}

// The value 2 lies outside the two types tested above it. The controller still finds its button,
// but adds no listener, so the click is silent and logs no error.
INSTANTIATE_TEST_SUITE_P(
    Types, ButtonPlaySFXControllerTest,
    ::testing::Values(ButtonCase{"Click", TypeSoundSFXButton::Click, 1, {"Click"}},
                      ButtonCase{"Payment", TypeSoundSFXButton::Payment, 1, {"Payment"}},
                      ButtonCase{"Other", static_cast<TypeSoundSFXButton>(2), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
