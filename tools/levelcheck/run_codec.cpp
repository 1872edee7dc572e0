/*
 * Packs a run's result into one flat string of bytes and unpacks it again. The bytes carry no
 * field names or type marks, so DecodeRun must read the same types in the same order as EncodeRun
 * puts them, and a change to one needs its match in the other. Numbers keep the machine's own byte
 * order, so both ends must share it.
 */
#include "tools/levelcheck/run_codec.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace levelcheck {

namespace {

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(const std::string& text) {
    // The length goes first, as text has no end mark: "ab" takes 4 + 2 = 6 bytes.
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  T Get() {
    T value;
    Need(sizeof value);
    // Copied rather than read in place, since a text of odd length leaves what follows it
    // unaligned.
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::string GetText() {
    auto size = Get<std::uint32_t>();
    Need(size);
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  void Need(size_t size) const {
    // `at_` never passes the end, so this subtraction cannot wrap, whereas `at_ + size` might for
    // a huge size.
    if (bytes_.size() - at_ < size) throw std::runtime_error("a run's result is cut short");
  }
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string EncodeRun(const RunResult& result) {
  Writer out;
  out.Put(static_cast<std::int32_t>(result.outcome));
  out.PutText(result.cause);
  out.Put(result.seconds);
  out.Put(result.closestToCat);
  // The number of lists is not written: both sides walk the same `reachable` member, and only each
  // list's length varies.
  for (const std::vector<content::Cell>& cells : result.reachable) {
    out.Put(static_cast<std::uint32_t>(cells.size()));
    for (content::Cell cell : cells) {
      out.Put(static_cast<std::int32_t>(cell.column));
      out.Put(static_cast<std::int32_t>(cell.row));
    }
  }
  out.Put(static_cast<std::uint32_t>(result.touchFrame.size()));
  for (int frame : result.touchFrame) out.Put(static_cast<std::int32_t>(frame));
  return out.Take();
}

RunResult DecodeRun(std::string_view bytes) {
  Reader in(bytes);
  RunResult result;
  auto outcome = in.Get<std::int32_t>();
  if (outcome < 0 || outcome > static_cast<std::int32_t>(Outcome::TimeUp)) {
    throw std::runtime_error("a run's result has no outcome");
  }
  result.outcome = static_cast<Outcome>(outcome);
  result.cause = in.GetText();
  result.seconds = in.Get<float>();
  result.closestToCat = in.Get<float>();
  for (std::vector<content::Cell>& cells : result.reachable) {
    auto count = in.Get<std::uint32_t>();
    // Nothing is reserved from `count`, so a false one runs into Need's exception instead of a
    // huge allocation.
    for (std::uint32_t i = 0; i < count; ++i) {
      int column = in.Get<std::int32_t>();
      int row = in.Get<std::int32_t>();
      cells.push_back({column, row});
    }
  }
  auto frames = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < frames; ++i) result.touchFrame.push_back(in.Get<std::int32_t>());
  if (!in.AtEnd()) throw std::runtime_error("a run's result runs on");
  return result;
}

}  // namespace levelcheck
