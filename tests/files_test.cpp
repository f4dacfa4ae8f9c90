// The files the program keeps: written whole or not at all, through links, keeping their
// permission bits, never through a link planted beside them; read only when they are regular
// files.
#include "platform/files.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace kv::files {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  int EntriesBeside() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(FilesTest, AKilledWriteLeavesTheOldFileWhole) {
  const fs::path file = dir_ / "HiScore.txt";
  const std::string old = "\"High Score : 1250\"\r\n";
  Put(file, old);
  const std::string fresh(200000, 'x');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteFileAtomically(file, fresh, Existing::Replace, [] { ::raise(SIGKILL); });
    ::_exit(0);  // never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Slurp(file), old);
  ASSERT_TRUE(WriteFileAtomically(file, fresh).ok());
  EXPECT_EQ(Slurp(file), fresh);
}

// What a killed write left behind goes once it is a minute old; nothing else does: not a young
// one (another copy may be writing it), not a player's file of a like name, not a link.
TEST_F(FilesTest, StaleTemporariesOfOurOwnNamingAndNothingElseAreRemoved) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Case {
    std::string name;
    bool old;
    bool goes;
  };
  const std::vector<Case> cases = {
      {".HiScore.txt.4242.1a2b3c.0.0.tmp", true, true},
      {".korvane.ini.7.ff.1f.2.tmp", true, true},
      {".HiScore.txt.4242.1a2b3c.0.1.tmp", false, false},
      {".notes.tmp", true, false},
      {"HiScore.txt.4242.1a2b3c.0.0.tmp", true, false},
      {".HiScore.txt.42x.1a2b3c.0.0.tmp", true, false},
      {".HiScore.txt.4242.1a2b3c.0.0.tmp.bak", true, false},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.name) << "x";
    if (c.old) fs::last_write_time(dir_ / c.name, old);
  }
  fs::create_symlink(dir_ / ".notes.tmp", dir_ / ".data.dat.1.2.3.4.tmp");
  EXPECT_EQ(RemoveStaleTemporaries(dir_, std::chrono::minutes(1)), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.goes) << c.name;
  EXPECT_TRUE(fs::is_symlink(dir_ / ".data.dat.1.2.3.4.tmp"));
}

TEST_F(FilesTest, AWriteLeavesNothingButTheFileAndKeepsItsPermissionBits) {
  const fs::path file = dir_ / "custom.cfg";
  Put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(file, "new").ok());
  EXPECT_EQ(Slurp(file), "new");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesBeside(), 1);
}

TEST_F(FilesTest, ALinkIsWrittenThroughAndStaysALink) {
  fs::create_directories(dir_ / "saves");
  Put(dir_ / "saves" / "real.txt", "old");
  fs::create_symlink("saves/real.txt", dir_ / "HiScore.txt");
  ASSERT_TRUE(WriteFileAtomically(dir_ / "HiScore.txt", "new").ok());
  EXPECT_TRUE(fs::is_symlink(dir_ / "HiScore.txt"));
  EXPECT_EQ(Slurp(dir_ / "saves" / "real.txt"), "new");
}

// A link is written through only to a plain file, or to a missing one beside it. Whatever else
// stands at the name, or at the end of the link, stays as it was and the error says why in a
// line; a write that keeps what is there takes it for a file and writes nothing.
TEST_F(FilesTest, OnlyAPlainFileIsWrittenThroughALink) {
  fs::create_directories(dir_ / "elsewhere" / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "elsewhere" / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir_ / "fifo-here").c_str(), 0644), 0);
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  struct Case {
    const char* name;
    const char* linkTo;  // none: what stands at the name is made above
    const char* why;     // none: written through
  };
  const Case cases[] = {
      {"beside", "beside.real", nullptr},
      {"device", "/dev/null", "it is a link to a device, not a file"},
      {"fifo", "elsewhere/fifo", "it is a link to a FIFO, not a file"},
      {"folder", "elsewhere/folder", "it is a link to a folder, not a file"},
      {"far", "elsewhere/missing", "it is a link to a missing file outside its folder"},
      {"loop-a", nullptr, "it is a link that goes round in circles"},
      {"fifo-here", nullptr, "it is a FIFO"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir_ / c.name;
    if (c.linkTo != nullptr) fs::create_symlink(c.linkTo, file);
    const auto written = WriteFileAtomically(file, "new");
    if (c.why == nullptr) {
      ASSERT_TRUE(written.ok()) << c.name << ": " << written.error();
      EXPECT_TRUE(fs::is_symlink(file)) << c.name;
      EXPECT_EQ(Slurp(dir_ / c.linkTo), "new") << c.name;
      continue;
    }
    ASSERT_FALSE(written.ok()) << c.name;
    EXPECT_EQ(written.error(), "cannot write " + file.string() + ": " + c.why + "; it is left as it is");
    const auto kept = WriteFileAtomically(file, "new", Existing::Keep);
    ASSERT_TRUE(kept.ok()) << c.name << ": " << kept.error();
    EXPECT_FALSE(kept.value()) << c.name;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(Slurp("/dev/null"), "");
  EXPECT_TRUE(fs::is_fifo(dir_ / "elsewhere" / "fifo"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo-here"));
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "missing"));
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere" / "folder"));
  // Nothing else was made: neither a file nor a temporary one.
  EXPECT_EQ(EntriesBeside(), 10);
}

// Someone who can write to the folder plants a link at the name a fixed temporary file would
// have, hoping the game writes through it to a file of the player's.
TEST_F(FilesTest, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
  Put(dir_ / "precious", "keep me");
  for (const char* planted : {"HiScore.txt.tmp", ".HiScore.txt.tmp"}) {
    fs::create_symlink(dir_ / "precious", dir_ / planted);
  }
  ASSERT_TRUE(WriteFileAtomically(dir_ / "HiScore.txt", "report").ok());
  EXPECT_EQ(Slurp(dir_ / "precious"), "keep me");
  EXPECT_EQ(Slurp(dir_ / "HiScore.txt"), "report");
  EXPECT_TRUE(fs::is_symlink(dir_ / "HiScore.txt.tmp"));
}

TEST_F(FilesTest, KeepWritesOnlyWhereNoFileIsYet) {
  const fs::path file = dir_ / "data.dat";
  auto first = WriteFileAtomically(file, "", Existing::Keep);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_TRUE(first.value());
  EXPECT_TRUE(fs::exists(file));
  Put(file, "table");
  auto second = WriteFileAtomically(file, "", Existing::Keep);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_FALSE(second.value());
  EXPECT_EQ(Slurp(file), "table");
  EXPECT_EQ(EntriesBeside(), 1);
}

TEST_F(FilesTest, AWriteIntoAMissingFolderIsAnErrorNamingTheFile) {
  auto r = WriteFileAtomically(dir_ / "no" / "such" / "custom.cfg", "x");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("custom.cfg"), std::string::npos);
  EXPECT_EQ(r.error().find('\n'), std::string::npos);
}

TEST_F(FilesTest, OnlyRegularFilesAreRead) {
  Put(dir_ / "plain", "abc");
  fs::create_directories(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    FileBytes::Status want;
  };
  for (const Case& c : {Case{"plain", FileBytes::Status::Read}, Case{"missing", FileBytes::Status::Missing},
                        Case{"folder", FileBytes::Status::Unreadable}, Case{"fifo", FileBytes::Status::Unreadable}}) {
    const auto started = std::chrono::steady_clock::now();
    const FileBytes read = ReadRegularFile(dir_ / c.name, 100);
    EXPECT_EQ(read.status, c.want) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.name;
  }
  EXPECT_EQ(ReadRegularFile(dir_ / "plain", 2).bytes, "ab");
  EXPECT_EQ(ReadRegularFile(dir_ / "fifo", 100).Why(), ReadRegularFile(dir_ / "folder", 100).Why());
}

// A file is read in the room it takes: its end is found without doubling that (a replay of
// hundreds of megabytes took twice its size). One whose size the system does not tell is still
// read to its end.
TEST_F(FilesTest, AFileIsReadWithinItsOwnSize) {
  const std::string big(1 << 20, 'k');
  Put(dir_ / "big", big);
  const FileBytes read = ReadRegularFile(dir_ / "big", 64u << 20);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.bytes, big);
  EXPECT_LT(read.bytes.capacity(), big.size() + 4096);
  const FileBytes status = ReadRegularFile("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status.ok());
  EXPECT_NE(status.bytes.find("VmRSS"), std::string::npos);
}

TEST_F(FilesTest, AFileWithoutReadPermissionIsUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Put(dir_ / "locked", "x");
  ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0), 0);
  EXPECT_EQ(ReadRegularFile(dir_ / "locked", 10).status, FileBytes::Status::Unreadable);
}

TEST(ByteOrderMark, IsSkippedOnlyAtTheStart) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF" "32\r\n"), "32\r\n");
  EXPECT_EQ(WithoutByteOrderMark("32\xEF\xBB\xBF"), "32\xEF\xBB\xBF");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace kv::files
