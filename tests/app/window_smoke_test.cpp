// The real window under a virtual X server: run the game for a few frames, take its screenshot
// and look for the sky, the ground and the runner where the same frames run headless put them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/player_anim_controller.h"
#include "platform/engine/window.h"
#include "platform/skeleton_animation.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"
#include "tests/support/pixels.h"
#include "tests/support/text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kSmokeFrames = 30;

bool HaveXvfbRun() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

using testsupport::ReadFile;

bool Bluish(Color c) { return c.b > c.r + 0.15f && c.b > 0.5f; }
bool Greenish(Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
// The runner's orange shirt.

// The world rectangle a sprite covers, grown by a margin for its soft edge and lip.
Rect SpriteArea(const SpriteRenderer& sprite, float margin) {
  Vector3 p = sprite.transform().position();
  Vector3 s = sprite.transform().lossyScale();
  float w = std::fabs(sprite.size.x * s.x), h = std::fabs(sprite.size.y * s.y);
  return {p.x - w / 2 - margin, p.y - h / 2 - margin, w + 2 * margin, h + 2 * margin};
}

Rect Grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The screenshot and, beside it, the same frames run headless on a screen of its size.
class WindowSmokeTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!HaveXvfbRun()) GTEST_SKIP() << "no xvfb-run: no virtual X server to open a window on";
    dir_ = fs::temp_directory_path() / ("pawpath-window-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  struct Run {
    int status = 0;
    std::string errors;  // what the game and xvfb-run wrote to stderr
    fs::path png;
  };

  Run RunInWindow(const std::string& scene) {
    Run run;
    run.png = dir_ / "shot.png";
    fs::path errors = dir_ / "stderr.txt";
    // Test processes running side by side start their searches for a free display apart.
    std::string display = std::to_string(100 + ::getpid() % 500);
    // Under AddressSanitizer the X, GL and D-Bus libraries report what they keep at exit as
    // leaks; memory errors still fail the run.
    std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " +
                          display + " -s '-screen 0 1080x1920x24' '" + testsupport::GameBinary() +
                          "' --data-dir '" + (dir_ / "data").string() + "' --screenshot '" +
                          run.png.string() + "' --frames " + std::to_string(kSmokeFrames) +
                          " --scene " + scene + " 2> '" + errors.string() + "'";
    run.status = std::system(command.c_str());
    run.errors = ReadFile(errors);
    return run;
  }

  // The screenshot pixel showing a world point, or nothing when UI is drawn over it (button lips
  // included) or it is off the picture.
  std::optional<Color> Seen(Vector2 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(Vector3(world));
    int x = static_cast<int>(s.x), y = shot_.height - 1 - static_cast<int>(s.y);
    if (x < 0 || y < 0 || x >= shot_.width || y >= shot_.height) return std::nullopt;
    for (const Graphic* g : EventSystem::GraphicsInDrawOrder()) {
      auto* rect = dynamic_cast<const RectTransform*>(&g->transform());
      if (rect && g->shownColor().a > 0 && Grown(rect->screenRect(), 4).Contains(s.xy())) {
        return std::nullopt;
      }
    }
    return shot_.At(x, y);
  }

  fs::path dir_;
  PixelImage shot_;
};

TEST_P(WindowSmokeTest, TheStageShowsSkyGroundAndTheRunnerWhereTheGameHasThem) {
  Run run = RunInWindow(GetParam());
  if (run.status != 0 && run.errors.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "the virtual X server would not start: " << run.errors;
  }
  ASSERT_EQ(run.status, 0) << run.errors;
  std::string error;
  std::optional<PixelImage> picture = LoadPicture(run.png.string(), &error);
  ASSERT_TRUE(picture) << "no screenshot: " << error;
  shot_ = *picture;
  EXPECT_EQ(shot_.width * 16, shot_.height * 9) << "a portrait window of the reference's shape";

  testsupport::Harness h;
  h.engine.SetScreenSize(shot_.width, shot_.height);
  h.Do(std::string("scene ") + GetParam() + "\nframes " + std::to_string(kSmokeFrames - 1));
  ASSERT_NE(Camera::main(), nullptr);
  std::vector<Rect> occupied;
  for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
    occupied.push_back(SpriteArea(*sprite, 0.3f));
  }
  for (SkeletonAnimation* character : FindObjectsOfType<SkeletonAnimation>()) {
    Vector2 feet = character->transform().position().xy();
    occupied.push_back({feet.x - 1.5f, feet.y - 0.5f, 3, 3.5f});
  }

  // Ground: along the middle of every ground piece.
  int groundSeen = 0, groundGreen = 0;
  for (GameObject* ground : GameObject::FindGameObjectsWithTag("Ground")) {
    auto* sprite = ground->GetComponent<SpriteRenderer>();
    if (!sprite) continue;
    Rect r = SpriteArea(*sprite, -0.2f);
    for (float x = r.x; x <= r.x + r.width; x += 0.2f) {
      if (auto c = Seen({x, r.y + r.height / 2})) {
        ++groundSeen;
        groundGreen += Greenish(*c);
      }
    }
  }
  ASSERT_GT(groundSeen, 20);
  EXPECT_GT(groundGreen, groundSeen * 95 / 100);

  // Sky: wherever in view nothing stands.
  Camera& camera = *Camera::main();
  Vector3 lo = camera.ScreenToWorldPoint({0, 0, 0});
  Vector3 hi = camera.ScreenToWorldPoint(
      {static_cast<float>(shot_.width), static_cast<float>(shot_.height), 0});
  int skySeen = 0, skyBlue = 0;
  for (float y = lo.y + 0.5f; y < hi.y; y += 0.5f) {
    for (float x = lo.x + 0.5f; x < hi.x; x += 0.5f) {
      bool taken = false;
      for (const Rect& r : occupied) taken = taken || r.Contains({x, y});
      if (taken) continue;
      if (auto c = Seen({x, y})) {
        ++skySeen;
        skyBlue += Bluish(*c);
      }
    }
  }
  ASSERT_GT(skySeen, 50);
  EXPECT_GT(skyBlue, skySeen * 95 / 100);

  // The runner: its shirt, about a unit above its feet.
  Vector3 feet = h.Find<game::PlayerAnimController>().transform().position();
  int shirt = 0;
  for (float y = feet.y + 0.4f; y < feet.y + 1.6f; y += 0.05f) {
    for (float x = feet.x - 0.5f; x < feet.x + 0.5f; x += 0.05f) {
      if (auto c = Seen({x, y})) shirt += testsupport::IsShirtOrange(*c);
    }
  }
  EXPECT_GT(shirt, 10);
}

// The first level, and the stage that holds one of everything.
INSTANTIATE_TEST_SUITE_P(Scenes, WindowSmokeTest, ::testing::Values("1", "TestStage"));

}  // namespace
