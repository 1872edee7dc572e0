/*
 * Checks which addresses Browser::OpenURL accepts, what it records and logs, and what the system's
 * opener receives. OpenURL's answer, the list that TakeOpenedUrls hands over and the log are
 * compared with one another. That list and the switch for real launches outlive a single test, so
 * the fixture empties the one and turns the other off. The launch tests turn the switch on and put
 * a script of their own first on the PATH, so no real browser is started.
 */
#include "platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/services/browser_backend.h"
#include "platform/engine/log.h"
#include "platform/services.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/support/web_skip.h"

namespace {

using engine::Browser;

class BrowserTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  // Taking the addresses also empties the list, so a test starts without those an earlier one left
  // behind.
  BrowserTest() {
    engine::Debug::SetTerminalEnabled(false);
    engine::TakeOpenedUrls();
  }
  // Launches are turned off here for every test, so one that turned them on cannot make a later
  // one start a process.
  ~BrowserTest() override {
    engine::SetBrowserLaunches(false);
    engine::TakeOpenedUrls();
  }
  // Declared after services, so it is destroyed before them.
  engine::LogCapture log;
};

struct UrlCase {
  const char* url;
  bool accepted;
};

// GoogleTest finds this by its name and the argument's type when it shows a case. Going through
// PrintToString quotes the address and escapes its control characters, so a newline in a case does
// not break the output.
void PrintTo(const UrlCase& c, std::ostream* out) {
  *out << (c.accepted ? "accepts " : "refuses ") << ::testing::PrintToString(std::string(c.url));
}

class UrlTest : public BrowserTest, public ::testing::WithParamInterface<UrlCase> {};

// An accepted address must be recorded unchanged and have no problem text; a refused one must
// leave the list empty, have a problem text and be logged. OpenURL and UrlProblem may therefore
// never disagree on a case.
TEST_P(UrlTest, OnlyAbsoluteWebAddressesWithoutControlsOrSpacesOpen) {
  std::string url = GetParam().url;
  EXPECT_EQ(Browser::OpenURL(url), GetParam().accepted) << url;
  std::vector<std::string> opened = engine::TakeOpenedUrls();
  if (GetParam().accepted) {
    EXPECT_EQ(opened, std::vector<std::string>{url});
    EXPECT_EQ(Browser::UrlProblem(url), "");
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(Browser::UrlProblem(url), "");
    EXPECT_TRUE(log.Contains("[Browser] Refused to open")) << url;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlTest,
    ::testing::Values(
        UrlCase{"https://example.com", true}, UrlCase{"http://example.com/", true},
        UrlCase{"HTTPS://Example.COM/Path", true},
        UrlCase{"https://play.example.com/store/apps/details?id=com.pawpath.game&hl=en", true},
        UrlCase{"https://example.com/a%20b#top", true},
        UrlCase{"https://user@example.com:8080/x", true}, UrlCase{"https://[::1]:8080/", true},
        UrlCase{"https://example.com/?q=$(touch%20x);y", true},
        // Not absolute web addresses.
        UrlCase{"", false}, UrlCase{"example.com", false}, UrlCase{"//example.com", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"ftp://example.com", false}, UrlCase{"httpx://example.com", false},
        UrlCase{"https:/example.com", false}, UrlCase{"https://", false},
        UrlCase{"https:///path", false}, UrlCase{"https://user@/x", false},
        UrlCase{"https://:80/", false}, UrlCase{"http://[", false}, UrlCase{"http://[]/", false},
        UrlCase{"http://[example.com]/", false}, UrlCase{"http://[::1]x/", false},
        UrlCase{"http://exa]mple.com/", false}, UrlCase{"http://example.com:80a/", false},
        // Spaces, controls, and what an address never carries.
        UrlCase{"https://example.com/a b", false}, UrlCase{" https://example.com", false},
        UrlCase{"https://example.com/\n--new-window", false},
        UrlCase{"https://example.com/\r", false}, UrlCase{"https://example.com/\t", false},
        UrlCase{"https://example.com/\x7f", false}, UrlCase{"https://example.com/\"x\"", false},
        UrlCase{"https://example.com/<x>", false}, UrlCase{"https://example.com/a\\b", false},
        UrlCase{"https://example.com/`id`", false}, UrlCase{"https://exämple.com", false},
        UrlCase{"https://example.com/%2", false}, UrlCase{"https://example.com/%zz", false},
        UrlCase{"https://example.com/%2z", false}));

TEST_F(BrowserTest, AnAddressWithANulInsideIsRefused) {
  // The length is given because a plain C string would end at the NUL: 20 characters of address,
  // the NUL and the x make 22.
  std::string url("https://example.com/\0x", 22);
  EXPECT_FALSE(Browser::OpenURL(url));
  EXPECT_TRUE(log.Contains("\\x00"));
}

TEST_F(BrowserTest, AnOverlongAddressIsRefusedAndTheLogLineIsCut) {
  std::string url = "https://example.com/" + std::string(Browser::kMaxUrlLength, 'a');
  EXPECT_FALSE(Browser::OpenURL(url));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_LT(log.lines().back().text.size(), 200u);
  // Cut to exactly kMaxUrlLength the address opens, so the limit itself is still allowed; before,
  // it was 20 characters over.
  url.resize(Browser::kMaxUrlLength);
  EXPECT_TRUE(Browser::OpenURL(url));
}

// Five more than the list holds are opened, so numbers 0 to 4 fall out and 5 is the oldest left.
// The second take finds nothing, as the first emptied the list.
TEST_F(BrowserTest, OnlyTheLastAddressesAreKeptUntilTaken) {
  for (int i = 0; i < engine::kKeptOpenedUrls + 5; ++i) {
    Browser::OpenURL("https://example.com/" + std::to_string(i));
  }
  std::vector<std::string> opened = engine::TakeOpenedUrls();
  ASSERT_EQ(opened.size(), static_cast<size_t>(engine::kKeptOpenedUrls));
  EXPECT_EQ(opened.front(), "https://example.com/5");
  EXPECT_TRUE(engine::TakeOpenedUrls().empty());
}

// A stand-in for the system's opener, first on the PATH: it writes the arguments it was given,
// one a line, so the test sees exactly what the game handed over.
class LaunchTest : public BrowserTest {
 protected:
  LaunchTest() {
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string opener = folder / "xdg-open";
    // The script writes to args.part and renames it to args once it is finished. ArgumentsSeen
    // waits for args to exist, so it cannot read a half-written file.
    servicestest::WriteText(
        opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                    (folder / "args.part") + "\"\nmv \"" + (folder / "args.part") + "\" \"" +
                    (folder / "args") + "\"\n");
    chmod(opener.c_str(), 0700);
    // The old PATH stays behind the test's folder because the script itself still needs mv.
    setenv("PATH", (folder.path() + ":" + oldPath_).c_str(), 1);
    engine::SetBrowserLaunches(true);
  }
  // Runs before the folder member is destroyed, so PATH stops naming the folder before it goes.
  ~LaunchTest() override { setenv("PATH", oldPath_.c_str(), 1); }

  // The opener runs on its own; the test waits for its answer (the deadline only stops a broken
  // run from hanging).
  std::string ArgumentsSeen() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder / "args") &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return servicestest::ReadText(folder / "args");
  }

  servicestest::TempFolder folder;
  std::string oldPath_;
};

TEST_F(LaunchTest, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAnyShell) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  // A shell would expand $HOME and $(...), split at the semicolon and strip the quotes, so any
  // shell on the way would change what arrives. The script ends each argument with a newline, so a
  // single argument reads back as the address and one newline.
  std::string url = "https://example.com/?q=$(touch%20pwned);x=$HOME&y='z'";
  ASSERT_TRUE(Browser::OpenURL(url));
  EXPECT_EQ(ArgumentsSeen(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_EQ(engine::TakeOpenedUrls(), std::vector<std::string>{url});
}

// Opening a good address afterwards gives the test something to wait for, as a launch that never
// happens leaves no sign of its own.
TEST_F(LaunchTest, ARefusedAddressStartsNothing) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  EXPECT_FALSE(Browser::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(Browser::OpenURL("https://example.com/after"));
  EXPECT_EQ(ArgumentsSeen(), "https://example.com/after\n");
}

TEST_F(LaunchTest, AMissingOpenerIsLoggedAndReportedAsNotOpened) {
  PAWPATH_SKIP_ON_WEB(websupport::kNoProcesses);
  // Replaces the whole PATH with a folder that does not exist, so no xdg-open can be found, not
  // even the system's. The fixture's destructor puts the old value back.
  setenv("PATH", (folder / "nothing-here").c_str(), 1);
  EXPECT_FALSE(Browser::OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Contains("[Browser] Could not start xdg-open"));
  EXPECT_TRUE(engine::TakeOpenedUrls().empty());
}

}  // namespace
