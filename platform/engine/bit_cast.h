#pragma once
// The bits of one value read as another type of the same size (a float's IEEE bits as an
// integer, and back). std::bit_cast where the standard library has it; where it does not (the
// older libc++ of the browser build), a copy of the bytes, which compilers make the same move.

#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine {

// The byte copy itself, callable on every build so that it is tested where std::bit_cast exists.
template <class To, class From>
To BitCastByCopy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "only a value of the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "only values that are their bytes");
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

#if defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  return std::bit_cast<To>(from);
}
#else
template <class To, class From>
To BitCast(const From& from) noexcept {
  return BitCastByCopy<To>(from);
}
#endif

}  // namespace engine
