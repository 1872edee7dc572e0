#pragma once
// The base of the tests that open the game's window in their own process: SDL's dummy video
// driver, so no display is needed (the driver the run had is put back after), and a data folder
// of the test's own with a "run" folder in it for the run's files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/harness.h"

namespace testsupport {

class DummyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    dir_ = std::filesystem::path(data_.path()) / "run";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (previousDriver_) {
      ::setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      ::unsetenv("SDL_VIDEODRIVER");
    }
  }

  DataFolder data_;
  std::filesystem::path dir_;
  std::optional<std::string> previousDriver_;
};

}  // namespace testsupport
