#pragma once
// The page's ways with replay files (the browser build only): one saved through the browser as a
// download, and one the player picks from the disk.
#include <filesystem>
#include <optional>

namespace kv::shell {

// The file's bytes offered to the player as a download under its own name; a file that cannot
// be read is said so on stderr.
void DownloadFromPage(const std::filesystem::path& file);

// The browser's file picker for a .kvr file; the one picked is copied into the page's own files
// and its path returned. None when the player gave the pick up.
std::optional<std::filesystem::path> ChooseReplayInPage();

}  // namespace kv::shell
