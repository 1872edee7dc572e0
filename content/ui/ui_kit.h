#pragma once
// Small builders for the game's UI: canvases, panels, labels and buttons in the game's look.
// Positions and sizes are in the 1080 × 1920 reference units.

#include <optional>
#include <string>

#include "platform/engine.h"

namespace content::ui {

namespace palette {
constexpr engine::Color kInk = engine::Color::FromBytes(52, 48, 70);
constexpr engine::Color kWhite = engine::Color::FromBytes(255, 255, 255);
constexpr engine::Color kCream = engine::Color::FromBytes(255, 248, 232);
constexpr engine::Color kGreen = engine::Color::FromBytes(96, 196, 110);
constexpr engine::Color kOrange = engine::Color::FromBytes(255, 164, 72);
constexpr engine::Color kBlue = engine::Color::FromBytes(88, 160, 232);
constexpr engine::Color kPink = engine::Color::FromBytes(236, 120, 170);
constexpr engine::Color kShade = engine::Color::FromBytes(30, 24, 50, 150);
}  // namespace palette

// The level's canvases, back to front. The game-play canvas carries the pause screen and the
// win panel, which cover everything under them.
namespace order {
constexpr int kElements = 1;
constexpr int kTutorial = 2;
constexpr int kGamePlay = 3;
}  // namespace order

// A screen-space canvas filling the screen.
engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0);

// Reference units kept clear on each side of a frame.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// A child of parent covering just the screen's safe area (clear of a notch and a home bar),
// for everything a screen's player reads or presses; backdrops stay on the whole screen. The
// insets keep a strip of it clear as well, for what another layer shows there (the coin bar).
engine::GameObject& MakeSafeArea(engine::GameObject& parent, Insets insets = {});
// A child of parent covering all of it but the insets: the room a card or a column is fitted to.
engine::GameObject& MakeFrame(engine::GameObject& parent, const std::string& name, Insets insets);
// Shrinks a card or column centred in its parent to fit it, less `margin`, at every window shape.
void FitToParent(engine::GameObject& element, float margin);
// A screen's column of `size`, centred in the room below a row `topRow` high at the top of
// `area`, and shrunk to that room at every window shape; with a split, laid out side by side
// while the screen is wider than tall (SideBySideWhenWide).
engine::GameObject& MakeColumnBelowTopRow(engine::GameObject& area, float topRow,
                                          engine::Vector2 size,
                                          std::optional<float> sideBySideSplit = std::nullopt);
// Lays a card or column out as two halves side by side while the screen is wider than tall: what
// stands above `split` (reference units up from its middle) on the left. Before FitToParent.
void SideBySideWhenWide(engine::GameObject& element, float split);

// A UI object under parent, anchored at `anchor` (0..1 of the parent) with its pivot there.
engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size);
engine::Image& MakePanel(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                         engine::Color color);
// A full-screen panel: the backdrop of a card or a screen, covering everything under it.
engine::Image& MakeCover(engine::GameObject& parent, const std::string& name, engine::Color color);
engine::Text& MakeLabel(engine::GameObject& parent, const std::string& name,
                        const std::string& text, engine::Vector2 anchor, engine::Vector2 position,
                        engine::Vector2 size, float fontSize, engine::Color color = palette::kInk);
// A big title in ink over a copy of itself in `shadow`, set off down and right, so it reads as
// the game's logo rather than a plain label. The ink one is named `name`, the copy name + "Shadow".
engine::Text& MakeTitle(engine::GameObject& parent, const std::string& name,
                        const std::string& text, engine::Vector2 anchor, engine::Vector2 position,
                        engine::Vector2 size, float fontSize, engine::Color shadow);
// A rounded button with a centred label.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                           const std::string& label, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           float fontSize = 56);

// A one-shot spray of sparks thrown all at once from an element's middle, falling and fading
// as they go: what a reward looks like the moment it is given.
struct SparkBurst {
  int count = 30;
  float lifetime = 0.7f;
  float speedMin = 250;
  float speedMax = 600;
  float startSize = 30;
  float endSize = 10;
  engine::Color color = engine::Color::FromBytes(255, 200, 60);
  // In real time, so a burst started while the game is paused still flies.
  bool unscaledTime = false;
};
engine::UiParticleSystem& MakeSparkBurst(engine::GameObject& parent, const std::string& name,
                                         const SparkBurst& look);

}  // namespace content::ui
