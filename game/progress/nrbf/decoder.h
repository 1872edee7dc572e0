#pragma once
// Reads one stream, of any valid layout, into an object graph. Every input is treated as hostile:
// the reader bounds what it allocates by what the input can hold and by DecodeLimits, checks every
// id and reference, and reports a fault as an Error rather than crashing or throwing.

#include <cstdint>
#include <span>

#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/nrbf/object_model.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

Result<Stream> Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

}  // namespace nrbf
