/*
 * Checks copying and pasting with and without a device clipboard, including the size limit and a
 * device that refuses. With no device set, Paste gives back the run's own copy; with one set, both
 * calls go through its two functions. Those functions hold references to a test's locals, so each
 * test that sets a device clears it before it ends.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/clipboard_backend.h"
#include "platform/engine/log.h"
#include "platform/services.h"

namespace {

using engine::Clipboard;

class ClipboardTest : public ::testing::Test {
 protected:
  engine::PlatformServices services;
  ClipboardTest() { engine::Debug::SetTerminalEnabled(false); }
  engine::LogCapture log;
};

TEST_F(ClipboardTest, WithNoDeviceAPasteGivesWhatWasCopiedAndATooLongCopyKeepsTheLast) {
  EXPECT_EQ(Clipboard::Paste(), "");
  EXPECT_TRUE(Clipboard::Copy("PP1-abc"));
  EXPECT_EQ(Clipboard::Paste(), "PP1-abc");
  // One byte over the limit is refused whole rather than cut, and the copy made before it stays.
  EXPECT_FALSE(Clipboard::Copy(std::string(Clipboard::kMaxTextBytes + 1, 'x')));
  EXPECT_TRUE(log.Contains("a copy holds at most 4096"));
  EXPECT_EQ(Clipboard::Paste(), "PP1-abc");
}

TEST_F(ClipboardTest, ADeviceTakesTheCopiesAndGivesThePastes) {
  std::string device = "from the device";
  engine::SetDeviceClipboard(
      engine::DeviceClipboard{[&device](std::string_view text) {
                                device = std::string(text);
                                return true;
                              },
                              [&device] { return std::optional<std::string>(device); }});
  EXPECT_EQ(Clipboard::Paste(), "from the device");
  EXPECT_TRUE(Clipboard::Copy("PP1-xyz"));
  EXPECT_EQ(device, "PP1-xyz");
  // With the device gone, Paste falls back on the text of the last Copy, which was kept as well as
  // handed to the device.
  engine::SetDeviceClipboard(std::nullopt);
  EXPECT_EQ(Clipboard::Paste(), "PP1-xyz");  // the run kept its own copy
}

TEST_F(ClipboardTest, ALongPasteIsCutAtACharactersStartAndARefusingDeviceIsSaid) {
  // "é" is two bytes; the limit falls between them.
  std::string pasted = std::string(Clipboard::kMaxTextBytes - 1, 'a') + "\xC3\xA9" + "tail";
  bool readable = true;
  engine::SetDeviceClipboard(engine::DeviceClipboard{
      [](std::string_view) { return false; },
      [&] { return readable ? std::optional<std::string>(pasted) : std::nullopt; }});
  // The limit is 4096 bytes: 4095 letters fit, and byte 4096 would be the first half of the é. The
  // cut moves back to where that character starts, so 4095 bytes are left.
  std::string taken = Clipboard::Paste();
  EXPECT_EQ(taken, std::string(Clipboard::kMaxTextBytes - 1, 'a'));
  EXPECT_TRUE(log.Contains("Took the first 4096 of"));

  EXPECT_FALSE(Clipboard::Copy("PP1-abc"));
  EXPECT_TRUE(log.Contains("The device did not take the copy"));
  // The device now gives no text at all, which Paste turns into an empty string and a log line.
  readable = false;
  EXPECT_EQ(Clipboard::Paste(), "");
  EXPECT_TRUE(log.Contains("could not be read"));
  engine::SetDeviceClipboard(std::nullopt);
}

}  // namespace
