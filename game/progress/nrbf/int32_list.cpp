#include "game/progress/nrbf/int32_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace nrbf {

namespace {

// .NET's largest array length; growth stops there instead of doubling past it.
constexpr std::int32_t kMaxCapacity = 0x7FEFFFFF;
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

void Int32List::Add(std::int32_t value) {
  if (size_ == Capacity()) {
    if (size_ >= kMaxCapacity) throw std::length_error("Int32List is full");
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
