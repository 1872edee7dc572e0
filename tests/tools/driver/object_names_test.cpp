// How a script names a scene object, for every command that takes one: a plain name, a name in
// quotes (spaces and all) and a path of names from an ancestor down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;
using nlohmann::json;
using testsupport::Harness;

namespace {

class ObjectNamesTest : public ::testing::Test {
 protected:
  ObjectNamesTest() {
    Debug::SetTerminalEnabled(false);
    h.Do("scene 1");
    // Shelf A > Box > Lid, Shelf A > Say "hi", Shelf B > Lid, Lid, Odd/Name: two names carried
    // twice, one with a slash, one with quotes.
    shelfA = &Made("Shelf A", nullptr);
    box = &Made("Box", shelfA);
    boxLid = &Made("Lid", box);
    quoted = &Made("Say \"hi\"", shelfA);
    shelfB = &Made("Shelf B", nullptr);
    shelfBLid = &Made("Lid", shelfB);
    Made("Lid", shelfB);
    slashed = &Made("Odd/Name", nullptr);
  }

  GameObject& Made(const std::string& name, GameObject* parent) {
    GameObject& object = GameObject::Create(name);
    if (parent) object.transform().SetParent(&parent->transform());
    return object;
  }

  // The object `inspect WHAT` prints, told by a tag no other object carries; null when refused.
  GameObject* InspectedBy(const std::string& what, const std::vector<GameObject*>& candidates) {
    size_t before = h.output().size();
    if (!h.Refusal("inspect " + what).empty()) return nullptr;
    json printed = json::parse(h.output().substr(before));
    for (GameObject* candidate : candidates) {
      if (printed["tag"] == "candidate " + candidate->name() + " " +
                                std::to_string(reinterpret_cast<uintptr_t>(candidate))) {
        return candidate;
      }
    }
    ADD_FAILURE() << what << " printed an object that is none of the candidates: " << printed;
    return nullptr;
  }

  Harness h;
  GameObject *shelfA, *box, *boxLid, *quoted, *shelfB, *shelfBLid, *slashed;
};

TEST_F(ObjectNamesTest, InspectReachesAQuotedNameOrAPathOfAncestorsDown) {
  GameObject& barCoins = h.Object("CoinsBar").transform().Find("txtCoins")->gameObject();
  GameObject& card = h.Object("pnlWin").transform().Find("SafeArea")->Find("Card")->gameObject();
  GameObject& winCoins = card.transform().Find("txtCoins")->gameObject();
  std::vector<GameObject*> candidates = {shelfA,    box,     boxLid, quoted,    shelfB,
                                         shelfBLid, slashed, &card,  &barCoins, &winCoins};
  for (GameObject* c : candidates) {
    c->SetTag("candidate " + c->name() + " " + std::to_string(reinterpret_cast<uintptr_t>(c)));
  }
  ASSERT_EQ(GameObject::Find("txtCoins"), &barCoins) << "a plain name reaches the first found";
  struct Case {
    std::string what;
    GameObject* reaches;  // null: refused
  };
  const Case cases[] = {
      {"txtCoins", &barCoins},         // ambiguous, as before: the first the search meets
      {"pnlWin/txtCoins", &winCoins},  // a descendant, not only a child
      {"pnlWin/Card/txtCoins", &winCoins},
      {"CoinsBar/txtCoins", &barCoins},
      {"Card/txtCoins", &winCoins},
      {"\"Shelf A\"", shelfA},
      {"\"Shelf A\"/Box", box},
      {"\"Shelf A\"/Lid", boxLid},
      {"\"Shelf A\"/Box/Lid", boxLid},
      {"\"Shelf A/Box\"", nullptr},  // in quotes a slash is part of the name
      {"Lid", boxLid},
      {"\"Shelf B\"/Lid", shelfBLid},  // two of that name under it: the first
      {"Shelf\" B\"/Lid", shelfBLid},  // quotes may stand inside a word
      {"\"Say \\\"hi\\\"\"", quoted},
      {"\"Shelf A\"/\"Say \\\"hi\\\"\"", quoted},
      {"\"Odd/Name\"", slashed},
      {"Odd/Name", nullptr},
      {"Box/\"Shelf A\"", nullptr},  // from the ancestor down, never up
      {"\"Shelf B\"/Box", nullptr},
      {"Box/Lid/Box", nullptr},
      {"Shelf", nullptr},
      {"\"Shelf A\"/Nothing", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InspectedBy(c.what, candidates), c.reaches) << "inspect " << c.what;
  }
}

TEST_F(ObjectNamesTest, ANameThatCannotBeReadIsRefusedByEveryCommandThatTakesOne) {
  const std::string slashes(1000, '/');
  struct Case {
    std::string line;
    std::string refusal;
  };
  const Case cases[] = {
      {"inspect \"Page - 1", "line 1: unterminated quote in 'inspect \"Page - 1'"},
      {"inspect \"Page - 1\\\"", "line 1: unterminated quote in 'inspect \"Page - 1\\\"'"},
      {"inspect a//b", "line 1: inspect: an empty name in 'a//b'"},
      {"inspect /a", "line 1: inspect: an empty name in '/a'"},
      {"inspect a/", "line 1: inspect: an empty name in 'a/'"},
      {"inspect \"\"", "line 1: inspect: an empty name in '\"\"'"},
      {"inspect \"Shelf A\"/\"\"", "line 1: inspect: an empty name in '\"Shelf A\"/\"\"'"},
      {"inspect " + slashes, "line 1: inspect: an empty name in '" + std::string(120, '/') + "…'"},
      {"inspect \"Shelf A\"/Nothing",
       "line 1: inspect: no active object named '\"Shelf A\"/Nothing'"},
      {"inspect Box/\"Shelf A\"", "line 1: inspect: no active object named 'Box/\"Shelf A\"'"},
      {"click a//b", "line 1: click: an empty name in 'a//b'"},
      {"click \"Shelf A\"/Box", "line 1: click: no active button named '\"Shelf A\"/Box'"},
      {"tap \"Shelf", "line 1: unterminated quote in 'tap \"Shelf'"},
      {"tap /", "line 1: tap: an empty name in '/'"},
      {"tap \"Shelf A\"/Box", "line 1: tap: no active UI element named '\"Shelf A\"/Box'"},
      {"teleport //// 1 2", "line 1: teleport: an empty name in '////'"},
      {"teleport \"Shelf C\" 1 2", "line 1: teleport: no active object named '\"Shelf C\"'"},
      {"wait inspect a/ /active = true 0", "line 1: wait: an empty name in 'a/'"},
  };
  for (const Case& c : cases) EXPECT_EQ(h.Refusal(c.line), c.refusal) << c.line;
  EXPECT_EQ(h.Refusal("# a comment may hold a \" of its own"), "");
}

TEST_F(ObjectNamesTest, TeleportAndWaitReachAPathOrAQuotedName) {
  h.Do("teleport \"Shelf A\"/Box 3 4");
  EXPECT_EQ(box->transform().position(), Vector3(3, 4, 0));
  EXPECT_EQ(shelfA->transform().position(), Vector3(0, 0, 0));
  h.Do("teleport \"Shelf B\" 5 6");
  EXPECT_EQ(shelfB->transform().position(), Vector3(5, 6, 0));
  size_t before = h.output().size();
  h.Do("wait inspect \"Shelf B\"/Lid /position/0 = 5 0");
  EXPECT_EQ(json::parse(h.output().substr(before))["wait"]["frames"], 0);
  // Words in quotes stay one word, quotes and all, for a command that reads JSON.
  EXPECT_EQ(h.Refusal("wait inspect LevelName /text = \"Level 1\" 0"), "");
  EXPECT_EQ(h.Refusal("wait inspect \"Shelf B\"/Box /active = true 0"),
            "line 1: wait: inspect '\"Shelf B\"/Box' /active is null after 0 frames, not = true");
}

// The level select's pages carry spaces, and every page has a button "1".
TEST(ObjectNamesLevelSelect, TapAndClickReachAButtonOnAPageByItsPath) {
  for (const char* press : {"tap", "click"}) {
    Harness h;
    h.Do("scene SelectLevel\nframes 1");
    h.Do(std::string(press) + " \"Page - 1\"/1");
    EXPECT_EQ(h.Refusal("wait report /scene = 1 600"), "") << press;
  }
}

}  // namespace
