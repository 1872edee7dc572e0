/*
 * Tests how skeleton JSON becomes skeleton data, and what is reported when it can't. The first
 * tests parse the shared test skeleton and check bone order, lookups, lifetime and polygon
 * winding. The later ones feed a table of broken texts to the parser and match the message, which
 * must start with the source name. Small builder functions paste a fragment into an otherwise
 * valid file, so that a row's error comes from the fragment under test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/skeleton.h"
#include "tests/engine/anim/test_skeleton.h"

namespace engine {
namespace {

// The text lists arm, root, hand, so the loader has to move root to the front. Names keep their
// file order, which here is not alphabetical: "oneSecond" comes before "half", and "blue" before
// "bar".
TEST(SkeletonLoader, OrdersBonesParentsFirstAndListsNamesInFileOrder) {
  auto data = testing::LoadTestSkeleton();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name(), "test.json");
  ASSERT_EQ(data->bones().size(), 3u);
  EXPECT_EQ(data->bones()[0].name, "root");
  for (const BoneData& bone : data->bones()) {
    if (bone.parent >= 0) {
      // FindBone on the bone's own name gives its own index, as duplicate names are refused. A
      // parent with a smaller index lets one forward pass over the bones find the parent's result
      // ready.
      EXPECT_LT(bone.parent, data->FindBone(bone.name)) << bone.name;
    }
  }
  EXPECT_EQ(data->bones()[data->FindBone("hand")].parent, data->FindBone("arm"));
  EXPECT_EQ(data->AnimationNames(),
            (std::vector<std::string_view>{"wave", "oneSecond", "half", "lift"}));
  EXPECT_EQ(data->SkinNames(), (std::vector<std::string_view>{"Basic", "blue", "bar"}));
}

// Lookups are case-sensitive, and a miss looks different by kind: an empty Animation, a null skin
// pointer, or -1 for a bone.
TEST(SkeletonLoader, LooksUpByExactName) {
  auto data = testing::LoadTestSkeleton();
  Animation wave = data->FindAnimation("wave");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave.name(), "wave");
  EXPECT_EQ(wave.duration(), 1.0f);
  EXPECT_EQ(wave.skeletonData(), data.get());
  EXPECT_FALSE(data->FindAnimation("Wave"));
  EXPECT_EQ(data->FindSkin("blue")->name, "blue");
  EXPECT_EQ(data->FindSkin("Blue"), nullptr);
  EXPECT_EQ(data->FindBone("nope"), -1);
  // Slots keep their file order, back, front, hat, so "front" has index 1.
  EXPECT_EQ(data->FindSlot("front"), 1);
}

// The only shared pointer to the data is a temporary that dies at the end of this statement. The
// Animation must therefore hold a share of its own, or the bones read below would be gone.
TEST(SkeletonLoader, AnimationReferenceKeepsItsDataAlive) {
  Animation wave = testing::LoadTestSkeleton()->FindAnimation("wave");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave.data()->bones.size(), 3u);
}

// The file gives this triangle clockwise: (0, 0), (0, 1), (1, 0). Its cross products sum to 0 - 1
// + 0 = -1, so the loader has to reverse the points to make the sum positive.
TEST(SkeletonLoader, StoresPolygonsCounterclockwise) {
  auto data = testing::LoadTestSkeleton();
  const SkinData* blue = data->FindSkin("blue");
  int hatSlot = data->FindSlot("hat");
  // A skin's slots are indexed by slot number, and their attachments are indices into the shared
  // attachment list, not the shapes themselves.
  const AttachmentData& hat = data->attachments()[blue->slots[hatSlot].attachments[0]];
  ASSERT_EQ(hat.vertices.size(), 3u);
  float twiceArea = 0;
  for (size_t i = 0; i < 3; ++i) {
    Vector2 p = hat.vertices[i], q = hat.vertices[(i + 1) % 3];
    // Shoelace formula: the sum is twice the signed area, positive for counterclockwise points.
    // The modulo closes the outline from the last point to the first.
    twiceArea += p.x * q.y - q.x * p.y;
  }
  EXPECT_GT(twiceArea, 0);
}

TEST(SkeletonLoader, LoadReportsAMissingFileByPath) {
  SkeletonDataResult result = SkeletonData::Load("/nonexistent/ghost.json");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "/nonexistent/ghost.json: no such file");
}

// The label names the test, so it must stay unique once its punctuation has been replaced by
// underscores.
struct BadInput {
  const char* label;
  std::string text;
  std::string expected;  // a fragment of the error after "bad.json: "
};

// Wraps bones, slots, skins and animations into a whole file.
std::string File(const std::string& bones, const std::string& slots = "[]",
                 const std::string& animations = "{}", const std::string& skins = "{}") {
  // Arguments are pasted in as they are, so they must be JSON text already. Skins are the last
  // argument but come before the animations in the text, so a call that passes skins must pass
  // animations too.
  return R"({"bones": )" + bones + R"(, "slots": )" + slots + R"(, "skins": )" + skins +
         R"(, "animations": )" + animations + "}";
}

// Must stay above the table: objects in one source file are initialized from top to bottom, and
// the rows read this string while they are being built.
const std::string kRoot = R"([{"name": "root"}])";

// The slot is always "s" and the attachment "a", the names the expected messages quote. The slot
// shows no setup attachment, so only the attachment's own definition is under test.
std::string WithAttachment(const std::string& attachment) {
  return File(kRoot,
              R"([{"name": "s", "bone": "root", "attachments": {"a": )" + attachment + "}}]");
}

// The timeline belongs to bone "root" in animation "run", which lasts 1 second. A key at 1.5 is
// therefore outside the range, while 0 and 0.5 are inside it.
std::string WithKeys(const std::string& timeline) {
  return File(kRoot, "[]", R"({"run": {"duration": 1, "bones": {"root": )" + timeline + "}}}");
}

// The slot owns a valid circle "a", so an attachment key can name "a" without error, while "ghost"
// is unknown.
std::string WithSlotKeys(const std::string& timeline) {
  return File(
      kRoot,
      R"([{"name": "s", "bone": "root", "attachments": {"a": {"type": "circle", "radius": 1}}}])",
      R"({"run": {"duration": 1, "slots": {"s": )" + timeline + "}}}");
}

// Some rows sit right at a rule's edge. A corner radius of 0.6 exceeds half the shorter side, 1 /
// 2 = 0.5. Two keys at 0.5 show that times must strictly increase. The colour "#-1ffff" has the
// right length, so a number parser that accepts signs would let it through. The star turns the
// same way at every corner but winds round twice, so checking turn directions alone would take it
// for convex. In the cycle row, "r" is a valid root, which leaves the loop between "a" and "b" as
// the only problem.
const BadInput kBadInputs[] = {
    {"syntax", "{\"bones\": [", "not valid JSON: "},
    {"not an object", "[]", "the file must hold a JSON object"},
    {"unknown top-level field", File(kRoot).insert(1, R"("bone": 1, )"), "unknown field \"bone\""},
    {"no bones", R"({"slots": [], "animations": {}})", "\"bones\" is missing"},
    {"empty bones", File("[]"), "\"bones\" must be a non-empty array"},
    {"bone without name", File("[{}]"), "bones[0]: \"name\" is missing"},
    {"bone name not text", File(R"([{"name": 3}])"),
     "bones[0]: \"name\" must be a non-empty string"},
    {"bone twice", File(R"([{"name": "a"}, {"name": "a"}])"), "bone \"a\": defined twice"},
    {"unknown parent", File(R"([{"name": "a", "parent": "ghost"}])"),
     "bone \"a\": unknown parent \"ghost\""},
    {"parent cycle",
     File(R"([{"name": "r"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}])"),
     "bone \"a\": parent chain loops: a -> b -> a"},
    {"own parent", File(R"([{"name": "a", "parent": "a"}])"), "parent chain loops: a -> a"},
    {"misspelt bone field", File(R"([{"name": "root", "rotaton": 5}])"),
     "bone \"root\": unknown field \"rotaton\""},
    {"coordinate not a number", File(R"([{"name": "root", "x": "1"}])"),
     "bone \"root\": \"x\" must be a number"},
    {"bad scale", File(R"([{"name": "root", "scale": [1]}])"), "\"scale\" must be [x, y]"},
    {"no slots", R"({"bones": [{"name": "root"}], "animations": {}})", "\"slots\" is missing"},
    {"slot on unknown bone", File(kRoot, R"([{"name": "s", "bone": "nope"}])"),
     "slot \"s\": unknown bone \"nope\""},
    {"slot twice", File(kRoot, R"([{"name": "s", "bone": "root"}, {"name": "s", "bone": "root"}])"),
     "slot \"s\": defined twice"},
    {"unknown setup attachment",
     File(kRoot, R"([{"name": "s", "bone": "root", "attachment": "cap"}])"),
     "slot \"s\": unknown attachment \"cap\""},
    {"bad slot colour", File(kRoot, R"([{"name": "s", "bone": "root", "color": "#12345"}])"),
     "slot \"s\": \"color\" must be a colour"},
    {"colour with a sign", File(kRoot, R"([{"name": "s", "bone": "root", "color": "#-1ffff"}])"),
     "must be a colour"},
    {"unknown shape", WithAttachment(R"({"type": "hexagon"})"),
     "slot \"s\", attachment \"a\": unknown type \"hexagon\""},
    {"shape without type", WithAttachment("{}"), "attachment \"a\": \"type\" is missing"},
    {"rectangle without width", WithAttachment(R"({"type": "rectangle", "height": 1})"),
     "\"width\" is missing"},
    {"empty rectangle", WithAttachment(R"({"type": "rectangle", "width": 0, "height": 1})"),
     "\"width\" must be above 0"},
    {"corner too round",
     WithAttachment(R"({"type": "roundedRectangle", "width": 2, "height": 1, "radius": 0.6})"),
     "\"radius\" must be within 0 and half the shorter side"},
    {"negative circle", WithAttachment(R"({"type": "circle", "radius": -1})"),
     "\"radius\" must be above 0"},
    {"field of another shape",
     WithAttachment(R"({"type": "ellipse", "width": 1, "height": 1, "image": "a.png"})"),
     "unknown field \"image\""},
    {"two-point polygon", WithAttachment(R"({"type": "polygon", "vertices": [[0, 0], [1, 0]]})"),
     "\"vertices\" needs at least 3 points"},
    {"flat polygon", WithAttachment(R"({"type": "polygon", "vertices": [[0, 0], [1, 0], [2, 0]]})"),
     "polygon has no area"},
    {"concave polygon",
     WithAttachment(
         R"({"type": "polygon", "vertices": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]})"),
     "polygon must be convex"},
    {"star polygon",
     WithAttachment(
         R"({"type": "polygon", "vertices": [[0, 1], [0.59, -0.81], [-0.95, 0.31], [0.95, 0.31], [-0.59, -0.81]]})"),
     "polygon must be convex"},
    {"skin on unknown slot", File(kRoot, "[]", "{}", R"({"1": {"ghost": {"color": "#ffffff"}}})"),
     "skin \"1\": unknown slot \"ghost\""},
    {"bad skin field",
     File(kRoot, R"([{"name": "s", "bone": "root"}])", "{}", R"({"1": {"s": {"colour": "#fff"}}})"),
     "skin \"1\", slot \"s\": unknown field \"colour\""},
    {"no animations", R"({"bones": [{"name": "root"}], "slots": []})", "\"animations\" is missing"},
    {"animation without duration", File(kRoot, "[]", R"({"run": {}})"),
     "animation \"run\": \"duration\" is missing"},
    {"zero duration", File(kRoot, "[]", R"({"run": {"duration": 0}})"),
     "animation \"run\": \"duration\" must be above 0"},
    {"animated unknown bone",
     File(kRoot, "[]", R"({"run": {"duration": 1, "bones": {"leg": {}}}})"),
     "animation \"run\": unknown bone \"leg\""},
    {"animated unknown slot",
     File(kRoot, "[]", R"({"run": {"duration": 1, "slots": {"eye": {}}}})"),
     "animation \"run\": unknown slot \"eye\""},
    {"unknown timeline", WithKeys(R"({"spin": []})"), "bone \"root\": unknown field \"spin\""},
    {"no keys", WithKeys(R"({"rotate": []})"), "rotate: must be a non-empty array of keys"},
    {"key without time", WithKeys(R"({"rotate": [{"angle": 1}]})"),
     "animation \"run\", bone \"root\", rotate[0]: \"time\" is missing"},
    {"rotate key without angle", WithKeys(R"({"rotate": [{"time": 0}]})"),
     "rotate[0]: \"angle\" is missing"},
    {"key past the end", WithKeys(R"({"rotate": [{"time": 1.5, "angle": 1}]})"),
     "rotate[0]: \"time\" 1.5 is outside 0..1"},
    {"keys out of order",
     WithKeys(R"({"rotate": [{"time": 0.5, "angle": 1}, {"time": 0.5, "angle": 2}]})"),
     "rotate[1]: \"time\" must be later than the key before"},
    {"bad curve", WithKeys(R"({"rotate": [{"time": 0, "angle": 1, "curve": "bezier"}]})"),
     "\"curve\" must be \"linear\" or \"stepped\""},
    {"translate without x or y", WithKeys(R"({"translate": [{"time": 0}]})"),
     "translate[0]: needs \"x\" or \"y\""},
    {"scale value not a number", WithKeys(R"({"scale": [{"time": 0, "x": null}]})"),
     "scale[0]: \"x\" must be a number"},
    {"colour key without colour", WithSlotKeys(R"({"color": [{"time": 0}]})"),
     "slot \"s\", color[0]: \"color\" is missing"},
    {"attachment key without name", WithSlotKeys(R"({"attachment": [{"time": 0}]})"),
     "attachment[0]: \"name\" is missing"},
    {"attachment key naming nothing",
     WithSlotKeys(R"({"attachment": [{"time": 0, "name": "ghost"}]})"),
     "attachment[0]: unknown attachment \"ghost\""},
    {"curve on an attachment key",
     WithSlotKeys(R"({"attachment": [{"time": 0, "name": "a", "curve": "linear"}]})"),
     "unknown field \"curve\""},
};

// Shows the label in failure output instead of the raw bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

// Adds nothing to the base, but TEST_P needs a fixture class that carries the parameter.
class SkeletonLoaderErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(SkeletonLoaderErrors, NameTheFileAndTheProblem) {
  SkeletonDataResult result = SkeletonData::Parse(GetParam().text, "bad.json");
  EXPECT_FALSE(result);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. The fragment below may appear anywhere, which lets a row quote just the part it cares
  // about.
  EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Table, SkeletonLoaderErrors, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names, so
                           // "two-point polygon" becomes "two_point_polygon".
                           std::string name;
                           for (char c : std::string(info.param.label)) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char may hold.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// One bone is enough: slots, skins and animations are present but empty. This also shows that the
// builder's defaults are valid, so the rows above fail for their own fragment.
TEST(SkeletonLoader, AcceptsTheSmallestFile) {
  SkeletonDataResult result = SkeletonData::Parse(File(kRoot), "ok.json");
  ASSERT_TRUE(result) << result.error;
  EXPECT_TRUE(result.data->animations().empty());
  EXPECT_TRUE(result.data->skins().empty());
}

}  // namespace
}  // namespace engine
