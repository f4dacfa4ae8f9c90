// The screen is redrawn only when a window's fingerprint changes: every change that shows must
// change it, and changes that cannot show must not.
#include "platform/render/fingerprint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::render {
namespace {

// A window with one drawing surface, a label, a hidden surface holding a label, and a focused text
// box with 5 characters selected from position 2. The sprite is a 2 x 2 white picture.
struct Scene {
  ui::Window window{nullptr, 64, 48, "Test"};
  ui::Surface& field = window.Root().Add<ui::Surface>();
  ui::Label& text = window.Root().Add<ui::Label>();
  ui::Surface& hidden = window.Root().Add<ui::Surface>();
  ui::Label& underHidden = hidden.Add<ui::Label>();
  ui::TextBox& box = window.Root().Add<ui::TextBox>();
  Image sprite;
  Scene() {
    field.Move(0, 0, 600, 600);
    box.Text = "EnterPassword?";
    box.Focused = true;
    box.SelStart = 2;
    box.SelLength = 5;
    text.SetCaption("SCORE");
    hidden.Visible = false;
    sprite.width = sprite.height = 2;
    sprite.pixels.assign(4, 0xFFFFFF);
  }
};

// Each change is applied to a fresh Scene, so no change can hide or undo another.
TEST(PictureFingerprintTest, EveryVisibleChangeChangesIt) {
  const std::vector<std::pair<std::string, std::function<void(Scene&)>>> changes{
      {"caption", [](Scene& s) { s.text.SetCaption("SCORE "); }},
      {"colour", [](Scene& s) { s.text.ForeColor = 0x00FF00; }},
      {"position", [](Scene& s) { s.text.Left += 15; }},
      {"font", [](Scene& s) { s.text.SetFont(ui::FontSpec{8, false, ui::Face::Sans, 90}); }},
      {"pixel drawn", [](Scene& s) { s.field.PSet(30, 30, 0xFFFFFF); }},
      {"picture drawn", [](Scene& s) { s.field.DrawPicture(s.sprite, 30, 30); }},
      {"surface cleared", [](Scene& s) { s.field.SetBackColor(0x000001); }},
      {"element shown", [](Scene& s) { s.hidden.Visible = true; }},
      {"element hidden", [](Scene& s) { s.text.Visible = false; }},
      {"text typed", [](Scene& s) { s.box.Text = "EnterPassword?q"; }},
      {"caret moved", [](Scene& s) { s.box.SelStart = 3; }},
      {"selection grown", [](Scene& s) { s.box.SelLength = 6; }},
      {"selection dropped", [](Scene& s) { s.box.SelLength = 0; }},
      {"caret at the selection's start", [](Scene& s) { s.box.CaretAtStart = true; }},
      {"text scrolled", [](Scene& s) { s.box.ScrollPx = 12; }},
  };
  for (const auto& [what, change] : changes) {
    Scene s;
    // Drawing this pixel before taking the fingerprint gives the field content that a later draw
    // or clear can change.
    s.field.PSet(15, 15, 0x0000FF);
    const std::uint64_t before = PictureFingerprint(s.window);
    change(s);
    EXPECT_NE(PictureFingerprint(s.window), before) << what;
  }
}

// Each change touches only what is not drawn: a label inside a hidden surface, that surface's own
// colour, and the window title.
TEST(PictureFingerprintTest, WhatCannotShowLeavesItAlone) {
  Scene s;
  s.field.PSet(15, 15, 0x0000FF);
  const std::uint64_t before = PictureFingerprint(s.window);
  s.underHidden.SetCaption("blink");
  // BackColor is set directly on the hidden surface, not through SetBackColor as in the "surface
  // cleared" case.
  s.hidden.BackColor = 0x123456;
  s.window.SetCaption("CAPTAIN KORVANE");  // the title bar is not part of the picture
  EXPECT_EQ(PictureFingerprint(s.window), before);
  // The same picture drawn again after a clear is the same picture.
  s.field.Cls();
  s.field.PSet(15, 15, 0x0000FF);
  EXPECT_EQ(PictureFingerprint(s.window), before);
}

}  // namespace
}  // namespace kv::render
