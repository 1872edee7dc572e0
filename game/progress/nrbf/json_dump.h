#pragma once
// A readable JSON picture of any stream: the header, the library records, and every top-level
// record in stream order with its id, class, members, types and values; records that sat inside a
// member are shown in place. For looking into save files, not for reading them back.

#include <cstdint>
#include <span>
#include <string>

#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/nrbf/object_model.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

// The error is the reader's when the bytes are not a valid stream.
Result<std::string> DumpJson(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});
std::string DumpJson(const Stream& stream);

}  // namespace nrbf
