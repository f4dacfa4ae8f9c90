// The shooters' pictures: sizes from the catalogue, files checked at start-up.
#include "shooter/frontend/image_set.h"

#include <gtest/gtest.h>

#include "shooter/extra/extra_game.h"

#include <filesystem>

namespace kv::testing {
namespace {

using namespace kv::shooter;
namespace fs = std::filesystem;

// Each case is list index, picture count, width and height; the list's size is checked against the
// catalogue, and when `each` is filled it must hold one size per picture, starting with the list
// size.
TEST(SpriteCatalogue, CountsAndSizesOfTheLists) {
  struct Case {
    int list, count, w, h;
  };
  const Case cases[] = {{0, 3, 48, 37},   {1, 16, 71, 100}, {2, 30, 256, 192}, {4, 7, 11, 10},   {13, 5, 15, 15},
                        {15, 2, 10, 10},  {25, 1, 44, 38},  {26, 15, 45, 46},  {28, 4, 47, 49},  {31, 1, 72, 80}};
  for (const Case& c : cases) {
    const auto& spec = kMainImageLists[static_cast<std::size_t>(c.list)];
    EXPECT_EQ(spec.count, c.count) << c.list;
    EXPECT_EQ(spec.size, (PixelSize{c.w, c.h})) << c.list;
    // An empty `each` means every picture in the list has the list's one size.
    if (!spec.each.empty()) {
      EXPECT_EQ(static_cast<int>(spec.each.size()), spec.count) << c.list;
      EXPECT_EQ(spec.each[0], spec.size) << c.list;
    }
  }
  // Alternating sizes, and the chaingun's mixed sizes.
  EXPECT_EQ(kMainImageLists[28].PictureAt(2), (PixelSize{49, 47}));
  // Picture numbers run from 1 to the count, so 15 and 7 are the last pictures of lists 26 and 4.
  // List 4's last picture is 12 x 12, not the list's 11 x 10.
  EXPECT_EQ(kMainImageLists[26].PictureAt(15), (PixelSize{45, 46}));
  EXPECT_EQ(kMainImageLists[4].PictureAt(7), (PixelSize{12, 12}));
}

// Every list index from 0 up to kImageListCount is checked, so a list wrongly marked as owned or
// shared fails here.
TEST(SpriteCatalogue, TheExtraGameOwnsExactlyTheListsThatDiffer) {
  const int own[] = {0, 6, 9, 12, 14, 18, 19, 20, 22, 23, 24, 25, 28, 29, 30, 31};
  for (int list = 0; list < kImageListCount; ++list) {
    const bool expected = std::find(std::begin(own), std::end(own), list) != std::end(own);
    EXPECT_EQ(ExtraListIsOwn(list), expected) << list;
  }
  EXPECT_EQ(kExtraImageLists[0].size, (PixelSize{43, 38}));
  EXPECT_EQ(kExtraImageLists[30].size, (PixelSize{46, 45}));
  // List 17 is shared, so both catalogues give it the same size.
  EXPECT_EQ(kExtraImageLists[17].size, kMainImageLists[17].size);
}

// KV_PROGRAM_DIR must hold the complete picture folder for this test to pass.
TEST(ImageSetLoading, TheProgramFolderHoldsEveryPicture) {
  auto set = LoadImageSet(KV_PROGRAM_DIR, kMainGame);
  ASSERT_TRUE(set.ok()) << set.error();
  EXPECT_EQ(set.value().lists[2]->size(), 30u);
  // A picture of its own size, kept without its black edges but still placed within it.
  const Image& tracer = *set.value().Picture(4, 4);
  EXPECT_GT(tracer.width, 0);
  // The trimmed box plus its origin must stay inside the 14 x 14 frame of the picture's own size.
  EXPECT_LE(tracer.originX + tracer.width, 14);
  EXPECT_LE(tracer.originY + tracer.height, 14);
  // The pod's picture also stands as a background: kept whole.
  EXPECT_EQ(set.value().Picture(21, 1)->width, 39);
  // Picture returns nullptr for a number past the count, a list index past the table, or number 0.
  EXPECT_EQ(set.value().Picture(4, 8), nullptr);
  EXPECT_EQ(set.value().Picture(32, 1), nullptr);
  EXPECT_EQ(set.value().Picture(5, 0), nullptr);
}

class BrokenProgramFolder : public ::testing::Test {
 protected:
  // Each test gets a private copy of the graphic folder, so it can delete or overwrite files.
  // remove_all clears anything left by an earlier run with the same process id.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_pics_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(KV_PROGRAM_DIR) / "graphic", dir_ / "graphic", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(BrokenProgramFolder, AMissingPictureIsAnErrorNamingTheFile) {
  // Removing one picture file must stop the whole load.
  fs::remove(dir_ / "graphic" / "main" / "img13_4.bmp");
  auto set = LoadImageSet(dir_, kMainGame);
  ASSERT_FALSE(set.ok());
  EXPECT_NE(set.error().find("img13_4.bmp"), std::string::npos) << set.error();
  EXPECT_EQ(set.error().find('\n'), std::string::npos);
}

TEST_F(BrokenProgramFolder, AWronglySizedPictureIsAnErrorNamingTheFileAndBothSizes) {
  // img01_1 is a list-1 picture (71 x 100) placed where list 0 expects 48 x 37, so the error must
  // name both sizes.
  fs::copy_file(dir_ / "graphic" / "main" / "img01_1.bmp", dir_ / "graphic" / "main" / "img00_2.bmp",
                fs::copy_options::overwrite_existing);
  auto set = LoadImageSet(dir_, kMainGame);
  ASSERT_FALSE(set.ok());
  EXPECT_NE(set.error().find("img00_2.bmp"), std::string::npos) << set.error();
  EXPECT_NE(set.error().find("71 x 100"), std::string::npos) << set.error();
  EXPECT_NE(set.error().find("48 x 37"), std::string::npos) << set.error();
}

TEST_F(BrokenProgramFolder, AMissingMenuBackgroundOnlyLeavesTheMenusOnBlack) {
  fs::remove(dir_ / "graphic" / "menubg.gif");
  ::testing::internal::CaptureStderr();
  auto set = LoadImageSet(dir_, kMainGame);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(set.ok()) << set.error();
  // A missing menu background is not fatal: the load succeeds with the flag cleared and a warning
  // on stderr.
  EXPECT_FALSE(set.value().hasMenuBackground);
  EXPECT_NE(err.find("menu background"), std::string::npos);
}

}  // namespace
TEST(ImageSetLoading, TheExtraGameSharesTheListsItTakesOverUnchanged) {
  auto main = LoadImageSet(KV_PROGRAM_DIR, kMainGame);
  ASSERT_TRUE(main.ok()) << main.error();
  // Passing the main set lets the extra game reuse its unchanged lists. Pointer equality below
  // shows whether a list is shared, and the set loaded alone supplies the reference pixels.
  auto extra = LoadImageSet(KV_PROGRAM_DIR, kExtraGame, &main.value());
  ASSERT_TRUE(extra.ok()) << extra.error();
  auto alone = LoadImageSet(KV_PROGRAM_DIR, kExtraGame);
  ASSERT_TRUE(alone.ok()) << alone.error();
  for (int list = 0; list < kImageListCount; ++list) {
    const auto i = static_cast<std::size_t>(list);
    if (ExtraListIsOwn(list)) {
      EXPECT_NE(extra.value().lists[i], main.value().lists[i]) << "list " << list;
    } else {
      EXPECT_EQ(extra.value().lists[i], main.value().lists[i]) << "list " << list;
    }
    // Shared or not, the pictures are the same ones.
    ASSERT_EQ(extra.value().lists[i]->size(), alone.value().lists[i]->size()) << "list " << list;
    // Sizes are asserted equal first, so indexing the extra list by p stays in range.
    for (std::size_t p = 0; p < alone.value().lists[i]->size(); ++p) {
      EXPECT_EQ((*extra.value().lists[i])[p].pixels, (*alone.value().lists[i])[p].pixels) << list << "/" << p;
    }
  }
}

}  // namespace kv::testing
