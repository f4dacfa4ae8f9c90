#pragma once
// Ctrl+C or a kill while the runner plays a replay: the replay's private folder of data files
// goes with the program, as it does when the run ends.
#include <filesystem>

namespace kv::headless {

// Holds SIGINT and SIGTERM back from the calling thread and every thread it starts from now on.
// Call before starting any thread.
void HoldInterrupts();
// A thread of its own waits for either signal (held back by HoldInterrupts), removes the folder
// and ends the program with the status the signal would have given (128 + its number).
void RemoveOnInterrupt(std::filesystem::path folder);

}  // namespace kv::headless
