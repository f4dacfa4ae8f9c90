// Where the program finds its files and keeps the player's: the portable folder, the installed
// layout with the XDG folders, --data-dir, the first start, and folders that cannot be used.
#include "shell/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "shell/command_line.h"

namespace kv::shell {
namespace {

namespace fs = std::filesystem;

// Builds three program folders under a per-process temporary root. "portable" has graphic beside
// it. "usr/games" has its pictures under share/games/korvane. "bare" has neither.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kv_folders_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "portable" / "graphic");
    fs::create_directories(root_ / "usr" / "games");
    fs::create_directories(root_ / "usr" / "share" / "games" / "korvane" / "graphic");
    fs::create_directories(root_ / "bare");
  }
  void TearDown() override {
    // The owner's rights on the root are restored first, since removing a folder's entries needs
    // write and execute rights on it.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Every path below dir, used to show that a call added or removed no entry.
  static std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
    return names;
  }
  fs::path Shared() const { return root_ / "usr" / "share" / "games" / "korvane"; }
  // Finds the folders for the installed program with no --data-dir. A failure is reported through
  // EXPECT, and an empty Folders is returned so the test goes on.
  Folders Installed(const Environment& env) const {
    auto f = FindFolders(root_ / "usr" / "games", env, {});
    EXPECT_TRUE(f.ok()) << f.error();
    return f.ok() ? f.value() : Folders{};
  }

  fs::path root_;
};

TEST_F(FoldersTest, TheLayoutIsToldByWhereThePicturesLie) {
  // Fields in order: XDG data home, XDG config home, home folder.
  const Environment env{"", "", "/home/ann"};
  struct Case {
    fs::path program;
    Layout layout;
    fs::path gameFiles;
    fs::path playerFiles;
    fs::path settings;
  };
  const Case cases[] = {
      // A build tree or an unpacked folder: everything beside the program.
      {root_ / "portable", Layout::Portable, root_ / "portable", root_ / "portable", root_ / "portable"},
      // Installed: the files from PREFIX/share/games, the player's in the home folder.
      {root_ / "usr" / "games", Layout::Installed, Shared(), "/home/ann/.local/share/korvane", "/home/ann/.config/korvane"},
      // Neither: taken as portable, so that the missing pictures are what the player hears of.
      {root_ / "bare", Layout::Portable, root_ / "bare", root_ / "bare", root_ / "bare"},
  };
  for (const Case& c : cases) {
    auto f = FindFolders(c.program, env, {});
    ASSERT_TRUE(f.ok()) << f.error();
    EXPECT_EQ(f.value().layout, c.layout) << c.program;
    EXPECT_EQ(f.value().gameFiles, c.gameFiles);
    EXPECT_EQ(f.value().playerFiles, c.playerFiles);
    EXPECT_EQ(f.value().settings, c.settings);
    // chosen stays false whenever no --data-dir is given.
    EXPECT_FALSE(f.value().chosen);
  }
}

TEST_F(FoldersTest, InstalledThePlayersFilesFollowTheXdgVariablesWhenTheyAreAbsolute) {
  struct Case {
    Environment env;
    fs::path playerFiles;
    fs::path settings;
  };
  const Case cases[] = {
      {{"/data", "/conf", "/home/ann"}, "/data/korvane", "/conf/korvane"},
      // A relative XDG path is no path at all: the home folder's defaults stand.
      {{"rel/data", "rel/conf", "/home/ann"}, "/home/ann/.local/share/korvane", "/home/ann/.config/korvane"},
      {{"/data", "", "/home/ann"}, "/data/korvane", "/home/ann/.config/korvane"},
      {{"/data", "/conf", ""}, "/data/korvane", "/conf/korvane"},
  };
  for (const Case& c : cases) {
    const Folders f = Installed(c.env);
    EXPECT_EQ(f.playerFiles, c.playerFiles) << c.env.xdgDataHome;
    EXPECT_EQ(f.settings, c.settings) << c.env.xdgConfigHome;
  }
}

TEST_F(FoldersTest, InstalledWithoutAHomeFolderIsAnErrorThatNamesTheWayOut) {
  // Each environment leaves some player folder without an absolute base: nothing at all; no config
  // or home; or only the relative home "home".
  for (const Environment& env : {Environment{"", "", ""}, Environment{"/data", "", ""}, Environment{"", "", "home"}}) {
    auto f = FindFolders(root_ / "usr" / "games", env, {});
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().find("--data-dir"), std::string::npos) << f.error();
  }
  // --data-dir needs no home folder.
  EXPECT_TRUE(FindFolders(root_ / "usr" / "games", Environment{}, root_ / "mine").ok());
}

TEST_F(FoldersTest, DataDirTakesEverythingTheProgramWritesInEitherLayout) {
  for (const fs::path& program : {root_ / "portable", root_ / "usr" / "games"}) {
    // The ".." is resolved: both the player's files and the settings go to root_/saves, in either
    // layout.
    auto f = FindFolders(program, Environment{"/data", "/conf", "/home/ann"}, root_ / "mine" / ".." / "saves");
    ASSERT_TRUE(f.ok()) << f.error();
    EXPECT_EQ(f.value().playerFiles, root_ / "saves");
    EXPECT_EQ(f.value().settings, root_ / "saves");
    EXPECT_TRUE(f.value().chosen);
  }
}

TEST_F(FoldersTest, TheFirstStartCopiesTheShippedFilesAndNeverOverwritesThePlayers) {
  // The installed layout's shipped copies. HiScore.txt also stands in the player's folder, where
  // it must win.
  Put(Shared() / "custom.cfg", "38\r\n40\r\n");
  Put(Shared() / "HiScore.txt", "\"High Score : 100\"\r\n");
  // The length of 8 keeps the zero byte and the text after it, which a plain C string would cut
  // off.
  Put(Shared() / "data.dat", std::string("\x0f\0table", 8));
  const Folders f = Installed(Environment{"", "", (root_ / "home").string()});
  fs::create_directories(f.playerFiles);
  Put(f.playerFiles / "HiScore.txt", "\"High Score : 99999\"\r\n");  // the player's own, from an earlier run
  const std::set<std::string> shippedBefore = Tree(root_ / "usr");

  // Copies only the files the player lacks, makes the settings folder, and leaves everything under
  // usr exactly as it was.
  auto prepared = PrepareFolders(f);
  ASSERT_TRUE(prepared.ok()) << prepared.error();
  EXPECT_EQ(Slurp(f.playerFiles / "custom.cfg"), "38\r\n40\r\n");
  EXPECT_EQ(Slurp(f.playerFiles / "data.dat"), std::string("\x0f\0table", 8));
  EXPECT_EQ(Slurp(f.playerFiles / "HiScore.txt"), "\"High Score : 99999\"\r\n");
  EXPECT_TRUE(fs::is_directory(f.settings));
  EXPECT_EQ(Tree(root_ / "usr"), shippedBefore);  // nothing written under the prefix

  // A second start changes nothing the player has since changed.
  Put(f.playerFiles / "custom.cfg", "1\r\n");
  ASSERT_TRUE(PrepareFolders(f).ok());
  EXPECT_EQ(Slurp(f.playerFiles / "custom.cfg"), "1\r\n");
}

TEST_F(FoldersTest, FoldersMadeForThePlayerArePrivate) {
  const Folders f = Installed(Environment{"", "", (root_ / "home").string()});
  ASSERT_TRUE(PrepareFolders(f).ok());
  // Folders made on the way, such as the home folder and .local, are owner-only (0700) too, not
  // only the final ones.
  for (const fs::path& made : {root_ / "home", root_ / "home" / ".local", f.playerFiles, f.settings}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
}

TEST_F(FoldersTest, APlayersFolderThatCannotBeMadeOrWrittenIsOneLineNamingIt) {
  Put(root_ / "afile", "x");
  struct Case {
    Folders folders;
    fs::path named;
  };
  std::vector<Case> cases;
  // A file stands where a folder on the way should be.
  cases.push_back({FindFolders(root_ / "portable", Environment{}, root_ / "afile" / "saves").value(),
                   root_ / "afile" / "saves"});
  cases.push_back(
      {Installed(Environment{"", (root_ / "afile").string(), (root_ / "home").string()}), root_ / "afile" / "korvane"});
  if (::geteuid() != 0) {
    // A folder without write permission (root writes everywhere).
    fs::create_directories(root_ / "locked");
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({FindFolders(root_ / "portable", Environment{}, root_ / "locked").value(), root_ / "locked"});
  }
  for (const Case& c : cases) {
    auto prepared = PrepareFolders(c.folders);
    ASSERT_FALSE(prepared.ok()) << c.named;
    // Each failure is one line that names the folder that failed and points to --data-dir.
    EXPECT_EQ(prepared.error().find('\n'), std::string::npos);
    EXPECT_NE(prepared.error().find(c.named.string()), std::string::npos) << prepared.error();
    EXPECT_NE(prepared.error().find("--data-dir"), std::string::npos) << prepared.error();
  }
  // Gives the locked folder its rights back so that TearDown can remove it.
  if (::geteuid() != 0) fs::permissions(root_ / "locked", fs::perms::owner_all);
}

TEST_F(FoldersTest, APortableProgramWritingBesideItselfIsLeftAsItIs) {
  // Portable without --data-dir: PrepareFolders must add nothing and must leave the player's
  // custom.cfg there as it is.
  auto f = FindFolders(root_ / "portable", Environment{}, {});
  ASSERT_TRUE(f.ok());
  Put(root_ / "portable" / "custom.cfg", "mine");
  const std::set<std::string> before = Tree(root_ / "portable");
  ASSERT_TRUE(PrepareFolders(f.value()).ok());
  EXPECT_EQ(Tree(root_ / "portable"), before);
}

TEST_F(FoldersTest, VersionLinesNameEachFolderInUse) {
  const Folders f = Installed(Environment{"/data", "/conf", "/home/ann"});
  // With true, a line names the window settings file korvane.ini in the settings folder. Each line
  // ends in a newline, the last included.
  EXPECT_EQ(DescribeFolders(f, true), "game files: " + Shared().string() +
                                          "\nplayer's files: /data/korvane\nwindow settings: /conf/korvane/korvane.ini\n");
  EXPECT_EQ(DescribeFolders(f, false), "game files: " + Shared().string() + "\nplayer's files: /data/korvane\n");
}

TEST(ProgramCommandLine, OptionsAndAReplayNamedAlone) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    std::string replay, dataDir;
  };
  // A replay can be named after --replay or alone, as a file manager passes it, and --data-dir may
  // come before or after it.
  const Case cases[] = {
      {{}, false, false, "", ""},
      {{"--help"}, true, false, "", ""},
      {{"-h"}, true, false, "", ""},
      {{"--version"}, false, true, "", ""},
      {{"--replay", "a.kvr"}, false, false, "a.kvr", ""},
      // What a file manager passes through the menu entry's %f.
      {{"/home/ann/Downloads/main-20261213-120000-1400.kvr"}, false, false,
       "/home/ann/Downloads/main-20261213-120000-1400.kvr", ""},
      {{"--data-dir", "/saves", "a.kvr"}, false, false, "a.kvr", "/saves"},
      {{"a.kvr", "--data-dir", "/saves"}, false, false, "a.kvr", "/saves"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().help, c.help);
    EXPECT_EQ(r.value().version, c.version);
    EXPECT_EQ(r.value().replay, c.replay);
    EXPECT_EQ(r.value().dataDir, c.dataDir);
  }
  const std::vector<std::vector<std::string>> bad = {
      {"--replay"}, {"--data-dir"}, {"--data-dir", ""}, {"--frobnicate"}, {"a.kvr", "b.kvr"}, {"--replay", "a", "b"}};
  for (const auto& args : bad) {
    auto r = ParseCommandLine(args);
    // args[0] is enough to tell which case failed, since each list starts differently.
    ASSERT_FALSE(r.ok()) << args[0];
    EXPECT_EQ(r.error().find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::shell
