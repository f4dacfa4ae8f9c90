#pragma once
// The pictures that are not image lists: title and equipment pictures, the menus' background,
// the intro's background and blink pictures, the launcher's logo and the piano's portrait.
#include <cstdint>

#include "platform/image.h"
#include "platform/render/render.h"
#include "tools/artgen/gif_writer.h"

namespace kv::artgen {

struct TitleLook {
  std::uint32_t planet;
  std::uint32_t hull;
  std::uint32_t trim;
  std::uint32_t canopy;
};

// The part of the menus' background that a picture covers, in the background's pixels. The game
// draws the title and equipment pictures opaque over that background, so each is painted over
// a copy of what it covers and its outermost pixels are exactly the background's: no rectangle
// shows around it.
struct Backdrop {
  const IndexedPicture* menu;
  int left;
  int top;
};

// A picture that the game lays over another one, black included, with its top-left corner in
// the lower picture's pixels.
struct Overlay {
  const Image* image = nullptr;
  int x = 0;
  int y = 0;
};

// The title picture (120 x 180): the hero's ship climbing away from the night side of a planet,
// the sun breaking over its rim. Beneath `symbol`, when there is one, the picture is black and
// darkens softly towards it, so that the symbol's black corners melt into the scene.
Image DrawTitle(const TitleLook& look, const Backdrop& backdrop, const Overlay& symbol);
// The equipment screen's ship (76 x 80), floating on the menus' nebula.
Image DrawEquipmentShip(const TitleLook& look, const Backdrop& backdrop);
// The menus' background: dark space with a faint nebula and stars, 256 colours.
IndexedPicture DrawMenuBackground();
// The intro's background (600 x 600): a planet, a nebula and stars.
Image DrawIntroBackground();
// The intro's blink pictures (98 x 100): the hero's badge, its lights dark (1) or lit (2).
Image DrawBlinkPicture(int picture);
// The launcher's logo (285 x 108); the lettering needs the fonts, without them the logo is an emblem.
Image DrawLogo(const render::Fonts* fonts);
// The piano host's portrait (120 x 150).
Image DrawPortrait();

}  // namespace kv::artgen
