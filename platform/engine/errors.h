#pragma once
// Engine errors: a missing object, a text that does not parse, an index out of range, an unknown
// scene or template. They stop the operation that met them: the frame loop catches them at the
// boundary of each component call and timed sequence, logs one line, and goes on.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference to an object that does not exist (never set, or destroyed).
class MissingReferenceError : public EngineError {
 public:
  using EngineError::EngineError;
};

// Text that is not what a conversion expected.
class FormatError : public EngineError {
 public:
  using EngineError::EngineError;
};

class IndexOutOfRangeError : public EngineError {
 public:
  using EngineError::EngineError;
};

// Parses a whole decimal integer (optional sign, surrounding spaces allowed) or throws FormatError.
int ParseInt(std::string_view text);

// Throws IndexOutOfRangeError unless 0 <= index < size; returns index for use in an expression.
size_t CheckIndex(long long index, size_t size);

}  // namespace engine
