/*
 * Builds JSON text in one string, with hasItems_ as a stack of one flag per open bracket. Each
 * value passes through BeforeValue once, which either lets it follow its key on the same line or
 * writes the comma, line break and indent a new item needs. Callers must close each bracket they
 * open and write a key before each value in an object, as nothing here checks it.
 */
#include "game/progress/nrbf/json_writer.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/engine/float_chars.h"
#include "platform/engine/text.h"

namespace nrbf {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  } else {
    out += static_cast<char>(byte);
  }
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[64];
  std::to_chars_result written;
  if constexpr (std::is_floating_point_v<T>) {
    written = engine::ToChars(buffer, buffer + sizeof buffer, value);
  } else {
    written = std::to_chars(buffer, buffer + sizeof buffer, value);
  }
  out.append(buffer, written.ptr);
}

template <class T>
void AppendReal(JsonWriter& writer, std::string& out, T value) {
  // JSON has no number for these values, so they go out as quoted text.
  if (std::isnan(value)) {
    writer.String("NaN");
  } else if (std::isinf(value)) {
    writer.String(value > 0 ? "Infinity" : "-Infinity");
  } else {
    AppendNumber(out, value);
  }
}

}  // namespace

void JsonWriter::Indent() {
  out_ += '\n';
  out_.append(hasItems_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasItems_.empty()) return;
  if (hasItems_.back()) out_ += ',';
  hasItems_.back() = true;
  Indent();
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  hasItems_.push_back(false);
}

void JsonWriter::Close(char bracket) {
  // Read before the pop discards it: an empty bracket closes on the same line, and a filled one
  // closes at its parent's indent.
  bool hadItems = hasItems_.back();
  hasItems_.pop_back();
  if (hadItems) Indent();
  out_ += bracket;
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  // The key itself is written as a string that must not start another item.
  afterKey_ = true;
  String(key);
  out_ += ": ";
  // String used up the flag for the key itself, so it is set again for the value.
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  out_ += '"';
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = engine::DecodeUtf8(utf8, i).length;
    // One bad byte gives one replacement mark and a step of one, so the loop always advances and
    // picks up the next valid character.
    if (length == 0) {
      out_ += "\\ufffd";
      ++i;
    } else if (length == 1) {
      AppendEscaped(out_, static_cast<unsigned char>(utf8[i++]));
    } else {
      out_.append(utf8.substr(i, length));
      i += length;
    }
  }
  out_ += '"';
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  AppendNumber(out_, value);
}

void JsonWriter::UInt(std::uint64_t value) {
  BeforeValue();
  AppendNumber(out_, value);
}

void JsonWriter::Float(float value) {
  // Other values reach BeforeValue through String; a second call here would clear afterKey_ early
  // and put a comma between key and value.
  if (std::isfinite(value)) BeforeValue();
  AppendReal(*this, out_, value);
}

void JsonWriter::Double(double value) {
  if (std::isfinite(value)) BeforeValue();
  AppendReal(*this, out_, value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  Raw(value ? "true" : "false");
}

void JsonWriter::Null() {
  BeforeValue();
  Raw("null");
}

}  // namespace nrbf
