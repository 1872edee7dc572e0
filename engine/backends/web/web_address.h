#pragma once
// A value the page's address carries in its fragment (`…/#key=VALUE`), as a link to the game
// passes one in, taken once: the fragment is then removed from the address without a reload
// (history.replaceState), so a reload, or a step back to this page, does not take it again.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// VALUE, percent-decoded, when the fragment is `#key=VALUE`; nothing otherwise, and the address
// is then left as it is. A value longer than maxBytes is cut to maxBytes + 1 bytes: enough for
// the caller's own bound to refuse it, and no more of an address of any length comes in.
std::optional<std::string> TakeFromAddress(std::string_view key, std::size_t maxBytes);

}  // namespace engine
