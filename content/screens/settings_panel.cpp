/*
 * Builds the settings card with its two volume sliders, two link buttons and close button, and
 * leaves it inactive until a button given to OpenSettingsWith activates it. A slider's change
 * calls a volume controller on the canvas, and the links are handed to a SettingController on the
 * panel. Activating the panel also starts the card's scale tween, and the close button goes back
 * through that same tween instead of deactivating the panel directly.
 */
#include "content/screens/settings_panel.h"

#include "content/setup/game_settings.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/audio/volume_music_controller.h"
#include "game/audio/volume_sfx_controller.h"
#include "game/menus/back_card.h"
#include "game/menus/setting_controller.h"
#include "game/ui_motion/ui_tween.h"

namespace content {

using namespace engine;

namespace {

constexpr Vector2 kSettingsCardSize{900, 1120};
// The Sound slider's grip ends at 10 - 65 = -55 and Rate us begins at -190 + 70 = -120, so the
// split cuts through neither. Moving either one means checking this value again.
constexpr float kSettingsSplit = -90;  // between the Sound slider and Rate us
constexpr Vector2 kSliderSize{640, 44};
// A finger's height: the slider takes presses a good way above and below its thin track.
constexpr Vector2 kSliderGrip{640, 130};
constexpr Vector2 kWideButton{620, 140};
constexpr float kShowSeconds = 0.3f;

// The label's centre is 105 above the slider's. With Sound at 10 and Music at 220, the Sound label
// spans 75 to 155, exactly the space between the two grips, so a taller grip or closer rows would
// overlap it.
Slider& MakeVolumeRow(GameObject& card, const std::string& name, const std::string& label,
                      float y) {
  ui::MakeLabel(card, name + "Label", label, {0.5f, 0.5f}, {0, y + 105}, {700, 80}, 56);
  GameObject& row = ui::MakeElement(card, name, {0.5f, 0.5f}, {0, y}, kSliderSize);
  auto& slider = row.AddComponent<Slider>();
  // Clear, but a target inside the slider: a press on it moves the slider.
  Image& grip = ui::MakePanel(row, "Grip", {0.5f, 0.5f}, {0, 0}, kSliderGrip, Color{1, 1, 1, 0});
  grip.shape = ImageShape::Rectangle;
  // The scene's place for it: full volume, as a first run shows.
  slider.SetValue(1);
  return slider;
}

// The slider's new value is dropped, because the controller's method takes no argument; the
// controller is given its slider before this is called. The value set in MakeVolumeRow comes
// before any listener is bound, so it does not reach the controller.
template <class Controller>
void BindVolume(Slider& slider, Controller& controller, void (Controller::*change)()) {
  slider.onValueChanged.AddPersistentListener(
      [c = controller.template ref<Controller>(), change](float) {
        if (Controller* live = c.get()) (live->*change)();
      });
}

}  // namespace

GameObject& BuildSettingsPanel(GameObject& canvas) {
  GameObject& panel = ui::MakeCover(canvas, "pnlSettings", ui::palette::kShade).gameObject();
  // The card stays clear of a notch or a home bar.
  GameObject& safe = ui::MakeSafeArea(panel);

  Image& card =
      ui::MakePanel(safe, "Card", {0.5f, 0.5f}, {0, 0}, kSettingsCardSize, ui::palette::kCream);
  card.cornerRadius = 60;
  GameObject& face = card.gameObject();
  // Turned sideways, the volumes stand left of the two links.
  ui::SideBySideWhenWide(face, kSettingsSplit);
  ui::MakeLabel(face, "Title", "Settings", {0.5f, 1}, {0, -60}, {760, 130}, 84);

  Slider& music = MakeVolumeRow(face, "sldMusic", "Music", 220);
  Slider& sound = MakeVolumeRow(face, "sldSFX", "Sound", 10);
  // The volume controllers sit on the canvas, not the panel, so closing the panel does not
  // deactivate them.
  auto& musicVolume = canvas.AddComponent<game::VolumeMusicController>();
  musicVolume.volSlider = music.ref<Slider>();
  BindVolume(music, musicVolume, &game::VolumeMusicController::ChangeVolumeMusic);
  auto& soundVolume = canvas.AddComponent<game::VolumeSFXController>();
  soundVolume.volSFXSlider = sound.ref<Slider>();
  BindVolume(sound, soundVolume, &game::VolumeSFXController::ChangeVolumeSFX);

  Button& rate = ui::MakeButton(face, "btnRateUs", "Rate us", {0.5f, 0.5f}, {0, -190}, kWideButton,
                                ui::palette::kOrange, 60);
  rate.gameObject().AddComponent<game::ButtonPlaySFXController>();
  Button& policy = ui::MakeButton(face, "btnPolicy", "Privacy policy", {0.5f, 0.5f}, {0, -370},
                                  kWideButton, ui::palette::kBlue, 60);
  policy.gameObject().AddComponent<game::ButtonPlaySFXController>();
  auto& links = panel.AddComponent<game::SettingController>();
  links.btnRateUs = rate.ref<Button>();
  links.btnPolicy = policy.ref<Button>();
  links.url = PrivacyPolicyUrl();
  Button& close = ui::MakeButton(face, "btnCloseSettings", "X", {1, 1}, {-40, -40}, {120, 120},
                                 ui::palette::kPink, 64);
  close.gameObject().AddComponent<game::ButtonPlaySFXController>();

  auto& tween = panel.AddComponent<game::UITween>();
  // The card is scaled, not the panel, so the shade behind it covers the screen at full size from
  // the start.
  tween.target = RefOf(&face);
  tween.animationTypes = game::UIAnimationTypes::Scale;
  tween.startPositionOffset = true;
  tween.from = {0, 0, 0};
  tween.to = {1, 1, 1};
  tween.duration = kShowSeconds;
  tween.showOnEnable = true;
  // Holds a ref to the tween, so a press after the panel is destroyed does nothing.
  close.onClick.AddPersistentListener([t = tween.ref<game::UITween>()] {
    if (game::UITween* live = t.get()) live->Disable();
  });
  panel.AddComponent<game::BackCard>().btnClose = close.ref<Button>();
  panel.SetActive(false);
  return panel;
}

// Adds a listener and keeps nothing else, so several buttons can open the same panel.
void OpenSettingsWith(Button& button, GameObject& panel) {
  button.onClick.AddPersistentListener([p = RefOf(&panel)] {
    if (GameObject* live = p.get()) live->SetActive(true);
  });
}

}  // namespace content
