#pragma once
// A run's result as bytes, to come back from a worker process exactly as it was: the floats
// bit for bit, since the search orders placements by them.

#include <string>
#include <string_view>

#include "tools/levelcheck/level_run.h"

namespace levelcheck {

std::string EncodeRun(const RunResult& result);
// Throws std::runtime_error on bytes that EncodeRun did not write.
RunResult DecodeRun(std::string_view bytes);

}  // namespace levelcheck
