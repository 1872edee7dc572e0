#include "engine/services/durable_writes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/log.h"
#include "platform/files.h"
#include "platform/services.h"
#include "tests/engine/services/temp_folder.h"

namespace {

using engine::Files;
using servicestest::TempFolder;

// Counts the notices: the browser's backend copies its files to lasting storage on each one, so
// a missed notice is a save lost with the tab, and a notice for nothing is wasted work.
class DurableWritesTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;  // whose log settings end with the test
  DurableWritesTest() {
    engine::Debug::SetTerminalEnabled(false);
    engine::SetDurableWriteListener([this] { ++notices; });
  }
  ~DurableWritesTest() override { engine::SetDurableWriteListener({}); }

  // Reading also resets the count, so each step is judged by its own notices.
  int TakeNotices() { return std::exchange(notices, 0); }

  TempFolder folder;
  engine::LogCapture log;
  int notices = 0;
};

TEST_F(DurableWritesTest, EachKindOfLastingChangeIsNoticed) {
  std::string path = folder / "record.txt";
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("one")));
  EXPECT_GE(TakeNotices(), 1) << "a replaced file";

  ASSERT_TRUE(Files::CreateFolders(folder / "a/b"));
  EXPECT_GE(TakeNotices(), 1) << "a new folder";

  ASSERT_TRUE(Files::MoveAside(path, "damaged").has_value());
  EXPECT_GE(TakeNotices(), 1) << "a file moved aside";

  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("two")));
  // Drops the notices of the write that set up the file, so the exact count below belongs to the
  // delete alone.
  TakeNotices();
  ASSERT_TRUE(Files::Delete(path));
  EXPECT_EQ(TakeNotices(), 1) << "a deleted file";
}

TEST_F(DurableWritesTest, NothingChangedIsNotNoticed) {
  // Deleting a missing file succeeds, yet nothing on the disk changed, so success alone must not
  // cause a notice.
  EXPECT_TRUE(Files::Delete(folder / "never-there.txt"));
  EXPECT_FALSE(Files::WriteAtomic(folder / "no-such-folder/record.txt", std::string_view("x")));
  EXPECT_TRUE(Files::CreateFolders(folder.path()));
  EXPECT_EQ(TakeNotices(), 0);
}

TEST_F(DurableWritesTest, ARemovedListenerHearsNoMore) {
  engine::SetDurableWriteListener({});
  ASSERT_TRUE(Files::WriteAtomic(folder / "record.txt", std::string_view("one")));
  EXPECT_EQ(TakeNotices(), 0);
}

}  // namespace
