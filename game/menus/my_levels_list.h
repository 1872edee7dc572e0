#pragma once
// The "My levels" card of the level select: the player's own levels, a page of rows at a time,
// each with its name, whether it is proven, Play and Delete (which asks first, on a card of its
// own). With none, a line says how to make one. The list is read again each time the card opens
// and after each delete, so it shows the store as it is. A line on the card tells the player
// what became of what they did there (a code copied, a paste refused and why); the share codes
// behind those buttons are content's, which wires them (content/screens/my_levels_sharing.h).

#include <array>
#include <string>
#include <vector>

#include "game/progress/user_levels.h"
#include "platform/engine.h"

namespace game {

class MyLevelsList : public engine::Component {
 public:
  static constexpr int kRowsPerPage = 4;

  struct Row {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> proven;
    engine::Ref<engine::Button> play;
    engine::Ref<engine::Button> remove;
  };
  std::array<Row, kRowsPerPage> rows;
  engine::Ref<engine::Text> empty;  // shown when there is no level
  engine::Ref<engine::Button> previous;
  engine::Ref<engine::Button> next;
  engine::Ref<engine::Text> pageLabel;
  engine::Ref<engine::Text> notice;  // what became of the last paste or share
  // The delete's question: its card, its words, and its two answers.
  engine::Ref<engine::GameObject> confirm;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<engine::Button> confirmDelete;
  engine::Ref<engine::Button> cancelDelete;
  // Where a level played from here goes back to.
  std::string returnScene;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Reads the store again and shows the page (kept while it still exists).
  void Refresh();
  // Puts the words on the card's notice line, in place of what it said.
  void Tell(const std::string& words);
  // The next card to open shows these words on its notice line: for a start that opens on the
  // card to say why what it was asked to open did not open.
  static void TellOnNextOpen(std::string words);
  // The level shown on the row of this page, if any.
  const UserLevel* LevelAtRow(int row) const;
  const std::vector<UserLevel>& levels() const { return levels_; }
  int page() const { return page_; }

 private:
  void Show();
  void Turn(int by);
  void Play(int row);
  void AskToDelete(int row);
  void Delete();
  void Listen(engine::Ref<engine::Button>& button, std::function<void()> action);

  std::vector<UserLevel> levels_;
  int page_ = 0;
  std::string pendingDelete_;
  struct Wiring {
    engine::Ref<engine::Button> button;
    engine::ListenerToken token;
  };
  std::vector<Wiring> wired_;
};

}  // namespace game
