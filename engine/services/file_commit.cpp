#include "platform/file_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/services/file_steps.h"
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

std::string DataFolder() { return Application::persistentDataPath(); }
std::string InData(std::string_view name) { return DataFolder() + "/" + std::string(name); }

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
  return name != kIntentName;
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

OpenCommit& Open() {
  static OpenCommit open;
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

bool WriteJournaled(std::span<const FileWrite> writes) {
  const std::string folder = DataFolder();
  std::vector<Entry> entries;
  std::set<std::string> targets;
  for (const FileWrite& write : writes) {
    std::string_view relative(write.path);
    if (!relative.starts_with(folder + "/") ||
        !IsPlainRelative(relative.substr(folder.size() + 1)) ||
        !targets.insert(write.path).second) {
      LogFailure("commit", write.path, "", "it is not a file of the data folder, or comes twice");
      return false;
    }
    if (std::string why = WhyNotReplaceable(write.path); !why.empty()) {
      LogFailure("commit", write.path, "", why);
      return false;
    }
    entries.push_back({"", std::string(relative.substr(folder.size() + 1)), write.bytes.size(),
                       Checksum(write.bytes)});
  }
  // An earlier commit's intent is finished first: this one takes its name.
  FileCommit::RollForward();
  const std::string intentPath = InData(kIntentName);

  CommitFiles files;
  std::set<std::string> folders{folder};
  for (std::size_t i = 0; i < writes.size(); ++i) {
    auto [fd, temporary] = CreateTemporary(writes[i].path);
    if (!files.Add(fd, temporary)) {
      LogFailure("commit", writes[i].path, "creating its temporary file", errno);
      return false;
    }
    if (int error = WriteFully(files.last(), writes[i].bytes); error != 0) {
      LogFailure("commit", writes[i].path, "writing its temporary file", error);
      return false;
    }
    entries[i].temporary = temporary.substr(folder.size() + 1);
    folders.insert(FolderOf(temporary));
  }
  const std::string intent = IntentText(entries);
  int fd = ::open(intentPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (!files.Add(fd, intentPath)) {
    LogFailure("commit", intentPath, "creating the intent", errno);
    return false;
  }
  if (int error = WriteFully(
          files.last(),
          std::span(reinterpret_cast<const std::uint8_t*>(intent.data()), intent.size()));
      error != 0) {
    LogFailure("commit", intentPath, "writing the intent", error);
    return false;
  }
  // All written before any is flushed: the disk then takes them in one go rather than one by
  // one. The intent's checksums tell at the next start whether every temporary file got there.
  if (!files.FlushAndClose() || !FlushFolders(folders, "flushing the new files")) return false;
  files.Decided();

  std::vector<std::pair<std::string, std::string>> renames;
  for (const Entry& entry : entries)
    renames.emplace_back(InData(entry.temporary), InData(entry.target));
  if (!RenameAll(renames)) return false;
  // A commit whose intent stays is found finished at the next look, which then removes it.
  Files::Delete(intentPath);
  return true;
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
    const bool written = Files::WriteAtomic(path, bytes);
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
  if (writes.size() == 1) return Files::WriteAtomic(writes.front().path, writes.front().bytes);
  return WriteJournaled(writes);
}

void FileCommit::RollForward() {
  const std::string path = InData(kIntentName);
  FileRead read = Files::ReadRegular(path, kMaxIntentBytes);
  if (read.outcome == ReadOutcome::Missing) return;
  if (read.outcome == ReadOutcome::NotRegular || read.outcome == ReadOutcome::Failed) {
    Debug::LogError("[FileCommit] '" + path + "' can't be read (" + read.problem +
                    "); it is left as it is, and changes that span several files are not saved "
                    "while it is there.");
    return;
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
    if (!RenameAll(renames)) return;
    Debug::LogWarning("[FileCommit] A change cut short after it was saved is finished ('" + path +
                      "').");
  }
  Files::Delete(path);
}

}  // namespace engine
