/*
 * Shows the player's own levels a page at a time in a fixed set of rows. Refresh reads the saved
 * list into levels_ and Show draws the part that page_ selects; Play and AskToDelete turn a row
 * back into a list index with the same arithmetic, so the rows drawn and levels_ must stay in
 * step. Deleting takes two presses, with the chosen id held in pendingDelete_ between them.
 */
#include "game/menus/my_levels_list.h"

#include <algorithm>
#include <utility>

#include "game/level/user_level_play.h"

namespace game {

using namespace engine;

void MyLevelsList::Awake() {
  for (int i = 0; i < kRowsPerPage; ++i) {
    Listen(rows[i].play, [this, i] { Play(i); });
    Listen(rows[i].remove, [this, i] { AskToDelete(i); });
  }
  Listen(previous, [this] { Turn(-1); });
  Listen(next, [this] { Turn(1); });
  Listen(confirmDelete, [this] { Delete(); });
  Listen(cancelDelete, [this] {
    pendingDelete_.clear();
    if (confirm) confirm->SetActive(false);
  });
}

void MyLevelsList::Listen(Ref<Button>& button, std::function<void()> action) {
  if (!button) return;
  ListenerToken token = button->onClick.AddListener(std::move(action));
  // The token lets OnDestroy take off just this listener. The actions hold a bare `this`, so they
  // must not stay on a button that outlives the list.
  wired_.push_back({button, token});
}

void MyLevelsList::OnDestroy() {
  for (auto& [button, token] : wired_) {
    if (Button* b = button.get()) b->onClick.RemoveListener(token);
  }
  wired_.clear();
}

namespace {

std::string& WordsForNextOpen() {
  static std::string words;
  return words;
}

}  // namespace

void MyLevelsList::TellOnNextOpen(std::string words) { WordsForNextOpen() = std::move(words); }

void MyLevelsList::OnEnable() {
  // The exchange empties the stored words, so a message shows on one opening and the next one
  // blanks the notice.
  Tell(std::exchange(WordsForNextOpen(), {}));
  Refresh();
}

void MyLevelsList::Tell(const std::string& words) {
  if (Text* line = notice.get()) line->text = words;
}

// Null for a row outside the page or past the end of the list. The pointer leads into levels_, so
// use it before the next Refresh.
const UserLevel* MyLevelsList::LevelAtRow(int row) const {
  const int index = page_ * kRowsPerPage + row;
  if (row < 0 || row >= kRowsPerPage || index >= static_cast<int>(levels_.size())) return nullptr;
  return &levels_[index];
}

void MyLevelsList::Refresh() {
  levels_ = UserLevels::List();
  Show();
}

void MyLevelsList::Show() {
  const int count = static_cast<int>(levels_.size());
  // Rounds up: with 4 rows to a page, 9 levels would give (9 + 3) / 4 = 3 pages. An empty list
  // still has one page, which keeps the clamp's range valid.
  const int pages = std::max(1, (count + kRowsPerPage - 1) / kRowsPerPage);
  // Turn may step past either end, and deleting the last page's only level leaves page_ one too
  // high; both are pulled back here.
  page_ = std::clamp(page_, 0, pages - 1);
  for (int i = 0; i < kRowsPerPage; ++i) {
    const int index = page_ * kRowsPerPage + i;
    Row& row = rows[i];
    const bool shown = index < count;
    row.root->SetActive(shown);
    if (!shown) continue;
    const UserLevel& level = levels_[index];
    row.name->text = "My level " + level.id;
    row.proven->text = level.proven ? "Proven" : "Not proven";
    row.proven->color =
        level.proven ? Color::FromBytes(40, 150, 70) : Color::FromBytes(120, 110, 130);
  }
  empty->gameObject().SetActive(count == 0);
  previous->gameObject().SetActive(pages > 1);
  next->gameObject().SetActive(pages > 1);
  previous->interactable = page_ > 0;
  next->interactable = page_ < pages - 1;
  pageLabel->gameObject().SetActive(pages > 1);
  pageLabel->text = std::to_string(page_ + 1) + " / " + std::to_string(pages);
}

void MyLevelsList::Turn(int by) {
  page_ += by;
  Show();
}

void MyLevelsList::Play(int row) {
  const int index = page_ * kRowsPerPage + row;
  if (index >= static_cast<int>(levels_.size())) return;
  PlayUserLevel(levels_[index].id, returnScene);
}

void MyLevelsList::AskToDelete(int row) {
  const int index = page_ * kRowsPerPage + row;
  if (index >= static_cast<int>(levels_.size()) || !confirm) return;
  // Keeps the id and not the row, so the answer still names the same level if the page or list
  // changes meanwhile.
  pendingDelete_ = levels_[index].id;
  confirmText->text = "Delete my level " + pendingDelete_ + "?";
  confirm->SetActive(true);
}

void MyLevelsList::Delete() {
  if (!pendingDelete_.empty()) UserLevels::Remove(pendingDelete_);
  pendingDelete_.clear();
  if (confirm) confirm->SetActive(false);
  Refresh();
}

}  // namespace game
