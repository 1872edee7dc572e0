#include "content/editor/editor_screen.h"

#include <array>

#include "content/editor/cell_looks.h"
#include "content/editor/editor_controller.h"
#include "content/editor/editor_grid.h"
#include "content/looks/looks.h"
#include "content/screens/coin_display.h"
#include "content/screens/scene_fade.h"
#include "content/setup/sound_managers.h"
#include "content/stage/stage_parts.h"
#include "content/ui/ui_kit.h"
#include "game/audio/button_play_sfx_controller.h"
#include "game/menus/back_card.h"
#include "game/menus/load_scene_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/screen_back.h"

namespace content {

using namespace engine;
using editor::Brush;
using editor::EditorController;

namespace {

// Reference units. Upright the palette is a block of four columns under the grid, at the right,
// with Save and Play-test beside it; turned sideways it is a block of three columns left of the
// grid, Save and Play-test in the top row. Both ways the bottom left corner stays free, where
// the browser's page keeps its Progress button.
constexpr float kTopRow = 160;
// Two lines of the proof's longest words on the narrowest upright screen.
constexpr float kProofHeight = 110;
constexpr float kSlot = 140;
constexpr float kGap = 14;
constexpr float kMargin = 30;
constexpr float kProblemHeight = 110;
constexpr Vector2 kPaletteUpright{4 * kSlot + 3 * kGap, 3 * kSlot + 2 * kGap};
constexpr Vector2 kPaletteSideways{3 * kSlot + 2 * kGap, 4 * kSlot + 3 * kGap};
constexpr float kUnderGridUpright = kMargin + kPaletteUpright.y + 20 + kProblemHeight + 10;
constexpr float kLeftOfGridSideways = kMargin + kPaletteSideways.x + 30;
// Above the page's Progress button, 52 CSS pixels high at the foot of a phone's page.
constexpr float kCornerHeight = 140;

struct PaletteEntry {
  const char* name;
  Brush brush;
  const char* label;  // for a brush with no look of a piece
};

const std::array<PaletteEntry, 12> kPalette = {{
    {"btnGround", Brush::Of(symbol::kGround), ""},
    {"btnRunnerRight", Brush::Of(symbol::kRunnerRight), ""},
    {"btnRunnerLeft", Brush::Of(symbol::kRunnerLeft), ""},
    {"btnCat", Brush::Of(symbol::kCat), ""},
    {"btnSpikes", Brush::Of(symbol::kSpike), ""},
    {"btnSaw", Brush::Of(symbol::kSaw), ""},
    {"btnElectric", Brush::Of(symbol::kElectric), ""},
    {"btnPad", Brush::Of(symbol::kPad), ""},
    {"btnLedge", Brush::Of(symbol::kFadingLedge), ""},
    {"btnGate", Brush::Of(symbol::kGate), ""},
    {"btnPortal", Brush::Portal(), ""},
    {"btnEraser", Brush::Eraser(), "Erase"},
}};

void WithSound(Button& button) {
  button.gameObject().AddComponent<game::ButtonPlaySFXController>();
}

game::Placement Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                      Vector2 size) {
  return {anchorMin, anchorMax, pivot, position, size};
}

void SetPlace(GameObject& element, const game::Placement& place) {
  auto& rect = static_cast<RectTransform&>(element.transform());
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.anchoredPosition;
  rect.sizeDelta = place.sizeDelta;
}

// A palette button wears the piece it paints, as the grid shows it.
Button& MakeBrushButton(GameObject& palette, const PaletteEntry& entry, EditorController& editor) {
  Button& button = ui::MakeButton(palette, entry.name, entry.label, {0, 1}, {0, 0}, {kSlot, kSlot},
                                  ui::palette::kCream, 38);
  WithSound(button);
  const char symbolShown = entry.brush.kind == Brush::Kind::Portal ? 'A' : entry.brush.symbol;
  if (entry.brush.kind == Brush::Kind::Eraser) {
    button.gameObject().GetComponentInChildren<Text>()->color = ui::palette::kInk;
  } else {
    const editor::CellLook look = editor::LookOf(symbolShown);
    Image& icon = ui::MakePanel(button.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0},
                                {kSlot * 0.62f, kSlot * 0.62f}, look.color);
    icon.look = std::string(look.look);
    icon.raycastTarget = false;
    if (!look.glyph.empty()) {
      ui::MakeLabel(icon.gameObject(), "Glyph", look.glyph, {0.5f, 0.5f}, {0, 0},
                    {kSlot * 0.62f, kSlot * 0.62f}, 70);
    }
  }
  editor.brushButtons.push_back({entry.brush, RefOf(button.GetComponent<Image>())});
  button.onClick.AddListener([brush = entry.brush, self = editor.ref<EditorController>()] {
    if (self) self->SelectBrush(brush);
  });
  return button;
}

void BuildPalette(GameObject& area, EditorController& editor) {
  GameObject& palette =
      ui::MakeElement(area, "Palette", {1, 0}, {-kMargin, kMargin}, kPaletteUpright);
  ui::PlaceWhenWide(palette,
                    Place({0, 0}, {0, 0}, {0, 0}, {kMargin, kCornerHeight}, kPaletteSideways));
  auto& grid = palette.AddComponent<GridLayoutGroup>();
  grid.cellSize = {kSlot, kSlot};
  grid.spacing = {kGap, kGap};
  grid.childAlignment = ChildAlignment::MiddleCenter;
  for (const PaletteEntry& entry : kPalette) MakeBrushButton(palette, entry, editor);
}

Button& BuildTopRow(GameObject& area, EditorController& editor) {
  Button& back = ui::MakeButton(area, "btnBack", "Back", {0, 1}, {kMargin, -kMargin}, {230, 130},
                                ui::palette::kBlue, 52);
  back.gameObject().AddComponent<game::LoadSceneController>().nameScene = game::kMainMenuSceneName;
  WithSound(back);
  area.AddComponent<game::ScreenBack>().btnBack = back.ref<Button>();
  Button& undo = ui::MakeButton(area, "btnUndo", "Undo", {0.5f, 1}, {-100, -kMargin}, {180, 130},
                                ui::palette::kGreen, 52);
  Button& redo = ui::MakeButton(area, "btnRedo", "Redo", {0.5f, 1}, {100, -kMargin}, {180, 130},
                                ui::palette::kGreen, 52);
  for (Button* button : {&undo, &redo}) WithSound(*button);
  undo.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->Undo();
  });
  redo.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->Redo();
  });
  editor.btnUndo = undo.ref<Button>();
  editor.btnRedo = redo.ref<Button>();
  Button& save = ui::MakeButton(area, "btnSave", "Save", {0, 0}, {kMargin, kCornerHeight + 150},
                                {220, 130}, ui::palette::kOrange, 50);
  ui::PlaceWhenWide(save.gameObject(),
                    Place({0, 1}, {0, 1}, {0, 1}, {kMargin + 260, -kMargin}, {200, 130}));
  Button& play = ui::MakeButton(area, "btnPlayTest", "Play", {0, 0}, {kMargin, kCornerHeight},
                                {220, 130}, ui::palette::kOrange, 50);
  ui::PlaceWhenWide(play.gameObject(),
                    Place({0, 1}, {0, 1}, {0, 1}, {kMargin + 480, -kMargin}, {200, 130}));
  for (Button* button : {&save, &play}) WithSound(*button);
  save.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->Save();
  });
  play.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->PlayTest();
  });
  editor.btnSave = save.ref<Button>();
  editor.btnPlayTest = play.ref<Button>();
  Button& level = ui::MakeButton(area, "btnLevel", "Level", {1, 1}, {-kMargin, -kMargin},
                                 {230, 130}, ui::palette::kPink, 52);
  WithSound(level);
  return level;
}

// The level card. Upright: the title with the code's line beside it, the steppers one under
// another, the tutorial lines under them, and the code buttons beside Done at the foot. Sideways:
// the steppers in two columns of four, the tutorial lines under them, the code's line and the
// buttons along the foot. Its height is what the shortest upright screen with a
// notch holds with a stepper's button still a finger wide.
constexpr float kRowPitch = 146;
constexpr float kRowsTop = 110;
constexpr float kCardWidth = 900;
constexpr float kCardFootRow = 30;  // from the card's foot to its buttons
constexpr float kCardButtonHeight = 140;
constexpr float kCodeLineHeight = 84;  // two lines of the code's words
constexpr int kStepperRows = 8;
// Under the steppers, one more row: the tutorial lines.
constexpr float kCardHeightUpright =
    kRowsTop + kStepperRows * kRowPitch + 140 + 10 + kCardButtonHeight + kCardFootRow;
constexpr Vector2 kCardSideways{
    1900, kRowsTop + 4 * kRowPitch + 140 + 10 + kCardButtonHeight + kCardFootRow};

// A row of the level card: what it counts, and a step down and up.
void BuildStepperRow(GameObject& card, EditorController& editor, const char* what, int index) {
  constexpr Vector2 kRow{820, 140};
  GameObject& row = ui::MakeElement(card, std::string("row_") + what, {0.5f, 1},
                                    {0, -kRowsTop - index * kRowPitch}, kRow);
  const int column = index < 4 ? 0 : 1;
  ui::PlaceWhenWide(
      row, Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                 {column == 0 ? -460.0f : 460.0f, -kRowsTop - (index % 4) * kRowPitch}, kRow));
  Text& label = ui::MakeLabel(row, "Value", "", {0, 0.5f}, {0, 0}, {500, 140}, 52);
  label.alignment = TextAnchor::Left;
  editor.valueLabels.push_back({what, label.ref<Text>()});
  const std::string name = std::string("btn_") + what;
  Button& minus = ui::MakeButton(row, name + "_minus", "-", {1, 0.5f}, {-170, 0}, {150, 140},
                                 ui::palette::kBlue, 80);
  Button& plus = ui::MakeButton(row, name + "_plus", "+", {1, 0.5f}, {0, 0}, {150, 140},
                                ui::palette::kBlue, 80);
  for (auto [button, by] : {std::pair{&minus, -1}, std::pair{&plus, 1}}) {
    WithSound(*button);
    button->onClick.AddListener(
        [self = editor.ref<EditorController>(), what = std::string(what), by = by] {
          if (self) self->Step(what, by);
        });
  }
}

// A button of the card's foot: `upright` and `sideways` its middle's distance from the card's
// middle line.
Button& BuildFootButton(GameObject& card, const char* name, const char* label, float width,
                        float upright, float sideways, Color color) {
  Button& button = ui::MakeButton(card, name, label, {0.5f, 0}, {upright, kCardFootRow},
                                  {width, kCardButtonHeight}, color, 44);
  ui::PlaceWhenWide(
      button.gameObject(),
      Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {sideways, kCardFootRow}, {width, kCardButtonHeight}));
  WithSound(button);
  return button;
}

void BuildCodeRow(GameObject& card, EditorController& editor) {
  // Upright it shares the title's row, so every row of the card stays a finger high on the
  // shortest screens; sideways it has the foot's left.
  Text& line = ui::MakeLabel(card, "CodeLine", "", {0.5f, 1}, {215, -15}, {460, kCodeLineHeight},
                             26, ui::palette::kInk);
  ui::PlaceWhenWide(line.gameObject(), Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-440, kCardFootRow},
                                             {860, kCardButtonHeight}));
  editor.codeLine = line.ref<Text>();
  Button& paste =
      BuildFootButton(card, "btnPasteCode", "Paste code", 300, -280, 160, ui::palette::kPink);
  Button& copy =
      BuildFootButton(card, "btnCopyCode", "Copy code", 300, 40, 480, ui::palette::kPink);
  paste.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->PasteCode();
  });
  copy.onClick.AddListener([self = editor.ref<EditorController>()] {
    if (self) self->CopyCode();
  });
}

// The level's two tutorial lines side by side under the steppers: each a button showing its
// line, which asks for it anew.
void BuildTutorialButtons(GameObject& card, EditorController& editor) {
  constexpr float kRow = -kRowsTop - kStepperRows * kRowPitch;
  constexpr float kRowWide = -kRowsTop - 4 * kRowPitch;
  const std::array<std::pair<const char*, const char*>, 2> lines = {
      {{"tutorial", "btnTutorial"}, {"tutorialStep2", "btnTutorialStep2"}}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto [which, name] = lines[i];
    const float side = i == 0 ? -1.0f : 1.0f;
    Button& button = ui::MakeButton(card, name, "Add a tutorial line", {0.5f, 1},
                                    {side * 210, kRow}, {400, 140}, ui::palette::kBlue, 36);
    ui::PlaceWhenWide(button.gameObject(),
                      Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {side * 460, kRowWide}, {880, 140}));
    WithSound(button);
    editor.tutorialButtons.push_back(
        {which, button.ref<Button>(),
         button.gameObject().GetComponentInChildren<Text>()->ref<Text>()});
    button.onClick.AddListener([self = editor.ref<EditorController>(), which = std::string(which)] {
      if (self) self->AskTutorial(which);
    });
  }
}

GameObject& BuildLevelCard(GameObject& screen, EditorController& editor) {
  GameObject& panel = ui::MakeCover(screen, "pnlLevel", ui::palette::kShade).gameObject();
  GameObject& area = ui::MakeSafeArea(panel);
  Image& card = ui::MakePanel(area, "Card", {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeightUpright},
                              ui::palette::kCream);
  card.cornerRadius = 50;
  ui::PlaceWhenWide(card.gameObject(),
                    Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSideways));
  ui::FitToParent(card.gameObject(), 20);
  Text& title =
      ui::MakeLabel(card.gameObject(), "Title", "The level", {0.5f, 1}, {-230, -20}, {380, 90}, 64);
  ui::PlaceWhenWide(title.gameObject(),
                    Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {800, 90}));
  int index = 0;
  for (const char* what :
       {"width", "height", "box", "steel", "bounce", "fadeAfter", "openAfter", "coins"}) {
    BuildStepperRow(card.gameObject(), editor, what, index++);
  }
  BuildCodeRow(card.gameObject(), editor);
  BuildTutorialButtons(card.gameObject(), editor);
  Button& done = BuildFootButton(card.gameObject(), "btnLevelDone", "Done", 220, 320, 760,
                                 ui::palette::kGreen);
  done.onClick.AddListener([panel = panel.ref()] {
    if (panel) panel->SetActive(false);
  });
  panel.AddComponent<game::BackCard>().btnClose = done.ref<Button>();
  panel.SetActive(false);
  return panel;
}

void BuildGridRoom(GameObject& area, EditorController& editor) {
  GameObject& room = ui::MakeFrame(
      area, "GridRoom",
      {.left = 20, .bottom = kUnderGridUpright, .right = 20, .top = kTopRow + kProofHeight + 10});
  ui::InsetsWhenWide(room, {.left = kLeftOfGridSideways,
                            .bottom = kMargin + kProblemHeight + 10,
                            .right = kMargin,
                            .top = kTopRow + kProofHeight + 10});
  Image& board = ui::MakePanel(room, "Board", {0.5f, 0.5f}, {0, 0}, {100, 100},
                               Color::FromBytes(90, 110, 140));
  board.shape = ImageShape::Rectangle;
  auto& grid = room.AddComponent<editor::EditorGrid>();
  grid.board = board.gameObject().ref();
  editor.grid = grid.ref<editor::EditorGrid>();
}

void BuildLines(GameObject& area, EditorController& editor) {
  Text& proof = ui::MakeLabel(area, "ProofLine", "", {0.5f, 1}, {0, 0}, {0, 0}, 40);
  // Both lines stretch across the room they have, at every width.
  SetPlace(proof.gameObject(),
           Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -kTopRow - 5}, {-2 * kMargin, kProofHeight}));
  ui::PlaceWhenWide(proof.gameObject(),
                    Place({0, 1}, {1, 1}, {0.5f, 1}, {kLeftOfGridSideways / 2, -kTopRow - 5},
                          {-kLeftOfGridSideways - kMargin, kProofHeight}));
  editor.proofLine = proof.ref<Text>();
  Text& problems = ui::MakeLabel(area, "ProblemLine", "", {0.5f, 0}, {0, 0}, {0, 0}, 34,
                                 Color::FromBytes(190, 40, 50));
  SetPlace(problems.gameObject(),
           Place({0, 0}, {1, 0}, {0.5f, 0}, {0, kMargin + kPaletteUpright.y + 20},
                 {-2 * kMargin, kProblemHeight}));
  ui::PlaceWhenWide(problems.gameObject(),
                    Place({0, 0}, {1, 0}, {0.5f, 0}, {kLeftOfGridSideways / 2, kMargin},
                          {-kLeftOfGridSideways - kMargin, kProblemHeight}));
  editor.problemLine = problems.ref<Text>();
}

}  // namespace

void BuildEditor() {
  BuildSoundManagers();
  BuildCamera(-5, -5, 5, 5);
  GameObject& screen = ui::MakeCanvas("CanvasEditor");
  GameObject& area = ui::MakeSafeArea(screen);
  auto& editor = screen.AddComponent<EditorController>();
  BuildLines(area, editor);
  BuildGridRoom(area, editor);
  BuildPalette(area, editor);
  Button& level = BuildTopRow(area, editor);
  // Over everything else of the screen, so it is built last.
  GameObject& card = BuildLevelCard(screen, editor);
  level.onClick.AddListener([card = card.ref()] {
    if (card) card->SetActive(true);
  });
  // Coins play no part in drawing a level.
  HideCoinBar();
  BuildSceneFade();
}

}  // namespace content
