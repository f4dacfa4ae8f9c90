#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kv::files {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr int kMostLinks = 40;

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// What stands at a name, not following a link there.
std::string_view KindOf(const fs::file_status& st) {
  switch (st.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return "no plain file";
  }
}

// Where a write to the target goes. A plain file or a free name is written as such; a link only
// to the plain file it finally names, or to a missing one in the link's own folder (the player's
// way of keeping a file elsewhere). Anything else is left alone: the error says why.
Result<fs::path> WritableTarget(const fs::path& target) {
  using R = Result<fs::path>;
  const auto refused = [&target](std::string_view why) {
    return R::Error("cannot write " + target.string() + ": " + std::string(why) + "; it is left as it is");
  };
  std::error_code ec;
  fs::file_status st = fs::symlink_status(target, ec);
  if (st.type() == fs::file_type::not_found || fs::is_regular_file(st)) return target;
  if (ec) return R::Error("cannot write " + target.string() + ": " + ec.message());
  if (!fs::is_symlink(st)) return refused("it is " + std::string(KindOf(st)));
  fs::path path = target;
  for (int i = 0; i < kMostLinks && fs::is_symlink(st); ++i) {
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return R::Error("cannot write " + target.string() + ": " + ec.message());
    path = next.is_absolute() ? next : FolderOf(path) / next;
    st = fs::symlink_status(path, ec);
  }
  if (fs::is_regular_file(st)) return path;
  if (fs::is_symlink(st)) return refused("it is a link that goes round in circles");
  if (st.type() == fs::file_type::not_found) {
    std::error_code same;
    if (fs::equivalent(FolderOf(path), FolderOf(target), same)) return path;
    return refused("it is a link to a missing file outside its folder");
  }
  return refused("it is a link to " + std::string(KindOf(st)) + ", not a file");
}

// A name beside the target that nothing else uses; the caller creates it with O_EXCL.
fs::path TemporaryBeside(const fs::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%d.%llx.%x.%x.tmp", static_cast<int>(::getpid()), now, counter++, attempt);
  return FolderOf(target) / ("." + target.filename().string() + suffix);
}

// Whether a name is one TemporaryBeside gives: "." NAME "." PID "." HEX "." HEX "." HEX ".tmp".
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTail)) return false;
  name.remove_suffix(kTail.size());
  const auto field = [&name](bool hex) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view digits = name.substr(dot + 1);
    name = name.substr(0, dot);
    return !digits.empty() && digits.size() <= 20 &&
           std::all_of(digits.begin(), digits.end(), [hex](char c) { return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '9'; });
  };
  return field(true) && field(true) && field(true) && field(false) && name.size() > 1;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int FlushToDisk(int fd) {
#ifdef __EMSCRIPTEN__
  // In the page fsync would copy the whole folder to the browser's storage there and then,
  // pausing the game until it is done, temporary files and all, and alongside the copy the page
  // makes after the rename (SyncFolder): two copies at once can undo each other's files.
  static_cast<void>(fd);
  return 0;
#else
  return ::fsync(fd);
#endif
}

// A file system without hard links: FAT, some network shares, the browser's.
bool HasNoHardLinks(int error) { return error == EPERM || error == EMLINK || error == ENOSYS || error == EOPNOTSUPP; }

Result<bool> Failure(const fs::path& target, int error) {
  return Result<bool>::Error("cannot write " + target.string() + ": " + std::strerror(error));
}

}  // namespace

void SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
  // The browser keeps files only in its own storage: the page copies the changes there shortly.
  static_cast<void>(folder);
  EM_ASM({ if (Module.korvaneSaveFiles) Module.korvaneSaveFiles(); });
#else
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
#endif
}

int OpenRegularFile(const fs::path& file) {
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

FileBytes ReadRegularFile(const fs::path& file, std::size_t maxBytes) {
  FileBytes out;
  const int fd = OpenRegularFile(file);
  if (fd < 0) {
    struct stat st {};
    out.status = ::stat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR) ? FileBytes::Status::Missing
                                                                                         : FileBytes::Status::Unreadable;
    return out;
  }
  out.status = FileBytes::Status::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    // Sized by what the file holds now; a file that grows meanwhile is read on to maxBytes. Its
    // end is found with a small read of its own, so that a file read whole costs its size once.
    std::string bytes;
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), maxBytes));
    std::size_t got = 0;
    bool failed = false;
    char more[4096];
    while (got < maxBytes) {
      const bool full = got == bytes.size();
      const ssize_t n = full ? ::read(fd, more, std::min(sizeof more, maxBytes - got))
                             : ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      if (full) {
        bytes.append(more, static_cast<std::size_t>(n));
        bytes.resize(std::min(maxBytes, std::max(bytes.size(), 2 * got)));
      }
      got += static_cast<std::size_t>(n);
    }
    if (!failed) {
      bytes.resize(got);
      out.bytes = std::move(bytes);
      out.status = FileBytes::Status::Read;
    }
  }
  ::close(fd);
  return out;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

AtomicFile::~AtomicFile() { Discard(); }

Result<bool> AtomicFile::Open(const fs::path& target, Existing existing) {
  Discard();
  existing_ = existing;
  auto writable = WritableTarget(target);
  // Whatever stands at the name, it is taken for a file that must be kept.
  if (!writable.ok()) return existing == Existing::Keep ? Result<bool>(false) : Result<bool>::Error(writable.error());
  target_ = std::move(writable.value());
  failed_ = false;
  errno_ = 0;
  buffer_.clear();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp_ = TemporaryBeside(target_, attempt);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) return Failure(target_, errno);
  }
  if (fd_ < 0) return Failure(target_, EEXIST);
  // The new version keeps the old one's permission bits.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
  buffer_.reserve(kBufferBytes);
  return true;
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return;
  if (buffer_.size() + bytes.size() > kBufferBytes && !Flush()) return;
  if (bytes.size() >= kBufferBytes) {
    if (!WriteAll(fd_, bytes.data(), bytes.size())) {
      failed_ = true;
      errno_ = errno;
    }
    return;
  }
  buffer_.append(bytes);
}

bool AtomicFile::Flush() {
  if (fd_ < 0) return false;
  if (!buffer_.empty() && !WriteAll(fd_, buffer_.data(), buffer_.size())) {
    failed_ = true;
    errno_ = errno;
  }
  buffer_.clear();
  return !failed_;
}

Result<bool> AtomicFile::Commit() {
  if (fd_ < 0) return Failure(target_, EBADF);
  if (Flush() && FlushToDisk(fd_) != 0) {
    failed_ = true;
    errno_ = errno;
  }
  if (::close(fd_) != 0 && !failed_) {
    failed_ = true;
    errno_ = errno;
  }
  fd_ = -1;
  if (failed_) {
    const int error = errno_;
    Discard();
    return Failure(target_, error);
  }
  if (existing_ == Existing::Keep) {
    // link() never replaces: a file that appeared meanwhile stays as it is.
    if (::link(temp_.c_str(), target_.c_str()) == 0) {
      ::unlink(temp_.c_str());
    } else {
      const int error = errno;
      if (error != EEXIST && !HasNoHardLinks(error)) {
        Discard();
        return Failure(target_, error);
      }
      // Without hard links, looking and renaming are two steps: enough for the one program that
      // writes the folder.
      struct stat there {};
      if (error == EEXIST || ::lstat(target_.c_str(), &there) == 0) {
        Discard();
        return false;
      }
      if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int failure = errno;
        Discard();
        return Failure(target_, failure);
      }
    }
  } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Failure(target_, error);
  }
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

int RemoveStaleTemporaries(const fs::path& folder, std::chrono::seconds age) {
  int removed = 0;
  const auto before = fs::file_time_type::clock::now() - age;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (!IsTemporaryName(file.filename().string())) continue;
    std::error_code statEc;
    if (!fs::is_regular_file(fs::symlink_status(file, statEc)) || statEc) continue;
    const auto written = fs::last_write_time(file, statEc);
    if (statEc || written > before) continue;
    if (fs::remove(file, statEc)) ++removed;
  }
  return removed;
}

Result<bool> WriteNewFile(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    return Result<bool>::Error("cannot make " + file.string() + ": " + std::strerror(errno));
  }
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(file.c_str());
    return Result<bool>::Error("cannot write " + file.string() + ": " + std::strerror(error));
  }
  return true;
}

Result<bool> WriteFileAtomically(const fs::path& file, std::string_view bytes, Existing existing,
                                 const std::function<void()>& midway) {
  AtomicFile out;
  auto opened = out.Open(file, existing);
  if (!opened.ok() || !opened.value()) return opened;
  const std::size_t half = bytes.size() / 2;
  out.Write(bytes.substr(0, half));
  if (midway) {
    out.Flush();
    midway();
  }
  out.Write(bytes.substr(half));
  return out.Commit();
}

}  // namespace kv::files
