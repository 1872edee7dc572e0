#pragma once
// Writes an object graph as a stream laid out the way .NET's BinaryFormatter lays one out: the
// root first, then every referenced object in the order it was first met; ids 1, 2, 3… handed out
// in that order to objects and libraries alike; structs (value-type classes) and strings written
// in the slot that first holds them, everything else referenced and written after its owner;
// a class met again reusing its first record's layout through ClassWithId.
//
// Ids in the graph are only handles; the stream gets fresh ones. Objects not reachable from the
// root are not written. A graph the reader would refuse (more values, records, array places or
// string bytes than its DecodeLimits, or structs nested too deep) is refused here, not written.

#include <cstdint>
#include <vector>

#include "game/progress/nrbf/object_model.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

Result<std::vector<std::uint8_t>> Encode(const Stream& stream);

}  // namespace nrbf
