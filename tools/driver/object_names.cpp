#include "tools/driver/object_names.h"

#include <cctype>

#include "platform/engine/text.h"

namespace driver {

using namespace engine;

namespace {

bool IsScriptSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Whether `steps[0 .. count)` are carried, in turn from the last, by the ancestors of `object`.
// Taking the nearest fitting ancestor each time never misses a fit that a farther one would give.
bool AncestorsCarry(const GameObject& object, const std::vector<std::string>& steps, size_t count) {
  Transform* up = object.transform().parent();
  for (; count > 0 && up; up = up->parent()) {
    if (up->gameObject().name() == steps[count - 1]) --count;
  }
  return count == 0;
}

}  // namespace

std::optional<std::vector<std::string>> SplitScriptWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (!quoted && IsScriptSpace(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    word += c;
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < line.size()) {
      word += line[++i];  // kept as typed; only a name reads the escape
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::vector<std::string>> ParseObjectPath(std::string_view word, std::string& error) {
  std::vector<std::string> steps(1);
  bool quoted = false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < word.size()) {
      steps.back() += word[++i];
    } else if (!quoted && c == '/') {
      steps.emplace_back();
    } else {
      steps.back() += c;
    }
  }
  for (const std::string& step : steps) {
    if (step.empty()) {
      error = "an empty name in " + Quoted(word);
      return std::nullopt;
    }
  }
  return steps;
}

GameObject* FindObjectByPath(const std::vector<std::string>& steps) {
  if (steps.empty()) return nullptr;
  GameObject* found = nullptr;
  // The order GameObject::Find searches in, so a plain name reaches what it always reached.
  Scene::ForEachLoadedObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.name() == steps.back() &&
        AncestorsCarry(o, steps, steps.size() - 1)) {
      found = &o;
    }
    return found == nullptr;
  });
  return found;
}

GameObject* FindNamedObject(std::string_view word, std::string& error) {
  std::optional<std::vector<std::string>> steps = ParseObjectPath(word, error);
  return steps ? FindObjectByPath(*steps) : nullptr;
}

}  // namespace driver
