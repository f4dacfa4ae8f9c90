#include "platform/render/fingerprint.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace kv::render {

namespace {

// FNV-1a over the painted fields, a whole value at a time: it tells pictures apart, it guards
// against no one.
class Hash {
 public:
  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  void Add(T value) {
    h_ = (h_ ^ static_cast<std::uint64_t>(value)) * kPrime;
  }
  void Add(const void* p) { Add(reinterpret_cast<std::uintptr_t>(p)); }
  void Add(std::string_view s) {
    Add(s.size());
    for (const char c : s) h_ = (h_ ^ static_cast<unsigned char>(c)) * kPrime;
  }
  void Add(const ui::FontSpec& f) {
    Add(f.sizePt);
    Add(f.bold);
    Add(f.face);
    Add(f.widthPercent);
    Add(f.linePx);
  }
  std::uint64_t value() const { return h_; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

// What the element itself paints from, its children aside.
void AddOwnFields(Hash& h, const ui::Element& e) {
  h.Add(e.kind());
  // Where it lands in whole pixels, as painted: a move within a pixel changes no picture.
  h.Add(ui::TwipsToPx(e.Left));
  h.Add(ui::TwipsToPx(e.Top));
  h.Add(ui::TwipsToPx(e.Width));
  h.Add(ui::TwipsToPx(e.Height));
  h.Add(e.Enabled);
  h.Add(e.Focused);
  h.Add(e.BackColor);
  h.Add(e.ForeColor);
  switch (e.kind()) {
    case ui::Element::Kind::Surface: {
      const auto& s = static_cast<const ui::Surface&>(e);
      h.Add(s.Picture);
      h.Add(s.PictureVersion);
      h.Add(s.Border);
      const auto commands = s.Commands();
      h.Add(commands.size());
      for (const ui::DrawCommand& c : commands) {
        h.Add(c.op);
        h.Add(c.x);
        h.Add(c.y);
        h.Add(c.colour);
        h.Add(c.image);
        if (c.op == ui::DrawCommand::Op::StretchOr) {
          h.Add(c.w);
          h.Add(c.h);
          h.Add(c.srcW);
          h.Add(c.srcH);
        }
      }
      break;
    }
    case ui::Element::Kind::Label: {
      const auto& l = static_cast<const ui::Label&>(e);
      h.Add(std::string_view(l.Caption()));
      h.Add(l.Font());
      h.Add(l.Transparent);
      h.Add(l.WordWrap);
      h.Add(l.Alignment);
      break;
    }
    case ui::Element::Kind::Shape: {
      const auto& s = static_cast<const ui::Shape&>(e);
      h.Add(s.Filled);
      h.Add(s.FillColor);
      h.Add(s.Outlined);
      h.Add(s.BorderColor);
      break;
    }
    case ui::Element::Kind::Button: {
      const auto& b = static_cast<const ui::Button&>(e);
      h.Add(std::string_view(b.Caption));
      h.Add(b.Font);
      break;
    }
    case ui::Element::Kind::CheckBox: {
      const auto& c = static_cast<const ui::CheckBox&>(e);
      h.Add(std::string_view(c.Caption));
      h.Add(c.Font);
      h.Add(c.Checked);
      break;
    }
    case ui::Element::Kind::OptionButton: {
      const auto& o = static_cast<const ui::OptionButton&>(e);
      h.Add(std::string_view(o.Caption));
      h.Add(o.Font);
      h.Add(o.Selected);
      break;
    }
    case ui::Element::Kind::Slider: {
      const auto& s = static_cast<const ui::Slider&>(e);
      h.Add(s.Min);
      h.Add(s.Max);
      h.Add(s.Value);
      break;
    }
    case ui::Element::Kind::TextBox: {
      const auto& t = static_cast<const ui::TextBox&>(e);
      h.Add(std::string_view(t.Text));
      h.Add(t.Font);
      h.Add(t.MultiLine);
      h.Add(t.SelStart);
      h.Add(t.SelLength);
      h.Add(t.CaretAtStart);
      h.Add(t.ScrollPx);
      break;
    }
  }
}

void AddElement(Hash& h, const ui::Element& e) {
  // A hidden element paints nothing, and neither do its children.
  if (!e.Visible) return;
  AddOwnFields(h, e);
  // The child count keeps two different trees from hashing alike by shifting fields.
  h.Add(e.children().size());
  for (const auto& child : e.children()) AddElement(h, *child);
}

}  // namespace

Rect DamageTracker::Update(const ui::Window& window) {
  const Rect whole{0, 0, window.ClientWidthPx(), window.ClientHeightPx()};
  std::vector<Entry> now;
  now.reserve(entries_.size());
  Walk(window.Root(), 0, 0, now);
  Rect damage;
  if (now.size() != entries_.size() || whole.right != size_.right || whole.bottom != size_.bottom) {
    damage = whole;
  } else {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i].hash == entries_[i].hash) continue;
      damage = Union(damage, Union(now[i].rect, entries_[i].rect));
    }
  }
  entries_ = std::move(now);
  size_ = whole;
  return damage.Intersect(whole);
}

// Every element, shown or not, in painting order: a change to one shows only inside its own
// rectangle, since whatever it paints, its children included, is clipped to it.
void DamageTracker::Walk(const ui::Element& e, int originX, int originY, std::vector<Entry>& out) {
  const int left = originX + ui::TwipsToPx(e.Left);
  const int top = originY + ui::TwipsToPx(e.Top);
  Hash h;
  h.Add(e.Visible);
  AddOwnFields(h, e);
  h.Add(e.children().size());
  out.push_back({h.value(), Rect{left, top, left + std::max(0, ui::TwipsToPx(e.Width)), top + std::max(0, ui::TwipsToPx(e.Height))}});
  for (const auto& child : e.children()) Walk(*child, left, top, out);
}

Rect DamageTracker::Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::uint64_t PictureFingerprint(const ui::Window& window) {
  Hash h;
  h.Add(window.ClientWidthPx());
  h.Add(window.ClientHeightPx());
  AddElement(h, window.Root());
  return h.value();
}

}  // namespace kv::render
