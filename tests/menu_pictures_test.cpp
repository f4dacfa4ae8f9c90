// The title and equipment pictures where the window lays them over the menu background: the
// player must see them as part of the scene, not as rectangles pasted on it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "shooter/content/game_definition.h"
#include "shooter/extra/extra_game.h"
#include "shooter/frontend/form.h"
#include "tests/shooter_fixture.h"

namespace kv::testing {
namespace {

using namespace kv::shooter;

const ui::Surface* SurfaceNamed(const ui::Element& parent, std::string_view name) {
  for (const auto& child : parent.children()) {
    if (child->name == name) return static_cast<const ui::Surface*>(child.get());
  }
  return nullptr;
}

int ChannelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16}) {
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return gap;
}

class MenuPicturesTest : public ShooterTest {
 protected:
  Shooter& OpenGame(const GameDefinition& def) { return Load(def, Settings()); }

  // The picture surface `name` of `layer` must stand on the layer's background picture without a
  // visible edge: its outermost pixels are the very pixels it covers, the few pixels inside them
  // stay close to those, and yet the picture shows something of its own.
  static void ExpectNoEdge(const ui::Surface& layer, std::string_view name) {
    const ui::Surface* surface = SurfaceNamed(layer, name);
    ASSERT_NE(surface, nullptr) << name;
    ASSERT_NE(surface->Picture, nullptr) << name;
    ASSERT_NE(layer.Picture, nullptr) << "the menu background did not load";
    const Image& pic = *surface->Picture;
    const Image& bg = *layer.Picture;
    const int left = (surface->WindowLeft() - layer.WindowLeft()) / 15;
    const int top = (surface->WindowTop() - layer.WindowTop()) / 15;
    ASSERT_LE(left + pic.width, bg.width) << name;
    ASSERT_LE(top + pic.height, bg.height) << name;
    long long nearEdgeGap = 0;
    int nearEdge = 0, own = 0;
    for (int y = 0; y < pic.height; ++y) {
      for (int x = 0; x < pic.width; ++x) {
        const int edge = std::min({x, y, pic.width - 1 - x, pic.height - 1 - y});
        const std::uint32_t p = pic.At(x, y), under = bg.At(left + x, top + y);
        if (edge == 0) {
          EXPECT_EQ(p, under) << name << " at " << x << "," << y;
        } else if (edge <= 3) {
          nearEdgeGap += ChannelGap(p, under);
          ++nearEdge;
        }
        own += ChannelGap(p, under) > 24 ? 1 : 0;
      }
    }
    EXPECT_LT(nearEdgeGap, nearEdge * 4LL) << name << ": a frame-like step just inside the edge";
    EXPECT_GT(own, pic.width * pic.height / 20) << name << ": the picture is hardly more than the background";
  }
};

TEST_F(MenuPicturesTest, MainGamePicturesMeltIntoTheMenuBackground) {
  Shooter& g = OpenGame(kMainGame);
  ExpectNoEdge(*g.Menu_Layer, "Image1");
  ExpectNoEdge(*g.Game_Layer, "Image2");
}

TEST_F(MenuPicturesTest, ExtraGamePicturesMeltIntoTheMenuBackground) {
  Shooter& g = OpenGame(kExtraGame);
  ExpectNoEdge(*g.Menu_Layer, "Image1");
  ExpectNoEdge(*g.Game_Layer, "Image2");
}

TEST_F(MenuPicturesTest, ExtraTitleIsBlackUnderTheBlinkingSymbolsCorners) {
  // The symbol is drawn opaque, black corners included, over the title picture half of the time;
  // where those corners fall the title must be black too, or a square flickers round the symbol.
  Shooter& g = OpenGame(kExtraGame);
  const ui::Surface* title = SurfaceNamed(*g.Menu_Layer, "Image1");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(g.menus.Image3, nullptr);
  ASSERT_NE(g.menus.Image3->Picture, nullptr);
  const Image& pic = *title->Picture;
  const Image& symbol = *g.menus.Image3->Picture;
  const int left = (g.menus.Image3->WindowLeft() - title->WindowLeft()) / 15;
  const int top = (g.menus.Image3->WindowTop() - title->WindowTop()) / 15;
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  ASSERT_LE(left + symbol.width, pic.width);
  ASSERT_LE(top + symbol.height, pic.height);
  int corners = 0;
  for (int y = 0; y < symbol.height; ++y) {
    for (int x = 0; x < symbol.width; ++x) {
      if (symbol.At(x, y) != 0) continue;
      ++corners;
      EXPECT_EQ(pic.At(left + x, top + y), 0u) << x << "," << y;
    }
  }
  EXPECT_GT(corners, 0);
}

}  // namespace
}  // namespace kv::testing
