/*
 * Covers what game code does with objects: turning and nesting transforms, finding by name, tag
 * and type, copying templates, keeping an object across scene loads and looking up components
 * through the hierarchy. These tests build a scene in a callback and afterwards reach its objects
 * by name. The plain tests that follow need no scene and cover events, integer parsing, random
 * numbers and rich text; the random ones still make an Engine, since the generator belongs to it.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Overrides no calls; its value only tells one instance or copy from another.
class Marker : public Component {
 public:
  int value = 0;
};

class Singleton : public Component {
 public:
  // Static, so it outlasts each scene. The first to wake takes the slot, and one that wakes while
  // the slot is taken destroys its own object, as the kept-objects test shows.
  static inline Ref<Singleton> instance;
  void Awake() override { ClaimFirstInstance(instance, *this); }
};

using ObjectsTest = EngineTest;

// Sines and cosines of float angles are not exact, so a half turn leaves tiny remainders where a
// zero is expected; turned positions and axes are therefore compared with a tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(ObjectsTest, RightAxisFollowsAYTurnOfMinus180) {
  Load(AddScene("s", [] { GameObject::Create("runner"); }));
  Transform& t = GameObject::Find("runner")->transform();
  ExpectNear(t.right(), {1, 0, 0});
  t.SetEulerAngles({0, -180, 0});
  ExpectNear(t.right(), {-1, 0, 0});
  // Reading back -180 and not 180 shows that the angles are stored as given, not worked out again
  // from a rotation.
  EXPECT_EQ(t.eulerAngles(), Vector3(0, -180, 0));  // kept exactly as set
  // In the object's own space right now points to -x, so two units to the right end at x = -2.
  t.Translate(Vector3::right() * 2, Space::Self);
  ExpectNear(t.position(), {-2, 0, 0});
}

TEST_F(ObjectsTest, ChildrenFollowTheirParentsTurnScaleAndMove) {
  Load(AddScene("s", [] {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0.6f, 0.1f, 0});
  }));
  Transform& parent = GameObject::Find("parent")->transform();
  Transform& child = GameObject::Find("child")->transform();
  // The child sits at (0.6, 0.1) from its parent. The move gives 5 + 0.6 and 1 + 0.1; the half
  // turn about y flips the x offset, 5 - 0.6 = 4.4; the scale of 2 doubles both offsets, 5 - 1.2 =
  // 3.8 and 1 + 0.2 = 1.2.
  parent.SetPosition({5, 1, 0});
  ExpectNear(child.position(), {5.6f, 1.1f, 0});
  parent.SetEulerAngles({0, -180, 0});
  ExpectNear(child.position(), {4.4f, 1.1f, 0});
  parent.SetLocalScale({2, 2, 2});
  ExpectNear(child.position(), {3.8f, 1.2f, 0});
  EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
  // Re-parenting keeps the world position by default.
  child.SetParent(nullptr);
  ExpectNear(child.position(), {3.8f, 1.2f, 0});
}

TEST_F(ObjectsTest, FindingSeesOnlyActiveObjects) {
  Load(AddScene("s", [] {
    auto& a = GameObject::Create("a");
    a.SetTag("Player");
    a.AddComponent<Marker>().value = 1;
    auto& b = GameObject::Create("b");
    b.SetTag("Player");
    b.AddComponent<Marker>().value = 2;
    b.SetActive(false);
  }));
  EXPECT_EQ(GameObject::FindWithTag("Player")->name(), "a");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  // Passing true also counts components on inactive objects, which brings in the one on b.
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  GameObject::Find("a")->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(ObjectsTest, TemplatesMakeIndependentCopies) {
  engine.RegisterTemplate("Prefabs/Objects/Thing", []() -> GameObject& {
    auto& o = GameObject::Create("Thing");
    o.AddComponent<Marker>().value = 5;
    return o;
  });
  Load(AddScene("s"));
  GameObject& first = Resources::Instantiate("Prefabs/Objects/Thing", {1, 2, 0});
  GameObject& second = Resources::Instantiate("Prefabs/Objects/Thing");
  first.GetComponent<Marker>()->value = 9;
  EXPECT_EQ(second.GetComponent<Marker>()->value, 5);
  EXPECT_EQ(first.transform().position(), Vector3(1, 2, 0));
  // Instantiate returns a reference and so has no null to give back: an unregistered path throws.
  EXPECT_THROW(Resources::Instantiate("Prefabs/Objects/Nothing"), EngineError);
}

TEST_F(ObjectsTest, KeptObjectsSurviveSceneLoadsAndTheFirstInstanceWins) {
  // Both scenes build a manager, so loading the second makes another Singleton while the kept one
  // is still alive.
  auto build = [] { GameObject::Create("manager").AddComponent<Singleton>(); };
  int first = AddScene("first", build);
  int second = AddScene("second", build);
  Load(first);
  Singleton* original = Singleton::instance.get();
  ASSERT_NE(original, nullptr);
  DontDestroyOnLoad(original->gameObject());
  SceneManager::LoadScene(second);
  // Two frames leave time for the scene change and for the newcomer's destruction, which waits for
  // the end of a frame.
  Frames(2);
  EXPECT_EQ(Singleton::instance.get(), original);
  EXPECT_EQ(FindObjectsOfType<Singleton>().size(), 1u);  // the newcomer destroyed itself
  EXPECT_EQ(SceneManager::GetActiveScene().name, "second");
}

TEST_F(ObjectsTest, ComponentsAreFoundInChildrenAndParents) {
  Load(AddScene("s", [] {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid");
    auto& leaf = GameObject::Create("leaf");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    leaf.AddComponent<Marker>().value = 3;
  }));
  EXPECT_EQ(GameObject::Find("root")->GetComponentInChildren<Marker>()->value, 3);
  EXPECT_EQ(GameObject::Find("leaf")->GetComponentInParent<Marker>()->value, 3);
  // The search goes upwards only: the Marker sits on leaf, below mid, so it is not found.
  EXPECT_EQ(GameObject::Find("mid")->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(GameObject::Find("root")->transform().Find("mid")->GetChild(0).gameObject().name(),
            "leaf");
  EXPECT_THROW(GameObject::Find("leaf")->transform().GetChild(0), IndexOutOfRangeError);
}

// The first Invoke reaches all three listeners. Removing token a leaves content and b;
// RemoveAllListeners then drops b, whose token nobody kept, but not the persistent one.
TEST(Events, CodeListenersGoByTokenWhileContentListenersStay) {
  Event<> event;
  std::vector<std::string> heard;
  event.AddPersistentListener([&] { heard.push_back("content"); });
  ListenerToken a = event.AddListener([&] { heard.push_back("a"); });
  event.AddListener([&] { heard.push_back("b"); });
  event.Invoke();
  event.RemoveListener(a);
  event.Invoke();
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"content", "a", "b", "content", "b", "content"}));
}

TEST(Events, AListenerRemovingAnotherDuringInvokeDoesNotSkipIt) {
  Event<int> event;
  int sum = 0;
  // Declared ahead of the first listener, which captures it by reference and reads it only when
  // invoked, after it has been assigned below.
  ListenerToken second;
  event.AddListener([&](int v) {
    sum += v;
    event.RemoveListener(second);
  });
  second = event.AddListener([&](int v) { sum += 10 * v; });
  // The first round adds 1, removes the second listener, and still calls it for 10 more, making
  // 11. The second round calls only the first listener, making 12, and removing the same token
  // again does no harm.
  event.Invoke(1);
  event.Invoke(1);
  EXPECT_EQ(sum, 12);
}

TEST(ParseInt, AcceptsWholeDecimalsOnly) {
  EXPECT_EQ(ParseInt("12"), 12);
  EXPECT_EQ(ParseInt(" -3 "), -3);
  // The last entry is all digits but too large for an int; it has to fail and not wrap round to
  // some other number.
  for (const char* bad : {"", "MainMenu", "1a", "1.5", "99999999999"}) {
    EXPECT_THROW(ParseInt(bad), FormatError) << bad;
  }
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Engine engine;  // whose generator the numbers come from
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 3);
  // The upper end of a whole-number range is left out, as the check for v < 3 shows, but a range
  // with equal ends gives that number. The float form below may return its upper end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    float f = Random::Range(-1.0f, 2.0f);
    EXPECT_TRUE(f >= -1.0f && f <= 2.0f);
    Vector3 p = Random::insideUnitSphere();
    EXPECT_LE(Vector3::Dot(p, p), 1.0f);
  }
}

// The same seed gives the same numbers on every build (the desktop's libstdc++, the browser's
// libc++): these were drawn on the desktop, and the WebAssembly tests must draw them too.
TEST(Random, ASeedGivesTheSameNumbersOnEveryBuild) {
  Engine engine;
  // The whole numbers and the floats come from one sequence, so a draw added or moved here changes
  // each value expected after it. The floats are compared exactly, not with a tolerance.
  Random::InitState(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 1000));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(Random::Range(-1.0f, 1.0f));
  EXPECT_EQ(ints, (std::vector<int>{542, 67, 876, 414, 26, 335, 620, 924}));
  EXPECT_EQ(floats, (std::vector<float>{-0.68796277f, -0.108334482f, -0.68801105f, -0.800050259f}));
  // The width of this range does not fit in an int, so it tests the arithmetic inside Range. The
  // lowest int is written as a subtraction because 2147483648 is itself too large for an int
  // literal.
  EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647), -1898016438);
}

TEST(RichText, ColourTagsBecomeTerminalColoursOrVanish) {
  EXPECT_EQ(RenderRichText("<color=green>[PlayerData] Loaded.</color>", false),
            "[PlayerData] Loaded.");
  EXPECT_EQ(RenderRichText("<color=green>ok</color>", true), "\x1b[32mok\x1b[0m");
  // A lone "<" and a tag that is not known stay in the text as they are; only known tags are taken
  // out.
  EXPECT_EQ(RenderRichText("a < b <unknown>", false), "a < b <unknown>");
  EXPECT_EQ(RenderRichText("<b>x</b>", false), "x");
}

}  // namespace
