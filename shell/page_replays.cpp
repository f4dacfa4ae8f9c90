#include "shell/page_replays.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/files.h"
#include "shell/replay_store.h"

// A link to the bytes, clicked: the browser saves them as a file.
EM_JS(void, kv_page_download, (const char* name, const unsigned char* bytes, int size), {
  var a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/x-korvane-replay' }));
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 60000);
});

// The file picker; the game waits for it as for a message box. 1 when a file was copied to `to`.
// A picker given up says so by its cancel event, or at the latest when the page has its focus
// back and no file came.
EM_ASYNC_JS(int, kv_page_choose, (const char* to), {
  var path = UTF8ToString(to);
  return await new Promise(function (resolve) {
    var input = document.createElement('input');
    var done = false;
    var finish = function (picked) {
      if (done) return;
      done = true;
      input.remove();
      resolve(picked);
    };
    input.type = 'file';
    input.accept = '.kvr,application/x-korvane-replay';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return finish(0);
      file.arrayBuffer().then(function (buffer) {
        FS.writeFile(path, new Uint8Array(buffer));
        finish(1);
      }, function () { finish(0); });
    });
    input.addEventListener('cancel', function () { finish(0); });
    window.addEventListener('focus', function () { setTimeout(function () { if (!input.files || !input.files.length) finish(0); }, 1500); }, { once: true });
    document.body.appendChild(input);
    input.click();
  });
});

namespace kv::shell {

void DownloadFromPage(const std::filesystem::path& file) {
  const files::FileBytes read = files::ReadRegularFile(file, kMostReplayBytes);
  if (!read.ok()) {
    std::fprintf(stderr, "korvane: %s %s\n", file.string().c_str(), std::string(read.Why()).c_str());
    return;
  }
  kv_page_download(file.filename().c_str(), reinterpret_cast<const unsigned char*>(read.bytes.data()),
                   static_cast<int>(read.bytes.size()));
}

std::optional<std::filesystem::path> ChooseReplayInPage() {
  // Outside the player's files: a picked file is watched, not kept.
  const std::filesystem::path picked = "/tmp/picked.kvr";
  if (kv_page_choose(picked.c_str()) == 0) return std::nullopt;
  return picked;
}

}  // namespace kv::shell
