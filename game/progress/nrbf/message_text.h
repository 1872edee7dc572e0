#pragma once
// Names from a stream quoted for an error message. The names come from untrusted files and end
// up in logs and on a terminal, so they are cut short and their control bytes escaped.

#include <string>
#include <string_view>

namespace nrbf {

std::string QuoteName(std::string_view name);

}  // namespace nrbf
