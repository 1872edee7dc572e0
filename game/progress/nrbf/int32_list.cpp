#include "game/progress/nrbf/int32_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace nrbf {

namespace {

// Where growth stops instead of doubling past it, as the platform's list stops at its largest
// array; ours stops where a save of the list would still be read back.
constexpr auto kMaxCapacity = static_cast<std::int32_t>(kMaxListCapacity);
constexpr std::int32_t kFirstCapacity = 4;

}  // namespace

Result<Int32List> Int32List::FromParts(std::vector<std::int32_t> backing, std::int32_t size,
                                       std::int32_t version) {
  if (size < 0 || static_cast<std::size_t>(size) > backing.size()) {
    return Error{"list size " + std::to_string(size) + " does not fit its backing array of " +
                     std::to_string(backing.size()),
                 0};
  }
  Int32List list;
  list.backing_ = std::move(backing);
  list.size_ = size;
  list.version_ = version;
  return list;
}

bool Int32List::CanAdd() const { return size_ < Capacity() || Capacity() < kMaxCapacity; }

void Int32List::Add(std::int32_t value) {
  if (size_ == Capacity()) {
    if (!CanAdd()) {
      throw std::length_error("Int32List is full at " + std::to_string(size_) + " elements");
    }
    std::int32_t grown = backing_.empty() ? kFirstCapacity
                                          : static_cast<std::int32_t>(std::min<std::int64_t>(
                                                std::int64_t{Capacity()} * 2, kMaxCapacity));
    backing_.resize(static_cast<std::size_t>(grown), 0);
  }
  backing_[static_cast<std::size_t>(size_++)] = value;
  // The platform's counter wraps around rather than overflowing.
  version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
}

}  // namespace nrbf
