// The submarine game's high-score table: reading data.dat, the table text, the file that is
// never written once it exists, and the window that shows it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "subgame/high_score_window.h"
#include "subgame/high_scores.h"

namespace kv::subgame {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Records laid out byte by byte: each is padded with zeros to its 18 bytes.
Bytes TextRec(std::int16_t length, std::string_view text) {
  // Starts as eighteen zeros: a two-byte little-endian length, then up to sixteen text bytes. Text
  // past sixteen bytes is dropped, and the length is written as given, so a case can state a
  // length that disagrees with its text, as the overlong, zero and negative cases do.
  Bytes r(18, 0);
  r[0] = static_cast<std::uint8_t>(length & 0xFF);
  r[1] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  for (std::size_t i = 0; i < text.size() && i < 16; ++i) r[2 + i] = static_cast<std::uint8_t>(text[i]);
  return r;
}
// The usual record, whose length is the text's size: "Ada" gives 3 in bytes 0 and 1 and the
// letters in bytes 2 to 4.
Bytes TextRec(std::string_view text) { return TextRec(static_cast<std::int16_t>(text.size()), text); }
Bytes ScoreRec(std::int32_t score) {
  // The unsigned cast keeps the two's-complement bits, so the four bytes go least significant
  // first: -5 becomes FB FF FF FF, then fourteen zero bytes pad it to a record's 18.
  const auto u = static_cast<std::uint32_t>(score);
  Bytes r{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
  r.resize(18, 0);
  return r;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  // Joins the parts in the order given into one file image; an empty list gives no bytes.
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes Cut(Bytes b, std::size_t size) {
  // Takes its bytes by value, so the caller's image stays whole; used to cut a file short in the
  // middle of a record.
  b.resize(size);
  return b;
}

Bytes Slurp(const fs::path& file) {
  // A file that cannot be opened reads as no bytes, which the callers' size assertions then catch.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The text of an entry that read nothing, numbered n.
std::string EmptyEntry(int n) { return std::to_string(n) + ": \r\nScore: 0   Date: \r\n"; }

TEST(HighScoreFile, RecordsReadAsTheirLayoutSays) {
  struct Case {
    const char* what;
    Bytes bytes;
    HighScoreEntry first;
  };
  // Each case lays out at most one entry's three records, so every later entry must read as empty.
  const Case cases[] = {
      {"a whole entry", Cat({TextRec("Ada"), ScoreRec(1200), TextRec("01/02/2003")}), {"Ada", 1200, "01/02/2003"}},
      {"a 16-byte name fills its record", Cat({TextRec("ABCDEFGHIJKLMNOP"), ScoreRec(7), TextRec("d")}),
       {"ABCDEFGHIJKLMNOP", 7, "d"}},
      {"a length of 17 reads empty", Cat({TextRec(17, "ABCDEFGHIJKLMNOP"), ScoreRec(7), TextRec("d")}), {"", 7, "d"}},
      {"a negative length reads empty", Cat({TextRec(-1, "Ada"), ScoreRec(7), TextRec(-32768, "x")}), {"", 7, ""}},
      {"a length of 0", Cat({TextRec(0, "Ada"), ScoreRec(7), TextRec("d")}), {"", 7, "d"}},
      {"a negative score", Cat({TextRec("Ada"), ScoreRec(-5), TextRec("d")}), {"Ada", -5, "d"}},
      {"the largest score", Cat({TextRec("Ada"), ScoreRec(2147483647), TextRec("d")}), {"Ada", 2147483647, "d"}},
      {"bytes after the length are not read", Cat({TextRec(2, "Ada"), ScoreRec(7), TextRec("d")}), {"Ad", 7, "d"}},
      {"a score record cut short reads 0", Cut(Cat({TextRec("Ada"), ScoreRec(99)}), 18 + 3), {"Ada", 0, ""}},
      {"a date record cut after its text reads empty", Cut(Cat({TextRec("Ada"), ScoreRec(9), TextRec("1999")}), 36 + 6),
       {"Ada", 9, ""}},
      {"a name record cut inside its length", Bytes{3}, {"", 0, ""}},
      {"no bytes at all", Bytes{}, {"", 0, ""}},
      {"Windows-1252 becomes UTF-8",
       Cat({TextRec("Ren\xE9\x80"), ScoreRec(1), TextRec("\x9F\xA0\xFF\x81")}),
       {"Ren\xC3\xA9\xE2\x82\xAC", 1, "\xC5\xB8\xC2\xA0\xC3\xBF\xC2\x81"}},
  };
  for (const Case& c : cases) {
    const HighScoreTable t = ParseHighScores(c.bytes);
    EXPECT_EQ(t[0].name, c.first.name) << c.what;
    EXPECT_EQ(t[0].score, c.first.score) << c.what;
    EXPECT_EQ(t[0].date, c.first.date) << c.what;
    // Entries from the second on must come out empty, which would fail if the parser read the
    // first entry's records again or ran past them.
    for (std::size_t i = 1; i < t.size(); ++i) {
      EXPECT_TRUE(t[i].name.empty() && t[i].score == 0 && t[i].date.empty()) << c.what << ", entry " << i + 1;
    }
  }
}

TEST(HighScoreFile, EntriesTakeThreeRecordsEachAndNothingPastThirtyIsRead) {
  Bytes bytes;
  // Eleven entries of three 18-byte records each make 594 bytes, one entry past the thirty records
  // that make up ten entries; entry i holds name Pi, score i*100 and date Di.
  for (int i = 1; i <= 11; ++i) {
    const std::string n = "P" + std::to_string(i);
    bytes = Cat({bytes, TextRec(n), ScoreRec(i * 100), TextRec("D" + std::to_string(i))});
  }
  const HighScoreTable t = ParseHighScores(bytes);
  // Only the first ten entries are checked; the eleventh entry's records must not shift or
  // overwrite any of them.
  for (int i = 1; i <= 10; ++i) {
    const HighScoreEntry& e = t[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(e.name, "P" + std::to_string(i));
    EXPECT_EQ(e.score, i * 100);
    EXPECT_EQ(e.date, "D" + std::to_string(i));
  }
}

// tests/data/high_scores_cut.dat, 96 bytes: entry 1 with a 16-character name; entry 2 with a
// name whose length says 300 (the 16 bytes after it are text), a score, and a date record cut
// off after its length 10 and four of those ten bytes.
TEST(HighScoreFile, TwoEntriesAnOverlongNameAndACutShowAsTheTableText) {
  // Read from the source tree through KV_SOURCE_DIR, so the test does not depend on the folder it
  // runs in.
  const Bytes bytes = Slurp(fs::path(KV_SOURCE_DIR) / "tests/data/high_scores_cut.dat");
  // Checking the size first makes a missing or changed fixture fail here rather than show up as a
  // difference in the text.
  ASSERT_EQ(bytes.size(), 96u);
  // Entry 2's name reads empty because its length is over sixteen, and its date reads empty
  // because its record is cut; entries 3 to 10 read nothing.
  std::string want =
      "1: Ossian Vantreese\r\nScore: 48210   Date: 03/14/1999\r\n"
      "2: \r\nScore: 1234   Date: \r\n";
  for (int i = 3; i <= 10; ++i) want += EmptyEntry(i);
  EXPECT_EQ(HighScoreText(ParseHighScores(bytes)), want);
}

TEST(HighScoreFile, TheShippedTableHasTenEntries) {
  const Bytes bytes = Slurp(fs::path(KV_SOURCE_DIR) / "assets/data.dat");
  // 540 bytes is ten entries of 54 bytes each, exactly the thirty records that are read.
  ASSERT_EQ(bytes.size(), 540u);
  EXPECT_EQ(HighScoreText(ParseHighScores(bytes)),
            "1: Tamsin Vollrath\r\nScore: 98250   Date: 11/02/2003\r\n"
            "2: Odo Kestrelwyn\r\nScore: 87400   Date: 10/28/2003\r\n"
            "3: Ren\xC3\xA9"
            "e Marwick\r\nScore: 76125   Date: 10/19/2003\r\n"
            "4: Brannock Ilse\r\nScore: 65300   Date: 09/30/2003\r\n"
            "5: Quill Ashgrove\r\nScore: 54875   Date: 09/07/2003\r\n"
            "6: Petra Solvang\r\nScore: 43210   Date: 08/22/2003\r\n"
            "7: Zeb Harrowgate\r\nScore: 32600   Date: 08/03/2003\r\n"
            "8: Ines Corvallo\r\nScore: 21450   Date: 07/15/2003\r\n"
            "9: Milo Ferntree\r\nScore: 10980   Date: 06/29/2003\r\n"
            "10: Yara Duskwater\r\nScore: 5015   Date: 06/01/2003\r\n");
}

// A scratch program folder per test.
class HighScoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so concurrent runs and separate
    // tests never share a folder; any folder left over from an earlier run is removed first.
    dir_ = fs::temp_directory_path() /
           ("kv_high_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Owner rights are given back first because one test makes the folder read-only, and
    // remove_all could not then delete the entries inside it.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  fs::path File() const { return dir_ / "data.dat"; }

  fs::path dir_;
};

TEST_F(HighScoreFolder, AMissingFileGivesAnEmptyTableAndLeavesAnEmptyFile) {
  // With no data.dat present, loading must create an empty file and return ten empty entries.
  const auto loaded = LoadHighScores(dir_);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  std::string want;
  for (int i = 1; i <= 10; ++i) want += EmptyEntry(i);
  EXPECT_EQ(HighScoreText(loaded.value()), want);
  ASSERT_TRUE(fs::is_regular_file(File()));
  EXPECT_EQ(fs::file_size(File()), 0u);
}

TEST_F(HighScoreFolder, AnExistingFileIsReadAndNeverWritten) {
  const Bytes cases[] = {
      Slurp(fs::path(KV_SOURCE_DIR) / "assets/data.dat"),
      Slurp(fs::path(KV_SOURCE_DIR) / "tests/data/high_scores_cut.dat"),
      Bytes{},
  };
  for (const Bytes& bytes : cases) {
    // The file is rewritten for each case and then backdated by two days, so any write that
    // LoadHighScores made would move its time and fail the last check.
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(File(), old);
    const auto loaded = LoadHighScores(dir_);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Loading must give the same table as parsing the bytes directly, including the empty file.
    EXPECT_EQ(HighScoreText(loaded.value()), HighScoreText(ParseHighScores(bytes)));
    EXPECT_EQ(Slurp(File()), bytes);
    EXPECT_EQ(fs::last_write_time(File()), old) << bytes.size() << " bytes";
  }
}

TEST_F(HighScoreFolder, ADataFileThatCannotBeReadIsAnError) {
  // A folder standing where data.dat should be cannot be read as a file; the error must name
  // data.dat, and the folder must be left in place.
  fs::create_directory(File());
  const auto loaded = LoadHighScores(dir_);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("data.dat"), std::string::npos) << loaded.error();
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(HighScoreFolder, AFolderThatCannotBeWrittenToIsNoError) {
  // Root may write into any folder, so the folder would not be read-only to it.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: no folder is read-only";
  // Read and search rights without write: the missing file cannot be created, yet loading still
  // succeeds with an empty table and leaves no file.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  const auto loaded = LoadHighScores(dir_);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded.value()[0].score, 0);
  EXPECT_TRUE(loaded.value()[0].name.empty());
  EXPECT_FALSE(fs::exists(File()));
}

// The window on the headless platform, shown over the shipped table.
class HighScoreWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = headless::HeadlessPlatform::Create();
    ASSERT_TRUE(p.ok()) << p.error();
    platform = std::move(p.value());
    table = ParseHighScores(Slurp(fs::path(KV_SOURCE_DIR) / "assets/data.dat"));
    // The window is built over the fixture's table, which is declared before frm and so outlives
    // it; a later test edits that table and sees the change after the next Show.
    frm = std::make_unique<FrmHigh>(*platform, table);
    frm->onClose = [this] { ++closes; };
  }
  void Click(const ui::Element& e) {
    // Aims at the element's centre, converting twips to window pixels, and sends down, up and
    // click in the order a real click produces them.
    const int x = (e.WindowLeft() + e.Width / 2) / ui::kTwipsPerPixel;
    const int y = (e.WindowTop() + e.Height / 2) / ui::kTwipsPerPixel;
    frm->window.OnMouseDown(x, y);
    frm->window.OnMouseUp(x, y);
    frm->window.OnClick(x, y);
  }
  // Whether the title shows after each of n timer periods.
  std::vector<bool> TitleOverTicks(int n) {
    std::vector<bool> seen;
    // Steps by the timer's period rather than its interval, because the 1 ms asked for can be
    // shorter than the period the timer runs at; each sample then falls one tick apart.
    const int period = frm->Timer1->Period();
    for (int i = 0; i < n; ++i) {
      platform->RunUntil(platform->NowMs() + period);
      seen.push_back(frm->Label2->Visible);
    }
    return seen;
  }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  HighScoreTable table;
  std::unique_ptr<FrmHigh> frm;
  int closes = 0;
};

TEST_F(HighScoreWindow, ShowsTheTableInABlackWindowOfItsSize) {
  frm->Show();
  EXPECT_TRUE(platform->IsShown(frm->window));
  EXPECT_EQ(frm->window.ClientWidthPx(), 199);
  EXPECT_EQ(frm->window.ClientHeightPx(), 350);
  EXPECT_EQ(frm->window.Root().name, "frmHigh");
  EXPECT_EQ(frm->window.Root().BackColor, 0x000000u);
  EXPECT_EQ(frm->lblScore->Caption(), HighScoreText(table));
  EXPECT_EQ(frm->lblScore->ForeColor, 0xE0E0E0u);
  EXPECT_EQ(frm->Label2->Caption(), "HighScores");
  EXPECT_EQ(frm->Label1->Caption(), "Click Here to Close and Continue");
  EXPECT_EQ(frm->Timer1->Interval(), 1);
  EXPECT_TRUE(frm->Blinking());
}

TEST_F(HighScoreWindow, OpeningAgainShowsTheTableAsItIsThen) {
  frm->Show();
  // Closing and editing the table before showing again checks that the caption is rebuilt on each
  // Show rather than kept from the first one.
  Click(*frm->Label1);
  table[0].name = "Someone Else";
  frm->Show();
  EXPECT_EQ(frm->lblScore->Caption().substr(0, 17), "1: Someone Else\r\n");
}

TEST_F(HighScoreWindow, TheTitleShowsForFiveTicksAndHidesForFive) {
  frm->Show();
  // Twenty-five ticks cover the first, longer round and two more, enough to show that later rounds
  // keep a steady five ticks on and five off.
  const std::vector<bool> seen = TitleOverTicks(25);
  // The count runs 0..10 and then 1..10: below 5 it shows, at 5 it keeps what was, above 5 it
  // hides. The first round so shows for six ticks, every later one for five.
  const std::vector<bool> want{true,  true,  true,  true,  true,  true,  false, false, false,
                               false, false, true,  true,  true,  true,  true,  false, false,
                               false, false, false, true,  true,  true,  true};
  EXPECT_EQ(seen, want);
}

TEST_F(HighScoreWindow, ClickingTheClosingLineHidesTheWindowOnceAndStopsTheBlink) {
  frm->Show();
  // A click on the table text must not close the window; only the closing line closes it, and
  // onClose must run exactly once.
  Click(*frm->lblScore);
  EXPECT_TRUE(platform->IsShown(frm->window));
  EXPECT_EQ(closes, 0);
  Click(*frm->Label1);
  EXPECT_FALSE(platform->IsShown(frm->window));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(frm->Blinking());
  // Closed, the title keeps its state: nothing runs while nobody can see it.
  const bool title = frm->Label2->Visible;
  // After closing, the title keeps the state it had at that moment for seven more ticks.
  EXPECT_EQ(TitleOverTicks(7), std::vector<bool>(7, title));
}

TEST_F(HighScoreWindow, RendersItsTableFrameAndTexts) {
  frm->Show();
  const Image shot = platform->Render(frm->window);
  ASSERT_EQ(shot.width, 199);
  ASSERT_EQ(shot.height, 350);
  // The white outline round the table, and light grey table text inside it.
  const int left = frm->Shape1->Left / ui::kTwipsPerPixel;
  const int top = frm->Shape1->Top / ui::kTwipsPerPixel;
  EXPECT_EQ(shot.At(left, top + 40), 0xFFFFFFu);
  EXPECT_EQ(shot.At(left + 40, top), 0xFFFFFFu);
  // Counts pixels of exactly the text colour in a strip inside the frame; more than 20 shows that
  // text was drawn, without depending on the font's exact shapes.
  int grey = 0;
  for (int y = top + 2; y < top + 30; ++y) {
    for (int x = left + 2; x < left + 100; ++x) grey += shot.At(x, y) == 0xE0E0E0u ? 1 : 0;
  }
  EXPECT_GT(grey, 20);
}

}  // namespace
}  // namespace kv::subgame
