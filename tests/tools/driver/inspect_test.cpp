// The driver's `start`, `inspect` and the report's `camera`: what a script reads of the scene.

#include <gtest/gtest.h>

#include <string>

#include "platform/skeleton_graphic.h"
#include "tests/support/harness.h"

using namespace engine;
using nlohmann::json;
using testsupport::Harness;

namespace {

// Each test gets a new fixture and with it a new harness, so no scene or printed output carries
// over from one test to the next.
class InspectTest : public ::testing::Test {
 protected:
  InspectTest() { Debug::SetTerminalEnabled(false); }

  // The JSON line `inspect NAME` prints.
  json Inspect(const std::string& name) {
    // The harness keeps adding to one output string. Remembering its length first lets the parser
    // see only what this `inspect` printed, so the helper can be called many times in a test.
    size_t before = h.output().size();
    h.Do("inspect " + name);
    return json::parse(h.output().substr(before));
  }
  Harness h;
};

// `start` is expected to do what opening the window does: load the scene at build index 0 and run
// one frame. The bar at 0.1 shows that the scene's own update ran in that frame.
TEST_F(InspectTest, StartOpensTheFirstSceneAndRunsOneFrameAsTheWindowDoes) {
  json report = h.Report("start");
  EXPECT_EQ(report["buildIndex"], 0);
  EXPECT_EQ(report["scene"], h.engine.SceneNameAt(0));
  EXPECT_EQ(report["frame"], 1);
  EXPECT_EQ(Inspect("ProgressBar")["fill"], 0.1f) << "the bar's first step, on the first frame";
}

TEST_F(InspectTest, AButtonTellsWhereItIsOnScreenAndWhetherAPressReachesIt) {
  h.Do("scene 1");
  json play = Inspect("btnPlay");
  EXPECT_EQ(play["name"], "btnPlay");
  EXPECT_EQ(play["tag"], "Untagged");
  EXPECT_EQ(play["active"], true);
  EXPECT_EQ(play["interactable"], true);
  EXPECT_EQ(play["alpha"], 1.0);
  EXPECT_EQ(play["scale"], json({1.0, 1.0, 1.0}));
  EXPECT_EQ(play["position"].size(), 3u);
  // The expected rectangle comes from the live object, so the test holds whatever the layout is.
  // The cast relies on btnPlay being a UI object, whose transform is a RectTransform.
  Rect rect = static_cast<RectTransform&>(h.Object("btnPlay").transform()).screenRect();
  EXPECT_EQ(play["rect"],
            json({{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}));
  EXPECT_GT(rect.width, 0);
  EXPECT_FALSE(play.contains("text")) << "the label is a child of its own";
  EXPECT_FALSE(play.contains("skeleton"));
  h.Do("click btnPlay");
  EXPECT_EQ(Inspect("btnPlay")["interactable"], false) << "Play works once";
}

TEST_F(InspectTest, AScrollViewTellsItsNormalisedPositionAndWhetherItIsHeld) {
  h.Do("scene SelectLevel\nframes 1");
  json view = Inspect("ScrollLevels");
  EXPECT_EQ(view["scroll"]["normalizedPosition"], json::array({0.0f, 0.0f}));
  EXPECT_EQ(view["scroll"]["dragging"], false);
  EXPECT_EQ(view["scroll"]["enabled"], true);
  // The finger goes down, moves 140 pixels to the left and is not released, so the view is still
  // held when it is inspected. A frame runs after each step so that the scene takes it in.
  h.Do("press screen 540 960\nframes 1\nmove screen 400 960\nframes 1");
  EXPECT_EQ(Inspect("ScrollLevels")["scroll"]["dragging"], true);
}

// Alpha multiplies down the tree: 0.5 on the canvas times 0.5 on the button gives 0.25. The inner
// group leaves its own interactable alone, so the false can only come from the group above it.
TEST_F(InspectTest, ACanvasGroupDimsAndDisablesEverythingUnderIt) {
  h.Do("scene 1");
  auto& group = h.Object("CanvasGamePlay").AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  group.interactable = false;
  auto& inner = h.Object("btnPlay").AddComponent<CanvasGroup>();
  inner.alpha = 0.5f;
  json play = Inspect("btnPlay");
  EXPECT_FLOAT_EQ(play["alpha"].get<float>(), 0.25f);
  EXPECT_EQ(play["interactable"], false);
}

// Keys belong to components: an object without a button or a filled image lacks those keys
// altogether instead of carrying null or a default.
TEST_F(InspectTest, ATextTellsItsText) {
  h.Do("scene 2");
  json name = Inspect("LevelName");
  EXPECT_EQ(name["text"], "Level 2");
  EXPECT_FALSE(name.contains("interactable"));
  EXPECT_FALSE(name.contains("fill"));
}

TEST_F(InspectTest, AUiSkeletonTellsItsAnimationAndSkin) {
  h.Do("scene MainMenu");
  json runner = Inspect("Runner");
  ASSERT_TRUE(runner.contains("skeleton")) << runner;
  EXPECT_EQ(runner["skeleton"]["skin"], "Basic");
  EXPECT_TRUE(runner.contains("rect")) << "drawn in the UI";
  // The first reading shows the skin the scene sets up. Changing animation and skin on the
  // component and inspecting again proves that the values are read live.
  auto& graphic = *h.Object("Runner").GetComponent<SkeletonGraphic>();
  graphic.SetAnimation(0, "win1", false);
  graphic.SetSkin("1");
  json after = Inspect("Runner");
  EXPECT_EQ(after["skeleton"]["animation"], "win1");
  EXPECT_EQ(after["skeleton"]["loop"], false);
  EXPECT_EQ(after["skeleton"]["skin"], "1");
}

// The runner stands in the world and not on a canvas, so there is a position but no "rect". Five
// frames after Play it is already in its looping run.
TEST_F(InspectTest, AWorldSkeletonTellsItsAnimationAndSkinAndHasNoScreenRect) {
  h.Do("scene 1\nclick btnPlay\nframes 5");
  json runner = Inspect("Player");
  EXPECT_EQ(runner["tag"], "Player");
  EXPECT_EQ(runner["skeleton"]["animation"], "run");
  EXPECT_EQ(runner["skeleton"]["loop"], true);
  EXPECT_EQ(runner["skeleton"]["skin"], "Basic");
  EXPECT_FALSE(runner.contains("rect"));
  Vector3 p = h.Object("Player").transform().position();
  EXPECT_EQ(runner["position"], json({p.x, p.y, p.z}));
}

// A hidden object is refused in the same words as one that does not exist, so a script cannot tell
// the two apart. The first case fails on its second line, after `frames 1` has run.
TEST_F(InspectTest, AnUnknownOrInactiveNameIsRefusedNamingTheLine) {
  h.Do("scene 1");
  EXPECT_EQ(h.Refusal("frames 1\ninspect nobody"),
            "line 2: inspect: no active object named 'nobody'");
  EXPECT_EQ(h.Refusal("inspect PausePanel"), "line 1: inspect: no active object named 'PausePanel'")
      << "the pause card is hidden until paused";
  EXPECT_EQ(h.Refusal("inspect"), "line 1: usage: inspect NAME");
}

TEST_F(InspectTest, TheReportCarriesTheMainCamera) {
  h.Do("scene 1");
  Camera& camera = *Camera::main();
  // The colour parts and the 40 are exact in binary, so they can be compared for equality after
  // the trip through JSON.
  camera.backgroundColor = Color{0.25f, 0.5f, 0.75f, 1};
  camera.fieldOfView = 40;
  json seen = h.Report()["camera"];
  Vector3 p = camera.transform().position();
  EXPECT_EQ(seen["position"], json({p.x, p.y, p.z}));
  EXPECT_EQ(seen["orthographic"], true);
  EXPECT_EQ(seen["orthographicSize"], camera.orthographicSize);
  EXPECT_EQ(seen["fieldOfView"], 40.0);
  EXPECT_EQ(seen["backgroundColor"], json({0.25, 0.5, 0.75, 1.0}));
  camera.orthographic = false;
  EXPECT_EQ(h.Report()["camera"]["orthographic"], false);
  // A camera on an inactive object no longer counts as the main one. The report then keeps the
  // "camera" key with null in it, so a script must check for null before reading further.
  camera.gameObject().SetActive(false);
  EXPECT_TRUE(h.Report()["camera"].is_null()) << "no main camera";
}

}  // namespace

namespace {

TEST(InspectSliderTest, ASliderTellsItsValueRangeAndDrag) {
  Harness h;
  // The volume is stored before the menu opens, so that the slider has it to start from. The half
  // second after the tap lets the settings panel open before anything on it is inspected or
  // pressed.
  h.Do("pref set volMusic 0.3\nscene MainMenu\nframes 1\ntap btnSettings\nseconds 0.5");
  auto inspect = [&](const std::string& name) {
    size_t before = h.output().size();
    h.Do("inspect " + name);
    return json::parse(h.output().substr(before));
  };
  json music = inspect("sldMusic");
  EXPECT_NEAR(music["slider"]["value"].get<float>(), 0.3f, 1e-6f);
  EXPECT_EQ(music["slider"]["min"], 0.0);
  EXPECT_EQ(music["slider"]["max"], 1.0);
  EXPECT_EQ(music["slider"]["dragging"], false);
  EXPECT_EQ(music["slider"]["interactable"], true);
  Rect r = static_cast<RectTransform&>(h.Object("sldSFX").transform()).screenRect();
  // A press a quarter of the way along the slider is enough to set it, with no move: on a range
  // from 0 to 1 that is 0.25. Without a release the slider still reports that it is being dragged.
  h.Do("press screen " + std::to_string(r.x + r.width / 4) + " " +
       std::to_string(r.y + r.height / 2) + "\nframes 1");
  json sound = inspect("sldSFX");
  EXPECT_EQ(sound["slider"]["dragging"], true);
  EXPECT_NEAR(sound["slider"]["value"].get<float>(), 0.25f, 1e-4f);
  EXPECT_FALSE(inspect("btnRateUs").contains("slider"));
}

}  // namespace
