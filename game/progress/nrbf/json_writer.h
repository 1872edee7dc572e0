#pragma once
// Just enough JSON output for the stream dump, so the codec needs no JSON library: indented
// objects and arrays, escaped strings (bytes that are not UTF-8 show as U+FFFD), exact numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key);

  void String(std::string_view utf8);
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  // Shortest text that reads back to the same value; NaN and infinities as strings.
  void Float(float value);
  void Double(double value);
  void Bool(bool value);
  void Null();

  std::string Take() && { return std::move(out_); }

 private:
  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void Indent();
  void Raw(std::string_view text) { out_.append(text); }

  std::string out_;
  // Per open bracket: whether anything has been written inside it yet.
  std::vector<bool> hasItems_;
  bool afterKey_ = false;
};

}  // namespace nrbf
