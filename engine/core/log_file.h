#pragma once
// The debug log kept in a file, as the windowed game keeps it in its data folder: every line,
// plain text, stamped with the time. The file never grows past its cap: a line that would take
// it past is written to a fresh file, and the full one is kept as one old copy (NAME.old),
// replacing the copy before it. So at most twice the cap is ever on disk.

#include <cstddef>
#include <string>

#include "platform/engine/log.h"

namespace engine {

class LogFile {
 public:
  static constexpr std::size_t kDefaultCapBytes = 1 << 20;

  // Starts appending the log to `path`; open() tells whether that worked (the folder must
  // exist; a link or anything but a regular file is refused). A file there with other names
  // (hard links) is replaced by a new one, and one larger than the cap goes to the old copy,
  // cut to the cap.
  explicit LogFile(std::string path, std::size_t capBytes = kDefaultCapBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool open() const { return fd_ >= 0; }
  const std::string& problem() const { return problem_; }  // why it is not open
  const std::string& path() const { return path_; }
  std::string oldPath() const { return path_ + ".old"; }

 private:
  void Append(const LogLine& line);
  bool Open();
  bool Replace();
  void Close();
  void Rotate();

  std::string path_;
  std::size_t cap_;
  std::size_t size_ = 0;
  int fd_ = -1;
  int sinkId_ = 0;
  std::string problem_;
};

}  // namespace engine
