/*
 * Drives the game engine from a script of text lines, with no window. RunScript passes each line
 * to Run, which finds the command in one static table and calls the handler named there; help and
 * usage texts come from that table too. A handler checks its words, acts on the engine and returns
 * an empty string or what went wrong, and the first error ends the script. The pointer commands
 * share one stored screen position. State describes the game without emptying any list, while
 * Report also takes the log, sounds, rating calls and opened URLs gathered so far.
 */
#include "tools/driver/headless_driver.h"

#include <cmath>
#include <limits>

#include "engine/backends/headless/headless_audio_device.h"
#include "engine/services/browser_backend.h"
#include "engine/services/rating_backend.h"
#include "game/level/player_anim_controller.h"
#include "game/progress/game_data_manager.h"
#include "platform/engine/text.h"
#include "platform/network.h"
#include "platform/text_entry.h"
#include "tools/cli/command_help.h"
#include "tools/driver/editor_commands.h"
#include "tools/driver/inspect_command.h"
#include "tools/driver/my_levels_command.h"
#include "tools/driver/object_names.h"
#include "tools/driver/platform_commands.h"
#include "tools/driver/store_command.h"
#include "tools/driver/wait_command.h"

namespace driver {

using namespace engine;
using nlohmann::json;

namespace {

// A finite number within [low, high].
bool ToFloat(const std::string& text, float low, float high, float& value) {
  // std::stof throws when there is no number or it does not fit, but stops quietly at the first
  // character it cannot use: "1.5x" gives used 3 of 4 and is refused. It also reads "nan" and
  // "inf", which isfinite turns away.
  try {
    size_t used = 0;
    value = std::stof(text, &used);
    return used == text.size() && std::isfinite(value) && value >= low && value <= high;
  } catch (...) {
    return false;
  }
}

// Infinite bounds leave only the test for a finite number, for coordinates that have no range of
// their own.
bool ToFloat(const std::string& text, float& value) {
  return ToFloat(text, -HUGE_VALF, HUGE_VALF, value);
}

// A whole number within [0, high].
bool ToCount(const std::string& text, int high, int& value) {
  // "12.5" is read as 12 with 2 of 4 characters used, so it is refused; a number too big for an
  // int throws and is refused as well.
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= 0 && value <= high;
  } catch (...) {
    return false;
  }
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value that none of the cases names.
  return "info";
}

// Beyond the event, clip and frame, an event carries only the fields that mean something for its
// kind, so a script must not expect "volume" on a stop.
json SoundJson(const SoundEvent& e) {
  json sound = {{"event", SoundEventName(e.kind)}, {"clip", e.clip}, {"frame", e.frame}};
  switch (e.kind) {
    case SoundEvent::Kind::Play:
      sound.update({{"volume", e.volume}, {"pitch", e.pitch}, {"mute", e.mute}, {"loop", e.loop}});
      break;
    case SoundEvent::Kind::Volume:
      sound["volume"] = e.volume;
      break;
    case SoundEvent::Kind::Mute:
      sound["mute"] = e.mute;
      break;
    case SoundEvent::Kind::Stop:
      break;
  }
  return sound;
}

std::string SceneNames(const Engine& engine) {
  std::string names;
  for (int i = 0; i < engine.sceneCount(); ++i) {
    names += (i ? ", " : "") + engine.SceneNameAt(i);
  }
  // A list of names gets twice the usual room, 240 characters, before it is cut with "…".
  return EchoedText(names, 2 * kEchoedCharacters);
}

}  // namespace

std::span<const HeadlessDriver::Command> HeadlessDriver::Commands() {
  using D = HeadlessDriver;
  // The usage texts spell out the bounds of the header.
  static_assert(kMaxFrames == 216000 && kMaxFrameTime == 1 && kMaxSeconds == 3600 &&
                kMaxTimeScale == 100 && kDefaultWaitFrames == 3600);
  // Static because the returned span and running_ both point into the table after this call ends.
  // Each row holds the name, usage, description and handler; the extra true on `type` makes Run
  // pass it the rest of the line unsplit. A new command needs only a row here to be found by Run
  // and listed by help.
  static const Command kCommands[] = {
      {"start", "start",
       "loads the first scene in build order (the loading screen) and runs one frame, as the "
       "window does with no --scene",
       &D::Start},
      {"scene", "scene NAME", "loads the scene NAME (a plain load) and runs one frame", &D::Scene},
      {"frames", "frames N [DT]  (N from 0 to 216000, DT from 0 to 1)",
       "runs N frames of DT seconds each (DT 1/60 by default)", &D::Frames},
      {"seconds", "seconds S  (S from 0 to 3600)", "runs S seconds of 1/60 s frames", &D::Seconds},
      {"wait", kWaitUsage,
       "runs 1/60 s frames until the value at POINTER in the report (its state, without the "
       "lists it drains) or in `inspect NAME` (null while NAME is not active) compares OP to "
       "VALUE, checking before each frame; refused, with the value, when FRAMES frames pass "
       "first (FRAMES 0: checks now)",
       &D::Wait},
      {"press", "press [screen] X Y",
       "presses the pointer at world point X, Y (with screen: at pixels from the bottom left); "
       "it takes effect on the next frame",
       &D::Pointer},
      {"move", "move [screen] X Y", "moves the pointer to X, Y, as press does", &D::Pointer},
      {"release", "release", "releases the pointer where it is", &D::Release},
      {"click", "click NAME",
       "clicks the UI button on the active object NAME (named as for inspect)", &D::Click},
      {"tap", "tap NAME [FX FY]  (FX, FY from 0 to 1)",
       "presses and releases the pointer on the active UI element NAME (named as for inspect), "
       "one frame each: on its centre, or FX of its width and FY of its height from its bottom "
       "left",
       &D::Tap},
      {"drag", "drag X1 Y1 X2 Y2 FRAMES  (screen pixels; FRAMES from 1 to 216000)",
       "presses at X1, Y1 and runs a frame, moves in even steps to X2, Y2 over FRAMES frames, "
       "then releases there and runs a frame",
       &D::Drag},
      {"back", "back",
       "presses the back button (Escape, a phone's back key) and runs the one frame that hears it",
       &D::Back},
      {"inspect", "inspect NAME",
       "prints the active object NAME as one JSON line: name, tag, active, position, scale, "
       "alpha, and where they apply text, interactable, fill, slider, skeleton and its screen "
       "rect. NAME is a name (several alike: the first found), one in quotes with spaces "
       "(\"Page - 1\", \\\" for a quote), or a path of names from an ancestor down, each a "
       "descendant of the one before (pnlWin/txtCoins: the txtCoins under pnlWin); wait inspect, "
       "click, tap and teleport take NAME the same way",
       &D::Inspect},
      {"timescale", "timescale V  (V from 0 to 100)", "sets the time scale", &D::TimeScale},
      {"teleport", "teleport NAME X Y",
       "moves the active object NAME (named as for inspect) to X, Y and stops its body",
       &D::Teleport},
      {"seed", "seed N  (N from 0 to 2147483647)", "seeds the game's random numbers", &D::Seed},
      {"store", kStoreUsage, "calls the game data store; each change saves at once", &D::Store},
      {"mylevels", kMyLevelsUsage,
       "lists the player's own levels (id, proven, paid), takes a level file in as --level "
       "does, or plays one (and runs one frame)",
       &D::MyLevels},
      {"network", kNetworkUsage,
       "the network is reachable, or not, whatever the machine's (machine: its own answer again)",
       &D::NetworkCommand},
      {"safearea", kSafeAreaUsage, "sets the screen's safe area (full: the whole screen again)",
       &D::SafeArea},
      {"pref", kPrefUsage,
       "prints a stored preference, or stores one (a whole number as int, one with a point, an "
       "exponent, nan or inf as float, else as string)",
       &D::Pref},
      {"clipboard", kClipboardUsage,
       "prints what a paste gives as one JSON line, or copies TEXT as another program would",
       &D::ClipboardCommand},
      {"type", "type TEXT... | type --cancel",
       "answers the text the game asks for (a tutorial line in the editor) with the rest of the "
       "line, or cancels the question, and runs one frame",
       &D::Type, true},
      {"edit", kEditUsage, "paints the open editor's draft with SYMBOL: one cell, or a line",
       &D::Edit},
      {"stock", kStockUsage, "sets a tile's stock in the open editor's draft", &D::Stock},
      {"coins", kCoinsUsage, "sets the coins a win of the open editor's draft pays", &D::Coins},
      {"size", kSizeUsage, "resizes the open editor's draft, keeping the cells that fit", &D::Size},
      {"undo", "undo", "undoes the open editor's last change", &D::UndoRedo},
      {"redo", "redo", "redoes the open editor's last undone change", &D::UndoRedo},
      {"proof", "proof",
       "prints the open editor's live proof (state, words, runs, tiles, answers), its rule "
       "problems (with their cells) and the draft's text as one JSON line",
       &D::Proof},
      {"report", "report", "prints the state as one JSON line", &D::PrintReport},
      {"help", "help [text|json]",
       "prints every command with its usage and what it does: as one JSON line, or as lines of "
       "text (text, or nothing on a terminal)",
       &D::Help},
  };
  return kCommands;
}

// The network override in force now is noted before a command can change it, so the destructor has
// the right one to put back.
HeadlessDriver::HeadlessDriver(Engine& engine, std::ostream& out, bool outToTerminal)
    : engine_(engine),
      out_(out),
      outToTerminal_(outToTerminal),
      networkBefore_(Network::reachabilityOverride()) {}

// The network override belongs to the process: the next driver's run starts without this one's.
HeadlessDriver::~HeadlessDriver() { Network::SetReachabilityOverride(networkBefore_); }

// Valid only inside a handler that Run has called, because Run sets running_ just before the call.
std::string HeadlessDriver::Usage() const { return "usage: " + std::string(running_->usage); }

void HeadlessDriver::Print(const json& line) {
  // Log lines and names may hold bytes that are not UTF-8; they print as U+FFFD, never abort.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
  // Flushed after every line, so a program reading through a pipe gets each answer when its
  // command is done, not when a buffer fills.
  out_.flush();
}

void HeadlessDriver::RunFrames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) engine_.RunFrame(frameTime);
}

// With no main camera there is nothing to project through, and the world point is used as pixels
// unchanged.
Vector2 HeadlessDriver::WorldToScreen(Vector2 world) const {
  Camera* camera = Camera::main();
  return camera ? camera->WorldToScreenPoint(Vector3(world)).xy() : world;
}

// Works in two passes. Commands that take the rest of the line are matched on the raw text first,
// so quotes and repeated spaces in it survive; the others are matched after the line has been
// split into words.
std::string HeadlessDriver::Run(std::string_view line) {
  // Before the words: a comment may hold a quote it never closes.
  size_t first = line.find_first_not_of(" \t\n\v\f\r");
  // An empty result means success, so blank lines and comments pass as lines with nothing to do.
  if (first == std::string_view::npos || line[first] == '#') return {};
  for (const Command& command : Commands()) {
    if (!command.takesRestOfLine) continue;
    std::string_view rest = line.substr(first);
    if (!rest.starts_with(command.name)) continue;
    rest.remove_prefix(command.name.size());
    // The name must end here or be followed by a blank; otherwise "typed" would be taken for
    // `type` with the text "d".
    if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') continue;
    running_ = &command;
    // One space parts the name from the text; any more are the text's.
    if (!rest.empty()) rest.remove_prefix(1);
    // The handler gets exactly two words, the second perhaps empty: `type` alone gives "type" and
    // "", and with two spaces before "hi" the text is " hi".
    return (this->*command.run)({std::string(command.name), std::string(rest)});
  }
  std::optional<Words> words = SplitScriptWords(line);
  if (!words) return "unterminated quote in " + Quoted(line);
  const Words& w = *words;
  for (const Command& command : Commands()) {
    if (command.name != w[0]) continue;
    // Set before the call, because the handler's Usage() reads it.
    running_ = &command;
    return (this->*command.run)(w);
  }
  return "unknown command " + Quoted(w[0]) + " (help lists them)";
}

// Counts blank lines and comments too, so the number in an error matches the line in the script.
// The error leaves at once and the lines after it are not run.
std::string HeadlessDriver::RunScript(std::istream& in) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (std::string error = Run(line); !error.empty()) {
      return "line " + std::to_string(number) + ": " + error;
    }
    // Asked after each line, not between the frames of one, so a long `frames` runs to its end
    // first. A quit is a normal end: the rest of the script is skipped and no error is returned.
    if (engine_.quitRequested()) {
      Print({{"quit", true}});
      return {};
    }
  }
  return {};
}

std::string HeadlessDriver::Start(const Words& w) {
  if (w.size() != 1) return Usage();
  // Scene 0 exists only if at least one scene is registered.
  if (engine_.sceneCount() == 0) return "start: the game has no scenes";
  engine_.LoadSceneNow(0);
  RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::Scene(const Words& w) {
  if (w.size() != 2) return Usage();
  // A name the engine does not know would only be logged, and the script would go on in the
  // old scene as if it had loaded.
  if (engine_.BuildIndexOf(w[1]) < 0) {
    return "scene: no scene named " + Quoted(w[1]) + " (the scenes: " + SceneNames(engine_) + ")";
  }
  SceneManager::LoadScene(w[1]);
  RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::Frames(const Words& w) {
  int count = 0;
  float dt = kDefaultFrameTime;
  // dt is parsed only when a third word is there, so otherwise it keeps the default. Zero is
  // allowed for both: no frames at all, or frames in which no time passes.
  if (w.size() < 2 || w.size() > 3 || !ToCount(w[1], kMaxFrames, count) ||
      (w.size() == 3 && !ToFloat(w[2], 0, kMaxFrameTime, dt))) {
    return Usage();
  }
  RunFrames(count, dt);
  return {};
}

std::string HeadlessDriver::Seconds(const Words& w) {
  float seconds = 0;
  if (w.size() != 2 || !ToFloat(w[1], 0, kMaxSeconds, seconds)) return Usage();
  // Rounded to the nearest whole frame: 0.01 s is 0.6 of a frame and runs one, 0.005 s is 0.3 and
  // runs none. Truncating could lose a frame when the division lands just under a whole number.
  RunFrames(static_cast<int>(std::lround(seconds / double{kDefaultFrameTime})), kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::Pointer(const Words& w) {
  // "screen" counts only with both coordinates behind it; `press screen 5` has three words, so
  // "screen" is read as X, fails as a number and gives the usage.
  bool screen = w.size() == 4 && w[1] == "screen";
  float x = 0, y = 0;
  size_t at = screen ? 2 : 1;
  if (w.size() != at + 2 || !ToFloat(w[at], x) || !ToFloat(w[at + 1], y)) return Usage();
  // Stored in pixels. A world point is converted once, with the camera as it stands now, so if the
  // camera moves later the pointer keeps its place on the screen, not in the world.
  pointer_ = screen ? Vector2{x, y} : WorldToScreen({x, y});
  if (w[0] == "press") {
    engine_.PointerDown(pointer_);
  } else {
    engine_.PointerMove(pointer_);
  }
  return {};
}

std::string HeadlessDriver::Release(const Words& w) {
  if (w.size() != 1) return Usage();
  // Uses the position left by the last press, move, tap or drag, since the command itself names
  // none.
  engine_.PointerUp(pointer_);
  return {};
}

// Calls the button's handler directly, with no pointer event and no frame; `tap` is the one that
// goes through the pointer. What the click sets off over time needs frames from a later line.
std::string HeadlessDriver::Click(const Words& w) {
  if (w.size() != 2) return Usage();
  std::string error;
  GameObject* object = FindNamedObject(w[1], error);
  // A filled error and a null object are separate failures: the first has its own message, the
  // second becomes "no active button", as does an object without a Button.
  if (!error.empty()) return "click: " + error;
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return "click: no active button named " + Quoted(w[1]);
  // Caught here so that the exception does not leave Run and end the whole script; the command
  // still succeeds, and the message goes to the log.
  try {
    button->Click();
  } catch (const std::exception& e) {
    Debug::LogError(e.what());  // a failing click handler stops there, as in the game
  }
  return {};
}

std::string HeadlessDriver::Tap(const Words& w) {
  float across = 0.5f, up = 0.5f;
  if ((w.size() != 2 && w.size() != 4) ||
      (w.size() == 4 && (!ToFloat(w[2], 0, 1, across) || !ToFloat(w[3], 0, 1, up)))) {
    return Usage();
  }
  std::string error;
  GameObject* object = FindNamedObject(w[1], error);
  if (!error.empty()) return "tap: " + error;
  // UI elements are told apart by their RectTransform. An object with any other transform has no
  // screen rectangle to aim at and is refused like a missing one.
  auto* rect = object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
  if (!rect) return "tap: no active UI element named " + Quoted(w[1]);
  // A real press and release, one frame each, through the UI's event system: a slider or a
  // scroll bar is pressed where the player's finger would go, a button on its centre.
  Rect area = rect->screenRect();
  // The fractions count from the bottom left: with x 100, width 200 and FX 0.25 the press lands at
  // 150. The position is worked out once, so the release comes at the same pixel even if the
  // element moves in the frame between.
  pointer_ = {area.x + across * area.width, area.y + up * area.height};
  engine_.PointerDown(pointer_);
  RunFrames(1, kDefaultFrameTime);
  engine_.PointerUp(pointer_);
  RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::Drag(const Words& w) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int frames = 0;
  // Zero frames must be refused, because the count divides the steps below.
  if (w.size() != 6 || !ToFloat(w[1], x1) || !ToFloat(w[2], y1) || !ToFloat(w[3], x2) ||
      !ToFloat(w[4], y2) || !ToCount(w[5], kMaxFrames, frames) || frames < 1) {
    return Usage();
  }
  Vector2 from{x1, y1}, to{x2, y2};
  pointer_ = from;
  engine_.PointerDown(pointer_);
  RunFrames(1, kDefaultFrameTime);
  for (int i = 1; i <= frames; ++i) {
    // Starts at step 1, as the press has already had its frame at the start point, and ends at a
    // fraction of exactly 1, on the target. From x 0 to 100 over 4 frames it visits 25, 50, 75 and
    // 100; with the press and the release that makes 6 frames.
    pointer_ = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
    engine_.PointerMove(pointer_);
    RunFrames(1, kDefaultFrameTime);
  }
  engine_.PointerUp(pointer_);
  RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::Back(const Words& w) {
  if (w.size() != 1) return Usage();
  engine_.BackPressed();
  RunFrames(1, kDefaultFrameTime);  // the frame that hears it, so the answer shows at once
  return {};
}

std::string HeadlessDriver::Inspect(const Words& w) {
  if (w.size() != 2) return Usage();
  std::string error;
  GameObject* object = FindNamedObject(w[1], error);
  if (!error.empty()) return "inspect: " + error;
  if (!object) return "inspect: no active object named " + Quoted(w[1]);
  Print(InspectJson(*object));
  return {};
}

// Takes `report` or `inspect NAME`, then pointer, operator, value and perhaps a frame limit. The
// condition and the name are parsed before any frame runs, so a malformed line leaves the game
// where it was.
std::string HeadlessDriver::Wait(const Words& w) {
  const bool inspect = w.size() >= 2 && w[1] == "inspect";
  const size_t at = inspect ? 3 : 2;  // where POINTER stands
  // The report form has 5 or 6 words and the inspect form 6 or 7. The test for fewer than two
  // comes first because w[1] is read right after it.
  if (w.size() < 2 || (w[1] != "report" && !inspect) || w.size() < at + 3 || w.size() > at + 4) {
    return Usage();
  }
  std::optional<WaitCondition> condition = ParseWaitCondition(w[at], w[at + 1], w[at + 2]);
  int limit = kDefaultWaitFrames;
  if (!condition || (w.size() == at + 4 && !ToCount(w[at + 3], kMaxFrames, limit))) {
    return Usage();
  }
  std::vector<std::string> path;
  if (inspect) {
    std::string error;
    // The name is split into its path once, as it does not change between checks.
    std::optional<std::vector<std::string>> steps = ParseObjectPath(w[2], error);
    if (!steps) return "wait: " + error;
    path = std::move(*steps);
  }
  // Looks the object up afresh on each check: it may appear or go away while frames run, and a
  // kept pointer could outlive it. No object reads as null, which lets a script wait for one to
  // vanish.
  auto read = [&] {
    GameObject* object = inspect ? FindObjectByPath(path) : nullptr;
    // Uses State, not Report, since checking must not use up the log and sounds that the next
    // report should show.
    json document = inspect ? (object ? InspectJson(*object) : json(nullptr)) : State();
    return ValueAt(document, *condition);
  };
  json value = read();
  int ran = 0;
  // Checks before each frame and once more after the last: a limit of 2 gives up to three
  // readings, and a limit of 0 a single one with no frame run.
  for (; !Meets(value, *condition) && ran < limit; ++ran) {
    RunFrames(1, kDefaultFrameTime);
    value = read();
  }
  // The loop ends either on a match or at the limit, so the last value is tested again to tell
  // which. A match on the very last frame still succeeds.
  if (!Meets(value, *condition)) {
    // Appended, not added to literals: GCC 12's Release build misreads those.
    std::string message = "wait: ";
    message.append(inspect ? std::string("inspect ").append(Quoted(w[2])) : std::string("report"))
        .append(" ")
        .append(EchoedText(w[at]))
        .append(" is ")
        .append(EchoedText(value.dump()))
        .append(" after ")
        .append(std::to_string(ran))
        .append(" frames, not ")
        .append(w[at + 1])
        .append(" ")
        .append(EchoedText(w[at + 2]));
    return message;
  }
  // The frame count tells the script how long the wait took; 0 means the condition already held.
  Print({{"wait", {{"frames", ran}, {"value", value}}}});
  return {};
}

std::string HeadlessDriver::TimeScale(const Words& w) {
  float scale = 0;
  if (w.size() != 2 || !ToFloat(w[1], 0, kMaxTimeScale, scale)) return Usage();
  Time::SetTimeScale(scale);
  return {};
}

std::string HeadlessDriver::Teleport(const Words& w) {
  float x = 0, y = 0;
  if (w.size() != 4 || !ToFloat(w[2], x) || !ToFloat(w[3], y)) return Usage();
  std::string error;
  GameObject* object = FindNamedObject(w[1], error);
  if (!error.empty()) return "teleport: " + error;
  if (!object) return "teleport: no active object named " + Quoted(w[1]);
  // The command names only x and y, so the object keeps its own z.
  object->transform().SetPosition({x, y, object->transform().position().z});
  // A teleport starts from rest, or the body would carry its old fall or bounce along.
  if (auto* body = object->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
  return {};
}

std::string HeadlessDriver::Seed(const Words& w) {
  int seed = 0;
  // ToCount refuses negative numbers, so the cast to unsigned below cannot change the value.
  if (w.size() != 2 || !ToCount(w[1], std::numeric_limits<int>::max(), seed)) return Usage();
  Random::InitState(static_cast<uint32_t>(seed));
  return {};
}

std::string HeadlessDriver::Store(const Words& w) { return RunStoreCommand(w); }

std::string HeadlessDriver::MyLevels(const Words& w) {
  json printed;
  std::string error = RunMyLevelsCommand(w, printed);
  if (!error.empty()) return error;
  // Stays null when the subcommand has nothing to show, and then no line is printed.
  if (!printed.is_null()) Print(printed);
  // Only `play` starts something that needs a frame to take effect; listing and taking in a level
  // leave the game's clock alone.
  if (w.size() == 3 && w[1] == "play") RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::NetworkCommand(const Words& w) { return RunNetworkCommand(w); }

std::string HeadlessDriver::SafeArea(const Words& w) { return RunSafeAreaCommand(w); }

std::string HeadlessDriver::Edit(const Words& w) { return RunEditCommand(w); }

std::string HeadlessDriver::Stock(const Words& w) { return RunStockCommand(w); }

std::string HeadlessDriver::Coins(const Words& w) { return RunCoinsCommand(w); }

std::string HeadlessDriver::Size(const Words& w) { return RunSizeCommand(w); }

std::string HeadlessDriver::UndoRedo(const Words& w) { return RunUndoRedoCommand(w); }

std::string HeadlessDriver::Proof(const Words& w) {
  json printed;
  std::string error = RunProofCommand(w, printed);
  // Needs no test for null, unlike the commands below: RunProofCommand fills it whenever it
  // reports no error.
  if (error.empty()) Print(printed);
  return error;
}

std::string HeadlessDriver::Pref(const Words& w) {
  json printed;
  std::string error = RunPrefCommand(w, printed);
  // Null without an error means the command succeeded with nothing to print, which keeps an empty
  // "null" line out of the output.
  if (error.empty() && !printed.is_null()) Print(printed);
  return error;
}

std::string HeadlessDriver::ClipboardCommand(const Words& w) {
  json printed;
  std::string error = RunClipboardCommand(w, printed);
  if (error.empty() && !printed.is_null()) Print(printed);
  return error;
}

std::string HeadlessDriver::Type(const Words& w) {
  if (w.size() != 2) return Usage();
  // Refused rather than ignored, so a script that types too early stops here instead of going on
  // without its answer.
  if (!TextEntry::asking()) return "type: nothing is asking for text";
  // Only the exact text cancels: the rest of the line arrives untrimmed, so "--cancel" with a
  // space behind it is given as an answer.
  if (w[1] == "--cancel") {
    TextEntry::Cancel();
  } else {
    TextEntry::Answer(w[1]);
  }
  RunFrames(1, kDefaultFrameTime);
  return {};
}

std::string HeadlessDriver::PrintReport(const Words& w) {
  if (w.size() != 1) return Usage();
  Print(Report());
  return {};
}

std::string HeadlessDriver::Help(const Words& w) {
  if (w.size() > 2 || (w.size() == 2 && w[1] != "text" && w[1] != "json")) return Usage();
  // With no word given, a person at a terminal gets text and a program reading the output gets
  // JSON.
  bool text = w.size() == 2 ? w[1] == "text" : outToTerminal_;
  if (text) {
    constexpr std::size_t kIndent = 4;
    for (const Command& command : Commands()) {
      out_ << command.usage << "\n"
           << std::string(kIndent, ' ') << cli::Wrapped(command.does, kIndent) << "\n";
    }
    // This branch writes to the stream directly, past Print, so it has to flush for itself.
    out_.flush();
    return {};
  }
  json commands = json::array();
  for (const Command& command : Commands()) {
    commands.push_back(
        {{"command", command.name}, {"usage", command.usage}, {"does", command.does}});
  }
  Print({{"help", std::move(commands)}});
  return {};
}

// Parts that do not apply are left out rather than set to null: "runner", "editor" and "store"
// appear only while there is such a thing to describe. `wait report` reads this on every check, so
// nothing here may empty a list.
json HeadlessDriver::State() const {
  SceneInfo scene = SceneManager::GetActiveScene();
  json report = {{"scene", scene.name},
                 {"buildIndex", scene.buildIndex},
                 {"timeScale", Time::timeScale()},
                 {"frame", Time::frameCount()}};
  report["camera"] = CameraJson();
  // Looked up on each call, since a scene change can replace the runner or leave none.
  if (auto* runner = FindObjectOfType<game::PlayerAnimController>()) {
    Vector3 p = runner->transform().position();
    report["runner"] = {{"position", {p.x, p.y}},       {"currentState", runner->currentState},
                        {"isMoving", runner->isMoving}, {"isWin", runner->isWin},
                        {"isDie", runner->isDie},       {"moveForward", runner->moveForward}};
  }
  if (json editor = EditorJson(); !editor.is_null()) report["editor"] = std::move(editor);
  // Only once started: reporting must not load the save files (and log it) by itself.
  if (game::GameDataManager::HasStarted()) report["store"] = StoreJson();
  return report;
}

// Adds to State the lists it empties, so each entry shows in one report only: a second `report`
// straight after finds them empty unless something new has happened.
json HeadlessDriver::Report() {
  json report = State();
  json log = json::array();
  for (const LogLine& line : log_.Take()) {
    log.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
  }
  report["log"] = std::move(log);
  json sounds = json::array();
  // Only the headless device records its sounds. With another device, or none, the cast gives null
  // and "sounds" stays an empty list, so the key is there either way.
  if (auto* device = dynamic_cast<HeadlessAudioDevice*>(engine_.audioDevice())) {
    for (const SoundEvent& e : device->TakeEvents()) sounds.push_back(SoundJson(e));
  }
  report["sounds"] = std::move(sounds);
  json rating = json::array();
  for (const RatingCall& call : TakeRatingCalls()) {
    rating.push_back({{"call", call.call}, {"value", call.value}});
  }
  report["rating"] = std::move(rating);
  report["opened"] = TakeOpenedUrls();
  return report;
}

}  // namespace driver
