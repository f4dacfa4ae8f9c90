/*
 * Builds a window that lists the replays found in a data folder and reads out two score texts
 * beside them, and routes keys, clicks and buttons to actions on the chosen replay. The
 * constructor lays out every label and button once, in pixels converted to twips. Refresh rereads
 * the folder, and Select clamps the choice and scrolls so it stays in view. ShowRows then writes
 * the visible slice of listings into a fixed set of row labels. The work of watching, downloading,
 * picking a file and closing goes through callbacks that may be unset, so each one is checked
 * before it is called.
 */
#include "shell/records_window.h"

#include <algorithm>
#include <cstdio>

namespace kv::shell {

namespace fs = std::filesystem;

namespace {
constexpr int kClientWidthPx = 640;
constexpr int kClientHeightPx = 400;
constexpr ui::Colour kGrey = 0xC0C0C0;
constexpr ui::Colour kFace = 0xE0E0E0;
constexpr ui::Colour kChosen = 0x804000;  // a dark blue behind the chosen replay
constexpr ui::FontSpec kFont{8, false, ui::Face::Sans};
constexpr ui::FontSpec kSmallFont{7, false, ui::Face::Sans};
constexpr ui::FontSpec kHeadFont{8, true, ui::Face::Sans};
constexpr int kListLeftPx = 8;
constexpr int kListWidthPx = 424;
constexpr int kFirstRowPx = 42;
constexpr int kRowPx = 17;

constexpr int kVkEnter = 13;
constexpr int kVkEscape = 27;
constexpr int kVkPageUp = 33;
constexpr int kVkPageDown = 34;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkUp = 38;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kVkK = 'K';

// Positions are given in pixels and multiplied by ui::kTwipsPerPixel, because Move takes twips.
// The label is returned so callers can set its alignment or keep a pointer to it.
ui::Label& AddLabel(ui::Surface& root, std::string name, int leftPx, int topPx, int widthPx, int heightPx,
                    const ui::FontSpec& font, std::string_view caption = {}) {
  auto& l = root.Add<ui::Label>();
  l.name = std::move(name);
  l.Transparent = true;
  l.ForeColor = kGrey;
  l.SetFont(font);
  l.Move(leftPx * ui::kTwipsPerPixel, topPx * ui::kTwipsPerPixel, widthPx * ui::kTwipsPerPixel,
         heightPx * ui::kTwipsPerPixel);
  l.SetCaption(caption);
  return l;
}

ui::Button& AddButton(ui::Surface& root, const char* name, std::string_view caption, int leftPx, int topPx) {
  auto& b = root.Add<ui::Button>();
  b.name = name;
  b.Caption.assign(caption);
  b.Font = kFont;
  b.BackColor = kFace;
  // Every button is 80 by 24 pixels; OpenFile is widened after it is made.
  b.Move(leftPx * ui::kTwipsPerPixel, topPx * ui::kTwipsPerPixel, 80 * ui::kTwipsPerPixel, 24 * ui::kTwipsPerPixel);
  return b;
}

// Formats minutes and seconds with no hour field, so 125 gives "2:05" and 3725 gives "62:05".
std::string Length(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
  return text;
}

// Only "sub" is renamed; any other game name is shown as stored.
std::string GameName(const std::string& game) { return game == "sub" ? "submarine" : game; }
}  // namespace

RecordsWindow::RecordsWindow(Platform& p, fs::path dataDir)
    : platform(p), window(&p.Metrics(), kClientWidthPx, kClientHeightPx, "Records"), input(window), dataDir_(std::move(dataDir)) {
  ui::Surface& root = window.Root();
  root.name = "Records";
  root.BackColor = 0x000000;
  AddLabel(root, "ReplaysTitle", kListLeftPx, 6, kListWidthPx, 16, kHeadFont, "Replays, newest first");
  AddLabel(root, "HeadGame", 8, 24, 60, 16, kSmallFont, "Game");
  AddLabel(root, "HeadWhen", 72, 24, 120, 16, kSmallFont, "Played");
  AddLabel(root, "HeadScore", 196, 24, 60, 16, kSmallFont, "Score").Alignment = ui::Label::Align::Right;
  AddLabel(root, "HeadEnd", 268, 24, 40, 16, kSmallFont, "End");
  AddLabel(root, "HeadLength", 310, 24, 50, 16, kSmallFont, "Length").Alignment = ui::Label::Align::Right;
  AddLabel(root, "HeadKept", 372, 24, 56, 16, kSmallFont, "Kept");
  // The kRows rows are made once, and scrolling rewrites their captions. Row i sits at 42 + 17*i
  // pixels, so the last row (13) spans 263 to 280, above the buttons at 294.
  for (int i = 0; i < kRows; ++i) {
    const int y = kFirstRowPx + i * kRowPx;
    const std::string n = std::to_string(i);
    Row row;
    row.game = &AddLabel(root, "RowGame(" + n + ")", 8, y, 64, kRowPx, kFont);
    row.when = &AddLabel(root, "RowWhen(" + n + ")", 72, y, 124, kRowPx, kFont);
    row.score = &AddLabel(root, "RowScore(" + n + ")", 196, y, 60, kRowPx, kFont);
    row.score->Alignment = ui::Label::Align::Right;
    row.end = &AddLabel(root, "RowEnd(" + n + ")", 256, y, 54, kRowPx, kFont);
    row.end->Alignment = ui::Label::Align::Centre;
    row.length = &AddLabel(root, "RowLength(" + n + ")", 310, y, 50, kRowPx, kFont);
    row.length->Alignment = ui::Label::Align::Right;
    // The width works out to 8 + 424 - 360 = 72, which ends the column at the list's right edge,
    // 432.
    row.kept = &AddLabel(root, "RowKept(" + n + ")", 360, y, kListLeftPx + kListWidthPx - 360, kRowPx, kFont);
    row.kept->Alignment = ui::Label::Align::Centre;
    rows_.push_back(row);
  }
  Watch = &AddButton(root, "Watch", "&Watch", 8, 294);
  Keep = &AddButton(root, "Keep", "&Keep", 96, 294);
  Delete = &AddButton(root, "Delete", "&Delete", 184, 294);
  Close = &AddButton(root, "Close", "&Close", 272, 294);
  Download = &AddButton(root, "Download", "Down&load", 8, 324);
  OpenFile = &AddButton(root, "OpenFile", "&Open a replay file\u2026", 96, 324);
  OpenFile->Width = 168 * ui::kTwipsPerPixel;
  Status = &AddLabel(root, "Status", kListLeftPx, 354, kListWidthPx, 42, kSmallFont);
  Status->WordWrap = true;
  AddLabel(root, "ReportTitle", 448, 6, 184, 16, kHeadFont, "Best report (HiScore.txt)");
  reportLabel_ = &AddLabel(root, "Report", 448, 24, 184, 122, kSmallFont);
  AddLabel(root, "TableTitle", 448, 150, 184, 16, kHeadFont, "Submarine game (data.dat)");
  tableLabel_ = &AddLabel(root, "SubmarineTable", 448, 168, 184, 228, kSmallFont);
  for (ui::Label* l : {reportLabel_, tableLabel_}) l->WordWrap = true;

  Watch->Pressed = [this] { WatchChosen(); };
  Keep->Pressed = [this] { KeepChosen(); };
  Delete->Pressed = [this] { DeleteChosen(); };
  Close->Pressed = [this] { CloseWindow(); };
  Download->Pressed = [this] { DownloadChosen(); };
  OpenFile->Pressed = [this] { OpenChosenFile(); };
  input.Attach();
  window.OnKeyDown = [this](int vk, int shift) { KeyDown(vk, shift); };
  window.OnMouseDown = [this](int x, int y) {
    // The y >= kFirstRowPx test below is needed because integer division truncates toward zero: y
    // = 30 gives (30 - 42) / 17 = 0, which would otherwise pick the first row. A click at y = 80
    // gives 38 / 17 = 2, which selects top_ + 2, and Select clamps a row past the last listing.
    const int row = (y - kFirstRowPx) / kRowPx;
    if (x >= kListLeftPx && x < kListLeftPx + kListWidthPx && y >= kFirstRowPx && row < kRows) Select(top_ + row);
    // The click is passed on even after a row is chosen, so buttons under the pointer still get
    // it.
    input.MouseDown(x, y);
  };
  window.OnCloseRequest = [this] { CloseWindow(); };
}

RecordsWindow::~RecordsWindow() { platform.HideWindow(window); }

void RecordsWindow::Show() {
  // The chosen replay is remembered by its path rather than its index, because the rereading done
  // by Refresh can shift indices.
  const fs::path chosen = selected_ >= 0 ? listings_[static_cast<std::size_t>(selected_)].file : fs::path();
  Download->Visible = static_cast<bool>(onDownload);
  OpenFile->Visible = static_cast<bool>(chooseFile);
  Refresh(chosen);
  input.FocusFirst();
  platform.ShowWindow(window);
}

void RecordsWindow::Hide() { platform.HideWindow(window); }

void RecordsWindow::Refresh(const fs::path& keepChosen) {
  listings_ = ListReplays(dataDir_);
  report_ = ReportText(dataDir_);
  table_ = SubmarineTableText(dataDir_);
  reportLabel_->SetCaption(report_);
  tableLabel_->SetCaption(table_);
  // If the remembered path is gone or empty, the newest listing (index 0) is chosen.
  int chosen = listings_.empty() ? -1 : 0;
  for (std::size_t i = 0; i < listings_.size(); ++i) {
    if (listings_[i].file == keepChosen) chosen = static_cast<int>(i);
  }
  selected_ = -1;
  Select(chosen);
  // This is set after Select because Select leaves Status alone when nothing can be chosen.
  if (listings_.empty()) Status->SetCaption("No replays yet: every mission played is kept here, the newest 50 of them.");
}

void RecordsWindow::Select(int index) {
  if (listings_.empty()) {
    selected_ = -1;
  } else {
    // Clamping turns out-of-range moves into stops at the ends. The bounds of the top_ clamp keep
    // the chosen row among the kRows shown: with top_ 0 and selected_ 20, top_ becomes clamp(0, 7,
    // 20) = 7.
    selected_ = std::clamp(index, 0, static_cast<int>(listings_.size()) - 1);
    top_ = std::clamp(top_, std::max(0, selected_ - kRows + 1), selected_);
  }
  // Any change of choice, even to the same index, cancels a pending Delete confirmation.
  deleteAsked_ = false;
  Delete->Caption = "&Delete";
  ShowRows();
  if (selected_ < 0) return;
  const ReplayListing& l = listings_[static_cast<std::size_t>(selected_)];
  const std::string name = l.file.filename().string();
  Status->SetCaption(l.error.empty() ? name : name + " cannot be watched: it " + l.error + ".");
  Keep->Caption = l.kept ? "Let &go" : "&Keep";
  // This matches the early return in WatchChosen, so an unreadable replay cannot be watched by
  // button or by Enter.
  Watch->Enabled = l.error.empty();
}

void RecordsWindow::ShowRows() {
  for (int i = 0; i < kRows; ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    const int index = top_ + i;
    const bool shown = index < static_cast<int>(listings_.size());
    const bool chosen = index == selected_;
    // BackColor is always set, but it shows only on the chosen row, where Transparent is false.
    // Rows past the end are blanked.
    for (ui::Label* l : {row.game, row.when, row.score, row.end, row.length, row.kept}) {
      l->Transparent = !chosen;
      l->BackColor = kChosen;
      l->ForeColor = chosen ? 0xFFFFFF : kGrey;
      if (!shown) l->SetCaption("");
    }
    if (!shown) continue;
    const ReplayListing& l = listings_[static_cast<std::size_t>(index)];
    row.when->SetCaption(l.when);
    row.kept->SetCaption(l.kept ? "kept" : "");
    // An unreadable listing keeps its date and kept mark, shows "?" and "unreadable", and leaves
    // the other columns blank.
    if (!l.error.empty()) {
      row.game->SetCaption("?");
      row.score->SetCaption("");
      row.end->SetCaption("unreadable");
      row.length->SetCaption("");
      continue;
    }
    row.game->SetCaption(GameName(l.game));
    row.score->SetCaption(std::to_string(l.score));
    row.end->SetCaption(l.end);
    row.length->SetCaption(Length(l.seconds));
  }
}

void RecordsWindow::KeyDown(int vk, int shift) {
  switch (vk) {
    // These moves rely on the clamping in Select: Up from 0 stays at 0, and Down with nothing
    // chosen (-1) picks 0.
    case kVkUp: Select(selected_ - 1); return;
    case kVkDown: Select(selected_ + 1); return;
    case kVkPageUp: Select(selected_ - kRows); return;
    case kVkPageDown: Select(selected_ + kRows); return;
    case kVkHome: Select(0); return;
    case kVkEnd: Select(static_cast<int>(listings_.size()) - 1); return;
    case kVkEscape: CloseWindow(); return;
    case kVkDelete: DeleteChosen(); return;
    // Only an unmodified K toggles keeping; a K with Shift, Ctrl or Alt falls through to the
    // widget input.
    case kVkK:
      if (shift == 0) {
        KeepChosen();
        return;
      }
      break;
    case kVkEnter:
      // Enter on a button presses it; anywhere else it watches the chosen replay.
      if (const ui::Element* focus = input.Focus(); focus == nullptr || focus == Watch) {
        WatchChosen();
        return;
      }
      break;
    default: break;
  }
  // Keys not handled above, and Enter on a button other than Watch, go to the widget input.
  input.KeyDown(vk, shift);
}

void RecordsWindow::WatchChosen() {
  if (selected_ < 0) return;
  const ReplayListing& l = listings_[static_cast<std::size_t>(selected_)];
  if (!l.error.empty()) return;
  // A copy is called so the callback can replace or clear onWatch while it runs.
  if (auto watch = onWatch) watch(l.file);
}

void RecordsWindow::KeepChosen() {
  if (selected_ < 0) return;
  // On success ToggleKept yields the replay's new path, and Refresh keeps that replay chosen.
  auto moved = ToggleKept(dataDir_, listings_[static_cast<std::size_t>(selected_)]);
  if (!moved.ok()) {
    Status->SetCaption(moved.error());
    return;
  }
  Refresh(moved.value());
}

void RecordsWindow::DeleteChosen() {
  if (selected_ < 0) return;
  const ReplayListing& l = listings_[static_cast<std::size_t>(selected_)];
  // The first press only asks. The second press deletes, as long as no Select in between has reset
  // deleteAsked_.
  if (!deleteAsked_) {
    deleteAsked_ = true;
    Delete->Caption = "&Delete!";
    Status->SetCaption("Delete " + l.file.filename().string() + "? Press Delete again to remove it for good.");
    return;
  }
  auto removed = DeleteReplayFile(l.file);
  // Refresh with an empty path falls back to index 0, so the old position is saved and restored.
  // If the last listing was removed, Select clamps to the new last one. Any error is shown after
  // Select, because Select overwrites Status.
  const int at = selected_;
  Refresh({});
  Select(at);
  if (!removed.ok()) Status->SetCaption(removed.error());
}

void RecordsWindow::DownloadChosen() {
  if (selected_ < 0 || !onDownload) return;
  const ReplayListing& l = listings_[static_cast<std::size_t>(selected_)];
  onDownload(l.file);
  Status->SetCaption(l.file.filename().string() + " handed to the browser to save.");
}

void RecordsWindow::OpenChosenFile() {
  if (!chooseFile) return;
  const auto file = chooseFile();
  // An empty result means the pick was given up.
  if (!file) return;
  if (auto watch = onWatch) watch(*file);
}

void RecordsWindow::CloseWindow() {
  // The window is hidden before onClose runs, so the callback sees it already closed.
  Hide();
  if (auto close = onClose) close();
}

}  // namespace kv::shell
