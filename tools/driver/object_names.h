#pragma once
// How a script line splits into words, and how a word names a scene object, for every command
// that takes one (inspect, wait inspect, click, tap, teleport).
//
// Words are split at white space outside double quotes, and keep their quotes: a command that
// reads a word as text or JSON sees it as typed. A name word is a path of names from an ancestor
// down, split at each / outside quotes: `pnlWin/txtCoins` is the txtCoins somewhere under pnlWin
// (a descendant, not only a child, so a script need not spell out the layout's inner frames).
// Inside quotes spaces and slashes are part of the name and \" and \\ stand for " and \:
// `"Page - 1"/1`. Where several active objects fit, the first the scene search meets is the one,
// as it always was for a plain name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace driver {

// The words of `line`, or nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line);

// The steps of a name word, from the farthest ancestor down; or nothing, with `error` set, when
// a step is empty (`a//b`, `/a`, `""`).
std::optional<std::vector<std::string>> ParseObjectPath(std::string_view word, std::string& error);

// The first active object whose name is the last step and whose ancestors, from near to far,
// carry the steps before it in turn; null when there is none.
engine::GameObject* FindObjectByPath(const std::vector<std::string>& steps);

// Both at once: the object `word` names (null when none does), or `error` set when the word is
// not a name.
engine::GameObject* FindNamedObject(std::string_view word, std::string& error);

}  // namespace driver
