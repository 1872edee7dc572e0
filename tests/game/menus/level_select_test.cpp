// The level select as a player finds it: which levels are open, what a press does, the pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/screens/select_level.h"
#include "content/setup/content_paths.h"
#include "game/menus/level_button_controller.h"
#include "game/menus/level_generator.h"
#include "game/menus/page_scroller.h"
#include "game/progress/catalogues.h"
#include "game/progress/hints_used.h"
#include "platform/prefs.h"
#include "tests/support/harness.h"

using namespace engine;
using testsupport::Harness;

namespace {

// Plays the level select through the harness's script commands, then reads the outcome from the
// live objects, the report and the log. Saved progress, and a substitute catalogue where one is
// needed, go in before Open, because the screen lays out its pages and locks from them as its
// scene loads. The helpers find buttons by page and place, both counted from 1, while the pager
// counts its pages from 0. Sounds are counted from one report to the next, so a test that counts
// them first takes a report to clear what came earlier.
class LevelSelectTest : public ::testing::Test {
 protected:
  // The catalogue folder is static and outlives the harness. Without this reset, a test after one
  // that called UseCatalogueOf would still point at a folder made for an earlier harness.
  ~LevelSelectTest() override {
    game::Catalogues::SetFolder(content::ContentPath("catalogues"));
    game::Catalogues::Unload();
  }
  // A catalogue of `count` levels with only the first authored as open, for this run.
  void UseCatalogueOf(int count) {
    std::string folder = h.dataDir() + "/catalogue-fixture";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "/levels.json");
    out << "{\"levels\": [";
    // The index counts from 0 while the screen numbers levels from 1, so index 0, the only one
    // written as open, is level 1.
    for (int i = 0; i < count; ++i) {
      out << (i ? ", " : "") << "{\"index\": " << i
          << ", \"isUncloked\": " << (i == 0 ? "true" : "false") << "}";
    }
    out << "]}";
    // Closed by hand so the text is on disk before the folder is handed over; the destructor would
    // flush it only when the function returns.
    out.close();
    // The folder is swapped as a whole, so the outfits list has to come along. Overwriting lets a
    // test call this twice.
    std::filesystem::copy_file(content::ContentPath("catalogues/outfits.json"),
                               folder + "/outfits.json",
                               std::filesystem::copy_options::overwrite_existing);
    game::Catalogues::SetFolder(folder);
  }
  void Open() { h.Do("scene SelectLevel\nframes 2"); }
  // Gives null for a page that was not built, which the thirty-level test checks. ButtonOf does
  // not check for it, so its page must exist.
  Transform* Page(int p) {
    return GameObject::Find("LevelHolder")->transform().Find("Page - " + std::to_string(p));
  }
  // The place counts from 1 on each page, not through the catalogue: with 20 to a page, page 2
  // place 10 is level 30. A missing place throws with its number instead of dereferencing null.
  GameObject& ButtonOf(int page, int place) {
    Transform* t = Page(page)->Find(std::to_string(place));
    if (!t) throw std::runtime_error("no button " + std::to_string(place));
    return t->gameObject();
  }
  // Reads the state from the button, and on each call also checks that lock and mask agree with
  // it, so a half-updated button fails whichever test looks at it.
  bool Unlocked(int page, int place) {
    GameObject& b = ButtonOf(page, place);
    auto* controller = b.GetComponent<game::LevelButtonController>();
    bool open = b.GetComponent<Button>()->interactable;
    EXPECT_EQ(open, !controller->lockImg->activeSelf()) << "the lock shows on locked ones only";
    EXPECT_EQ(open, !controller->maskLevel->activeSelf());
    return open;
  }
  // Reads page 1 only, one letter per level: "oxxxx" is level 1 open and 2 to 5 locked.
  std::string Unlocks(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += Unlocked(1, i) ? 'o' : 'x';
    return s;
  }
  // Presses by screen position, not by calling the button, so the input takes the player's route.
  // The frame between press and release lets the press be seen before it ends.
  void PressAndRelease(GameObject& object) {
    Vector2 c = static_cast<RectTransform&>(object.transform()).screenRect().center();
    std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    h.Do("press screen " + at + "\nframes 1\nrelease\nframes 1");
  }
  game::PageScroller& Pager() { return h.Find<game::PageScroller>(); }
  float NumberAlpha(int page, int place) {
    return ButtonOf(page, place).GetComponentInChildren<Text>()->color.a;
  }
  // Compares whole lines, so looking for "4" does not count a line that merely contains a 4.
  int LinesSaying(const std::string& text) {
    int n = 0;
    for (const LogLine& line : h.log.lines()) n += line.text == text;
    return n;
  }
  // Taking a report uses up its sounds, so this counts the clicks since the last report of any
  // kind.
  int ClicksHeard() {
    const nlohmann::json report = h.Report();
    int n = 0;
    for (const auto& s : report["sounds"]) n += s["event"] == "play" && s["clip"] == "Click";
    return n;
  }

  Harness h;
};

TEST_F(LevelSelectTest, TheMenusLevelsButtonLeadsHereAndBackLeadsBack) {
  h.Do("scene MainMenu\ntap btnLevels\nframes 10");
  EXPECT_EQ(h.Report()["scene"], "SelectLevel");
  EXPECT_NE(GameObject::Find("CoinsBar"), nullptr);
  h.Do("tap btnBack\nframes 10");
  EXPECT_EQ(h.Report()["scene"], "MainMenu");
}

TEST_F(LevelSelectTest, ANewPlayerHasLevelOneOpenAndTheRestLocked) {
  Open();
  EXPECT_EQ(Unlocks(5), "oxxxx");
  EXPECT_EQ(ButtonOf(1, 3).GetComponentInChildren<Text>()->text, "3");
  EXPECT_GE(NumberAlpha(1, 1), 1) << "an open level shows its number";
  EXPECT_EQ(NumberAlpha(1, 2), 0) << "a locked one shows its padlock alone";
}

TEST_F(LevelSelectTest, WinningLevelsOneAndTwoOpensOneToThree) {
  // Each win also opens the level after it: wins on 1 and 2 leave 3 open and 4 locked.
  h.Do("store AddLevelUnlocked 1\nstore AddLevelUnlocked 2");
  Open();
  EXPECT_EQ(Unlocks(5), "oooxx");
}

// Levels 1 to 3 won, a hint taken on level 2; level 4 open, not won.
TEST_F(LevelSelectTest, AStarMarksEachLevelWonWithoutAHint) {
  h.Do("store AddLevelUnlocked 1\nstore AddLevelUnlocked 2\nstore AddLevelUnlocked 3");
  PlayerPrefs::SetInt(game::HintsUsedKey(2), 1);
  Open();
  std::string stars;
  for (int place = 1; place <= 5; ++place) {
    auto* controller = ButtonOf(1, place).GetComponent<game::LevelButtonController>();
    stars += controller->imgStar->activeSelf() ? '*' : '.';
  }
  // Levels 1 and 3 keep their stars, 2 loses its star to the hint, 4 is open but not won and 5 is
  // locked.
  EXPECT_EQ(stars, "*.*..");
}

TEST_F(LevelSelectTest, APressOnAnOpenLevelLoadsItAndALockedOneDoesNothing) {
  h.Do("store AddLevelUnlocked 1\nstore AddLevelUnlocked 2");
  Open();
  // The count is thrown away; the call only clears sounds made while the screen opened.
  ClicksHeard();
  PressAndRelease(ButtonOf(1, 4));
  h.Do("frames 30");
  EXPECT_EQ(h.Report()["scene"], "SelectLevel");
  EXPECT_EQ(ClicksHeard(), 0);
  PressAndRelease(ButtonOf(1, 3));
  // Counted before the next 30 frames, in which the level replaces this scene.
  EXPECT_EQ(ClicksHeard(), 1);
  h.Do("frames 30");
  EXPECT_EQ(h.Report()["scene"], "3");
}

int Plays(const nlohmann::json& report, const std::string& clip) {
  int count = 0;
  for (const auto& sound : report["sounds"])
    count += sound["event"] == "play" && sound["clip"] == clip;
  return count;
}

// Still unpressable, a locked level answers a tap: the refusal buzz and its padlock wobbling
// on the spot. A swipe that starts on it moves the pages and leaves it still.
TEST_F(LevelSelectTest, ATapOnALockedLevelBuzzesAndWobblesItsPadlockBackHome) {
  Open();
  GameObject& locked = ButtonOf(1, 2);
  auto& lock = static_cast<RectTransform&>(
      locked.GetComponent<game::LevelButtonController>()->lockImg->transform());
  // A copy, not a reference, since the wobble changes the position it is compared with.
  const Vector2 home = lock.anchoredPosition;
  // Clears earlier sounds, so the next report holds just those of this tap.
  h.Report();
  PressAndRelease(locked);
  // Two frames on, the padlock is still in mid-swing; a later look could find it home again.
  nlohmann::json report = h.Report("frames 2");
  EXPECT_EQ(Plays(report, "Vibe"), 1);
  EXPECT_NE(lock.anchoredPosition.x, home.x) << "swung out";
  EXPECT_EQ(lock.anchoredPosition.y, home.y);
  h.Do("seconds 0.5");
  EXPECT_EQ(lock.anchoredPosition, home) << "and back where it was";
  EXPECT_EQ(h.Report()["scene"], "SelectLevel");

  // Starts from the same locked button and moves 40 to the left over 10 frames, far enough to
  // count as a drag instead of a tap.
  Vector2 from = static_cast<RectTransform&>(locked.transform()).screenRect().center();
  report = h.Report("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                    std::to_string(from.x - 40) + " " + std::to_string(from.y) + " 10\nframes 2");
  EXPECT_EQ(Plays(report, "Vibe"), 0) << "a swipe is no tap";
  EXPECT_EQ(lock.anchoredPosition, home);
}

// A locked level's button is off, so no press reaches its listener; wiring that calls it anyway
// only has the level's number written to the log.
TEST_F(LevelSelectTest, ALockedLevelsListenerOnlyLogsItsNumber) {
  Open();
  // Invoke goes straight to the listeners and passes over the interactable flag that stops a real
  // press.
  ButtonOf(1, 4).GetComponent<Button>()->onClick.Invoke();
  h.Do("frames 30");
  EXPECT_EQ(LinesSaying("4"), 1);
  EXPECT_EQ(h.Report()["scene"], "SelectLevel");
}

// The looks the select screen leaves to the button template's own wiring: the gift mark, and the
// selected background that takes the button off until it is deselected.
TEST_F(LevelSelectTest, AButtonShowsItsGiftMarkAndItsSelectedLookWhenAsked) {
  Open();
  auto& button = *ButtonOf(1, 1).GetComponent<game::LevelButtonController>();
  // The first sprite is the normal look and the second the selected one; SelectItem and
  // DeselectItem switch between them.
  button.imgBackGroundBtn = {"Sprites/LevelNormal", "Sprites/LevelSelected"};
  EXPECT_EQ(button.imgGifBox->color.a, 0);
  button.SetGifBox();
  EXPECT_GE(button.imgGifBox->color.a, 1);
  button.SelectItem();
  EXPECT_EQ(button.imgButton->sprite, "Sprites/LevelSelected");
  EXPECT_FALSE(button.btnLevel->interactable);
  button.DeselectItem();
  EXPECT_EQ(button.imgButton->sprite, "Sprites/LevelNormal");
  EXPECT_TRUE(button.btnLevel->interactable);
}

TEST_F(LevelSelectTest, ThirtyLevelsMakeTwoPagesOfTwentyAndTen) {
  UseCatalogueOf(30);
  Open();
  auto& generator = h.Find<game::LevelGenerator>();
  EXPECT_EQ(generator.amountPerPage, 20);  // 4 columns by 5 rows
  EXPECT_EQ(generator.totalPage, 2);
  EXPECT_EQ(Page(1)->childCount(), 20);
  EXPECT_EQ(Page(2)->childCount(), 10);
  EXPECT_EQ(Page(3), nullptr);
  // Numbering runs on across pages: the 20 of page 1 plus place 10 make 30.
  EXPECT_EQ(ButtonOf(2, 10).GetComponentInChildren<Text>()->text, "30");
  EXPECT_EQ(Pager().pageCount(), 2);
  for (const LogLine& line : h.log.lines()) {
    EXPECT_NE(line.level, LogLevel::Error) << line.text;  // the build ran to its end
  }
}

TEST_F(LevelSelectTest, ASwipeMovesOnePageAndAShortNudgeSnapsBack) {
  // At 20 to a page, 50 levels fill two pages and leave 10 for a third.
  UseCatalogueOf(50);  // three pages
  Open();
  ASSERT_EQ(Pager().pageCount(), 3);
  auto& scroll = h.Find<ScrollRect>();
  h.Do("drag 1000 960 100 960 10\nframes 90");  // a long, fast swipe to the left
  EXPECT_EQ(Pager().currentPage(), 1);
  // With three pages the scroll range has two steps, so the middle page, index 1, rests at 1/2.
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);
  // Only 20 across, against 900 for the swipe before it, so the pager returns to the page it was
  // on.
  h.Do("drag 540 960 520 960 10\nframes 90");  // a nudge
  EXPECT_EQ(Pager().currentPage(), 1);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);
  h.Do("drag 100 960 1000 960 10\nframes 90");
  EXPECT_EQ(Pager().currentPage(), 0);
  EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0);
}

TEST_F(LevelSelectTest, ASwipeThatStartsOnAButtonDoesNotLoadItsLevel) {
  Open();
  Vector2 c = static_cast<RectTransform&>(ButtonOf(1, 1).transform()).screenRect().center();
  h.Do("drag " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.x - 300) +
       " " + std::to_string(c.y) + " 10\nframes 60");
  EXPECT_EQ(h.Report()["scene"], "SelectLevel");
}

TEST_F(LevelSelectTest, ASavedPositionPastTheCatalogueIsSkippedOnceAndKept) {
  // Position 99 is saved first, and the 30-level catalogue then put in leaves it out of range when
  // the screen reads it.
  h.Do("store AddLevelUnlocked 1\nstore AddLevelUnlocked 99");
  std::string saved = h.dataDir() + "/GameData/level-data.txt";
  auto read = [&] {
    std::ifstream in(saved, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string before = read();
  // An unreadable file also reads as empty, and the last comparison would then pass with nothing
  // to compare.
  ASSERT_FALSE(before.empty());
  UseCatalogueOf(30);
  Open();
  // One line in all, though two pages are built from the same saved list.
  EXPECT_EQ(h.log.Count("Skipped the saved unlocked level position 99"), 1);
  EXPECT_EQ(Page(1)->childCount(), 20);
  EXPECT_EQ(Page(2)->childCount(), 10) << "every page still builds";
  // The bad entry does not cost the good one: the win on level 1 still opens level 2.
  EXPECT_TRUE(Unlocked(1, 2));
  // Skipping happens only in memory; the saved file keeps position 99 byte for byte.
  EXPECT_EQ(read(), before);
}

TEST_F(LevelSelectTest, AButtonLargerThanThePageStillLaysOutOnePerPage) {
  h.engine.RegisterScene("TinyPages", [] {
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    static_cast<RectTransform&>(canvas.transform()).Fill();
    GameObject& holder = GameObject::CreateWith<RectTransform>("LevelHolder");
    holder.transform().SetParent(&canvas.transform(), false);
    // An area of 100 by 100 is smaller than one level button, so no whole column or row fits.
    static_cast<RectTransform&>(holder.transform()).sizeDelta = {100, 100};
    auto& generator = canvas.AddComponent<game::LevelGenerator>();
    generator.levelHolder = holder.ref();
    generator.pageTemplate = content::kLevelPageTemplate;
    generator.levelBtn = content::kLevelButtonTemplate;
    generator.thisCanvas = canvas.ref();
  });
  h.Do("scene TinyPages\nframes 1");
  auto& generator = h.Find<game::LevelGenerator>();
  EXPECT_EQ(generator.amountPerPage, 1);
  // With one button to a page, there are as many pages as levels.
  EXPECT_EQ(generator.totalPage, game::Catalogues::Levels().LevelCount());
  // Logged once for the layout, not once per page.
  EXPECT_EQ(h.log.Count("does not fit the page area"), 1);
}

}  // namespace
