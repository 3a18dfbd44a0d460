#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

#include "platform/headless/records.h"
#include "platform/win/system.h"

namespace {

thread_local unsigned lastError = ERROR_SUCCESS;

struct Mutex {
  int fd = -1;  // the locked file, kept open until the process ends; -1 when not held
};

// Handles live as long as the process (there is no call that closes one), so they are kept
// here rather than left to leak. Never destroyed: a handle stays valid in exit handlers too.
HANDLE NewHandle(int fd) {
  static std::mutex guard;
  static auto* handles = new std::deque<Mutex>;
  std::lock_guard<std::mutex> lock(guard);
  handles->push_back(Mutex{fd});
  return &handles->back();
}

// A file name from a mutex name: letters, digits, '_' and '-' stay, every other byte is %XX.
std::string FileName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "mutex-";
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + ".lock";
}

// A directory that only this user can reach: opened without following a link, a directory,
// ours, and closed to others.
int OpenPrivateDir(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string FallbackDir() { return "/tmp/brisko-" + std::to_string(geteuid()); }

int OpenLockDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    int fd = OpenPrivateDir(runtime);
    if (fd >= 0) return fd;
  }
  const std::string dir = FallbackDir();
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  return OpenPrivateDir(dir);
}

std::string LockDirPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    int fd = OpenPrivateDir(runtime);
    if (fd >= 0) {
      close(fd);
      return runtime;
    }
  }
  return FallbackDir();
}

}  // namespace

unsigned GetLastError() { return lastError; }

HANDLE CreateMutexA(void* /*attributes*/, bool /*initialOwner*/, const char* name) {
  if (name == nullptr || *name == '\0') {  // an unnamed mutex: nobody else can know it
    lastError = ERROR_SUCCESS;
    return NewHandle(-1);
  }
  const std::string file = FileName(name);
  if (file.size() > 255) {
    lastError = ERROR_INVALID_NAME;
    return nullptr;
  }
  int dir = OpenLockDir();
  if (dir < 0) {
    lastError = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  // O_NONBLOCK: a fifo planted under the name must not hang the open.
  int fd = openat(dir, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  close(dir);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    lastError = ERROR_ACCESS_DENIED;
    return nullptr;
  }
  int r;
  do {
    r = flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    if (!held) {
      lastError = ERROR_ACCESS_DENIED;
      return nullptr;
    }
    lastError = ERROR_ALREADY_EXISTS;
    return NewHandle(-1);
  }
  lastError = ERROR_SUCCESS;
  return NewHandle(fd);
}

namespace platform::test {
std::string MutexLockPath(const std::string& name) { return LockDirPath() + "/" + FileName(name); }
}  // namespace platform::test
