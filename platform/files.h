#pragma once
// Reading and writing the files the program keeps, so that nothing is lost: a file is read only
// when it is a regular file (a FIFO or a device never hangs the program), and a file is written
// so that it is wholly the old one or wholly the new one, even after a crash or a power cut.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace kv::files {

// What reading a file gave: its bytes, or why there are none.
struct FileBytes {
  enum class Status : std::uint8_t { Read, Missing, Unreadable };
  Status status = Status::Missing;
  std::string bytes;

  bool ok() const { return status == Status::Read; }
  // "is missing" or "cannot be read", to follow the file's name in a message.
  std::string_view Why() const { return status == Status::Missing ? "is missing" : "cannot be read"; }
};

// Reads at most maxBytes of a regular file. Anything else there (a folder, a FIFO, a device) or
// a file without read permission reads as Unreadable.
FileBytes ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// A regular file opened for reading, blocking as usual once open; -1 when there is none there, or
// something else (a folder, a FIFO, a device), or it cannot be read. The caller closes it.
int OpenRegularFile(const std::filesystem::path& file);

// A text without the UTF-8 byte-order mark some editors put at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// What to do when the target file exists.
enum class Existing : std::uint8_t { Replace, Keep };

// A new version of a file, written beside it under a unique temporary name and put in its place
// only by Commit: flushed to the disk, renamed over the target (or, with Existing::Keep, given
// the target's name only if nothing has taken it meanwhile), then the folder flushed too. The
// target's permission bits are kept. A target that is a symbolic link is written through to the
// plain file it names (or a missing one in the link's own folder), and the link stays; a link to
// anything else, or a folder, device or FIFO at the name, is left alone and Open says why.
// Dropped without Commit, the temporary file goes and the target is untouched.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; an error names the target. False, with Existing::Keep, when
  // something that is not to be written through already stands at the name.
  Result<bool> Open(const std::filesystem::path& target, Existing existing = Existing::Replace);
  bool IsOpen() const { return fd_ >= 0; }
  // Buffered; a failure shows at Commit.
  void Write(std::string_view bytes);
  // Hands the buffered bytes to the file.
  bool Flush();
  // Puts the new file in place. With Existing::Keep and a target already there, the new file is
  // dropped and the answer is false (no error). An error names the target.
  Result<bool> Commit();

  // The file the data really goes to, after following links.
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& TemporaryName() const { return temp_; }

 private:
  void Discard();

  int fd_ = -1;
  bool failed_ = false;
  int errno_ = 0;
  Existing existing_ = Existing::Replace;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string buffer_;
};

// Removes the temporary files AtomicFile leaves behind when the program is killed mid-write:
// only plain files of its own naming (.NAME.PID.X.X.X.tmp), only those older than `age` (a
// younger one may belong to a copy of the program still writing). Says nothing; returns how
// many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age);

// A file made new under a name nothing holds yet, not even a link, and written whole: false when
// the name is taken (nothing is then written anywhere); an error names the file. A file that could
// not be written whole is removed again.
Result<bool> WriteNewFile(const std::filesystem::path& file, std::string_view bytes);

// Makes what was done in a folder (a file renamed, removed) last: flushed to the disk, or in the
// browser copied to its storage soon.
void SyncFolder(const std::filesystem::path& folder);

// The whole file at once. `midway`, for tests, runs when half of the bytes are on their way.
Result<bool> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                 Existing existing = Existing::Replace, const std::function<void()>& midway = {});

}  // namespace kv::files
