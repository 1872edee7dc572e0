#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "tests/engine/services/temp_folder.h"

namespace {

using engine::Files;
using servicestest::Listing;
using servicestest::ReadText;
using servicestest::TempFolder;
using servicestest::WriteText;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() { engine::Debug::SetTerminalEnabled(false); }
  ~FilesTest() override { engine::Debug::SetTerminalEnabled(true); }

  bool ErrorLogged(const std::string& fragment) const {
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  TempFolder folder;
  engine::LogCapture log;
};

TEST_F(FilesTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const std::string path = folder / "record.bin";
  const std::vector<std::uint8_t> longer = {1, 0, 2, 0, 255, 7, 7, 7, 7, 7};
  const std::vector<std::uint8_t> shorter = {9, 0, 9};

  ASSERT_TRUE(Files::WriteAtomic(path, longer));
  EXPECT_EQ(Files::ReadAll(path), longer);
  ASSERT_TRUE(Files::WriteAtomic(path, shorter));
  EXPECT_EQ(Files::ReadAll(path), shorter);
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view()));
  EXPECT_EQ(Files::ReadAll(path), std::vector<std::uint8_t>{});

  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"record.bin"});
  EXPECT_TRUE(log.lines().empty());
}

// Failures made without permissions, so they bite under root too.
TEST_F(FilesTest, AWriteThatCannotStartKeepsTheOldContent) {
  const std::string path = folder / "keep.txt";
  WriteText(path, "old");
  std::filesystem::create_directory(Files::TemporaryPathFor(path));

  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("new")));
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_TRUE(ErrorLogged("'" + path + "' (creating the temporary file)"));
}

TEST_F(FilesTest, ARefusedRenameRemovesTheTemporaryFile) {
  const std::string path = folder / "taken";
  // A folder with something in it stands where the file should go.
  std::filesystem::create_directories(path + "/inside");

  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("new")));
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
  EXPECT_FALSE(Files::Exists(Files::TemporaryPathFor(path)));
  EXPECT_TRUE(ErrorLogged("'" + path + "' (renaming the temporary file over it)"));
}

TEST_F(FilesTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldContent) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const std::string path = folder / "keep.txt";
  WriteText(path, "old");
  chmod(folder.path().c_str(), 0555);
  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("new")));
  chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"keep.txt"});
  EXPECT_TRUE(ErrorLogged(path));
}

TEST_F(FilesTest, WritingIntoAMissingFolderFails) {
  const std::string path = folder / "missing/record.bin";
  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("x")));
  EXPECT_TRUE(ErrorLogged(path));
}

TEST_F(FilesTest, ReadAllReportsWhatCannotBeRead) {
  std::filesystem::create_directory(folder / "a-folder");
  for (const std::string name : {"nothing-here", "a-folder"}) {
    log.Take();
    EXPECT_FALSE(Files::ReadAll(folder / name).has_value()) << name;
    EXPECT_TRUE(ErrorLogged(folder / name)) << name;
  }
}

TEST_F(FilesTest, MoveAsideKeepsTheBytesUnderATimestampedName) {
  const std::string path = folder / "player-data.txt";
  const std::string bytes("\x00\x01garbage\xff", 11);
  WriteText(path, bytes);
  std::optional<std::string> first = Files::MoveAside(path, "damaged");
  WriteText(path, "second");
  std::optional<std::string> second = Files::MoveAside(path, "damaged");

  ASSERT_TRUE(first && second);
  const std::regex name(R"(.*/player-data\.txt\.damaged-\d{8}T\d{6}Z(-\d+)?)");
  EXPECT_TRUE(std::regex_match(*first, name)) << *first;
  EXPECT_TRUE(std::regex_match(*second, name)) << *second;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadText(*first), bytes);
  EXPECT_EQ(ReadText(*second), "second");
  EXPECT_FALSE(Files::Exists(path));
}

TEST_F(FilesTest, MoveAsideOfAMissingFileFailsAndSaysSo) {
  EXPECT_FALSE(Files::MoveAside(folder / "ghost", "damaged").has_value());
  EXPECT_TRUE(ErrorLogged(folder / "ghost"));
}

TEST_F(FilesTest, FoldersAreCreatedWithTheirParentsAndDeletedWithTheirContents) {
  const std::string nested = folder / "a/b/c";
  ASSERT_TRUE(Files::CreateFolders(nested));
  ASSERT_TRUE(Files::CreateFolders(nested));  // already there is fine
  WriteText(nested + "/file", "x");
  EXPECT_TRUE(Files::Exists(nested + "/file"));

  EXPECT_TRUE(Files::DeleteFolder(folder / "a"));
  EXPECT_FALSE(Files::Exists(folder / "a"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilesTest, AFolderCannotBeCreatedThroughAFile) {
  WriteText(folder / "plain", "x");
  EXPECT_FALSE(Files::CreateFolders(folder / "plain/sub"));
  EXPECT_TRUE(ErrorLogged(folder / "plain"));
}

TEST_F(FilesTest, DeleteTreatsAMissingFileAsDeleted) {
  WriteText(folder / "x", "1");
  EXPECT_TRUE(Files::Delete(folder / "x"));
  EXPECT_FALSE(Files::Exists(folder / "x"));
  EXPECT_TRUE(Files::Delete(folder / "x"));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
