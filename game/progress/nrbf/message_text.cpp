/*
 * Hands names to engine::Quoted with a limit of 80, shared by all callers.
 */
#include "game/progress/nrbf/message_text.h"

#include "platform/engine/text.h"

namespace nrbf {

namespace {

constexpr std::size_t kMaxShown = 80;

}  // namespace

std::string QuoteName(std::string_view name) { return engine::Quoted(name, kMaxShown); }

}  // namespace nrbf
