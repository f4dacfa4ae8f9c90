#pragma once
// The Records window, opened from the launcher: the player's replays, newest first, to watch,
// keep or delete, and the high scores of the games beside them, read only. The keys: Up and
// Down (and Page Up, Page Down, Home, End) choose a replay, Enter watches it, Delete asks once and
// removes it, K keeps it or lets it go, Escape closes the window; the buttons do the same.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/widgets.h"
#include "shell/records.h"

namespace kv::shell {

class RecordsWindow {
 public:
  static constexpr int kRows = 14;

  RecordsWindow(Platform& platform, std::filesystem::path dataDir);
  ~RecordsWindow();
  RecordsWindow(const RecordsWindow&) = delete;
  RecordsWindow& operator=(const RecordsWindow&) = delete;

  // Reads the folder anew and shows the window, the same replay chosen when it is still there.
  void Show();
  void Hide();

  // The window closed itself (its close box, Escape or Close).
  std::function<void()> onClose;
  // The chosen replay is to be played; the window is shown again afterwards by whoever plays it.
  std::function<void(const std::filesystem::path&)> onWatch;
  // In the page: the chosen replay saved as a file through the browser, and a replay file the
  // player picks from the disk (none when the pick was given up), which is then watched. Their
  // buttons show only where these are set.
  std::function<void(const std::filesystem::path&)> onDownload;
  std::function<std::optional<std::filesystem::path>()> chooseFile;

  const std::vector<ReplayListing>& Listings() const { return listings_; }
  int Selected() const { return selected_; }
  void Select(int index);
  const std::string& Report() const { return report_; }
  const std::string& SubmarineTable() const { return table_; }

  Platform& platform;
  ui::Window window;
  ui::WidgetInput input;
  ui::Button* Watch = nullptr;
  ui::Button* Keep = nullptr;
  ui::Button* Delete = nullptr;
  ui::Button* Close = nullptr;
  ui::Button* Download = nullptr;
  ui::Button* OpenFile = nullptr;
  ui::Label* Status = nullptr;

 private:
  struct Row {
    ui::Label* game = nullptr;
    ui::Label* when = nullptr;
    ui::Label* score = nullptr;
    ui::Label* end = nullptr;
    ui::Label* length = nullptr;
    ui::Label* kept = nullptr;
  };
  void Refresh(const std::filesystem::path& keepChosen);
  void ShowRows();
  void KeyDown(int vk, int shift);
  void WatchChosen();
  void KeepChosen();
  void DeleteChosen();
  void CloseWindow();
  void DownloadChosen();
  void OpenChosenFile();

  std::filesystem::path dataDir_;
  std::vector<ReplayListing> listings_;
  std::vector<Row> rows_;
  ui::Label* reportLabel_ = nullptr;
  ui::Label* tableLabel_ = nullptr;
  std::string report_;
  std::string table_;
  int selected_ = -1;
  int top_ = 0;              // the first listing shown
  bool deleteAsked_ = false;  // Delete was pressed once for the chosen replay
};

}  // namespace kv::shell
