#pragma once
// Stored preferences: small typed settings kept by key between runs (volumes, the last level
// entered, the gift box flag). They live in one file, "prefs.json" in the persistent data folder
// (platform/files.h), read on first use and again after each Application::SetPersistentDataPath.
//
// Each Set or Delete that changes something rewrites the file at once, atomically and durably, so
// a setting is kept the moment the call returns; a Set that stores the value already there writes
// nothing. A write that fails is logged, the value stays in memory, and the next change or Save
// tries again. A damaged file (bytes that are not the preferences, or far too many of them) is
// kept aside beside it under a new name, logged by name, and the game starts with no stored keys.
// A file that cannot be read at all (no permission, an I/O error, not a regular file) is logged
// and left as it is: the game starts with no stored keys and never writes over it in that run.
//
// A key holds one value of one type. Reading it as another type gives the default, as does reading
// a key that is not stored.

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the file now if an earlier write failed; otherwise there is nothing to write.
  static void Save();

  // The file the preferences live in.
  static std::string FilePath();
};

}  // namespace engine
