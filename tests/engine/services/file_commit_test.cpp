#include "platform/file_commit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/files.h"
#include "platform/services.h"
#include "tests/engine/services/file_faults.h"
#include "tests/engine/services/temp_folder.h"

namespace {

using engine::FileCommit;
using servicestest::TempFolder;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The intent's own format, as a killed game leaves it in the data folder.
std::uint64_t Fnv(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

struct Planted {
  std::string target;     // relative to the data folder
  std::string temporary;  // relative too
  std::string old;
  std::string fresh;
};

std::string IntentFor(const std::vector<Planted>& files) {
  std::string text = "pawpath-commit 1\n";
  for (const Planted& f : files) {
    text += std::to_string(f.fresh.size()) + " " + Hex(Fnv(f.fresh)) + " " + f.temporary + " " +
            f.target + "\n";
  }
  return text + "end " + Hex(Fnv(text)) + "\n";
}

class FileCommitTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  FileCommitTest() { engine::Debug::SetTerminalEnabled(false); }

  // A win's two records and the preferences beside them, killed after the intent was written.
  std::vector<Planted> PlantCommit(const std::string& intent = "") {
    std::vector<Planted> files = {
        {"GameData/player-data.txt", "GameData/player-data.txt.tmp-41-00000000000000aa", "coins 0",
         "coins 100"},
        {"prefs.json", "prefs.json.tmp-41-00000000000000bb", "{}", "{\"giftbox\": 1}"},
    };
    for (const Planted& f : files) {
      Put(folder / f.target, f.old);
      Put(folder / f.temporary, f.fresh);
    }
    Put(folder / "pawpath.commit", intent.empty() ? IntentFor(files) : intent);
    return files;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (e.is_regular_file()) names.push_back(e.path().lexically_relative(folder.path()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  engine::LogCapture log;
};

const std::vector<std::string> kOnlyTheFiles = {"GameData/player-data.txt", "prefs.json"};

TEST_F(FileCommitTest, AWholeIntentIsFinishedAtTheNextLookWhereverTheRenamesStopped) {
  for (int renamedBeforeTheKill = 0; renamedBeforeTheKill <= 2; ++renamedBeforeTheKill) {
    SCOPED_TRACE(renamedBeforeTheKill);
    std::vector<Planted> files = PlantCommit();
    for (int i = 0; i < renamedBeforeTheKill; ++i) {
      std::filesystem::rename(folder / files[i].temporary, folder / files[i].target);
    }
    FileCommit::RollForward();
    for (const Planted& f : files) EXPECT_EQ(Read(folder / f.target), f.fresh) << f.target;
    EXPECT_EQ(Names(), kOnlyTheFiles);
  }
}

// Cut at every byte, the intent is known for one cut short: nothing is renamed, and what the
// commit left goes.
TEST_F(FileCommitTest, AnIntentCutShortAnywhereIsDroppedWithItsTemporaryFiles) {
  const std::string whole = IntentFor(PlantCommit());
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::vector<Planted> files = PlantCommit(whole.substr(0, cut));
    if (cut == 0) std::filesystem::resize_file(folder / "pawpath.commit", 0);
    FileCommit::RollForward();
    for (const Planted& f : files) ASSERT_EQ(Read(folder / f.target), f.old) << f.target;
    ASSERT_FALSE(std::filesystem::exists(folder / "pawpath.commit"));
    // A temporary file the cut left unnamed goes as every killed writer's does, when its file
    // is read at the start.
    for (const Planted& f : files) engine::Files::RemoveLeftoverTemporaries(folder / f.target);
    ASSERT_EQ(Names(), kOnlyTheFiles);
  }
}

// Whole in length but not in content: a power cut can leave a file its full size with blocks
// that never got their bytes, and the disk can flip one.
TEST_F(FileCommitTest, AnIntentWhoseOwnChecksumFailsIsDropped) {
  const std::string whole = IntentFor(PlantCommit());
  std::string otherSum = whole;
  otherSum[otherSum.size() - 2] = otherSum[otherSum.size() - 2] == '0' ? '1' : '0';
  std::string zeroTail = whole;
  std::fill(zeroTail.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2), zeroTail.end(), '\0');
  for (const std::string& damaged : {otherSum, zeroTail}) {
    std::vector<Planted> files = PlantCommit(damaged);
    FileCommit::RollForward();
    for (const Planted& f : files) EXPECT_EQ(Read(folder / f.target), f.old) << f.target;
    EXPECT_FALSE(std::filesystem::exists(folder / "pawpath.commit"));
  }
}

TEST_F(FileCommitTest, AnIntentIsDroppedWhenOneOfItsFilesNeverGotThere) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& temporary);
  };
  const Case cases[] = {
      {"missing", [](const std::string& t) { std::filesystem::remove(t); }},
      {"cut short", [](const std::string& t) { std::filesystem::resize_file(t, 3); }},
      {"other bytes", [](const std::string& t) { Put(t, "prefs 99"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Planted> files = PlantCommit();
    c.spoil(folder / files[1].temporary);
    FileCommit::RollForward();
    for (const Planted& f : files) EXPECT_EQ(Read(folder / f.target), f.old) << f.target;
    EXPECT_EQ(Names(), kOnlyTheFiles);
  }
}

// An intent is read back from the disk: a name in it that leaves the data folder is no intent.
TEST_F(FileCommitTest, AnIntentNamingAPathOutOfTheDataFolderRenamesNothing) {
  const std::string outside = std::filesystem::path(folder.path()).filename().string() + "-out";
  std::vector<Planted> files = {{"../" + outside, "../" + outside + ".tmp-1-aa", "old", "new"}};
  Put(folder / files[0].target, "old");
  Put(folder / files[0].temporary, "new");
  Put(folder / "pawpath.commit", IntentFor(files));
  FileCommit::RollForward();
  EXPECT_EQ(Read(folder / files[0].target), "old");
  EXPECT_EQ(Read(folder / files[0].temporary), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "pawpath.commit"));
  std::filesystem::remove(folder / files[0].target);
  std::filesystem::remove(folder / files[0].temporary);
}

// A win's or a purchase's files all lie in GameData/, and their intent beside them.
TEST_F(FileCommitTest, AnIntentBesideItsFilesInAFolderOfTheDataFolderIsFinishedToo) {
  const std::vector<Planted> files = {
      {"GameData/player-data.txt", "GameData/player-data.txt.tmp-41-00000000000000aa", "coins 0",
       "coins 100"},
      {"GameData/level-data.txt", "GameData/level-data.txt.tmp-41-00000000000000bb", "levels -",
       "levels 1"},
  };
  for (const Planted& f : files) {
    Put(folder / f.target, f.old);
    Put(folder / f.temporary, f.fresh);
  }
  Put(folder / "GameData/pawpath.commit", IntentFor(files));
  FileCommit::RollForward();
  for (const Planted& f : files) EXPECT_EQ(Read(folder / f.target), f.fresh) << f.target;
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"GameData/level-data.txt", "GameData/player-data.txt"}));
}

TEST_F(FileCommitTest, WritesInOneCommitLandTogetherWhenItEndsAndEachHearsOnce) {
  Put(folder / "GameData/player-data.txt", "coins 0");
  std::vector<std::string> heard;
  {
    FileCommit outer;
    FileCommit::Write(folder / "GameData/player-data.txt", Bytes("coins 50"),
                      [&](bool ok) { heard.push_back(ok ? "first ok" : "first failed"); });
    {
      FileCommit inner;  // part of the outer one
      FileCommit::Write(folder / "prefs.json", Bytes("{\"giftbox\": 1}"),
                        [&](bool ok) { heard.push_back(ok ? "prefs ok" : "prefs failed"); });
    }
    FileCommit::Write(folder / "GameData/player-data.txt", Bytes("coins 100"),
                      [&](bool ok) { heard.push_back(ok ? "player ok" : "player failed"); });
    EXPECT_EQ(Read(folder / "GameData/player-data.txt"), "coins 0");
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    EXPECT_TRUE(heard.empty());
  }
  EXPECT_EQ(Read(folder / "GameData/player-data.txt"), "coins 100");
  EXPECT_EQ(Read(folder / "prefs.json"), "{\"giftbox\": 1}");
  EXPECT_EQ(heard, (std::vector<std::string>{"player ok", "prefs ok"}));
  EXPECT_EQ(Names(), kOnlyTheFiles);
}

TEST_F(FileCommitTest, OneFileThatCannotBeReplacedKeepsTheWholeCommitOff) {
  Put(folder / "GameData/player-data.txt", "coins 0");
  std::filesystem::create_directories(folder / "prefs.json");
  int failed = 0;
  {
    FileCommit together;
    FileCommit::Write(folder / "GameData/player-data.txt", Bytes("coins 100"),
                      [&](bool ok) { failed += !ok; });
    FileCommit::Write(folder / "prefs.json", Bytes("{}"), [&](bool ok) { failed += !ok; });
  }
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(Read(folder / "GameData/player-data.txt"), "coins 0");
  EXPECT_EQ(Names(), std::vector<std::string>{"GameData/player-data.txt"});
}

TEST_F(FileCommitTest, AnAbandonedCommitWritesNothing) {
  bool written = true;
  {
    FileCommit together;
    FileCommit::Write(folder / "prefs.json", Bytes("{}"), [&](bool ok) { written = ok; });
    FileCommit::Abandon();
  }
  EXPECT_FALSE(written);
  EXPECT_TRUE(Names().empty());
}

// A commit that failed (here its folder turned read-only, as a full disk refuses new files) is
// retried as one: whichever of its files is written next takes the other along, and neither
// lands alone meanwhile. A file that was in no failed commit is written at once all along.
TEST_F(FileCommitTest, AFailedCommitIsRetriedWholeWhicheverOfItsFilesIsWrittenNext) {
  const std::string player = folder / "GameData/player-data.txt";
  const std::string prefs = folder / "prefs.json";
  const std::string other = folder / "GameData/level-data.txt";
  struct Case {
    const char* name;
    const std::string* next;  // the file written again
    const char* nextBytes;
    const char* playerAfter;
    const char* prefsAfter;
  };
  const Case cases[] = {
      {"the coins", &player, "coins 150", "coins 150", "{\"giftbox\": 1}"},
      {"the preferences", &prefs, "{\"giftbox\": 1, \"volMusic\": 0.5}", "coins 100",
       "{\"giftbox\": 1, \"volMusic\": 0.5}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(player, "coins 0");
    Put(prefs, "{}");
    Put(other, "levels -");
    servicestest::ReadOnlyFolder full(folder / "GameData");
    if (!full.ok()) GTEST_SKIP() << full.why();
    EXPECT_FALSE(FileCommit::WriteTogether(std::vector<engine::FileWrite>{
        {player, Bytes("coins 100")}, {prefs, Bytes("{\"giftbox\": 1}")}}));
    bool written = true;
    FileCommit::Write(*c.next, Bytes(c.nextBytes), [&](bool ok) { written = ok; });
    EXPECT_FALSE(written) << "written without the rest of its commit";
    EXPECT_EQ(Read(player), "coins 0");
    EXPECT_EQ(Read(prefs), "{}");
    EXPECT_TRUE(FileCommit::WriteTogether(
        std::vector<engine::FileWrite>{{folder / "unrelated.json", Bytes("{}")}}));

    full.Undo();
    FileCommit::Write(*c.next, Bytes(c.nextBytes), [&](bool ok) { written = ok; });
    EXPECT_TRUE(written);
    EXPECT_EQ(Read(player), c.playerAfter);
    EXPECT_EQ(Read(prefs), c.prefsAfter);
    EXPECT_EQ(Read(other), "levels -");
    // Whole again: each file is its own once more.
    EXPECT_TRUE(FileCommit::WriteTogether(std::vector<engine::FileWrite>{{prefs, Bytes("{}")}}));
    EXPECT_EQ(Read(player), c.playerAfter);
  }
}

// Something that is not a file at one of a commit's paths keeps the commit from starting, and
// binds nothing: the other file is not held back by one that may never be written.
TEST_F(FileCommitTest, ACommitThatCouldNotBeginHoldsNoFileBack) {
  const std::string player = folder / "GameData/player-data.txt";
  Put(player, "coins 0");
  std::filesystem::create_directories(folder / "prefs.json");
  EXPECT_FALSE(FileCommit::WriteTogether(std::vector<engine::FileWrite>{
      {player, Bytes("coins 100")}, {folder / "prefs.json", Bytes("{}")}}));
  EXPECT_EQ(Read(player), "coins 0");
  EXPECT_TRUE(
      FileCommit::WriteTogether(std::vector<engine::FileWrite>{{player, Bytes("coins 5")}}));
  EXPECT_EQ(Read(player), "coins 5");
}

}  // namespace
