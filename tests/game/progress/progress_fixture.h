#pragma once
// A new player on a fresh data folder, with the log captured: the start of every store test.
// Restart() is the next run of the program on the same folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/setup/content_paths.h"
#include "game/progress/binary_serializer.h"
#include "game/progress/catalogues.h"
#include "game/progress/game_data_manager.h"
#include "platform/engine/log.h"
#include "tests/support/harness.h"

namespace progresstest {

class ProgressTest : public ::testing::Test {
 protected:
  // The shipped catalogues, as the game's content points the run at them.
  ProgressTest() {
    engine::Debug::SetTerminalEnabled(false);
    game::Catalogues::SetFolder(content::ContentPath("catalogues"));
  }

  void Restart() {
    game::GameDataManager::ResetForTests();
    game::Catalogues::Unload();
  }

  std::string SavePath(const std::string& fileName) const {
    return game::BinarySerializer::GetFilePath(fileName);
  }

  // Names in the save folder, sorted; empty when there is no folder.
  std::vector<std::string> SaveFolderListing() const {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry :
         std::filesystem::directory_iterator(game::BinarySerializer::GetDirectoryPath(), missing)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

  testsupport::DataFolder data;
  engine::LogCapture log;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace progresstest
