#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/file_commit.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/support/web_skip.h"

namespace {

using engine::Application;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv gave.
  // The name is kept only as a pointer, so it must outlive this object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty old value is put back as empty, not unset, since the optional tells the two apart.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, EachSourceTakesOverFromTheNextInOrder) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  struct Case {
    const char* name;
    const char* option;  // --data-dir
    const char* pawpathDataDir;
    const char* xdgDataHome;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"the option first", "/opt/saves", "/env/saves", "/xdg", "/home/p", "/opt/saves"},
      {"then the environment", nullptr, "/env/saves/", "/xdg", "/home/p", "/env/saves"},
      {"then XDG_DATA_HOME", nullptr, nullptr, "/xdg/", "/home/p", "/xdg/Pawpath"},
      {"a relative XDG_DATA_HOME is ignored", nullptr, nullptr, "xdg", "/home/p",
       "/home/p/.local/share/Pawpath"},
      {"an empty variable counts as unset", nullptr, "", "", "/home/p",
       "/home/p/.local/share/Pawpath"},
      {"else the home folder", nullptr, nullptr, nullptr, "/home/p",
       "/home/p/.local/share/Pawpath"},
  };
  for (const Case& c : cases) {
    ScopedEnv dataDir("PAWPATH_DATA_DIR", c.pawpathDataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    Application::SetPersistentDataPath(c.option ? c.option : "");
    EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.name;
  }
}

TEST(DataFolderTest, RelativeFoldersAreTakenFromTheWorkingFolder) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  const std::string cwd = std::filesystem::current_path().string();
  Application::SetPersistentDataPath("saves/run1/");
  EXPECT_EQ(Application::persistentDataPath(), cwd + "/saves/run1");

  Application::SetPersistentDataPath("");
  ScopedEnv dataDir("PAWPATH_DATA_DIR", "env-saves");
  EXPECT_EQ(Application::persistentDataPath(), cwd + "/env-saves");
}

TEST(DataFolderTest, AskingForTheFolderCreatesNothing) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  const std::string folder =
      (std::filesystem::temp_directory_path() / "pawpath-never-created").string();
  std::filesystem::remove_all(folder);
  Application::SetPersistentDataPath(folder);
  EXPECT_EQ(Application::persistentDataPath(), folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// Whether anyone holds the folder's lock: a lock of our own on a new open file description
// conflicts with every other, this process's included.
bool Held(const std::string& folder) {
  // Without O_CREAT a missing lock file stays missing and counts as not held.
  int fd = open((folder + "/pawpath.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes flock fail at once when the lock is taken; if it succeeds, the close below gives
  // the trial lock up again.
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

TEST(DataFolderTest, OneProcessOwnsAFolderAtATimeAndSaysWho) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  engine::LogCapture log;
  servicestest::TempFolder first;
  servicestest::TempFolder second;
  const std::string fresh = first / "not-yet";
  Application::SetPersistentDataPath(fresh);

  ASSERT_TRUE(Application::LockPersistentDataPath());
  EXPECT_TRUE(Held(fresh)) << "the folder is made and locked";
  EXPECT_EQ(servicestest::ReadText(fresh + "/pawpath.lock"), std::to_string(getpid()) + "\n");
  EXPECT_TRUE(Application::LockPersistentDataPath()) << "the folder it owns already";

  Application::SetPersistentDataPath(second.path());
  ASSERT_TRUE(Application::LockPersistentDataPath());
  EXPECT_TRUE(Held(second.path()));
  EXPECT_FALSE(Held(fresh)) << "taking another folder lets go of the first";
  EXPECT_TRUE(log.lines().empty());
}

// Whatever was planted under the lock file's name, the game locks a file of its own there and
// never writes into the planted one; a FIFO does not hold it up.
TEST(DataFolderTest, ALockFileThatIsNotTheFolderOwnIsReplacedNotWrittenInto) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  PAWPATH_SKIP_ON_WEB(websupport::kNoHardLinks);
  engine::LogCapture log;
  servicestest::TempFolder folder;
  servicestest::TempFolder elsewhere;
  const std::string lockPath = folder / "pawpath.lock";
  const std::string precious = elsewhere / "precious.txt";
  servicestest::WriteText(precious, "the player's own file");
  struct Plant {
    const char* name;
    std::function<void()> make;
  };
  const Plant plants[] = {
      {"a hard link", [&] { std::filesystem::create_hard_link(precious, lockPath); }},
      {"a symbolic link", [&] { std::filesystem::create_symlink(precious, lockPath); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(lockPath.c_str(), 0644), 0); }},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.name);
    Application::SetPersistentDataPath(elsewhere / "not-this-one");
    ASSERT_TRUE(Application::LockPersistentDataPath());
    std::filesystem::remove(lockPath);
    plant.make();
    Application::SetPersistentDataPath(folder.path());
    ASSERT_TRUE(Application::LockPersistentDataPath());
    EXPECT_EQ(servicestest::ReadText(precious), "the player's own file");
    EXPECT_EQ(servicestest::ReadText(lockPath), std::to_string(getpid()) + "\n");
    EXPECT_EQ(std::filesystem::hard_link_count(lockPath), 1u);
    EXPECT_TRUE(Held(folder.path()));
  }
  EXPECT_TRUE(log.lines().empty());
}

// The game keeps the folder it locked open, but writes by path: once the path names another
// folder (a second game's, maybe), nothing of this game's lands there, whatever writes it; the
// folder it locked is not written either, as the game no longer finds it by name. Put back,
// the folder takes saves again.
TEST(DataFolderTest, NoSaveLandsAtThePathOnceItNamesAnotherFolderThanTheLockedOne) {
  engine::PlatformServices services;  // the folder set here is this test\'s alone
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  engine::Debug::SetTerminalEnabled(false);
  servicestest::TempFolder parent;
  struct Case {
    const char* name;
    bool planted;  // a folder stands at the old path again, else nothing does
  };
  const Case cases[] = {{"a second game's folder made at the path", true},
                        {"nothing left at the path", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = parent / (c.planted ? "planted" : "gone");
    const std::string moved = folder + "-moved";
    std::filesystem::create_directories(folder);
    Application::SetPersistentDataPath(folder);
    ASSERT_TRUE(Application::LockPersistentDataPath());
    engine::PlayerPrefs::SetInt("volume", 1);
    ASSERT_NE(servicestest::ReadText(folder + "/prefs.json").find("\"volume\""), std::string::npos);

    std::filesystem::rename(folder, moved);
    if (c.planted) {
      std::filesystem::create_directory(folder);
      servicestest::WriteText(folder + "/prefs.json", "the second game's");
    }
    engine::LogCapture log;
    engine::PlayerPrefs::SetInt("volume", 2);
    bool written = true;
    engine::FileCommit::Write(folder + "/player.txt", {'1'}, [&](bool ok) { written = ok; });
    EXPECT_FALSE(written);
    EXPECT_FALSE(engine::FileCommit::WriteTogether(
        std::vector<engine::FileWrite>{{folder + "/a.txt", {'a'}}, {folder + "/b.txt", {'b'}}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("volume"), 2) << "kept in memory";
    EXPECT_EQ(log.Count("' is no longer the data folder this game locked"), 1) << "said once";
    if (c.planted) {
      EXPECT_EQ(servicestest::Listing(folder), std::vector<std::string>{"prefs.json"});
      EXPECT_EQ(servicestest::ReadText(folder + "/prefs.json"), "the second game's");
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder)) << "not even made again";
    }
    EXPECT_EQ(servicestest::Listing(moved),
              (std::vector<std::string>{"pawpath.lock", "prefs.json"}));

    std::filesystem::remove_all(folder);
    std::filesystem::rename(moved, folder);
    engine::PlayerPrefs::SetInt("volume", 3);
    EXPECT_NE(servicestest::ReadText(folder + "/prefs.json").find("\"int\": 3"), std::string::npos);
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
