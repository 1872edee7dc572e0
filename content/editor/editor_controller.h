#pragma once
// The editor's screen at work: every change to the draft, from the grid, the palette, the undo
// buttons or the level card's steppers (or the driver), comes through here, which checks the
// draft against the rules, puts it to the live proof, and shows the grid, the proof line and the
// problems as they now stand. The proof is only polled, so the screen never waits for it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/editor/draft_rules.h"
#include "content/editor/editor_grid.h"
#include "content/editor/level_draft.h"
#include "content/editor/live_proof.h"
#include "platform/engine.h"

namespace content::editor {

class EditorController : public engine::Component {
 public:
  engine::Ref<EditorGrid> grid;
  engine::Ref<engine::Text> proofLine;
  engine::Ref<engine::Text> problemLine;
  // The level card's line for what the code buttons did.
  engine::Ref<engine::Text> codeLine;
  engine::Ref<engine::Button> btnUndo, btnRedo, btnSave, btnPlayTest;
  struct BrushButton {
    Brush brush;
    engine::Ref<engine::Image> face;
  };
  std::vector<BrushButton> brushButtons;
  // The level card's values, by what they count.
  struct ValueLabel {
    std::string what;  // "width", "height", "box", "steel", "bounce", "fadeAfter", "openAfter",
                       // "coins"
    engine::Ref<engine::Text> label;
  };
  std::vector<ValueLabel> valueLabels;
  // The level card's tutorial lines, each a button that shows its line.
  struct TutorialButton {
    std::string which;  // "tutorial", "tutorialStep2"
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
  };
  std::vector<TutorialButton> tutorialButtons;

  static EditorController* Instance();

  LevelDraft& draft();
  const LevelDraft& draft() const;
  void SelectBrush(const Brush& brush);
  // The driver's and the buttons' ways in; each shows and re-proves the draft after it.
  bool Paint(Cell cell, const Brush& brush);
  bool PaintLine(Cell from, Cell to, const Brush& brush);
  bool Undo();
  bool Redo();
  bool Resize(int width, int height);
  bool SetStock(StockKind kind, int count);
  bool SetFadeAfter(float seconds);
  bool SetOpenAfter(float seconds);
  bool SetCoins(int coins);
  // The level card's coin stepper keeps to the coins of a win the game's own levels pay, and a
  // little over: every value a multiple of kCoinStep, which a share code also holds shortest.
  static constexpr int kCoinStep = 50;
  static constexpr int kMostCoinsStepped = 1000;
  // The clipboard's text read as a share code: the draft becomes its level in one undoable
  // step, or stays as it was while the code line says why the code was refused.
  bool PasteCode();
  // The draft's share code put on the clipboard, once the draft breaks no rule.
  bool CopyCode();
  const std::string& codeNotice() const { return codeNotice_; }
  // Keeps the draft in the player's own levels (a new one, or the one saved before); its id, or
  // nothing when the draft breaks a rule or the store refused it (the line under the grid says).
  std::optional<std::string> Save();
  // Saves, then plays the level at once; Back or a way out of it comes back here.
  bool PlayTest();
  // A value of the level card one step up or down.
  void Step(const std::string& what, int by);
  // Asks the player for a tutorial line ("tutorial" or "tutorialStep2"); their answer sets it as
  // one step (an empty one clears it), a cancel leaves it.
  void AskTutorial(const std::string& which);
  bool SetTutorial(const std::string& which, const std::string& text);

  const std::vector<DraftProblem>& problems() const { return problems_; }
  const LiveProof& proof() const { return *proof_; }

  // Shows the draft as it stands and starts its proof again.
  void Changed();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  std::string ProblemText() const;
  std::string ValueText(const std::string& what) const;
  int SteppedCoins(int by) const;
  void ProveTheSavedLevelIfWon();
  void TakeTutorialAnswer();
  void RefreshTutorialButtons();

  std::vector<DraftProblem> problems_;
  std::string saveNotice_;  // what the last Save said, until the next change
  std::string codeNotice_;  // what the last paste or copy of a code said, until the next change
  std::unique_ptr<LiveProof> proof_;
  std::string askedFor_;  // the tutorial line the open question is for
  bool started_ = false;
};

}  // namespace content::editor
