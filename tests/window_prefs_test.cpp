// korvane.ini: what the program remembers of its windows, read leniently and written whole.
#include "platform/window_prefs.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Each of three settings, the defaults among them, is formatted and then parsed back; the result
// must equal the input with no problems reported, so the writer and the reader must agree on every
// field.
TEST(WindowPrefs, WhatIsWrittenReadsBackTheSame) {
  for (const WindowPrefs& prefs : {WindowPrefs{}, WindowPrefs{3, true, 1}, WindowPrefs{16, false, 63}}) {
    std::vector<std::string> problems;
    EXPECT_EQ(ParseWindowPrefs(FormatWindowPrefs(prefs), problems), prefs);
    EXPECT_TRUE(problems.empty());
  }
}

// Each case gives the text, the settings expected, and how many problems must be named. Lines that
// are rejected leave the default or an earlier good value in place.
TEST(WindowPrefs, LinesThatCannotBeTakenAreNamedAndLeaveTheirValue) {
  struct Case {
    const char* text;
    WindowPrefs expected;
    std::size_t problems;
  };
  const std::vector<Case> cases{
      {"scale=2\r\nfullscreen = 1\r\n", {2, true, 0}, 0},
      {"  display =  2  \n# a comment\n; another\n\n", {0, false, 2}, 0},
      {"scale = 17\nscale = -1\nscale = 2x\nscale =\n", {0, false, 0}, 4},
      {"fullscreen = yes\nfullscreen = 2\n", {0, false, 0}, 2},
      {"volume = 3\nscale\n= 4\n", {0, false, 0}, 3},
      {"scale = 3\nscale = 99\n", {3, false, 0}, 1},  // the good line stands
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // Streaming c.text shows which input failed.
    EXPECT_EQ(ParseWindowPrefs(c.text, problems), c.expected) << c.text;
    EXPECT_EQ(problems.size(), c.problems) << c.text;
  }
}

// Each test gets its own folder under the temp directory, and the folder is removed with
// everything in it afterwards.
class WindowPrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("kv_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A folder with exactly one entry shows that saving leaves no temporary file behind.
TEST_F(WindowPrefsFile, AMissingFileIsTheDefaultsSilentlyAndASavedOneComesBack) {
  std::ostringstream err;
  EXPECT_EQ(LoadWindowPrefs(dir_, err), WindowPrefs{});
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(SaveWindowPrefs(dir_, WindowPrefs{2, true, 1}).ok());
  EXPECT_EQ(LoadWindowPrefs(dir_, err), (WindowPrefs{2, true, 1}));
  EXPECT_EQ(err.str(), "");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The good first line is still taken and the bad second line is named by number. Then a folder in
// the file's place must give the defaults and a message of exactly one line.
TEST_F(WindowPrefsFile, AGarbledOrUnreadableFileSaysSoInALineAndOpensAsAFirstRun) {
  std::ofstream(dir_ / "korvane.ini") << "\xEF\xBB\xBFscale = 2\n\x01\x02garbage\n";
  std::ostringstream err;
  EXPECT_EQ(LoadWindowPrefs(dir_, err).scale, 2);
  EXPECT_NE(err.str().find("korvane.ini: line 2"), std::string::npos) << err.str();
  fs::remove(dir_ / "korvane.ini");
  fs::create_directory(dir_ / "korvane.ini");
  std::ostringstream folderErr;
  EXPECT_EQ(LoadWindowPrefs(dir_, folderErr), WindowPrefs{});
  const std::string said = folderErr.str();
  EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  // What could not be read is not replaced at the exit either.
  const auto saved = SaveWindowPrefs(dir_, WindowPrefs{2, false, 0});
  ASSERT_TRUE(saved.ok()) << saved.error();
  // A saved result that is ok but holds false means no error was reported and nothing was written,
  // so the folder survives.
  EXPECT_FALSE(saved.value());
  EXPECT_TRUE(fs::is_directory(dir_ / "korvane.ini"));
}

// A file of junk is told in a few lines, its bytes shown so that they cannot upset a terminal.
TEST_F(WindowPrefsFile, AFileOfJunkIsToldInTenLinesAndHowManyMoreWithItsBytesEscaped) {
  std::string junk;
  // Each of the 25 lines begins with control bytes followed by 100 'z', so none of them can be
  // taken.
  for (int i = 0; i < 25; ++i) junk += "\x1b[31mred\x07" + std::string(100, 'z') + "\n";
  std::ofstream(dir_ / "korvane.ini") << junk;
  std::ostringstream err;
  EXPECT_EQ(LoadWindowPrefs(dir_, err), WindowPrefs{});
  const std::string said = err.str();
  // Eleven newlines means ten line reports plus one summary, and 25 minus 10 gives the 15 in that
  // summary.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 11) << said;
  EXPECT_EQ(said.find('\x1b'), std::string::npos);
  EXPECT_EQ(said.find('\x07'), std::string::npos);
  // The control bytes must show up as backslash-x hex text.
  EXPECT_NE(said.find("line 1 (\\x1b[31mred\\x07zzz"), std::string::npos) << said;
  // The long line is cut short and marked with "...".
  EXPECT_NE(said.find("zzz...) is not taken"), std::string::npos) << said;
  EXPECT_NE(said.find("\u2026and 15 more\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace kv
