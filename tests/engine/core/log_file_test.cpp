/*
 * Tests LogFile, which for as long as it lives writes each Debug line to a file, with a time stamp
 * and without rich text tags, and holds the file under a cap by moving it aside as a single old
 * copy. The tests log through Debug and then read the files back with Lines and Text. The earlier
 * ones cover content, turning over and appending across runs; the later ones plant a link, a FIFO,
 * an oversized file or a folder at the log's path before opening it. The last test is about the
 * terminal's level instead.
 */
#include "engine/core/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"
#include "tests/support/web_skip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The newline is not part of the returned lines, and a missing file gives an empty list; that is
// why tests check the size before they index.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text after the time stamp ("2026-01-31 12:00:00 ").
std::string Text(const std::string& line) { return line.size() > 20 ? line.substr(20) : ""; }

class LogFileTest : public ::testing::Test {
 protected:
  // As a member it exists before the constructor's body calls Debug, and it is still there while
  // the destructor deletes the folder.
  engine::PlatformServices services;  // whose log settings end with the test
  LogFileTest() {
    Debug::SetTerminalEnabled(false);
    folder_ = Files::MakeTemporaryFolder("pawpath-log-");
    // Only the name is made here. Nothing exists at the path until a test plants something or
    // opens a LogFile on it.
    path_ = (fs::path(folder_) / "pawpath.log").string();
  }
  ~LogFileTest() override { Files::DeleteFolder(folder_); }
  std::string folder_;
  std::string path_;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileAsPlainTextWithItsLevel) {
  {
    LogFile log(path_);
    ASSERT_TRUE(log.open()) << log.problem();
    Debug::Log("<color=green>Loaded.</color> <b>3</b> levels");
    Debug::LogWarning("Audio: no sound output");
    Debug::LogError("'x' is damaged");
  }
  // The LogFile went out of scope above and must have stopped listening, so this line may not turn
  // up: three lines are expected, not four.
  Debug::Log("after the file is closed");
  std::vector<std::string> lines = Lines(path_);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Text(lines[0]), "Loaded. 3 levels");
  EXPECT_EQ(Text(lines[1]), "warning: Audio: no sound output");
  EXPECT_EQ(Text(lines[2]), "error: 'x' is damaged");
  // Index 4 is the dash after the four digits of the year.
  EXPECT_EQ(lines[0][4], '-') << "stamped with the date: " << lines[0];
}

TEST_F(LogFileTest, AFullFileIsKeptAsOneOldCopyAndNothingPassesTheCap) {
  constexpr std::size_t kCap = 300;
  LogFile log(path_, kCap);
  ASSERT_TRUE(log.open());
  for (int i = 0; i < 100; ++i) Debug::Log("line " + std::to_string(i));
  // The log is still open here, so each line has to be on disk by the time Debug::Log returns;
  // text held in a buffer would make these sizes and the lines read below wrong.
  EXPECT_LE(fs::file_size(path_), kCap);
  EXPECT_LE(fs::file_size(log.oldPath()), kCap);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2)
      << "one old copy, never more";
  // The newest lines are in the file, the ones just before them in the old copy.
  std::vector<std::string> current = Lines(path_), old = Lines(log.oldPath());
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(old.empty());
  EXPECT_EQ(Text(current.back()), "line 99");
  // Skips "line " to get at the number. The old copy must end with the number just before it,
  // which shows that no line was lost or doubled when the file turned over.
  int firstCurrent = std::stoi(Text(current.front()).substr(5));
  EXPECT_EQ(Text(old.back()), "line " + std::to_string(firstCurrent - 1));
  // Nearly full: a line more would have passed the cap.
  EXPECT_GT(fs::file_size(log.oldPath()) + current.front().size() + 1, kCap);
}

TEST_F(LogFileTest, ALaterRunAppendsAndCountsWhatIsAlreadyThere) {
  // The first run writes five lines of 32 bytes, 160 in all. One 33-byte line of the second run
  // still fits, making 193; the next would make 226, so the file turns over. Had the second run
  // counted from zero, its own 165 bytes would never reach the cap and the file would grow to 325.
  constexpr std::size_t kCap = 200;
  {
    LogFile log(path_, kCap);
    for (int i = 0; i < 5; ++i) Debug::Log("first run " + std::to_string(i));
  }
  {
    LogFile log(path_, kCap);
    for (int i = 0; i < 5; ++i) Debug::Log("second run " + std::to_string(i));
  }
  EXPECT_LE(fs::file_size(path_), kCap);
  std::vector<std::string> lines = Lines(path_), old = Lines(path_ + ".old");
  ASSERT_FALSE(old.empty()) << "the first run's lines filled the file past the cap";
  EXPECT_EQ(Text(old.front()), "first run 0");
  EXPECT_EQ(Text(lines.back()), "second run 4");
}

TEST_F(LogFileTest, ALineLongerThanTheCapKeepsItsStartAndTheCap) {
  constexpr std::size_t kCap = 64;
  LogFile log(path_, kCap);
  // With its stamp this line is longer than even an empty file may become, so turning the file
  // over cannot make room for it. It is cut to fill the cap exactly.
  Debug::Log(std::string(500, 'x'));
  EXPECT_EQ(fs::file_size(path_), kCap);
}

TEST_F(LogFileTest, ALinkInPlaceOfTheFileIsNotFollowed) {
  std::string target = (fs::path(folder_) / "elsewhere.txt").string();
  // The unnamed stream closes at the end of the statement, so the text is on disk before the link
  // is made.
  std::ofstream(target) << "keep me";
  fs::create_symlink(target, path_);
  LogFile log(path_);
  EXPECT_FALSE(log.open());
  EXPECT_NE(log.problem().find(path_), std::string::npos) << log.problem();
  // Logging carries on without a file; the point of the check below is that the line has not
  // reached the link's target.
  Debug::Log("nothing to write to");
  std::ifstream in(target);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "keep me");
}

// Another name for some file of the player's, planted as the log: the log gets a file of its
// own and the other file stays as it was.
TEST_F(LogFileTest, AHardLinkInPlaceOfTheFileIsReplacedNotWrittenInto) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoHardLinks);
  std::string target = (fs::path(folder_) / "elsewhere.txt").string();
  std::ofstream(target) << "keep me";
  fs::create_hard_link(target, path_);
  {
    LogFile log(path_);
    ASSERT_TRUE(log.open()) << log.problem();
    Debug::Log("a line of the game's");
  }
  std::ifstream in(target);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "keep me");
  // A count of one means the path now names a file of its own. With two it would still be the
  // target under another name, and each logged line would land in both.
  EXPECT_EQ(fs::hard_link_count(path_), 1u);
  ASSERT_EQ(Lines(path_).size(), 1u);
  EXPECT_EQ(Text(Lines(path_)[0]), "a line of the game's");
}

// Nothing reads a FIFO planted as the log: opening it must not wait for a reader.
TEST_F(LogFileTest, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  // A wait for a reader would show as a test that hangs here, not as a failed expectation.
  LogFile log(path_);
  EXPECT_FALSE(log.open());
  EXPECT_NE(log.problem().find(path_), std::string::npos) << log.problem();
}

// A log far past the cap, left by something else, is not kept whole as the old copy.
TEST_F(LogFileTest, AnOversizedFileFromBeforeGoesToTheOldCopyCutToTheCap) {
  constexpr std::size_t kCap = 300;
  // Ten times the cap and a newline, 3001 bytes. The old copy must come out at exactly 300: cut,
  // but not thrown away.
  std::ofstream(path_) << std::string(10 * kCap, 'x') << "\n";
  LogFile log(path_, kCap);
  ASSERT_TRUE(log.open()) << log.problem();
  Debug::Log("this run");
  EXPECT_EQ(fs::file_size(log.oldPath()), kCap);
  ASSERT_EQ(Lines(path_).size(), 1u);
  EXPECT_EQ(Text(Lines(path_)[0]), "this run");
}

TEST_F(LogFileTest, AFolderInPlaceOfTheFileIsRefused) {
  fs::create_directory(path_);
  LogFile log(path_);
  EXPECT_FALSE(log.open());
  EXPECT_FALSE(log.problem().empty());
}

// A plain TEST with services of its own, because the LogFileTest fixture switches the terminal
// off, and then nothing would reach stderr to be captured.
TEST(TerminalLevelTest, TheTerminalShowsOnlyLinesAtOrAboveItsLevel) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoStderrRedirect);
  PlatformServices services;
  Debug::SetTerminalLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Debug::Log("an info line");
  Debug::LogWarning("a warning line");
  Debug::LogError("an error line");
  std::string shown = testing::internal::GetCapturedStderr();
  // Back to Info, so that the second capture can show that lowering the level lets info lines
  // through again.
  Debug::SetTerminalLevel(LogLevel::Info);
  EXPECT_EQ(shown.find("an info line"), std::string::npos) << shown;
  EXPECT_NE(shown.find("a warning line"), std::string::npos) << shown;
  EXPECT_NE(shown.find("an error line"), std::string::npos) << shown;
  testing::internal::CaptureStderr();
  Debug::Log("an info line again");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("an info line again"), std::string::npos);
}

}  // namespace
