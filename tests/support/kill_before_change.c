/* Loaded into the game with LD_PRELOAD: kills the process with SIGKILL just before the n-th call
 * that changes the data folder (an open for writing, a write, a flush, a rename, a link, an
 * unlink, a new folder, a truncation), as a crash or a power cut would stop it there. At a normal
 * exit it writes how many such calls it saw, so a test learns every point a scenario can be
 * stopped at.
 *
 *   PAWPATH_KILL_DIR    the data folder, an absolute path without symbolic links
 *   PAWPATH_KILL_AT     n: the call to die before (1 is the first); unset or 0, never
 *   PAWPATH_KILL_COUNT  a file to write the number of calls seen into at exit
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long calls;

static const char* Folder(void) {
  static const char* folder;
  if (!folder) folder = getenv("PAWPATH_KILL_DIR");
  return folder && *folder ? folder : NULL;
}

static int Inside(const char* path) {
  const char* folder = Folder();
  if (!folder || !path) return 0;
  size_t length = strlen(folder);
  return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

/* The path a descriptor stands for, into buffer; empty when it cannot be told. */
static void PathOfFd(int fd, char* buffer, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t got = readlink(link, buffer, size - 1);
  buffer[got > 0 ? got : 0] = '\0';
}

static int InsideAt(int dirfd, const char* path) {
  if (!path) return 0;
  if (path[0] == '/' || dirfd == AT_FDCWD) {
    if (path[0] == '/') return Inside(path);
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return 0;
    size_t length = strlen(here);
    snprintf(here + length, sizeof here - length, "/%s", path);
    return Inside(here);
  }
  char folder[PATH_MAX];
  PathOfFd(dirfd, folder, sizeof folder);
  size_t length = strlen(folder);
  snprintf(folder + length, sizeof folder - length, "/%s", path);
  return Inside(folder);
}

static int InsideFd(int fd) {
  char path[PATH_MAX];
  PathOfFd(fd, path, sizeof path);
  return Inside(path);
}

static void Change(int inside) {
  if (!inside) return;
  ++calls;
  const char* at = getenv("PAWPATH_KILL_AT");
  if (at && atol(at) == calls) kill(getpid(), SIGKILL);
}

__attribute__((destructor)) static void WriteCount(void) {
  const char* path = getenv("PAWPATH_KILL_COUNT");
  if (!path || !*path) return;
  FILE* out = fopen(path, "w");
  if (!out) return;
  fprintf(out, "%ld\n", calls);
  fclose(out);
}

/* __extension__: POSIX makes dlsym's object pointer a function pointer, which ISO C does not. */
#define REAL(name, type) (__extension__(type) dlsym(RTLD_NEXT, name))

static int Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

/* The mode an open passes only when it may create the file. */
#define MODE_AFTER(flags)                                      \
  mode_t mode = 0;                                             \
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) { \
    va_list args;                                              \
    va_start(args, flags);                                     \
    mode = va_arg(args, mode_t);                               \
    va_end(args);                                              \
  }

typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenAtFn)(int, const char*, int, ...);

static int OpenAt(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
  Change(Writes(flags) && InsideAt(dirfd, path));
  return REAL(name, OpenAtFn)(dirfd, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  MODE_AFTER(flags);
  Change(Writes(flags) && InsideAt(AT_FDCWD, path));
  return REAL("open", OpenFn)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  MODE_AFTER(flags);
  Change(Writes(flags) && InsideAt(AT_FDCWD, path));
  return REAL("open64", OpenFn)(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  MODE_AFTER(flags);
  return OpenAt("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_AFTER(flags);
  return OpenAt("openat64", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  Change(InsideAt(AT_FDCWD, path));
  return REAL("creat", int (*)(const char*, mode_t))(path, mode);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  Change(InsideFd(fd));
  return REAL("write", ssize_t(*)(int, const void*, size_t))(fd, bytes, size);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
  Change(InsideFd(fd));
  return REAL("pwrite", ssize_t(*)(int, const void*, size_t, off_t))(fd, bytes, size, offset);
}

int fsync(int fd) {
  Change(InsideFd(fd));
  return REAL("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
  Change(InsideFd(fd));
  return REAL("fdatasync", int (*)(int))(fd);
}

int ftruncate(int fd, off_t length) {
  Change(InsideFd(fd));
  return REAL("ftruncate", int (*)(int, off_t))(fd, length);
}

int truncate(const char* path, off_t length) {
  Change(InsideAt(AT_FDCWD, path));
  return REAL("truncate", int (*)(const char*, off_t))(path, length);
}

int rename(const char* from, const char* to) {
  Change(InsideAt(AT_FDCWD, from) || InsideAt(AT_FDCWD, to));
  return REAL("rename", int (*)(const char*, const char*))(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  Change(InsideAt(fromDir, from) || InsideAt(toDir, to));
  return REAL("renameat", int (*)(int, const char*, int, const char*))(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  Change(InsideAt(fromDir, from) || InsideAt(toDir, to));
  return REAL("renameat2", int (*)(int, const char*, int, const char*, unsigned))(fromDir, from,
                                                                                  toDir, to, flags);
}

int link(const char* from, const char* to) {
  Change(InsideAt(AT_FDCWD, to));
  return REAL("link", int (*)(const char*, const char*))(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  Change(InsideAt(toDir, to));
  return REAL("linkat", int (*)(int, const char*, int, const char*, int))(fromDir, from, toDir, to,
                                                                          flags);
}

int unlink(const char* path) {
  Change(InsideAt(AT_FDCWD, path));
  return REAL("unlink", int (*)(const char*))(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  Change(InsideAt(dirfd, path));
  return REAL("unlinkat", int (*)(int, const char*, int))(dirfd, path, flags);
}

int rmdir(const char* path) {
  Change(InsideAt(AT_FDCWD, path));
  return REAL("rmdir", int (*)(const char*))(path);
}

int mkdir(const char* path, mode_t mode) {
  Change(InsideAt(AT_FDCWD, path));
  return REAL("mkdir", int (*)(const char*, mode_t))(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
  Change(InsideAt(dirfd, path));
  return REAL("mkdirat", int (*)(int, const char*, mode_t))(dirfd, path, mode);
}
