#include "platform/file_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/services/data_folder_moves.h"
#include "engine/services/file_steps.h"
#include "engine/services/service_states.h"
#include "platform/engine/log.h"
#include "platform/files.h"

namespace engine {
namespace {

using namespace filesteps;

constexpr std::string_view kIntentName = "pawpath.commit";
constexpr std::string_view kIntentHeader = "pawpath-commit 1";
constexpr std::string_view kIntentEnd = "end ";
// A commit names a handful of files; anything near this is not an intent of ours.
constexpr std::size_t kMaxIntentBytes = 64 * 1024;

// One file of a commit, its names relative to the data folder.
struct Entry {
  std::string temporary;
  std::string target;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// FNV-1a: enough to tell a torn or stale file from the one meant, which is all it is for.
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

std::uint64_t Checksum(std::string_view text) {
  return Checksum(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Hex(std::uint64_t value) {
  char text[17];
  auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
  return std::string(text, end);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int base) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string DataFolderPath() { return Application::persistentDataPath(); }
std::string InData(std::string_view name) { return DataFolderPath() + "/" + std::string(name); }

std::string FolderPart(std::string_view relative) {
  std::size_t slash = relative.rfind('/');
  return std::string(slash == std::string_view::npos ? "" : relative.substr(0, slash));
}

std::string_view LastPart(std::string_view relative) {
  std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

// A name read back from an intent may only reach a file of the data folder: relative, made of
// plain parts, with no character that could end a field of the intent's lines.
bool IsPlainRelative(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return false;
  }
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return LastPart(name) != kIntentName;
}

bool IsTemporaryOf(std::string_view temporary, std::string_view target) {
  const std::string prefix = std::string(target) + std::string(kTemporaryMark);
  if (!temporary.starts_with(prefix) || temporary.size() == prefix.size()) return false;
  std::string_view rest = temporary.substr(prefix.size());
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
  });
}

std::string IntentText(const std::vector<Entry>& entries) {
  std::string text = std::string(kIntentHeader) + "\n";
  for (const Entry& entry : entries) {
    text += std::to_string(entry.size) + " " + Hex(entry.checksum) + " " + entry.temporary + " " +
            entry.target + "\n";
  }
  return text + std::string(kIntentEnd) + Hex(Checksum(text)) + "\n";
}

std::optional<Entry> ParseEntry(std::string_view line) {
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    std::size_t space = line.find(' ');
    field = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
  if (!line.empty()) return std::nullopt;
  std::optional<std::uint64_t> size = ParseNumber<std::uint64_t>(fields[0], 10);
  std::optional<std::uint64_t> checksum = ParseNumber<std::uint64_t>(fields[1], 16);
  if (!size || !checksum || !IsPlainRelative(fields[3]) || !IsTemporaryOf(fields[2], fields[3])) {
    return std::nullopt;
  }
  return Entry{std::string(fields[2]), std::string(fields[3]), *size, *checksum};
}

struct ParsedIntent {
  bool whole = false;
  // Every entry that could be read, the intent whole or not: those of one cut short still name
  // temporary files to remove.
  std::vector<Entry> entries;
};

ParsedIntent ParseIntent(std::string_view text) {
  ParsedIntent parsed;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) return parsed;  // the last line was cut
    std::string_view line = text.substr(start, newline - start);
    if (first) {
      if (line != kIntentHeader) return parsed;
      first = false;
    } else if (line.starts_with(kIntentEnd)) {
      std::optional<std::uint64_t> sum =
          ParseNumber<std::uint64_t>(line.substr(kIntentEnd.size()), 16);
      parsed.whole = sum && *sum == Checksum(text.substr(0, start)) && newline + 1 == text.size() &&
                     !parsed.entries.empty();
      return parsed;
    } else if (std::optional<Entry> entry = ParseEntry(line)) {
      parsed.entries.push_back(std::move(*entry));
    } else {
      return parsed;
    }
    start = newline + 1;
  }
  return parsed;
}

bool Holds(const std::string& path, const Entry& entry) {
  FileRead read = Files::ReadRegular(path, static_cast<std::size_t>(entry.size));
  return read.ok() && read.bytes.size() == entry.size && Checksum(read.bytes) == entry.checksum;
}

// Where one file of a decided commit stands.
enum class Progress {
  ToRename,  // its temporary file holds the new bytes
  Renamed,   // the file itself holds them
  Lost,      // neither: the commit never got as far as its renames, or a later write followed
};

Progress ProgressOf(const Entry& entry) {
  if (Holds(InData(entry.temporary), entry)) return Progress::ToRename;
  if (Holds(InData(entry.target), entry)) return Progress::Renamed;
  return Progress::Lost;
}

void RemoveTemporaries(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) ::unlink(InData(entry.temporary).c_str());
}

// Flushes each folder once; false (logged) when one could not be.
bool FlushFolders(const std::set<std::string>& folders, std::string_view why) {
  for (const std::string& folder : folders) {
    if (int error = FlushFolder(folder); error != 0) {
      LogFailure("commit the files of", folder, why, error);
      return false;
    }
  }
  return true;
}

// The renames of a decided commit. False (logged) at the first that fails: the intent stays,
// so the next commit or the next start finishes the rest.
bool RenameAll(const std::vector<std::pair<std::string, std::string>>& renames) {
  std::set<std::string> folders;
  for (const auto& [from, to] : renames) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      LogFailure("commit", to, "renaming '" + from + "' over it", errno);
      return false;
    }
    folders.insert(FolderOf(to));
    folders.insert(FolderOf(from));
  }
  return FlushFolders(folders, "flushing the renames");
}

struct Staged {
  FileWrite write;
  FileCommit::Done done;
};

struct OpenCommit {
  int depth = 0;
  bool abandoned = false;
  std::vector<Staged> staged;  // in the order first written
};

// The thread's: a commit is a scope on the stack of the thread that opened it.
OpenCommit& Open() {
  thread_local OpenCommit open;
  return open;
}

// The temporary files and the intent of a commit being written; what is left of them is removed
// unless the commit got as far as its renames.
class CommitFiles {
 public:
  CommitFiles() = default;
  CommitFiles(const CommitFiles&) = delete;
  CommitFiles& operator=(const CommitFiles&) = delete;
  ~CommitFiles() {
    for (int fd : open_) ::close(fd);
    if (decided_) return;
    for (const std::string& path : created_) ::unlink(path.c_str());
  }

  // Keeps a new file's descriptor and name; false when it could not be made.
  bool Add(int fd, const std::string& path) {
    if (fd < 0) return false;
    open_.push_back(fd);
    created_.push_back(path);
    return true;
  }
  // Flushes every file, in the order made, and closes it; false (logged) at the first failure.
  bool FlushAndClose() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Every file's bytes set off to the disk first, so that the flushes below wait on writes
    // already under way together rather than starting them one at a time.
    for (int fd : open_) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const int fd = std::exchange(open_[i], -1);
      const bool flushed = ::fsync(fd) == 0;
      const int error = errno;
      if (::close(fd) != 0 || !flushed) {
        LogFailure("commit", created_[i], "flushing it", flushed ? errno : error);
        return false;
      }
    }
    open_.clear();
    return true;
  }
  int last() const { return open_.back(); }
  void Decided() { decided_ = true; }

 private:
  std::vector<int> open_;
  std::vector<std::string> created_;
  bool decided_ = false;
};

// Where a commit's intent goes, relative to the data folder ("" for the data folder itself):
// beside the commit's files when they all lie in one folder directly in the data folder
// (GameData/ for a win or a purchase), so that one flush of that folder keeps the names of the
// temporary files and of the intent at once, and the next one the renames; else the data folder.
std::string IntentFolderFor(const std::vector<Entry>& entries) {
  const std::string shared = FolderPart(entries.front().target);
  const bool oneFolder = std::all_of(entries.begin(), entries.end(), [&shared](const Entry& e) {
    return FolderPart(e.target) == shared;
  });
  return oneFolder && shared.find('/') == std::string::npos ? shared : "";
}

std::string IntentPathIn(const std::string& folder) {
  return folder.empty() ? InData(kIntentName) : InData(folder + "/" + std::string(kIntentName));
}

// Every intent a commit may have left: in the data folder or in a folder directly in it.
std::vector<std::string> IntentPaths() {
  std::vector<std::string> paths;
  if (Files::Exists(IntentPathIn(""))) paths.push_back(IntentPathIn(""));
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolderPath(), error)) {
    // The entry's own kind: a link to a folder elsewhere is not a folder of the data folder.
    if (entry.symlink_status(error).type() != std::filesystem::file_type::directory) continue;
    const std::string path = IntentPathIn(entry.path().filename().string());
    if (Files::Exists(path)) paths.push_back(path);
  }
  return paths;
}

// Finishes or drops the intent at path; true when it is gone afterwards.
bool SettleIntent(const std::string& path) {
  FileRead read = Files::ReadRegular(path, kMaxIntentBytes);
  if (read.outcome == ReadOutcome::Missing) return true;
  if (read.outcome == ReadOutcome::NotRegular || read.outcome == ReadOutcome::Failed) {
    Debug::LogError("[FileCommit] '" + path + "' can't be read (" + read.problem +
                    "); it is left as it is, and changes that span several files are not saved "
                    "while it is there.");
    return false;
  }
  ParsedIntent intent = ParseIntent(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  std::vector<Progress> progress;
  for (const Entry& entry : intent.entries) progress.push_back(ProgressOf(entry));
  const bool decided = intent.whole && std::none_of(progress.begin(), progress.end(),
                                                    [](Progress p) { return p == Progress::Lost; });
  const bool toRename = std::count(progress.begin(), progress.end(), Progress::ToRename) > 0;
  if (!decided) {
    RemoveTemporaries(intent.entries);
    if (toRename) {
      Debug::LogWarning("[FileCommit] A change cut short before it was saved whole is dropped ('" +
                        path + "'); its files keep what they held before it.");
    }
  } else if (toRename) {
    std::vector<std::pair<std::string, std::string>> renames;
    for (std::size_t i = 0; i < intent.entries.size(); ++i) {
      if (progress[i] != Progress::ToRename) continue;
      renames.emplace_back(InData(intent.entries[i].temporary), InData(intent.entries[i].target));
    }
    if (!RenameAll(renames)) return false;
    Debug::LogWarning("[FileCommit] A change cut short after it was saved is finished ('" + path +
                      "').");
  }
  return Files::Delete(path);
}

// True when no intent is left in the data folder: each one found was finished or dropped.
bool SettleEveryIntent() {
  bool settled = true;
  for (const std::string& path : IntentPaths()) settled = SettleIntent(path) && settled;
  return settled;
}

enum class Outcome {
  Written,
  Failed,
  // Nothing was begun: a file of it can't be written this way at all (not one of the data
  // folder's, or something that is not a file stands at its path), or an earlier commit's intent
  // stands that can't be finished.
  Refused,
};

Outcome WriteJournaled(std::span<const FileWrite> writes) {
  const std::string folder = DataFolderPath();
  std::vector<Entry> entries;
  std::set<std::string> targets;
  for (const FileWrite& write : writes) {
    std::string_view relative(write.path);
    if (!relative.starts_with(folder + "/") ||
        !IsPlainRelative(relative.substr(folder.size() + 1)) ||
        !targets.insert(write.path).second) {
      LogFailure("commit", write.path, "", "it is not a file of the data folder, or comes twice");
      return Outcome::Refused;
    }
    if (std::string why = WhyNotReplaceable(write.path); !why.empty()) {
      LogFailure("commit", write.path, "", why);
      return Outcome::Refused;
    }
    entries.push_back({"", std::string(relative.substr(folder.size() + 1)), write.bytes.size(),
                       Checksum(write.bytes)});
  }
  // An earlier commit's intent is finished first: two intents at once could be finished in the
  // wrong order.
  if (!SettleEveryIntent()) {
    LogFailure("commit", writes.front().path, "", "an earlier change spanning files is unfinished");
    return Outcome::Refused;
  }
  const std::string intentFolder = IntentFolderFor(entries);
  const std::string intentPath = IntentPathIn(intentFolder);

  CommitFiles files;
  std::set<std::string> folders{intentFolder.empty() ? folder : InData(intentFolder)};
  for (std::size_t i = 0; i < writes.size(); ++i) {
    auto [fd, temporary] = CreateTemporary(writes[i].path);
    if (!files.Add(fd, temporary)) {
      LogFailure("commit", writes[i].path, "creating its temporary file", errno);
      return Outcome::Failed;
    }
    if (int error = WriteFully(files.last(), writes[i].bytes); error != 0) {
      LogFailure("commit", writes[i].path, "writing its temporary file", error);
      return Outcome::Failed;
    }
    entries[i].temporary = temporary.substr(folder.size() + 1);
    folders.insert(FolderOf(temporary));
  }
  const std::string intent = IntentText(entries);
  int fd = ::open(intentPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (!files.Add(fd, intentPath)) {
    LogFailure("commit", intentPath, "creating the intent", errno);
    return Outcome::Failed;
  }
  if (int error = WriteFully(
          files.last(),
          std::span(reinterpret_cast<const std::uint8_t*>(intent.data()), intent.size()));
      error != 0) {
    LogFailure("commit", intentPath, "writing the intent", error);
    return Outcome::Failed;
  }
  // The flushes that decide the commit. Each temporary file: a rename must never put in place
  // bytes that a power cut could still take back. The intent: once a rename may outlive a power
  // cut, so must the record that finishes the others. Their folders: the new names (the intent's
  // above all) only outlive a power cut once their folder does. All are written before any is
  // flushed, so the disk takes them in one go; the intent's checksums tell at the next start
  // whether every temporary file got there.
  if (!files.FlushAndClose() || !FlushFolders(folders, "flushing the new files")) {
    return Outcome::Failed;
  }
  files.Decided();

  std::vector<std::pair<std::string, std::string>> renames;
  for (const Entry& entry : entries)
    renames.emplace_back(InData(entry.temporary), InData(entry.target));
  // RenameAll flushes the renames' folders: only then are the files on the disk, as the caller
  // is told.
  if (!RenameAll(renames)) return Outcome::Failed;
  // Not flushed: an intent that outlives a power cut finds its files renamed at the next look,
  // which only removes it.
  Files::Delete(intentPath);
  return Outcome::Written;
}

// The files of commits that failed, each commit's with the bytes last meant for them. A file
// of a change that spans files must not land without the others: until a commit of them
// succeeds, any write of one of them takes the rest along (the bytes last given for each), and
// they are committed as one, so no retry splits the change. Files of no failed commit are
// written as before: a file that cannot be written holds back only the files whose bytes were
// meant to land with it. A commit that could not even be begun (abandoned: one of its writers
// refused its file; or Outcome::Refused) binds nothing, as its files could not all be written
// before someone mends that: waiting for it would hold the rest back for the rest of the run.
// Kept by the run's services (engine/services/service_states.h), and forgotten when the data
// folder moves: they were another folder's files. Outside any run (a tool writing files of its
// own) none are kept.
std::vector<std::vector<FileWrite>>* UnfinishedCommits() {
  PlatformServices* services = PlatformServices::TryCurrent();
  if (!services) return nullptr;
  CommitState& state = services->states().commits;
  if (state.folderMoves != DataFolderMoves()) state = {{}, DataFolderMoves()};
  return &state.unfinished;
}

bool Touches(std::span<const FileWrite> writes, const std::string& path) {
  return std::any_of(writes.begin(), writes.end(),
                     [&path](const FileWrite& write) { return write.path == path; });
}

// The writes, with the files of every failed commit that shares one of them; those commits are
// taken out of the unfinished ones, the caller putting back what still fails.
std::vector<FileWrite> WithTheirUnfinished(std::span<const FileWrite> writes) {
  std::vector<FileWrite> all(writes.begin(), writes.end());
  std::vector<std::vector<FileWrite>>* unfinished = UnfinishedCommits();
  if (!unfinished) return all;
  std::vector<std::vector<FileWrite>>& commits = *unfinished;
  for (auto commit = commits.begin(); commit != commits.end();) {
    const bool shared = std::any_of(commit->begin(), commit->end(), [&writes](const FileWrite& w) {
      return Touches(writes, w.path);
    });
    if (!shared) {
      ++commit;
      continue;
    }
    // The bytes given now are newer than those the failed commit meant.
    for (FileWrite& write : *commit) {
      if (!Touches(writes, write.path)) all.push_back(std::move(write));
    }
    commit = commits.erase(commit);
  }
  return all;
}

}  // namespace

FileCommit::FileCommit() { ++Open().depth; }

FileCommit::~FileCommit() {
  OpenCommit& open = Open();
  if (--open.depth > 0) return;
  std::vector<Staged> staged = std::exchange(open.staged, {});
  const bool abandoned = std::exchange(open.abandoned, false);
  std::vector<FileWrite> writes;
  writes.reserve(staged.size());
  for (Staged& one : staged) writes.push_back(std::move(one.write));
  const bool written = !abandoned && WriteTogether(writes);
  for (Staged& one : staged) {
    if (one.done) one.done(written);
  }
}

void FileCommit::Write(const std::string& path, std::vector<std::uint8_t> bytes, Done done) {
  OpenCommit& open = Open();
  if (open.depth == 0) {
    const FileWrite write{path, std::move(bytes)};
    const bool written = WriteTogether(std::span(&write, 1));
    if (done) done(written);
    return;
  }
  auto same = std::find_if(open.staged.begin(), open.staged.end(),
                           [&path](const Staged& one) { return one.write.path == path; });
  if (same != open.staged.end()) {
    same->write.bytes = std::move(bytes);
    same->done = std::move(done);
    return;
  }
  open.staged.push_back({{path, std::move(bytes)}, std::move(done)});
}

void FileCommit::Abandon() {
  if (Open().depth > 0) Open().abandoned = true;
}

bool FileCommit::WriteTogether(std::span<const FileWrite> writes) {
  if (writes.empty()) return true;
  if (!Application::HoldsPersistentDataPath()) return false;
  std::vector<FileWrite> all = WithTheirUnfinished(writes);
  if (all.size() == 1) return Files::WriteAtomic(all.front().path, all.front().bytes);
  const Outcome outcome = WriteJournaled(all);
  if (outcome == Outcome::Failed) {
    if (auto* unfinished = UnfinishedCommits()) unfinished->push_back(std::move(all));
  }
  return outcome == Outcome::Written;
}

void FileCommit::RollForward() { SettleEveryIntent(); }

}  // namespace engine
