// Every screen and card of the game at every window shape from a tablet's 3:4 to a tall phone's
// 9:21, and on phones turned sideways, with and without a phone's notch and home bar: what the
// player can press or read lies on the screen, inside the safe area and under nothing else, and
// every press target is at least 44 × 44 px. The upright shapes are all 450 px wide, the width
// the size rule is stated for there; the canvas is laid out by the window's shape alone, so other
// sizes of one shape show the same layout. The sideways shapes are phones' own sizes in
// device-independent pixels, 44 of which are a finger's width, so there the rule holds in them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"
#include "game/progress/catalogues.h"
#include "game/progress/level_data_base.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/slider.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tools/levelcheck/draft_proof_check.h"
#include "tools/levelcheck/level_hint.h"

using namespace engine;
using testsupport::Harness;

namespace {

constexpr float kMinTargetPixels = 44;
// Edges that touch, or graphics that meet within a pixel's rounding, are not one under another.
constexpr float kTouch = 1;
// Fainter than this, a label shows nothing to read.
constexpr float kReadableAlpha = 0.05f;
// A label's words are drawn a line at a time about the middle of its box, its font's line high;
// in the game's bold face a character is about this share of the font's size wide on average.
constexpr float kLineHeight = 1.17f;
constexpr float kCharacterWidth = 0.62f;

struct Shape {
  const char* name;
  int width, height;
};

constexpr Shape kShapes[] = {{"3:4", 450, 600},     {"9:16", 450, 800},     {"9:19.5", 450, 975},
                             {"9:21", 450, 1050},   {"sideways", 844, 390}, {"sideways", 740, 360},
                             {"sideways", 926, 428}};

// A phone's cut-outs in screen pixels. Upright, the notch's strip is at the top and the home
// bar's at the foot; turned sideways, the notch's strip is at one side, a strip as wide kept at
// the other, and the home bar's at the foot.
struct Insets {
  const char* name;
  int left, right, top, bottom;
};

constexpr Insets kUprightSafeAreas[] = {{"no notch", 0, 0, 0, 0}, {"a notch", 0, 0, 47, 34}};
constexpr Insets kSidewaysSafeAreas[] = {{"no notch", 0, 0, 0, 0},
                                         {"a notch at the side", 47, 47, 0, 21}};

Rect Overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const Rect& r) { return r.width <= kTouch || r.height <= kTouch; }

bool Within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTouch && inner.y >= outer.y - kTouch &&
         inner.x + inner.width <= outer.x + outer.width + kTouch &&
         inner.y + inner.height <= outer.y + outer.height + kTouch;
}

std::string Describe(const Rect& r) {
  std::ostringstream text;
  text << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return text.str();
}

// The object's names from its canvas down, as the driver's paths name it.
std::string PathOf(const Transform& t) {
  std::string path = t.gameObject().name();
  for (const Transform* p = t.parent(); p; p = p->parent())
    path = p->gameObject().name() + "/" + path;
  return path;
}

bool IsWithin(const Transform& t, const Transform& ancestor) {
  for (const Transform* p = &t; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

// The part of a graphic the player sees: its rectangle cut by the masks above it.
Rect Seen(const Graphic& g) {
  const auto* rect = dynamic_cast<const RectTransform*>(&g.transform());
  if (!rect) return {};
  Rect r = rect->screenRect();
  if (std::optional<Rect> clip = EventSystem::ClipOf(g)) r = Overlap(r, *clip);
  return r;
}

// What a graphic draws, cut by nothing: its rectangle and, under a plain button face, the lip the
// painter draws below it at the canvas's scale.
Rect DrawnArea(const Graphic& g) {
  Rect r = static_cast<const RectTransform&>(g.transform()).screenRect();
  const auto* image = dynamic_cast<const Image*>(&g);
  if (image && image->sprite.empty() && g.GetComponent<Button>()) {
    const auto* canvas = g.gameObject().GetComponentInParent<Canvas>();
    const float lip = Button::kLipDepth * (canvas ? canvas->scaleFactor() : 1.0f);
    r.y -= lip;
    r.height += lip;
  }
  return r;
}

// The part of what a graphic draws that the player sees.
Rect SeenDrawn(const Graphic& g) {
  Rect r = DrawnArea(g);
  if (std::optional<Rect> clip = EventSystem::ClipOf(g)) r = Overlap(r, *clip);
  return r;
}

// Where a label's words are drawn, as near as the font's average width tells: a label's box is
// often far larger than its words, and only the words must stay clear of other elements.
Rect WordsOf(const Text& text) {
  const auto& rect = static_cast<const RectTransform&>(text.transform());
  const Rect box = rect.screenRect();
  const float pixelsPerUnit = box.width / std::max(1.0f, rect.rect().width);
  const float em = text.fontSize * pixelsPerUnit;
  const float oneLine = em * kCharacterWidth * static_cast<float>(text.text.size());
  const float width = std::min(box.width, oneLine);
  const float lines = std::ceil(oneLine / std::max(1.0f, box.width));
  const float height = std::min(box.height, lines * em * kLineHeight);
  float x = box.x + (box.width - width) / 2;
  if (text.alignment == TextAnchor::Left) x = box.x;
  if (text.alignment == TextAnchor::Right) x = box.x + box.width - width;
  return {x, box.y + (box.height - height) / 2, width, height};
}

// The part of a label's words the player sees.
Rect SeenWords(const Text& text) {
  Rect r = WordsOf(text);
  if (std::optional<Rect> clip = EventSystem::ClipOf(text)) r = Overlap(r, *clip);
  return r;
}

bool Shown(const Graphic& g) { return g.shownColor().a > 0 || g.raycastTarget; }

// One thing to check: a press target (a button or a slider, its area everything in it that takes
// presses) or a label to read.
struct Element {
  const Transform* root;
  std::size_t firstGraphic;  // in draw order: what draws after it, outside it, lies over it
  Rect area;                 // as laid out, uncut
  Rect seen;                 // cut by the masks above it
  bool pressable;
  Rect drawn;      // all it draws (a button's lip below its face), uncut
  Rect drawnSeen;  // and cut by the masks above it
};

class LayoutCheck {
 public:
  LayoutCheck(std::string where) : where_(std::move(where)) {
    graphics_ = EventSystem::GraphicsInDrawOrder();
    screen_ = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    safe_ = Screen::safeArea();
    inPlay_ = FirstInPlay();
  }

  // Every fault found, one line each; empty when the screen keeps every rule.
  std::vector<std::string> Faults() {
    for (const Element& e : Elements()) {
      CheckPlace(e);
      CheckUncovered(e);
      if (e.pressable) CheckSize(e);
    }
    CheckCardUncovered();
    return faults_;
  }

 private:
  // Past the last backdrop shown: what is drawn before it is behind a card.
  std::size_t FirstInPlay() {
    std::size_t first = 0;
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
      const Graphic& g = *graphics_[i];
      if (g.layoutRole != LayoutRole::Backdrop || Empty(Seen(g)) || !Shown(g)) continue;
      if (!Within(screen_, Seen(g))) {
        Fault(g.transform(), "is a backdrop that leaves part of the screen bare: it covers " +
                                 Describe(Seen(g)) + " of " + Describe(screen_));
      }
      first = i + 1;
      backdrop_ = &g.transform();
    }
    return first;
  }

  // The card laid on the topmost backdrop is whole: nothing from another layer draws on it.
  void CheckCardUncovered() {
    if (!backdrop_) return;
    for (std::size_t i = inPlay_; i < graphics_.size(); ++i) {
      const auto* face = dynamic_cast<const Image*>(graphics_[i]);
      if (!face || face->layoutRole != LayoutRole::Content ||
          !IsWithin(face->transform(), *backdrop_) || Empty(Seen(*face))) {
        continue;
      }
      for (std::size_t j = i + 1; j < graphics_.size(); ++j) {
        const Graphic& g = *graphics_[j];
        if (g.layoutRole == LayoutRole::Decoration || !Shown(g)) continue;
        if (IsWithin(g.transform(), *backdrop_) || Empty(Overlap(Seen(*face), Seen(g)))) continue;
        Fault(face->transform(), "is under " + PathOf(g.transform()) +
                                     ", which is not on its card: " + Describe(Seen(*face)) +
                                     " meets " + Describe(Seen(g)));
        break;
      }
    }
  }

  std::vector<Element> Elements() {
    std::vector<Element> found;
    for (std::size_t i = inPlay_; i < graphics_.size(); ++i) {
      const Graphic& g = *graphics_[i];
      if (g.layoutRole == LayoutRole::Decoration) continue;
      const Transform* target = PressTargetOver(g.transform());
      if (target) {
        AddToTarget(found, *target, g, i);
      } else if (auto* text = dynamic_cast<const Text*>(&g);
                 text && !text->text.empty() && text->shownColor().a > kReadableAlpha) {
        if (!Empty(SeenWords(*text))) {
          found.push_back({&g.transform(), i, WordsOf(*text), SeenWords(*text), false,
                           WordsOf(*text), SeenWords(*text)});
        }
      }
    }
    return found;
  }

  // A press target's area is every graphic in it that takes presses.
  void AddToTarget(std::vector<Element>& found, const Transform& target, const Graphic& g,
                   std::size_t index) {
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const Element& e) { return e.root == &target; });
    if (!g.raycastTarget) return;
    Rect area = static_cast<const RectTransform&>(g.transform()).screenRect();
    Rect seen = Seen(g);
    if (Empty(seen)) return;
    if (it == found.end()) {
      found.push_back({&target, index, area, seen, true, DrawnArea(g), SeenDrawn(g)});
    } else {
      it->area = Union(it->area, area);
      it->seen = Union(it->seen, seen);
      it->drawn = Union(it->drawn, DrawnArea(g));
      it->drawnSeen = Union(it->drawnSeen, SeenDrawn(g));
    }
  }

  // The nearest button or slider at or above a graphic that a press would work.
  const Transform* PressTargetOver(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
      const GameObject& o = p->gameObject();
      if (auto* button = o.GetComponent<Button>()) return button->interactable ? p : nullptr;
      if (auto* slider = o.GetComponent<Slider>()) return slider->interactable ? p : nullptr;
    }
    return nullptr;
  }

  void CheckPlace(const Element& e) {
    if (!Within(e.seen, screen_)) {
      Fault(*e.root, "is off the screen: " + Describe(e.seen));
    } else if (!Within(e.seen, safe_)) {
      Fault(*e.root, "is outside the safe area " + Describe(safe_) + ": " + Describe(e.seen));
    }
    // A row that scrolls sideways may show a card cut at its ends, never cut at the top or foot,
    // its lip included: a face cut flat at the lip shows as cut as the face itself would.
    if (std::abs(e.drawnSeen.height - Overlap(e.drawn, screen_).height) > kTouch) {
      Fault(*e.root, "is cut at its top or foot by its view: " + Describe(e.drawnSeen) +
                         " drawn of " + Describe(e.drawn));
    }
  }

  void CheckUncovered(const Element& e) {
    for (std::size_t j = e.firstGraphic + 1; j < graphics_.size(); ++j) {
      const Graphic& g = *graphics_[j];
      if (g.layoutRole == LayoutRole::Decoration || !Shown(g)) continue;
      if (IsWithin(g.transform(), *e.root)) continue;
      const auto* text = dynamic_cast<const Text*>(&g);
      const Rect over = text ? SeenWords(*text) : Seen(g);
      if (Empty(Overlap(e.seen, over))) continue;
      Fault(*e.root, "is under " + PathOf(g.transform()) + ": " + Describe(e.seen) + " meets " +
                         Describe(over));
      return;
    }
  }

  void CheckSize(const Element& e) {
    if (e.area.width + kTouch < kMinTargetPixels || e.area.height + kTouch < kMinTargetPixels) {
      Fault(*e.root, "is too small to press: " + Describe(e.area));
    }
  }

  void Fault(const Transform& t, const std::string& what) {
    faults_.push_back(where_ + ": " + PathOf(t) + " " + what);
  }

  std::string where_;
  std::vector<Graphic*> graphics_;
  Rect screen_, safe_;
  std::size_t inPlay_ = 0;
  const Transform* backdrop_ = nullptr;  // the topmost shown
  std::vector<std::string> faults_;
};

struct ScreenCase {
  const char* name;
  // Reaches the screen from a fresh start, at the harness's window shape.
  std::function<void(Harness&)> reach;
};

void Run(Harness& h, const std::string& script) { h.Do(script); }

// Level 1 after a death on its spike: the hint is offered, the checker beside the game to ask.
void DiedOnLevelOne(Harness& h) {
  levelcheck::OfferHintsFromTheChecker({testsupport::GameBinary(), 1});
  Run(h, "scene 1\nseconds 1\nclick btnPlay\nwait report /runner/isDie = true\nseconds 5");
}

const ScreenCase kScreens[] = {
    {"loading", [](Harness& h) { Run(h, "scene Loading\nseconds 2"); }},
    {"main menu", [](Harness& h) { Run(h, "scene MainMenu\nseconds 1"); }},
    {"settings", [](Harness& h) { Run(h, "scene MainMenu\nclick btnSettings\nseconds 1"); }},
    {"shop", [](Harness& h) { Run(h, "scene MainMenu\nclick btnShop\nseconds 1"); }},
    // A new player's coins buy nothing: the alert is up, at full strength, over the row.
    {"shop, not enough coins",
     [](Harness& h) {
       Run(h, "scene MainMenu\nclick btnShop\nseconds 1\nclick btnPurchased\nseconds 0.5");
     }},
    {"quit card", [](Harness& h) { Run(h, "scene MainMenu\nseconds 1\nback\nseconds 1"); }},
    {"rating card",
     [](Harness& h) {
       Run(h, "scene MainMenu\nclick btnSettings\nseconds 1\nclick btnRateUs\nseconds 1");
     }},
    {"level select, first page", [](Harness& h) { Run(h, "scene SelectLevel\nseconds 1"); }},
    // A player far on: the bottom row of a full page is buttons to press.
    {"level select, every level open",
     [](Harness& h) {
       std::string wins;
       for (int level = 1; level < game::Catalogues::Levels().LevelCount(); ++level)
         wins += "store AddLevelUnlocked " + std::to_string(level) + "\n";
       Run(h, wins + "scene SelectLevel\nseconds 1");
     }},
    {"level select, second page",
     [](Harness& h) {
       Run(h, "scene SelectLevel\nseconds 1");
       const float y = Screen::height() / 2.0f, w = static_cast<float>(Screen::width());
       Run(h, "drag " + std::to_string(w * 0.8f) + " " + std::to_string(y) + " " +
                  std::to_string(w * 0.2f) + " " + std::to_string(y) + " 12\nseconds 2");
     }},
    {"my levels, none", [](Harness& h) { Run(h, "scene MyLevels\nseconds 1"); }},
    {"my levels, a page",
     [](Harness& h) {
       std::string adds;
       for (int i = 0; i < 5; ++i)
         adds += "mylevels import " + content::ShippedLevelFiles()[0] + "\n";
       Run(h, adds + "scene MyLevels\nseconds 1");
     }},
    {"my levels, delete asked",
     [](Harness& h) {
       Run(h, "mylevels import " + content::ShippedLevelFiles()[0] +
                  "\nscene MyLevels\nseconds 1\nclick btnDeleteMyLevel\nseconds 1");
     }},
    // The notice line at its longest: a refused paste says why in the decoder's words.
    {"my levels, a paste refused",
     [](Harness& h) {
       Run(h, "mylevels import " + content::ShippedLevelFiles()[0] +
                  "\nclipboard copy pp9-AAAA\nscene MyLevels\nseconds 1\nclick btnPasteCode\n"
                  "seconds 1");
     }},
    {"my levels, a code copied",
     [](Harness& h) {
       Run(h, "mylevels import " + content::ShippedLevelFiles()[0] +
                  "\nscene MyLevels\nseconds 1\nclick btnShareMyLevel\nseconds 1");
     }},
    {"my level",
     [](Harness& h) {
       Run(h,
           "mylevels import " + content::ShippedLevelFiles()[0] + "\nmylevels play 1\nseconds 1");
     }},
    {"closing screen", [](Harness& h) { Run(h, "scene Ending\nseconds 1"); }},
    {"gift box", [](Harness& h) { Run(h, "scene 10\nseconds 2"); }},
    {"level", [](Harness& h) { Run(h, "scene 1\nseconds 1"); }},
    {"pause card", [](Harness& h) { Run(h, "scene 1\nseconds 1\nclick btnPause\nseconds 1"); }},
    {"win panel",
     [](Harness& h) {
       // A box in front of the runner, as the level's hint says, then Play.
       Run(h,
           "scene 1\nseconds 1\ntap btnBox\nmove 8.5 1.5\nframes 1\npress 8.5 1.5\nframes 1\n"
           "release\nframes 1\ntap btnPlay\nwait report /runner/isWin = true 1800\n"
           "wait inspect pnlWin /scale/0 = 1 600\nseconds 2");
     }},
    {"hint offered", DiedOnLevelOne},
    // The press itself sets the button thinking, before any frame can bring the answer.
    {"hint thinking",
     [](Harness& h) {
       DiedOnLevelOne(h);
       Run(h, "click btnHint");
     }},
#ifndef __EMSCRIPTEN__  // the checker's processes: the browser's Web Worker is not under node
    {"hint shown",
     [](Harness& h) {
       DiedOnLevelOne(h);
       Run(h, "click btnHint\nwait inspect HintGhost /active = true 216000\nframes 1");
     }},
#endif
    {"editor", [](Harness& h) { Run(h, "scene Editor\nseconds 1"); }},
    // Over the coin layer the menu built: the editor puts its bar away.
    {"editor from the main menu",
     [](Harness& h) { Run(h, "scene MainMenu\nseconds 1\nclick btnCreate\nseconds 2"); }},
    // Two problems under the grid, marks on the cells, and the largest grid the format allows.
    {"editor, rule problems",
     [](Harness& h) {
       Run(h, "scene Editor\nsize 16 14\nedit 3,3 @\nedit 5,5 portal\nedit 0,5 #\nseconds 1");
     }},
    {"editor, level card",
     [](Harness& h) { Run(h, "scene Editor\nseconds 1\nclick btnLevel\nseconds 1"); }},
    // The longest words a refused code puts on the card.
    {"editor, level card, a code refused",
     [](Harness& h) {
       Run(h,
           "scene Editor\nseconds 1\nclick btnLevel\nclipboard copy pp123-AAAAAAAAAA\n"
           "click btnPasteCode\nseconds 1");
     }},
    // Both tutorial lines as long as a level holds, the second still being typed.
    {"editor, level card, tutorial lines",
     [](Harness& h) {
       Run(h,
           "scene Editor\nseconds 1\nclick btnLevel\nclick btnTutorial\n"
           "type Push the box under the ledge and wait there\nclick btnTutorialStep2\n"
           "type Then tap the saw and watch it stop at once\nclick btnTutorialStep2\n"
           "seconds 1");
     }},
#ifndef __EMSCRIPTEN__  // the checker's processes: the browser's Web Worker is not under node
    // The longest words the proof line says.
    {"editor, proven",
     [](Harness& h) {
       levelcheck::OfferDraftProofsFromTheChecker({testsupport::GameBinary(), 1});
       Run(h,
           "scene Editor\nedit 1,1 >\nedit 8,1 @\nedit 4,0:5,0 erase\nstock steel 2\n"
           "stock bounce 1\nwait report /editor/proof/state = winnable 216000\nseconds 1");
     }},
#endif
    {"death",
     [](Harness& h) {
       Run(h, "scene 1\nseconds 1\nclick btnPlay\nwait report /runner/isDie = true\nseconds 1");
     }},
};

// Each screen reached at each shape, and reached the other way up and then turned to it, as a
// phone turned on a screen is. The safe area is read once, as a screen wakes, so a turn is taken
// with no cut-outs.
TEST(ScreenLayoutTest, EveryScreenKeepsItsButtonsAndWordsWholeUncoveredAndInsideTheSafeArea) {
  for (const ScreenCase& screen : kScreens) {
    for (const Shape& shape : kShapes) {
      const bool sideways = shape.width > shape.height;
      for (const Insets& insets : sideways ? kSidewaysSafeAreas : kUprightSafeAreas) {
        const bool cutOut = insets.left || insets.right || insets.top || insets.bottom;
        for (const bool turned : {false, true}) {
          if (turned && cutOut) continue;
          const std::string where = std::string(screen.name) + " at " + shape.name + " (" +
                                    std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height) + ") with " + insets.name +
                                    (turned ? ", turned to it" : "");
          Harness h;
          if (turned) {
            h.engine.SetScreenSize(shape.height, shape.width);
            Screen::SetSafeAreaOverride(
                Rect{0, 0, static_cast<float>(shape.height), static_cast<float>(shape.width)});
            screen.reach(h);
          }
          h.engine.SetScreenSize(shape.width, shape.height);
          Screen::SetSafeAreaOverride(
              Rect{static_cast<float>(insets.left), static_cast<float>(insets.bottom),
                   static_cast<float>(shape.width - insets.left - insets.right),
                   static_cast<float>(shape.height - insets.top - insets.bottom)});
          if (turned)
            h.Do("frames 3");
          else
            screen.reach(h);
          for (const std::string& fault : LayoutCheck(where).Faults()) ADD_FAILURE() << fault;
        }
      }
    }
  }
}

}  // namespace
