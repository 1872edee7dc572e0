#pragma once
// The outcome of a codec call: a value, or an error that says what went wrong and where.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace nrbf {

struct Error {
  std::string message;
  // Byte offset in the input where the fault was found; 0 when the fault is not tied to a place.
  std::size_t offset = 0;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}      // NOLINT: implicit on purpose, reads as return
  Result(Error error) : state_(std::move(error)) {}  // NOLINT

  bool Ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return Ok(); }

  const T& Value() const& { return std::get<T>(state_); }
  T& Value() & { return std::get<T>(state_); }
  T&& Value() && { return std::get<T>(std::move(state_)); }
  const T& operator*() const& { return Value(); }
  T& operator*() & { return Value(); }
  const T* operator->() const { return &Value(); }
  T* operator->() { return &Value(); }

  const Error& GetError() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

}  // namespace nrbf
