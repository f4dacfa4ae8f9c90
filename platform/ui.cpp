/*
 * Fills in the element methods that do work: labels that size themselves to their caption, picture
 * surfaces that record draw commands in a fixed array, and windows whose root surface covers the
 * client area.
 */
#include "platform/ui.h"

#include "platform/image.h"
#include "platform/numbers.h"

namespace kv::ui {

void Label::SetCaption(std::string_view text) {
  caption_.assign(text);
  if (autoSize_) Fit();
}

void Label::SetFont(const FontSpec& f) {
  font_ = f;
  if (autoSize_) Fit();
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_) Fit();
}

void Label::Fit() {
  // Without metrics the label keeps its size.
  if (metrics() == nullptr) return;
  Width = metrics()->TextWidthPx(font_, caption_) * kTwipsPerPixel;
  Height = metrics()->LineHeightPx(font_) * kTwipsPerPixel;
}

// Rounds to the nearest pixel: 22 twips gives 29/15 = 1, and 23 gives 30/15 = 2.
static std::int16_t ToPixel(int twips) { return Wrap16(TwipsToPx(twips)); }

void Surface::Grow(const DrawCommand& c) {
  // Only the first command into an empty array allocates, all 8192 slots at once; later overflow
  // is counted in dropped_, which Cls does not reset.
  if (commands_.empty()) commands_.resize(kCommandCapacity);
  if (count_ >= commands_.size()) {
    ++dropped_;
    return;
  }
  commands_[count_++] = c;
}

void Surface::PSet(int xTwips, int yTwips, Colour c) {
  Push(DrawCommand{DrawCommand::Op::Pixel, ToPixel(xTwips), ToPixel(yTwips), c, nullptr});
}

void Surface::StretchOr(const Image& image, int xPx, int yPx, int wPx, int hPx, int srcW, int srcH) {
  Push(DrawCommand{DrawCommand::Op::StretchOr, Wrap16(xPx), Wrap16(yPx), 0, &image, Wrap16(wPx), Wrap16(hPx),
                   Wrap16(srcW), Wrap16(srcH)});
}

void Surface::DrawPicture(const Image& image, int xTwips, int yTwips) {
  Push(DrawCommand{DrawCommand::Op::Picture, ToPixel(xTwips), ToPixel(yTwips), 0, &image});
}

Window::Window(const TextMetrics* metrics, int clientWidthPx, int clientHeightPx, std::string caption)
    : root_(metrics), width_(clientWidthPx), height_(clientHeightPx), caption_(std::move(caption)) {
  SetClientSize(clientWidthPx, clientHeightPx);
}

void Window::SetClientSize(int widthPx, int heightPx) {
  width_ = widthPx;
  height_ = heightPx;
  // The root surface sits at the origin, sized in twips: a client area 640 pixels wide gives 9600.
  root_.Move(0, 0, widthPx * kTwipsPerPixel, heightPx * kTwipsPerPixel);
}

}  // namespace kv::ui
