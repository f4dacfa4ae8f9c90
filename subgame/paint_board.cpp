// The playfield, redrawn every tick: sprites are ORed into the colour layer Pic1, silhouettes
// ANDed into the collision layer Pic2 (the ship, the submarines afloat and the boss) or the
// decoration layer Pic3 (everything else), and the three laid over the background.
#include <algorithm>
#include <charconv>

#include "platform/raster.h"
#include "subgame/sub_game.h"

namespace kv::subgame {

namespace {

// The three colours the layers are built from: black in a mask marks an object, white marks empty
// space.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr ui::Colour kHudColour = 0x000000;
constexpr ui::Colour kSignColour = 0x00FFFF;  // yellow, 0xBBGGRR
constexpr ui::Colour kSignMaskColour = 0x000000;
constexpr ui::FontSpec kHudFont{8, false, ui::Face::Sans};
constexpr ui::FontSpec kSignFont{8, true, ui::Face::Sans};
constexpr int kIconLeft = 38;
constexpr int kIconStep = 7;
constexpr int kIconTop = 5;

// A number as printed: a leading space for one that is not negative.
std::string_view Printed(int value, char (&buffer)[16]) {
  char* at = buffer;
  // Examples: 25 prints as " 25" and -7 as "-7". Sixteen characters hold the longest int with its
  // space, so to_chars always has room.
  if (value >= 0) *at++ = ' ';
  const auto done = std::to_chars(at, buffer + sizeof buffer, value);
  return {buffer, static_cast<std::size_t>(done.ptr - buffer)};
}

// The number after a head-up caption, in plain decimal.
std::string_view Plain(int value, char (&buffer)[16]) {
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<std::size_t>(done.ptr - buffer)};
}

// The right-facing image follows the left-facing one in Sprite, so direction 2 picks the next
// entry and any other value keeps the first. For example, Ship gives Ship2 and Sub1 gives Sub2.
Sprite Facing(Sprite left, std::uint8_t direction) {
  return static_cast<Sprite>(static_cast<int>(left) + (direction == 2 ? 1 : 0));
}

}  // namespace

bool SubGame::Solid(int x, int y) const {
  const Image& layer = pic2_.image();
  // Masks are black where an object is, so any pixel of the collision layer that is not white
  // counts as solid. Only the low 24 bits are compared, whatever the top byte holds.
  return raster::Inside(layer, x, y) && (layer.At(x, y) & 0xFFFFFF) != kWhite;
}

void SubGame::Masked(Layer& layer, Sprite sprite, int x, int y) { layer.And(pictures_.MaskOf(sprite), x, y); }

void SubGame::Sprite1(Sprite sprite, int x, int y) { pic1_.Or(pictures_.SpriteOf(sprite), x, y); }

void SubGame::SetHudLine(int i, std::string_view head, std::string_view tail) {
  auto& line = hud_[static_cast<std::size_t>(i)];
  // The head takes what fits of the 48 characters and the tail gets the rest, so longer text is
  // cut off. For example, a 45-character head leaves 3 for the tail.
  const std::size_t headLength = std::min(head.size(), line.size());
  const std::size_t tailLength = std::min(tail.size(), line.size() - headLength);
  // An empty text may point at nothing: copy_n then copies nothing, where memcpy may not be
  // handed a null pointer even to copy nothing.
  std::copy_n(head.data(), headLength, line.data());
  std::copy_n(tail.data(), tailLength, line.data() + headLength);
  hudLength_[static_cast<std::size_t>(i)] = headLength + tailLength;
}

void SubGame::PaintSign(const Sign& sign) {
  char buffer[16];
  const std::string_view text = Printed(sign.value, buffer);
  // One pair of sign images serves every sign, so both are refilled on each call before the value
  // is printed into them.
  raster::Fill(picSign_, kBlack);
  raster::Fill(picSignM_, kWhite);
  text_.Print(picSign_, 0, 0, kSignFont, text, kSignColour);
  text_.Print(picSignM_, 0, 0, kSignFont, text, kSignMaskColour);
  // The mask, black under the digits, clears those pixels in Pic3 and Pic1 before the colour is
  // ORed in, so the digits replace what lies beneath. Pic2 is not touched, so a sign never counts
  // as solid.
  pic3_.And(picSignM_, sign.x, sign.y);
  pic1_.And(picSignM_, sign.x, sign.y);
  pic1_.Or(picSign_, sign.x, sign.y);
}

void SubGame::PaintBoard() {
  pic1_.Clear();
  // The Pic2 left by this paint is what Solid reads during the next tick's hit tests.
  pic2_.Clear();
  pic3_.Clear();
  board_.Clear();

  char number[16];
  constexpr char kBossMarks[] = "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII";
  SetHudLine(0, " Ammo: ", {});
  SetHudLine(1, " Score: ", Plain(s.Score, number));
  SetHudLine(2, " Strenght: ", Plain(s.Strength, number));
  // A negative hit count shows no marks, and more than 32 hits show 32. For example, BossHits 5
  // gives "IIIII".
  const std::size_t marks = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int>(s.BossHits, 0)), 0,
                                                    sizeof kBossMarks - 1);
  if (s.BossActive) {
    SetHudLine(3, " Boss: ", std::string_view(kBossMarks, marks));
  } else {
    // Both parts empty give the line length 0, and the print loop below skips it.
    SetHudLine(3, {}, {});
  }
  const int lineHeight = text_.LineHeightPx(kHudFont);
  for (int i = 0; i < kHudLines; ++i) {
    if (!HudLine(i).empty()) text_.Print(board_.pixels(), 0, i * lineHeight, kHudFont, HudLine(i), kHudColour);
  }
  // The lines' whole width, and a little below them for the letters that reach under.
  board_.Note(0, 0, kFieldWidth, (kHudLines + 1) * lineHeight);
  // One mine icon per round of ammo, 7 px apart from x 38: with Ammo 7 the last icon sits at 80.
  for (int i = 0; i < s.Ammo; ++i) {
    board_.And(pictures_.MaskOf(Sprite::Mine), kIconLeft + kIconStep * i, kIconTop);
    board_.Or(pictures_.SpriteOf(Sprite::Mine), kIconLeft + kIconStep * i, kIconTop);
  }

  const Sprite ship = Facing(Sprite::Ship, s.Facing);
  // The ship's mask goes into Pic2 only, which makes it solid to charges and bombs. Its colours
  // are ORed into Pic1 over whatever is already there.
  Masked(pic2_, ship, s.ShipX, s.ShipY);
  Sprite1(ship, s.ShipX, s.ShipY);

  for (int slot = 1; slot <= Slots<Bomb, 30>::kSlots; ++slot) {
    const Bomb& b = s.Bombs[slot];
    if (!b.active) continue;
    // A bomb is two black pixels on a diagonal, drawn only in the decoration layer, so it never
    // reads as solid.
    pic3_.Box(b.x, b.y, b.x, b.y, kBlack);
    pic3_.Box(b.x + 1, b.y + 1, b.x + 1, b.y + 1, kBlack);
  }
  for (int slot = 1; slot <= Slots<BossBomb, 70>::kSlots; ++slot) {
    const BossBomb& b = s.BossBombs[slot];
    // A boss bomb is a red box 2 px wide and 3 px tall, from x to x + 1 and y to y + 2.
    if (b.active) pic3_.Box(b.x, b.y, b.x + 1, b.y + 2, kRed);
  }
  for (int slot = 1; slot <= Slots<Charge, 30>::kSlots; ++slot) {
    const Charge& c = s.Charges[slot];
    if (!c.active) continue;
    Masked(pic3_, Sprite::Mine, c.x, c.y);
    Sprite1(Sprite::Mine, c.x, c.y);
  }
  for (int slot = 1; slot <= Slots<Plane, 10>::kSlots; ++slot) {
    const Plane& p = s.Planes[slot];
    if (!p.active) continue;
    const Sprite plane = Facing(Sprite::Plane1, static_cast<std::uint8_t>(p.direction));
    Masked(pic3_, plane, p.x, p.y);
    Sprite1(plane, p.x, p.y);
  }
  for (int slot = 1; slot <= Slots<Submarine, 30>::kSlots; ++slot) {
    const Submarine& m = s.Subs[slot];
    if (!m.active) continue;
    const bool afloat = m.sinking == 0;
    const Sprite sub = Facing(afloat ? Sprite::Sub1 : Sprite::Crash1, static_cast<std::uint8_t>(m.direction));
    // A submarine afloat is solid; once it sinks its silhouette moves to Pic3, so charges no
    // longer find it. The mask also clears Pic1 under it before its colours are ORed in.
    Masked(afloat ? pic2_ : pic3_, sub, m.x, m.y);
    Masked(pic1_, sub, m.x, m.y);
    Sprite1(sub, m.x, m.y);
  }
  if (s.BossActive) {
    Masked(pic2_, Sprite::Boss, s.BossX, s.BossY);
    Masked(pic1_, Sprite::Boss, s.BossX, s.BossY);
    Sprite1(Sprite::Boss, s.BossX, s.BossY);
  }
  for (int slot = 1; slot <= Slots<Explosion, 10>::kSlots; ++slot) {
    const Explosion& e = s.SubExplosions[slot];
    if (!e.active) continue;
    // Frame / 3, held to 0..3, steps through the four images: frames 0 to 2 show Exp0 and frames 9
    // to 11 show Exp3.
    const auto image = static_cast<Sprite>(static_cast<int>(Sprite::Exp0) + std::clamp(e.frame / 3, 0, 3));
    Masked(pic3_, image, e.x, e.y);
    Sprite1(image, e.x, e.y);
  }
  for (int slot = 1; slot <= Slots<Sign, 10>::kSlots; ++slot) {
    if (s.Signs[slot].life > 0) PaintSign(s.Signs[slot]);
  }

  // Both mask layers black out the background under every silhouette before Pic1's colours are
  // ORed on. Doing the OR first would let the masks erase those colours.
  pic2_.AndOnto(board_);
  pic3_.AndOnto(board_);
  pic1_.OrOnto(board_);
}

}  // namespace kv::subgame
