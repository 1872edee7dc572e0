#include "engine/core/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace engine {

namespace {

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  // write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
  // remaining 40 from offset 60. Being interrupted by a signal is no failure.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// A cap of 0 becomes 1, so cap_ - 1 in Append cannot wrap around.
LogFile::LogFile(std::string path, std::size_t capBytes)
    : path_(std::move(path)), cap_(capBytes > 0 ? capBytes : 1) {
  if (!Open()) return;
  sinkId_ = Debug::AddSink([this](const LogLine& line) { Append(line); });
}

LogFile::~LogFile() {
  if (sinkId_ != 0) Debug::RemoveSink(sinkId_);
  if (fd_ >= 0) ::close(fd_);
}

bool LogFile::Open() {
  // The log is written from inside the log, so it reports its own trouble through problem().
  // Without O_NONBLOCK, a FIFO planted under the log's name would hold the game at its start
  // until something read it.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
               0644);
  if (fd_ < 0) {
    problem_ = "cannot open '" + path_ + "': " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = "'" + path_ + "' is not a regular file";
    Close();
    return false;
  }
  // A second name for the file means some other file is reached through the log's name: the
  // log takes a file of its own instead of writing into that one.
  if (info.st_nlink > 1) return Replace();
  size_ = static_cast<std::size_t>(info.st_size);
  return true;
}

bool LogFile::Replace() {
  Close();
  if (::unlink(path_.c_str()) != 0) {
    problem_ = "'" + path_ + "' has other names and cannot be replaced: " + std::strerror(errno);
    return false;
  }
  return Open();
}

void LogFile::Close() {
  ::close(fd_);
  fd_ = -1;
}

void LogFile::Rotate() {
  Close();
  // Should the old copy not be replaceable, the full file is emptied instead: the cap holds. A
  // log left larger than the cap (not by this game) goes to the old copy cut to the cap.
  if (std::rename(path_.c_str(), oldPath().c_str()) != 0) {
    if (::truncate(path_.c_str(), 0) != 0) return;
  } else if (size_ > cap_ && ::truncate(oldPath().c_str(), static_cast<off_t>(cap_)) != 0) {
    ::unlink(oldPath().c_str());
  }
  Open();
}

void LogFile::Append(const LogLine& line) {
  if (fd_ < 0) return;
  std::string text = TimeStamp() + " " + Prefix(line.level) + RenderRichText(line.text, false);
  // A line longer than the whole cap keeps its start.
  if (text.size() + 1 > cap_) text.resize(cap_ - 1);
  text += '\n';
  // With a cap of 100 and 90 bytes on file, a 20-byte line rotates first. An empty file is not
  // rotated, as that would only replace the old copy with nothing.
  if (size_ > 0 && size_ + text.size() > cap_) {
    Rotate();
    if (fd_ < 0) return;
  }
  if (WriteAll(fd_, text)) size_ += text.size();
}

}  // namespace engine
