#pragma once
// The shipped levels' numbers, 1 up to the last level file, for tests that take each in turn.

#include <vector>

#include "content/level_format/level_file.h"

namespace testsupport {

inline std::vector<int> ShippedLevelNumbers() {
  std::vector<int> numbers;
  for (size_t i = 1; i <= content::ShippedLevelFiles().size(); ++i)
    numbers.push_back(static_cast<int>(i));
  return numbers;
}

}  // namespace testsupport
