/*
 * Runs the engine's file calls against a real disk and judges them by four things: the result, the
 * bytes on disk, the names left in the folder and the lines in the log. The fixture gives each
 * test a temporary folder and a log capture, and the tests prepare the disk with plain helpers
 * rather than with the calls they check. Several tests loop over a table of cases in one shared
 * folder, so leftovers of one case must be cleared or named apart from the next. Tests that need
 * links, special files or processes skip themselves on the web.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services.h"
#include "tests/engine/services/file_faults.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/support/web_skip.h"

namespace {

using engine::FileRead;
using engine::Files;
using engine::ReadOutcome;
using servicestest::Listing;
using servicestest::ReadText;
using servicestest::TempFolder;
using servicestest::WriteText;

// Returns the path it has just written, so a table's lambda can make a file and name it in one
// expression.
std::string Made(const std::string& path, const std::string& text) {
  WriteText(path, text);
  return path;
}

// Members are built in the order they stand and destroyed in reverse, so the log capture ends
// before the services whose log settings it works under.
class FilesTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  FilesTest() { engine::Debug::SetTerminalEnabled(false); }

  // Looks for a fragment in lines of level Error alone; the same text logged at another level does
  // not count.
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
  // The zero bytes would show a write or read that stops at the first one. Going from ten bytes to
  // three would show an overwrite in place, which leaves the old tail behind.
  const std::vector<std::uint8_t> longer = {1, 0, 2, 0, 255, 7, 7, 7, 7, 7};
  const std::vector<std::uint8_t> shorter = {9, 0, 9};

  ASSERT_TRUE(Files::WriteAtomic(path, longer));
  EXPECT_EQ(Files::ReadAll(path), longer);
  ASSERT_TRUE(Files::WriteAtomic(path, shorter));
  EXPECT_EQ(Files::ReadAll(path), shorter);
  // Writing no bytes is a real write: the file stays, and ReadAll gives an empty vector, not the
  // missing value that stands for failure.
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view()));
  EXPECT_EQ(Files::ReadAll(path), std::vector<std::uint8_t>{});

  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"record.bin"});
  EXPECT_TRUE(log.lines().empty());
}

// What an attacker, or an accident, may leave where a writer goes. Nothing planted is followed or
// written through; something other than a regular file at the path itself stays as it is.
TEST_F(FilesTest, NothingPlantedBesideOrAtTheFileIsWrittenThrough) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoHardLinks);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get both paths as
    // arguments.
    void (*plant)(const std::string& path, const std::string& victim);
    bool written;  // whether the write goes ahead
  };
  // What lies beside the file does not stop the write (written is true); what stands at the path
  // itself does (false).
  const Case cases[] = {
      {"a symbolic link at the old temporary name",
       [](const std::string& path, const std::string& victim) {
         std::filesystem::create_symlink(victim, path + ".tmp");
       },
       true},
      {"a hard link at the old temporary name",
       [](const std::string& path, const std::string& victim) {
         std::filesystem::create_hard_link(victim, path + ".tmp");
       },
       true},
      {"a symbolic link as the file",
       [](const std::string& path, const std::string& victim) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink(victim, path);
       },
       false},
      {"a FIFO as the file",
       [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
       },
       false},
      {"a folder with something in it as the file",
       [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         std::filesystem::create_directories(path + "/inside");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / "record.bin";
    const std::string victim = folder / "victim";
    // The case before may have left a link, a FIFO or a filled folder here. WriteText would follow
    // the link into the victim or wait on the FIFO for a reader, and a leftover at the .tmp name
    // would make the next link fail to be created. remove_all takes a link away without touching
    // its target.
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(path + ".tmp");
    WriteText(path, "old");
    WriteText(victim, "precious");
    c.plant(path, victim);
    // Empties the log, so the checks below speak of this case alone.
    log.Take();

    EXPECT_EQ(Files::WriteAtomic(path, std::string_view("new")), c.written);
    EXPECT_EQ(ReadText(victim), "precious");
    if (c.written) {
      // symlink_status looks at the path itself. A check that follows links would find the victim,
      // a regular file, and could not tell a link from a replaced file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
      EXPECT_EQ(ReadText(path), "new");
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
      EXPECT_TRUE(ErrorLogged("'" + path + "'")) << "the log names the file";
      EXPECT_TRUE(ErrorLogged("it is left as it is"));
    }
    // The dash matters: the temporary names looked for contain \".tmp-\", while the planted link
    // is called record.bin.tmp and may stay.
    for (const std::string& name : Listing(folder.path())) {
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " was left behind";
    }
  }
}

// Two processes writing one file at once: with a shared temporary name, one renames the other's
// half-written file into place or finds its own gone.
TEST_F(FilesTest, WritersNeverShareATemporaryFile) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  const std::string path = folder / "shared.bin";
  constexpr int kWrites = 300;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      // Each writer fills 4096 bytes with its own letter, so a mixed or short file matches neither
      // of the two strings compared at the end.
      const std::string bytes(4096, w == 0 ? 'a' : 'b');
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) failures += !Files::WriteAtomic(path, bytes);
      // The child must end here and not go on into the parent's checks. _exit also skips the exit
      // handlers and the output buffers copied from the parent; the exit status is all it reports.
      _exit(failures == 0 ? 0 : 1);
    }
  }
  // Both writers must be done before the file is read and the folder listed, or a temporary file
  // still in use would count as left behind. A child killed by a signal fails WIFEXITED.
  for (pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  // Either writer may have been last, so both contents are right as long as one is there whole.
  const std::string left = ReadText(path);
  EXPECT_TRUE(left == std::string(4096, 'a') || left == std::string(4096, 'b'));
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"shared.bin"});
}

TEST_F(FilesTest, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldContent) {
  const std::string path = folder / "keep.txt";
  WriteText(path, "old");
  // Comes after the old content is written, since nothing can be created in the folder from here
  // until Undo.
  servicestest::ReadOnlyFolder readOnly(folder.path());
  if (!readOnly.ok()) GTEST_SKIP() << readOnly.why();
  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("new")));
  readOnly.Undo();
  EXPECT_EQ(ReadText(path), "old");
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"keep.txt"});
  // The step named in the message shows that the write stopped before it came to the old file.
  EXPECT_TRUE(ErrorLogged("'" + path + "' (creating the temporary file)"));
}

// WriteAtomic does not make the parent folder; a caller has to do that first, as with
// CreateFolders.
TEST_F(FilesTest, WritingIntoAMissingFolderFails) {
  const std::string path = folder / "missing/record.bin";
  EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("x")));
  EXPECT_TRUE(ErrorLogged(path));
}

// Whatever stands at a path, a bounded read comes back at once with what it is.
TEST_F(FilesTest, ReadRegularReadsOnlyRegularFilesUpToTheLimit) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoSpecialFiles);
  // The message expected below for one byte too many spells out 16, so the two change together.
  constexpr std::size_t kLimit = 16;
  struct Case {
    const char* name;
    // Called in the loop, not when the table is built. Each case uses a name of its own, because
    // nothing is removed between them.
    std::string (*make)(const TempFolder& folder);  // the path to read
    ReadOutcome outcome;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"a small file", [](const TempFolder& f) { return Made(f / "small", "abc"); },
       ReadOutcome::Read, "abc", ""},
      {"an empty file", [](const TempFolder& f) { return Made(f / "empty", ""); },
       ReadOutcome::Read, "", ""},
      {"exactly the limit",
       [](const TempFolder& f) { return Made(f / "full", std::string(kLimit, 'x')); },
       ReadOutcome::Read, std::string(kLimit, 'x'), ""},
      {"one byte over the limit",
       [](const TempFolder& f) { return Made(f / "over", std::string(kLimit + 1, 'x')); },
       ReadOutcome::TooLarge, "", "larger than the 16 bytes allowed"},
      {"a sparse file of 100 GiB",
       [](const TempFolder& f) {
         std::string path = Made(f / "sparse", "");
         // Gives the file a length of 107374182400 bytes with next to nothing on disk. The
         // uintmax_t is needed because 100 shifted by 30 does not fit a 32-bit int.
         std::filesystem::resize_file(path, std::uintmax_t{100} << 30);
         return path;
       },
       ReadOutcome::TooLarge, "", "larger than"},
      {"nothing", [](const TempFolder& f) { return f / "nothing"; }, ReadOutcome::Missing, "",
       "No such file"},
      {"a folder",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f / "dir");
         return f / "dir";
       },
       ReadOutcome::NotRegular, "", "it is a folder, not a file"},
      {"a link to a good file",
       [](const TempFolder& f) {
         // The target is small and readable, so following the link would give Read and \"abc\"
         // instead of NotRegular.
         std::filesystem::create_symlink(Made(f / "target", "abc"), f / "link");
         return f / "link";
       },
       ReadOutcome::NotRegular, "", "a symbolic link, which is never followed"},
      {"a FIFO with no writer",
       [](const TempFolder& f) {
         // An ordinary open for reading waits until a writer comes, and none does here: a read
         // that opened it that way would hang the test.
         mkfifo((f / "fifo").c_str(), 0644);
         return f / "fifo";
       },
       ReadOutcome::NotRegular, "", "it is a FIFO"},
      {"a device that never ends", [](const TempFolder&) { return std::string("/dev/zero"); },
       ReadOutcome::NotRegular, "", "it is a device"},
      // A regular file whose first bytes cannot be read, as a bad sector cannot.
      {"an I/O error", [](const TempFolder&) { return std::string("/proc/self/mem"); },
       ReadOutcome::Failed, "", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRead read = Files::ReadRegular(c.make(folder), kLimit);
    EXPECT_EQ(read.outcome, c.outcome);
    // Bytes are expected for Read alone; a file over the limit gives none, not its first 16.
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.bytes);
    // For the cases that succeed, says is empty and is found in any text, so this checks only the
    // failures.
    EXPECT_NE(read.problem.find(c.says), std::string::npos) << read.problem;
    EXPECT_EQ(read.ok(), c.outcome == ReadOutcome::Read);
  }
  EXPECT_TRUE(log.lines().empty()) << "ReadRegular leaves the logging to its caller";
}

// Unlike ReadRegular, ReadAll logs the failure itself, with the path, and returns no value.
TEST_F(FilesTest, ReadAllReportsWhatCannotBeRead) {
  std::filesystem::create_directory(folder / "a-folder");
  for (const std::string name : {"nothing-here", "a-folder"}) {
    log.Take();
    EXPECT_FALSE(Files::ReadAll(folder / name).has_value()) << name;
    EXPECT_TRUE(ErrorLogged(folder / name)) << name;
  }
}

TEST_F(FilesTest, KeepCopyGivesTheFileASecondNameWithoutWritingIt) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoHardLinks);
  const std::string path = folder / "record";
  const std::string copy = folder / "record.bak";
  WriteText(path, "first");
  // An older copy is already there, so KeepCopy has to replace it, not fail because the name is
  // taken.
  WriteText(copy, "older");
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);

  ASSERT_TRUE(Files::KeepCopy(path, copy));
  struct stat kept {};
  ASSERT_EQ(stat(copy.c_str(), &kept), 0);
  EXPECT_EQ(kept.st_ino, before.st_ino) << "the copy is the same file, not a rewrite";
  // Two names for one file: record and record.bak.
  EXPECT_EQ(kept.st_nlink, 2u);
  // The file is replaced by a new one, as WriteAtomic replaces it; the copy keeps the old bytes.
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("second")));
  // The copy shares its bytes with the file until WriteAtomic puts a new file at the path. Writing
  // in place instead would change both names at once.
  EXPECT_EQ(ReadText(copy), "first");
  EXPECT_EQ(ReadText(path), "second");
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"record", "record.bak"}));

  std::filesystem::create_directory(folder / "dir");
  EXPECT_FALSE(Files::KeepCopy(folder / "dir", folder / "dir.bak"));
  EXPECT_FALSE(Files::KeepCopy(folder / "missing", folder / "missing.bak"));
  EXPECT_FALSE(Files::Exists(folder / "dir.bak"));
}

TEST_F(FilesTest, LeftoverTemporariesOfTheFileAloneAreRemoved) {
  const std::string path = folder / "record";
  // Only record.tmp-41-0123abcd and record.tmp-7-ff go. record.tmpx has no dash after tmp, and the
  // temporary file of other may belong to a writer of that file.
  for (const char* name : {"record", "record.tmp-41-0123abcd", "record.tmp-7-ff", "record.tmpx",
                           "other.tmp-41-0123abcd", "record.bak"}) {
    WriteText(folder / name, "x");
  }
  Files::RemoveLeftoverTemporaries(path);
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"other.tmp-41-0123abcd", "record",
                                                              "record.bak", "record.tmpx"}));
}

TEST_F(FilesTest, MoveAsideKeepsTheBytesUnderATimestampedName) {
  const std::string path = folder / "player-data.txt";
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once. Eleven counts the ten bytes written out and the literal's closing zero.
  const std::string bytes("\x00\x01garbage\xff", 11);
  WriteText(path, bytes);
  std::optional<std::string> first = Files::MoveAside(path, "damaged");
  WriteText(path, "second");
  // The time in the name goes down to seconds, and this move most likely falls in the same second
  // as the first. The optional number at the end of the pattern allows for keeping the names
  // apart, so the first file is not replaced.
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

// Trouble that repeats (a file found damaged at every start) cannot fill the disk.
TEST_F(FilesTest, MoveAsideKeepsOnlyTheNewestFew) {
  const std::string path = folder / "player-data.txt";
  std::vector<std::string> aside;
  // Eleven moves within one second can bring the number at the end of the name to two digits,
  // where order as text puts -10 before -2; the newest cannot be told by comparing names as text.
  for (int i = 0; i < 11; ++i) {
    WriteText(path, "copy " + std::to_string(i));
    std::optional<std::string> moved = Files::MoveAside(path, "damaged", 3);
    ASSERT_TRUE(moved);
    aside.push_back(*moved);
  }
  WriteText(folder / "player-data.txt.other-20000101T000000Z", "another label");
  std::vector<std::string> expected = {"player-data.txt.other-20000101T000000Z"};
  // The last three moves, \"copy 8\" to \"copy 10\", are the ones that must be left.
  for (std::size_t i = aside.size() - 3; i < aside.size(); ++i) {
    expected.push_back(std::filesystem::path(aside[i]).filename().string());
    EXPECT_EQ(ReadText(aside[i]), "copy " + std::to_string(i));
  }
  // Listing is compared as a sorted list, and the name with the other label, put in first, sorts
  // after the damaged ones.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(folder.path()), expected);
  // The first three moves have nothing to remove; each of the other eight goes over the limit and
  // logs it once.
  EXPECT_EQ(log.Count("only the 3 newest files set aside"), 8);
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
  // The path of the plain file is also the start of the path asked for, so a message naming either
  // one passes.
  EXPECT_TRUE(ErrorLogged(folder / "plain"));
}

TEST_F(FilesTest, DeleteTreatsAMissingFileAsDeleted) {
  WriteText(folder / "x", "1");
  EXPECT_TRUE(Files::Delete(folder / "x"));
  EXPECT_FALSE(Files::Exists(folder / "x"));
  // Being gone is what counts: the second call finds nothing, still returns true and logs nothing.
  EXPECT_TRUE(Files::Delete(folder / "x"));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
