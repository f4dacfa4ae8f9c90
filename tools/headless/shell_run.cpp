/*
 * Runs the whole program headless on the virtual clock and writes what happens as JSON lines.
 * RunShell loads the pictures and platform, opens the trace, and hooks the platform's window,
 * sound and box callbacks and the program's replay, tick, logo and replay-watching hooks so that
 * each writes trace lines. It queues the keys and screenshot actions as timed events, opens the
 * window --game asks for, and runs until --until. It then unhooks the callbacks so teardown writes
 * nothing, closes the trace, writes the final object that FinalObject builds, and with --record
 * writes the replay that onReplay captured. Any failure gives exit status 2.
 */
#include "tools/headless/shell_run.h"

#include <optional>
#include <string>
#include <string_view>

#include "shell/program.h"
#include "shell/replay_run.h"
#include "shell/replay_store.h"
#include "shooter/extra/extra_game.h"
#include "tools/headless/json_line.h"
#include "tools/headless/sub_trace.h"
#include "tools/headless/trace.h"

namespace kv::headless {

namespace {

std::string_view NameOf(const ui::Window& w) { return w.Root().name; }

bool EndsWith(std::string_view s, std::string_view tail) {
  // The size check comes first so substr never starts past the end; for "a.mp3" and ".mp3" it
  // compares the last four characters.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The trace line of a sound, or an empty string for sounds that have none.
std::string SoundLine(const SoundEvent& e, const HeadlessPlatform& hp) {
  // Waves give "wav", plays of an .mp3 with a nonzero value give "music", and beeps give "tone" as
  // [value, ms] with the focused window's caption, which is empty when nothing has focus.
  Json j;
  j["t"] = e.t;
  if (e.what == SoundEvent::What::Wave) {
    j["wav"] = e.file;
  } else if (e.what == SoundEvent::What::Play && e.value != 0 && EndsWith(e.file, ".mp3")) {
    j["music"] = e.file;
  } else if (e.what == SoundEvent::What::Beep) {
    j["tone"] = Ints({e.value, e.ms});
    const ui::Window* focus = hp.FocusWindow();
    j["caption"] = focus != nullptr ? focus->Caption() : std::string();
  } else {
    return {};
  }
  return JsonLine(j);
}

// The Records window's list as shown, its choice, and the high scores beside it.
void RecordsFields(Json& j, const shell::RecordsWindow& records) {
  Json replays = Json::array();
  for (const shell::ReplayListing& l : records.Listings()) {
    // Only the file name goes into the line, not the whole path.
    replays.push_back(Json{{"file", l.file.filename().string()},
                           {"game", l.game},
                           {"when", l.when},
                           {"score", l.score},
                           {"end", l.end},
                           {"seconds", l.seconds},
                           {"kept", l.kept},
                           {"error", l.error}});
  }
  // A negative Selected() means nothing is chosen and is written as null.
  Json selected = nullptr;
  if (records.Selected() >= 0) selected = records.Selected();
  j["records"] = Json{{"replays", std::move(replays)},
                      {"selected", std::move(selected)},
                      {"hiscore", records.Report()},
                      {"subscores", records.SubmarineTable()}};
}

std::string FinalObject(const shell::Program& program, const HeadlessPlatform& hp) {
  // Each form gets an entry only while it is present: IntroForm and Form2 only while not closed,
  // frmMain only while shown, and the shooter, Records and submarine fields whenever the program
  // has them.
  Json j;
  j["t"] = hp.NowMs();
  Json windows = Json::array();
  for (const ui::Window* w : hp.ShownWindows()) windows.push_back(std::string(NameOf(*w)));
  j["windows"] = std::move(windows);
  j["LabelX"] = program.stores.LabelX;
  j["nowep"] = program.stores.nowep;
  if (const shell::IntroForm* intro = program.Intro(); intro != nullptr && !intro->Closed()) {
    const std::string& text = intro->Text2->Text;
    // Only the intro text up to its first carriage return is kept; with none, find gives npos and
    // substr takes the whole text.
    j["IntroForm"] = Json{{"top", intro->Text2->Top}, {"first", text.substr(0, text.find('\r'))}};
  }
  if (const shell::Form2* launcher = program.Launcher(); launcher != nullptr && !launcher->Closed()) {
    j["Form2"] = Json{{"Text2", launcher->Text2->Text},
                      {"enabled",
                       {{"Command4", launcher->Command4->Enabled},
                        {"Command5", launcher->Command5->Enabled},
                        {"Command6", launcher->Command6->Enabled}}}};
  }
  j["FormOptimize"] = Json{{"height", program.dialog.HeightTwips()}, {"startEx", program.dialog.Command1->Visible}};
  if (const piano::FrmMain* piano = program.Piano(); piano != nullptr && hp.IsShown(piano->window)) {
    j["frmMain"] = Json{{"caption", piano->Caption()},
                        {"LblFrequency", piano->LblFrequency->Caption()},
                        {"LblTime", piano->LblTime->Caption()},
                        {"txtEdit", piano->txtEdit->Text},
                        {"red", piano->RedBar()}};
  }
  if (const shooter::Shooter* game = program.Game(); game != nullptr) ShooterFields(j, *game);
  if (const shell::RecordsWindow* records = program.Records(); records != nullptr) RecordsFields(j, *records);
  if (const subgame::Form1* sub = program.Submarine(); sub != nullptr) {
    Json form = Json::object();
    SubFields(form, *sub);
    j["Form1"] = std::move(form);
    j["frmHigh"] = Json{{"lblScore", sub->frmHigh.lblScore->Caption()}, {"shown", hp.IsShown(sub->frmHigh.window)}};
  }
  return JsonLine(j);
}

}  // namespace

std::optional<HeadlessProgram> OpenHeadlessProgram(const RunOptions& opt, std::ostream& err) {
  // Each failure writes one line to err and gives nullopt, which RunShell turns into exit status
  // 2.
  auto pictures = shell::LoadProgramPictures(opt.programDir);
  if (!pictures.ok()) {
    err << "korvane-headless: " << pictures.error() << "\n";
    return std::nullopt;
  }
  auto platform = HeadlessPlatform::Create();
  if (!platform.ok()) {
    err << "korvane-headless: " << platform.error() << "\n";
    return std::nullopt;
  }
  return HeadlessProgram{std::move(pictures.value()), std::move(platform.value())};
}

int RunShell(const RunOptions& opt, std::ostream& err) {
  auto opened = OpenHeadlessProgram(opt, err);
  if (!opened) return 2;
  HeadlessPlatform& hp = *opened->platform;
  TraceFile trace;
  if (!trace.Open(opt.trace, err)) return 2;
  const auto write = [&trace](const std::string& line) { trace.Line(line); };
  // Writes {"t": now, key: value}; onWindow uses it with "open" or "close" and the window's root
  // name.
  const auto event = [&](std::string_view key, std::string_view value) {
    Json j;
    j["t"] = hp.NowMs();
    j[std::string(key)] = std::string(value);
    write(JsonLine(j));
  };
  hp.onWindow = [&](const ui::Window& w, bool shown) { event(shown ? "open" : "close", NameOf(w)); };
  // While the submarine game is open its waves go into its tick lines.
  std::vector<std::string> subSounds;
  // Stays null until the program is built, so sounds played before then go to the trace as lines
  // of their own.
  const shell::Program* running = nullptr;
  hp.onSound = [&](const SoundEvent& e) {
    const subgame::Form1* sub = running != nullptr ? running->Submarine() : nullptr;
    if (sub != nullptr && !sub->Closed() && e.what == SoundEvent::What::Wave) {
      // The name is cut at its last dot, so "boom.wav" joins the tick's list as "boom"; a name
      // without a dot is kept whole.
      subSounds.push_back(e.file.substr(0, e.file.rfind('.')));
      return;
    }
    write(SoundLine(e, hp));
  };
  hp.onBox = [&](std::string_view title, std::string_view text) {
    Json j;
    j["t"] = hp.NowMs();
    j["box"] = Json::array({std::string(title), std::string(text)});
    write(JsonLine(j));
  };

  Random rng(opt.seed);
  std::optional<shell::Replay> recorded;
  shell::Program program(hp, rng, opened->Files(opt));
  running = &program;
  if (opt.nodeath) program.stores.LabelX.assign(1, '1');
  // The run's seed with the virtual clock: a run is fully determined by its seed and its keys.
  const std::uint64_t seed = opt.seed;
  // The unsigned product wraps modulo 2^64, so the submarine game's seeds follow from --seed
  // alone.
  program.submarineSeedBase = seed * 0x9E3779B97F4A7C15ull;
  bool failed = false;
  // onReplay is hooked only when a replay is wanted. It keeps the latest replay it is given, and a
  // failure to keep one among the player's files marks the run failed without stopping it.
  if (!opt.record.empty() || !opt.keepReplays.empty()) {
    program.onReplay = [&](const shell::Replay& r) {
      recorded = r;
      if (!opt.keepReplays.empty() && !KeepReplay(opt.keepReplays, r, err)) failed = true;
    };
  }
  program.onSubmarineCreated = [&](subgame::Form1& sub) {
    // Each tick line carries the waves gathered since the tick before. Clearing the list after
    // every tick, even with no trace open, keeps each tick to its own sounds.
    sub.onTick = [&trace, &sub, &hp, &subSounds] {
      if (trace.IsOpen()) trace.Line(SubTraceLine(sub, hp.NowMs(), subSounds));
      subSounds.clear();
    };
  };
  program.onLogo = [&](const shell::LogoDrawing& d) {
    Json j;
    j["t"] = hp.NowMs();
    j["logo"] = Ints({d.x, d.y, d.w, d.h});
    write(JsonLine(j));
  };
  program.onGameCreated = [&](shooter::Shooter& game) {
    game.onTick = [&trace, &game, &hp] {
      if (trace.IsOpen()) trace.Line(TraceLine(game, hp.NowMs()));
    };
  };
  // Keys and screenshots share one queue, and each picture is an Action event at its own time.
  for (const KeyEvent& k : opt.keys) hp.QueueKey(k);
  // Pictures are taken at their times even while a window waits in a loop of its own.
  for (const Screenshot& shot : opt.screenshots) {
    KeyEvent take;
    take.t = shot.t;
    take.what = KeyEvent::What::Action;
    // With no focused window nothing is saved and that is no error; a failed save writes one line
    // and marks the run failed.
    take.action = [&hp, &err, &failed, shot] {
      const ui::Window* w = hp.FocusWindow();
      if (w == nullptr) return;
      auto saved = SavePng(shot.file, hp.Render(*w));
      if (!saved.ok()) {
        err << "korvane-headless: " << saved.error() << "\n";
        failed = true;
      }
    };
    hp.QueueKey(take);
  }
  // A replay chosen in the Records window plays on a clock of its own, to its end, while the
  // run's clock and its queued events wait; the trace gets one line for it, not its windows.
  program.watchReplay = [&](const std::filesystem::path& file) {
    Json j;
    j["t"] = hp.NowMs();
    j["watched"] = file.filename().string();
    auto loaded = shell::LoadReplay(file);
    if (!loaded.ok()) {
      j["error"] = loaded.error();
      write(JsonLine(j));
      return;
    }
    const shell::Replay& r = loaded.value();
    // The run's window and sound callbacks are moved aside and then set to null, since a
    // moved-from std::function is left unspecified. This keeps the replay's windows and sounds out
    // of the trace until the callbacks are restored.
    const auto windows = std::move(hp.onWindow);
    const auto sounds = std::move(hp.onSound);
    hp.onWindow = nullptr;
    hp.onSound = nullptr;
    // A fresh scheduler set to the replay's creation time gives the replay a clock of its own;
    // UseTimers(nullptr) later hands the platform back to the run's clock.
    TimerScheduler clock;
    clock.SetNow(r.setup.created);
    hp.UseTimers(&clock);
    {
      auto run = shell::ReplayRun::Open(hp, r, opened->Files(opt));
      if (run.ok()) {
        hp.RunUntil(r.end);
        run.value()->ReachedEnd();
        const auto differs = run.value()->Compare();
        // Null when Compare finds no difference, otherwise the second member of what it returns.
        j["differs"] = differs ? Json(differs->second) : Json(nullptr);
      } else {
        j["error"] = run.error();
      }
    }
    hp.UseTimers(nullptr);
    hp.onWindow = windows;
    hp.onSound = sounds;
    write(JsonLine(j));
  };
  // "records" opens the launcher and then Records, "piano" and "sub" open those windows, and any
  // other name calls Start.
  if (opt.game == "records") {
    program.OpenLauncher();
    program.OpenRecords();
  } else if (opt.game == "piano") {
    program.OpenPiano();
  } else if (opt.game == "sub") {
    program.OpenSubmarineGame();
  } else {
    program.Start();
  }
  hp.RunUntil(opt.until);
  program.EndRecording();
  // The run is over: windows closing as the program is taken down are no part of it.
  hp.onWindow = nullptr;
  hp.onSound = nullptr;
  hp.onBox = nullptr;
  // When something has already failed, the short-circuit skips Close, so the partial trace is
  // never put in place.
  if (failed || !trace.Close(err)) return 2;

  if (!WriteFinal(opt.final, FinalObject(program, hp), err)) return 2;
  if (!opt.record.empty()) {
    // --record with no replay captured is an error even though the trace and the final object have
    // already been written.
    if (!recorded) {
      err << "korvane-headless: --record: no game window was opened in this run; nothing was recorded\n";
      return 2;
    }
    if (!WriteReplay(opt.record, *recorded, err)) return 2;
  }
  return 0;
}

}  // namespace kv::headless
