#pragma once
// Plain values and length-prefixed texts as bytes, for what comes back from a worker process:
// numbers bit for bit, in this machine's own byte order (both ends are the same program).

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace levelcheck {

class ByteWriter {
 public:
  template <typename T>
  void Put(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Throws std::runtime_error, naming `what` the bytes hold, when they end too soon.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}
  template <typename T>
  T Get() {
    T value;
    Need(sizeof value);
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
    if (bytes_.size() - at_ < size) throw std::runtime_error(what_ + " is cut short");
  }
  std::string_view bytes_;
  std::string what_;
  size_t at_ = 0;
};

}  // namespace levelcheck
