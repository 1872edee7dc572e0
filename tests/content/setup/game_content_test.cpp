/*
 * Checks that registering the game content points the catalogues at the content folder in force.
 * One engine is set up with the environment as it stands and a second with PAWPATH_CONTENT_DIR
 * moved to a temporary folder, and the catalogue folder is compared after each registration.
 */
#include "content/setup/game_content.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/setup/content_paths.h"
#include "game/progress/catalogues.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "tests/support/build_paths.h"

namespace {

// Sets PAWPATH_CONTENT_DIR for one test and puts back what was there.
class MovedContent {
 public:
  explicit MovedContent(const std::string& dir) {
    if (const char* old = std::getenv("PAWPATH_CONTENT_DIR")) old_ = old;
    setenv("PAWPATH_CONTENT_DIR", dir.c_str(), 1);
  }
  ~MovedContent() {
    // An empty old_ stands for a variable that was not set, so it is removed here rather than set
    // to an empty text.
    if (old_.empty()) {
      unsetenv("PAWPATH_CONTENT_DIR");
    } else {
      setenv("PAWPATH_CONTENT_DIR", old_.c_str(), 1);
    }
  }
  MovedContent(const MovedContent&) = delete;
  MovedContent& operator=(const MovedContent&) = delete;

 private:
  std::string old_;
};

TEST(GameContentTest, TheCataloguesAreReadFromTheContentFolder) {
  {
    engine::Engine engine;
    content::RegisterGameContent(engine);
    EXPECT_EQ(game::Catalogues::Folder(), testsupport::SourceContentDir() + "/catalogues");
  }
  const std::string moved = engine::Files::MakeTemporaryFolder("pawpath-content");
  ASSERT_FALSE(moved.empty());
  {
    // Declared before the engine so that it is destroyed after it: the variable stays moved for
    // the engine's whole life.
    MovedContent environment(moved);
    EXPECT_EQ(content::ContentDir(), moved);
    engine::Engine engine;
    content::RegisterGameContent(engine);
    EXPECT_EQ(game::Catalogues::Folder(), moved + "/catalogues");
  }
  std::filesystem::remove_all(moved);
}

}  // namespace
