#pragma once
// Text the driver or the command line repeats back to a person (an unknown command, a name, a
// path) came from a script or an argument and may hold anything. Echoed, it shows as what it
// is: UTF-8 characters as themselves, control characters and bytes that are not UTF-8 as \xNN
// escapes, and no more of it than a long path takes.

#include <cstddef>
#include <string>
#include <string_view>

namespace driver {

// Characters kept of an echoed text; a longer one ends in "…".
inline constexpr std::size_t kEchoedCharacters = 120;

std::string EchoedText(std::string_view raw, std::size_t maxCharacters = kEchoedCharacters);
// EchoedText between single quotes, as messages name things: 'btnPlay'.
std::string Quoted(std::string_view raw);

}  // namespace driver
