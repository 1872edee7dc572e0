/*
 * Builds the card that lists the player's own levels and the delete question over it, both
 * starting inactive, and hands their parts to one game::MyLevelsList on the card's panel. Rows,
 * labels and buttons go into the list's fields, while the Share buttons are gathered in an array
 * for WireLevelSharing, which has to run after the rows are built. The opener and the close button
 * switch the panel on and off. BuildMyLevelsScene reuses the whole level select and then switches
 * that panel on.
 */
#include "content/screens/my_levels_card.h"

#include <string>

#include "content/screens/coin_display.h"
#include "content/screens/my_levels_sharing.h"
#include "content/screens/select_level.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/menus/back_card.h"
#include "game/menus/my_levels_list.h"
#include "game/menus/scene_names.h"

namespace content {

using namespace engine;

namespace {

constexpr Vector2 kCardSize{900, 1400};
constexpr Vector2 kRowSize{820, 170};
// Tall enough for a finger on a phone turned sideways, where the canvas's units are smallest;
// narrow enough for three beside the level's name.
constexpr Vector2 kRowButton{150, 140};
constexpr Vector2 kCloseSize{140, 140};
constexpr Vector2 kPagerButton{160, 140};
// Measured from the card's middle, y upwards. Rows 170 tall at a step of 185 leave 15 between
// them: centres 410, 225, 40 and -145. The fourth ends at -230 and the paste's top edge is at -340
// + 70 = -270, so a fifth row would run into it.
constexpr float kFirstRowY = 410;
// Below the rows, above the pager: the paste, and the line that says what came of it.
constexpr Vector2 kPasteSize{300, 140};
constexpr Vector2 kPastePosition{-250, -340};
constexpr Vector2 kNoticeSize{500, 140};
constexpr Vector2 kNoticePosition{160, -340};
constexpr float kRowStep = 185;
// Turned sideways, a short screen has room for two lines of rows at full size, two rows a line
// (read across, as the level pages are): the same page of rows in a wide card.
constexpr Vector2 kWideCardSize{1760, 740};
// Rows 820 wide centred 440 either side span 30 to 850, inside the wide card's half width of 880.
// Centred 95 up or down they span 10 to 180, which leaves 20 between the two lines.
constexpr float kWideRowX = 440;
constexpr float kWideRowY = 95;
constexpr Vector2 kEmptySize{800, 420};
constexpr Vector2 kWideEmptySize{1400, 300};
// Sideways, in the bottom line beside the pager.
constexpr Vector2 kWidePastePosition{-700, -260};
constexpr Vector2 kWideNoticeSize{440, 140};
constexpr Vector2 kWideNoticePosition{640, -260};
constexpr const char* kEmptyText =
    "No levels of your own yet.\nMake one in the editor\n(Create, on the main menu),\n"
    "or paste a friend's code.";

Button& SoundedButton(GameObject& parent, const std::string& name, const std::string& label,
                      Vector2 anchor, Vector2 position, Vector2 size, Color color, float font) {
  Button& button = ui::MakeButton(parent, name, label, anchor, position, size, color, font);
  button.gameObject().AddComponent<game::ButtonPlaySFXController>();
  return button;
}

// Returns the parts the list drives. The Share button comes back through the reference instead, as
// its press is wired by the sharing code.
game::MyLevelsList::Row BuildRow(GameObject& card, int index, Button*& share) {
  const float y = kFirstRowY - kRowStep * static_cast<float>(index);
  GameObject& row =
      ui::MakeElement(card, "Row" + std::to_string(index + 1), {0.5f, 0.5f}, {0, y}, kRowSize);
  // Even indexes go left and odd ones right, the first two on the upper line: 0 is (-440, 95), 1
  // is (440, 95), 2 is (-440, -95), 3 is (440, -95). An index of 4 would land on top of row 2, so
  // this holds for at most four rows a page.
  const Vector2 wide{index % 2 == 0 ? -kWideRowX : kWideRowX, index < 2 ? kWideRowY : -kWideRowY};
  ui::PlaceWhenWide(row, ui::PlaceAt({0.5f, 0.5f}, wide, kRowSize));
  game::MyLevelsList::Row parts;
  parts.root = row.ref();
  // The row's 820 units are used up: the two labels take -410 to -70, then Share -60 to 90, Play
  // 100 to 250 and Delete 260 to 410. Widening one means narrowing another.
  parts.name =
      ui::MakeLabel(row, "txtName", "", {0.5f, 0.5f}, {-240, 28}, {340, 80}, 50).ref<Text>();
  parts.proven =
      ui::MakeLabel(row, "txtProven", "", {0.5f, 0.5f}, {-240, -42}, {340, 56}, 38).ref<Text>();
  share = &SoundedButton(row, "btnShareMyLevel", "Share", {0.5f, 0.5f}, {15, 0}, kRowButton,
                         ui::palette::kBlue, 40);
  parts.play = SoundedButton(row, "btnPlayMyLevel", "Play", {0.5f, 0.5f}, {175, 0}, kRowButton,
                             ui::palette::kGreen, 48)
                   .ref<Button>();
  parts.remove = SoundedButton(row, "btnDeleteMyLevel", "Delete", {0.5f, 0.5f}, {335, 0},
                               kRowButton, ui::palette::kPink, 37)
                     .ref<Button>();
  return parts;
}

// The delete's question, a card over the list.
GameObject& BuildConfirm(GameObject& canvas, game::MyLevelsList& list) {
  GameObject& panel = ui::MakeCover(canvas, "pnlDeleteMyLevel", ui::palette::kShade).gameObject();
  GameObject& safe = ui::MakeSafeArea(panel);
  Image& card = ui::MakePanel(safe, "Card", {0.5f, 0.5f}, {0, 0}, {820, 520}, ui::palette::kCream);
  card.cornerRadius = 60;
  ui::FitToParent(card.gameObject(), 20);
  list.confirmText =
      ui::MakeLabel(card.gameObject(), "txtDelete", "", {0.5f, 1}, {0, -60}, {740, 200}, 64)
          .ref<Text>();
  list.confirmDelete = SoundedButton(card.gameObject(), "btnConfirmDelete", "Delete", {0.5f, 0},
                                     {-190, 60}, {300, 140}, ui::palette::kPink, 60)
                           .ref<Button>();
  list.cancelDelete = SoundedButton(card.gameObject(), "btnCancelDelete", "Keep", {0.5f, 0},
                                    {190, 60}, {300, 140}, ui::palette::kBlue, 60)
                          .ref<Button>();
  // Keep, not Delete, is named as this card's close button, so backing out is tied to the answer
  // that spares the level.
  panel.AddComponent<game::BackCard>().btnClose = list.cancelDelete;
  list.confirm = panel.ref();
  panel.SetActive(false);
  return panel;
}

}  // namespace

GameObject& BuildMyLevelsCard(GameObject& canvas, Button& opener) {
  GameObject& panel = ui::MakeCover(canvas, "pnlMyLevels", ui::palette::kShade).gameObject();
  // Below the coin bar in the top corner, which draws over every screen's layer.
  GameObject& safe = ui::MakeSafeArea(panel, {.top = kMenuCoinBarFoot + 10});
  Image& card = ui::MakePanel(safe, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize, ui::palette::kCream);
  card.cornerRadius = 60;
  GameObject& face = card.gameObject();
  // Reshaped before it is fitted, so the fit sees the frame's shape.
  ui::PlaceWhenWide(face, ui::PlaceAt({0.5f, 0.5f}, {0, 0}, kWideCardSize));
  ui::FitToParent(face, 20);
  ui::MakeLabel(face, "Title", "My levels", {0.5f, 1}, {0, -50}, {600, 130}, 84);
  Button& close = SoundedButton(face, "btnCloseMyLevels", "X", {1, 1}, {-40, -40}, kCloseSize,
                                ui::palette::kPink, 64);

  auto& list = panel.AddComponent<game::MyLevelsList>();
  list.returnScene = game::kMyLevelsSceneName;
  // Starts as null pointers, and the loop below fills one per row. WireLevelSharing dereferences
  // each without a check.
  ShareButtons share{};
  for (int i = 0; i < game::MyLevelsList::kRowsPerPage; ++i) {
    list.rows[i] = BuildRow(face, i, share[i]);
  }
  Text& empty =
      ui::MakeLabel(face, "txtNoLevels", kEmptyText, {0.5f, 0.5f}, {0, 80}, kEmptySize, 48);
  ui::PlaceWhenWide(empty.gameObject(), ui::PlaceAt({0.5f, 0.5f}, {0, -20}, kWideEmptySize));
  list.empty = empty.ref<Text>();
  list.previous = SoundedButton(face, "btnPrevMyLevels", "<", {0.5f, 0}, {-260, 40}, kPagerButton,
                                ui::palette::kBlue, 64)
                      .ref<Button>();
  list.next = SoundedButton(face, "btnNextMyLevels", ">", {0.5f, 0}, {260, 40}, kPagerButton,
                            ui::palette::kBlue, 64)
                  .ref<Button>();
  list.pageLabel =
      ui::MakeLabel(face, "txtMyLevelsPage", "", {0.5f, 0}, {0, 55}, {300, 110}, 56).ref<Text>();
  Button& paste = SoundedButton(face, "btnPasteCode", "Paste code", {0.5f, 0.5f}, kPastePosition,
                                kPasteSize, ui::palette::kGreen, 44);
  ui::PlaceWhenWide(paste.gameObject(), ui::PlaceAt({0.5f, 0.5f}, kWidePastePosition, kPasteSize));
  Text& notice =
      ui::MakeLabel(face, "txtMyLevelsNotice", "", {0.5f, 0.5f}, kNoticePosition, kNoticeSize, 36);
  ui::PlaceWhenWide(notice.gameObject(),
                    ui::PlaceAt({0.5f, 0.5f}, kWideNoticePosition, kWideNoticeSize));
  list.notice = notice.ref<Text>();
  WireLevelSharing(list, paste, share);
  BuildConfirm(canvas, list);

  // The closures hold refs, not pointers: a press after the panel is gone finds null and does
  // nothing.
  close.onClick.AddPersistentListener([p = panel.ref()] {
    if (GameObject* live = p.get()) live->SetActive(false);
  });
  opener.onClick.AddPersistentListener([p = panel.ref()] {
    if (GameObject* live = p.get()) live->SetActive(true);
  });
  panel.AddComponent<game::BackCard>().btnClose = close.ref<Button>();
  panel.SetActive(false);
  return panel;
}

void BuildMyLevelsScene() {
  BuildSelectLevel();
  // The card was built inactive, so the search has to include inactive objects. The list sits on
  // the panel itself, so its own game object is the one to switch on.
  if (auto* list = FindObjectOfType<game::MyLevelsList>(true)) list->gameObject().SetActive(true);
}

}  // namespace content
