#pragma once
// The player's own levels, kept in the data folder's "MyLevels" folder with the rules of the
// saves: one game owns the folder (its lock), every write is atomic and durable (a temporary
// file flushed and renamed, through engine::FileCommit), and whatever is found there is read as
// hostile input.
//
// Each level is "MyLevels/<id>.txt", a level file's text exactly as it was given, so a person can
// read and edit it, and ids are whole numbers counted up, which keeps the order the levels were
// made in. Beside it, "<id>.state" says what the game knows of that text:
//   proven <64-bit checksum of the proven text, in hex>
//   paid
// A proof stands for the text it was made on: a text changed in the game or by hand no longer
// matches its checksum and is no longer proven, with nothing to keep in step.
//
// The store only keeps bytes; whether a text is a level is the level parser's to say, and the
// parser is content's, which the game cannot include: content offers it with SetLevelCheck (the
// game's start does), as the hint's checker is offered. A file that is not a level (damaged, cut
// short, too large, or not a level at all) is moved aside as "<id>.txt.damaged-<UTC time>", an
// error line names it, and the rest are listed. A link, a folder or anything but a regular file
// standing at a level's name is left as it is, logged, and never followed.
//
// Main thread only. Nothing is cached: each call reads the folder as it is now.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct UserLevel {
  std::string id;
  std::string text;
  // Known winnable: the player has won it, or the checker found a win for it.
  bool proven = false;
};

class UserLevels {
 public:
  static constexpr std::string_view kFolderName = "MyLevels";
  // Enough for a player's own collection, few enough that listing them all stays cheap.
  static constexpr std::size_t kMostLevels = 200;
  // A level file's own bound (content::kMaxLevelFileBytes, which a test holds this to): what
  // the writer writes, the reader reads.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  // What is wrong with a text as a level, or nothing when it is one.
  using LevelCheck = std::function<std::optional<std::string>(std::string_view text)>;
  // For the whole process, offered once by the game's content before any level is stored. With
  // none offered, any text within the bound is taken.
  static void SetLevelCheck(LevelCheck check);

  // Every level, in the order they were made; at most kMostLevels.
  static std::vector<UserLevel> List();
  static std::optional<UserLevel> Find(const std::string& id);
  // Stores a new level; its id, or nothing (logged, and nothing stored) when the text is not a
  // level, the store is full, or the write failed.
  static std::optional<std::string> Add(std::string_view text);
  // A new text for the level; a changed text loses its proof. False (logged) when there is no
  // such level, the text is not a level, or the write failed: the old text stays.
  static bool Replace(const std::string& id, std::string_view text);
  static bool Remove(const std::string& id);
  // Marks the level proven, but only while its stored text is still `text`: a proof found for a
  // text since replaced proves nothing. True when it is marked.
  static bool MarkProven(const std::string& id, std::string_view text);

  // Whether the level's win has paid its coins once already (a level pays on its first win
  // only). MarkPaid writes through the open engine::FileCommit, if any, so the coins and the
  // mark land together.
  static bool HasPaid(const std::string& id);
  static void MarkPaid(const std::string& id, std::function<void(bool saved)> done);

  static std::string FolderPath();
  static std::string TextPath(const std::string& id);
  static std::string StatePath(const std::string& id);
};

}  // namespace game
