#pragma once
// Turns the text of a skeleton file into SkeletonData, checking every field on the way.

#include <string_view>

#include "platform/skeleton.h"

namespace engine {

class SkeletonLoader {
 public:
  // `source` prefixes every error message; `name` becomes SkeletonData::name().
  static SkeletonDataResult Parse(std::string_view text, std::string_view source,
                                  std::string_view name);
};

}  // namespace engine
