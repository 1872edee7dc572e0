#pragma once
// A list of Int32 that keeps what .NET's List<int> keeps and saves: the backing array (its length
// is the capacity), the element count and the modification counter. Keeping all three lets a
// loaded list be saved again exactly as the platform's list would save it.

#include <cstdint>
#include <span>
#include <vector>

#include "game/progress/nrbf/decode_limits.h"
#include "game/progress/nrbf/result.h"

namespace nrbf {

class Int32List {
 public:
  // A new list: no backing store, nothing in it, never modified.
  Int32List() = default;

  // A list as read from a stream; refuses a count that does not fit the backing store.
  static Result<Int32List> FromParts(std::vector<std::int32_t> backing, std::int32_t size,
                                     std::int32_t version);

  // List<int>.Add: grows the backing store from 0 to 4, then doubles it when full, and counts
  // the change in the version. Growth stops at kMaxListCapacity, the most a save file can hold
  // and be read back (decode_limits.h); past it Add throws std::length_error, so callers that
  // may get there ask CanAdd first.
  void Add(std::int32_t value);
  bool CanAdd() const;

  std::int32_t Size() const { return size_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(backing_.size()); }
  std::int32_t Version() const { return version_; }
  // The elements, without the unused places of the backing store.
  std::span<const std::int32_t> Items() const {
    return std::span(backing_).first(static_cast<std::size_t>(size_));
  }
  std::span<const std::int32_t> Backing() const { return backing_; }

  bool operator==(const Int32List&) const = default;

 private:
  std::vector<std::int32_t> backing_;
  std::int32_t size_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace nrbf
