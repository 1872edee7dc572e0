#pragma once
// The shipped levels' numbers, 1 up to the last level file, for tests that take each in turn, and
// the few of them a slow tree searches.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_format/level_file.h"

namespace testsupport {

inline std::vector<int> ShippedLevelNumbers() {
  std::vector<int> numbers;
  for (size_t i = 1; i <= content::ShippedLevelFiles().size(); ++i)
    numbers.push_back(static_cast<int>(i));
  return numbers;
}

// Whether a test that searches a whole level runs for this one: PAWPATH_SEARCHED_LEVELS names the
// few that a slow tree (the sanitizers) searches, "12,25" say; unset or empty, every level.
inline bool SearchedLevel(int number) {
  const char* list = std::getenv("PAWPATH_SEARCHED_LEVELS");
  if (!list || !*list) return true;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (item == std::to_string(number)) return true;
  }
  return false;
}

}  // namespace testsupport
