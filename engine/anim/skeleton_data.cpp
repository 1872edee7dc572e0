/*
 * Loads skeleton data from a file or from text and finds its parts by name. Parsing is left to
 * SkeletonLoader, and a failed load comes back as a null pointer with a message. The lookups
 * answer a missing name with -1, null or an empty Animation, so callers must check.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/anim/skeleton_loader.h"
#include "platform/skeleton.h"

namespace engine {
namespace {

template <typename T>
int IndexOfNamed(const std::vector<T>& items, std::string_view name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const T& i) { return i.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The views point into the items' own names, so they hold only while the skeleton data lives.
template <typename T>
std::vector<std::string_view> Names(const std::vector<T>& items) {
  std::vector<std::string_view> names;
  names.reserve(items.size());
  for (const T& item : items) names.emplace_back(item.name);
  return names;
}

}  // namespace

SkeletonDataResult SkeletonData::Load(const std::string& path) {
  std::error_code error;
  // With the error code, a path that can't be examined counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return {nullptr, path + ": no such file"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {nullptr, path + ": cannot be read"};
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return {nullptr, path + ": cannot be read"};
  // The skeleton is named after the file without folder or extension: "a/cat.json" gives "cat".
  return SkeletonLoader::Parse(text, path, std::filesystem::path(path).stem().string());
}

SkeletonDataResult SkeletonData::Parse(std::string_view text, std::string_view name) {
  return SkeletonLoader::Parse(text, name, name);
}

int SkeletonData::FindBone(std::string_view name) const { return IndexOfNamed(bones_, name); }

int SkeletonData::FindSlot(std::string_view name) const { return IndexOfNamed(slots_, name); }

Animation SkeletonData::FindAnimation(std::string_view name) const {
  int index = IndexOfNamed(animations_, name);
  if (index < 0) return {};
  // Data made by the loader is always owned by a shared_ptr, so the lock cannot come back empty.
  return Animation(weak_from_this().lock(), &animations_[index]);
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  int index = IndexOfNamed(skins_, name);
  // Points into this object, so the caller must keep the data alive while using it.
  return index < 0 ? nullptr : &skins_[index];
}

std::vector<std::string_view> SkeletonData::AnimationNames() const { return Names(animations_); }

std::vector<std::string_view> SkeletonData::SkinNames() const { return Names(skins_); }

}  // namespace engine
