#include "content/setup/content_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// An installed layout: the executable in bin/, the content where the install rules put it.
TEST(ContentPathsTest, TheInstalledContentIsFoundFromTheExecutableByItsLevelCatalogue) {
  const fs::path prefix = engine::Files::MakeTemporaryFolder("pawpath-prefix");
  ASSERT_FALSE(prefix.empty());
  const fs::path binary = prefix / "bin" / "pawpath";
  const fs::path content =
      (binary.parent_path() / content::InstalledContentFromBinary()).lexically_normal();
  fs::create_directories(content / "catalogues");
  EXPECT_EQ(content::InstalledContentDirFor(binary.string()), "")
      << "a folder without the level catalogue is no content";
  std::ofstream(content / "catalogues" / "levels.json") << "{}";
  EXPECT_EQ(content::InstalledContentDirFor(binary.string()), content.string());
  EXPECT_TRUE(content.string().starts_with(prefix.string())) << "inside the prefix";
  fs::remove_all(prefix);
}

// Run from the build tree there is no installed copy beside the executable: the source tree's
// content serves, as it always has.
TEST(ContentPathsTest, FromTheBuildTreeTheSourceContentServes) {
  if (std::getenv("PAWPATH_CONTENT_DIR")) GTEST_SKIP() << "PAWPATH_CONTENT_DIR is set";
  EXPECT_EQ(content::ContentDir(), testsupport::SourceContentDir());
}

}  // namespace
