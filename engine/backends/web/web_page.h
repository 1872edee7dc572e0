#pragma once
// The game's window in a web page: the canvas fills the page's stage element (a portrait column,
// the whole screen on a phone) at the device's pixel ratio, again on every resize or rotation,
// and the screen's safe area is what the browser's safe-area insets leave of the stage, again
// whenever they change; the page hears when the first frame is on screen (it then hides its loading
// bar). A press of the browser's back button (a phone's back key) is the game's back button.

namespace engine {

class Engine;
class GameWindow;

class WebPage {
 public:
  WebPage(Engine& engine, GameWindow& window);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Sizes the window and its safe area to the stage; called on every resize and change of the
  // insets, and once at the start.
  void FitToStage();
  // After each frame: tells the page once a frame has been presented.
  void AfterFrame();

 private:
  Engine& engine_;
  GameWindow& window_;
  bool shown_ = false;
};

}  // namespace engine
