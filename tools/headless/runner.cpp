/*
 * Turns command-line arguments and key files into RunOptions and runs a game without a window.
 * ParseArgs checks each option and how options combine, reading --keys files through ParseKeys;
 * main then applies the found folders with ApplyFolders before calling Run. Run hands replays to
 * RunReplay and the shell-style games to RunShell; otherwise it drives a shooter on the headless
 * platform: queued keys, screenshots at their times, then the run up to --until, after which the
 * trace, the final object and any replays are written. Each of Run's own failures is reported on
 * err and returns 2.
 */
#include "tools/headless/runner.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "shooter/extra/extra_game.h"
#include "shooter/frontend/form.h"
#include "shooter/frontend/menus.h"
#include "shooter/frontend/shooter.h"
#include "shell/replay_store.h"
#include "shell/session_tap.h"
#include "tools/headless/bot.h"
#include "tools/headless/shell_run.h"
#include "tools/headless/trace.h"

namespace kv::headless {

namespace {

// Accepts only a whole string that from_chars reads as a number fitting T: "12x", "" and "+5"
// fail, the last because from_chars rejects a leading plus and the others by the end check or an
// error.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

using Opts = Result<RunOptions>;

// A key file is text written by hand or by a tool; nothing near this size.
constexpr std::size_t kMostKeyFileBytes = 64 * 1024 * 1024;

}  // namespace

namespace {

// The rest of a line after the one space that follows its first `words` words, exactly.
bool RestAfterWords(const std::string& line, int words, std::string& rest) {
  // Skips leading blanks before each word and exactly one space after the last, e.g. "100 type
  // hi" with two words gives " hi"; a line with no space after its last word, such as "100 type",
  // fails.
  std::size_t at = 0;
  for (int w = 0; w < words; ++w) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string::npos) return false;
    at = line.find(' ', at);
    if (at == std::string::npos) return false;
  }
  rest = line.substr(at + 1);
  // getline splits only on '\n', so a line from a file with CRLF endings still carries '\r', which
  // is dropped here.
  if (!rest.empty() && rest.back() == '\r') rest.pop_back();
  return true;
}

std::string WithoutComment(std::string line) {
  // Cuts at the first '#' anywhere in the line, so a click name or set name cannot contain '#'.
  if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  return line;
}

}  // namespace

// One event per line; blank lines and lines whose first word starts with '#' are skipped. The
// first bad line stops parsing with its 1-based number, and the events come out sorted by time,
// equal times in file order.
Result<std::vector<KeyEvent>> ParseKeys(const std::string& text) {
  std::vector<KeyEvent> keys;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const auto bad = [lineNo](const char* expected) {
      return Result<std::vector<KeyEvent>>::Error("keys line " + std::to_string(lineNo) + ": expected \"" + expected +
                                                  "\"");
    };
    std::istringstream head(raw);
    std::string ms, verb;
    // head >> ms fails on a blank or all-space line, so front() is only read from a non-empty
    // word.
    if (!(head >> ms) || ms.front() == '#') continue;
    head >> verb;
    KeyEvent e;
    if (!ParseInt(ms, e.t) || e.t < 0) return bad("<ms> down|up <vk> [shift]");
    // type and text read the raw line, before any '#' is cut, e.g. "500 type a # b" types "a # b".
    if (verb == "type" || verb == "text") {
      // The text is taken exactly as it stands, blanks and all; '#' is no comment here.
      std::string rest;
      if (verb == "type") {
        if (!RestAfterWords(raw, 2, rest)) return bad("<ms> type TEXT");
        e.what = KeyEvent::What::Type;
        e.text = rest;
      } else {
        std::istringstream words(raw);
        std::string skip;
        // The name is the third word and the text is everything after the one space that follows
        // it.
        words >> skip >> skip >> e.name;
        if (e.name.empty() || !RestAfterWords(raw, 3, rest)) return bad("<ms> text NAME TEXT");
        e.what = KeyEvent::What::Text;
        e.text = rest;
      }
      keys.push_back(e);
      continue;
    }
    // Every other verb has its comment cut first, so "100 down 65 # A" reads as down 65.
    const std::string line = WithoutComment(raw);
    std::istringstream words(line);
    words >> ms >> verb;
    if (verb == "click") {
      std::string rest;
      // A click name may hold spaces; trailing blanks go, e.g. "200 click Start game  # x" gives
      // "Start game".
      if (!RestAfterWords(line, 2, rest)) return bad("<ms> click NAME");
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      if (rest.empty()) return bad("<ms> click NAME");
      e.what = KeyEvent::What::Click;
      e.name = rest;
    } else if (verb == "set") {
      std::string value, extra;
      words >> e.name >> value;
      // Exactly a name and a whole-number value; a third word fails.
      if (e.name.empty() || !ParseInt(value, e.value) || (words >> extra)) return bad("<ms> set NAME VALUE");
      e.what = KeyEvent::What::Set;
    } else {
      std::string vk, shift, extra;
      words >> vk;
      const bool hasShift = static_cast<bool>(words >> shift);
      // vk must lie in 0..255; the optional shift word must parse as a number, and any word after
      // it fails.
      if ((verb != "down" && verb != "up") || !ParseInt(vk, e.vk) || e.vk < 0 || e.vk > 255 ||
          (hasShift && !ParseInt(shift, e.shift)) || (words >> extra)) {
        return bad("<ms> down|up <vk> [shift]");
      }
      // Only down and up get this far, so anything but down is up.
      e.down = verb == "down";
    }
    keys.push_back(e);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.t < b.t; });
  return keys;
}

// Flags without a value match first; every other argument takes the next one as its value, so an
// unknown "--x" at the very end reports that it needs a value, while "--x y" reports it as
// unknown.
Result<RunOptions> ParseArgs(const std::vector<std::string>& args, const std::filesystem::path& programDir) {
  RunOptions o;
  o.programDir = programDir;
  // Both folders start as programDir; ApplyFolders later replaces them from the found folders,
  // keeping dataDir when --dir was given.
  o.dataDir = programDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--mute") {
      o.mute = true;
    } else if (a == "--nodeath") {
      o.nodeath = true;
    } else if (a == "--play") {
      o.play = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--verify") {
      o.verify = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (!value(v)) {
      return Opts::Error(a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a);
    } else if (a == "--game") {
      if (v != "main" && v != "extra" && v != "shell" && v != "piano" && v != "sub" && v != "records")
        return Opts::Error("--game takes main, extra, shell, piano, sub or records");
      o.game = v;
    } else if (a == "--dir") {
      o.dataDir = v;
      // --dir must name an existing folder already at parse time.
      if (std::error_code ec; !std::filesystem::is_directory(o.dataDir, ec)) return Opts::Error("--dir: no such folder " + v);
      o.dirGiven = true;
    } else if (a == "--data-dir") {
      if (v.empty()) return Opts::Error("--data-dir needs a folder");
      o.dataDirOption = v;
    } else if (a == "--seed") {
      if (!ParseInt(v, o.seed)) return Opts::Error("--seed takes a whole number");
    } else if (a == "--period") {
      if (!ParseInt(v, o.periodMs) || o.periodMs < 1 || o.periodMs > 60) return Opts::Error("--period takes 1..60");
    } else if (a == "--detail") {
      if (v == "low") o.detail = 0;
      else if (v == "medium") o.detail = 1;
      else if (v == "high") o.detail = 2;
      else return Opts::Error("--detail takes low, medium or high");
    } else if (a == "--equip") {
      std::istringstream in(v);
      std::string item;
      std::size_t n = 0;
      while (std::getline(in, item, ',')) {
        // The count check comes first, so a seventh item never indexes past equip; each choice
        // must lie within kEquipHighest at its position, e.g. "1,0,2,3,1,0" passes while "1,0,2"
        // fails the count below.
        if (n >= 6 || !ParseInt(item, o.equip[n]) || o.equip[n] < 0 || o.equip[n] > shooter::kEquipHighest[n])
          return Opts::Error("--equip takes six choices A,B,C,D,E,F within 4,3,4,4,2,3");
        ++n;
      }
      if (n != 6) return Opts::Error("--equip takes six choices A,B,C,D,E,F within 4,3,4,4,2,3");
    } else if (a == "--keys") {
      // The key file is read up to kMostKeyFileBytes, and a byte order mark is removed before
      // parsing.
      const files::FileBytes text = files::ReadRegularFile(v, kMostKeyFileBytes);
      if (!text.ok()) return Opts::Error("--keys: " + v + " " + std::string(text.Why()));
      auto keys = ParseKeys(std::string(files::WithoutByteOrderMark(text.bytes)));
      if (!keys.ok()) return Opts::Error(v + ": " + keys.error());
      o.keys = std::move(keys.value());
    } else if (a == "--until") {
      if (!ParseInt(v, o.until) || o.until < 0) return Opts::Error("--until takes milliseconds");
    } else if (a == "--trace") {
      o.trace = v;
    } else if (a == "--final") {
      o.final = v;
    } else if (a == "--record") {
      o.record = v;
    } else if (a == "--replay") {
      o.replay = v;
    } else if (a == "--screenshot") {
      const auto colon = v.find(':');
      Screenshot s;
      // Splits at the first colon, so the file part may hold colons: "1500:a.png" gives 1500 and
      // a.png, while "1500:" and ":a.png" fail.
      if (colon == std::string::npos || !ParseInt(v.substr(0, colon), s.t) || s.t < 0 || colon + 1 >= v.size())
        return Opts::Error("--screenshot takes MS:FILE");
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else {
      return Opts::Error("unknown argument " + a);
    }
  }
  // Combinations are checked only after every argument is read, so order on the command line does
  // not matter.
  if (o.dirGiven && !o.dataDirOption.empty()) return Opts::Error("--dir and --data-dir: give one of them");
  if (o.bot && !o.play) return Opts::Error("--bot goes with --play");
  if (o.verify && o.replay.empty()) return Opts::Error("--verify goes with --replay FILE");
  if (!o.replay.empty()) {
    // A replay brings its own game, settings and inputs.
    for (const std::string& a : args) {
      // Any argument starting with "--" counts, including the value of an allowed option.
      if (a.rfind("--", 0) == 0 && a != "--replay" && a != "--verify" && a != "--screenshot" && a != "--trace")
        return Opts::Error("--replay takes no " + a + " (only --verify, --screenshot and --trace)");
    }
  }
  if (!o.record.empty() && o.game != "main" && o.game != "extra" && o.game != "shell" && o.game != "sub")
    return Opts::Error("--record goes with --game main, extra, shell or sub");
  if (o.play && o.game != "main" && o.game != "extra") return Opts::Error("--play goes with --game main or extra");
  // Sorted so that Run can take screenshots in time order and stop at the first one past --until.
  std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                   [](const Screenshot& x, const Screenshot& y) { return x.t < y.t; });
  return o;
}

bool TraceFile::Open(const std::filesystem::path& file, std::ostream& err) {
  // With no trace file asked for, opening succeeds and Line and Close then do nothing.
  if (file.empty()) return true;
  auto opened = file_.Open(file);
  if (opened.ok()) return true;
  err << "korvane-headless: " << opened.error() << "\n";
  return false;
}

void TraceFile::Line(std::string_view line) {
  // Empty lines are skipped, so a tick that yields no text leaves no blank line.
  if (!file_.IsOpen() || line.empty()) return;
  file_.Write(line);
  file_.Write("\n");
}

bool TraceFile::Close(std::ostream& err) {
  if (!file_.IsOpen()) return true;
  // Only an opened trace is committed; its Commit failure is reported and makes Close fail.
  auto done = file_.Commit();
  if (done.ok()) return true;
  err << "korvane-headless: " << done.error() << "\n";
  return false;
}

bool WriteFinal(const std::filesystem::path& file, const std::string& object, std::ostream& err) {
  // With no --final path nothing is written and the call succeeds; the object gets a trailing
  // newline.
  if (file.empty()) return true;
  auto written = files::WriteFileAtomically(file, object + "\n");
  if (written.ok()) return true;
  err << "korvane-headless: " << written.error() << "\n";
  return false;
}

bool WriteReplay(const std::filesystem::path& file, const shell::Replay& replay, std::ostream& err) {
  auto written = files::WriteFileAtomically(file, shell::FormatReplay(replay));
  if (written.ok()) return true;
  err << "korvane-headless: " << written.error() << "\n";
  return false;
}

bool KeepReplay(const std::filesystem::path& folder, const shell::Replay& replay, std::ostream& err) {
  // Stored under the folder with the current wall-clock time.
  auto stored = shell::StoreReplay(folder, replay, std::time(nullptr));
  if (stored.ok()) return true;
  err << "korvane-headless: the replay was not saved: " << stored.error() << "\n";
  return false;
}

// programDir always comes from the found folders. With --dir, dataDir stays as given and
// keepReplays stays empty; otherwise data goes to the player files, and replays are kept there
// only for the Installed layout or a chosen folder.
void ApplyFolders(RunOptions& opt, const shell::Folders& folders) {
  opt.programDir = folders.gameFiles;
  if (opt.dirGiven) return;
  opt.dataDir = folders.playerFiles;
  if (folders.layout == shell::Layout::Installed || folders.chosen) opt.keepReplays = folders.playerFiles;
}

int Run(const RunOptions& opt, std::ostream& err) {
  // A replay is checked first, so it runs whatever --game says.
  if (!opt.replay.empty()) return RunReplay(opt, err);
  if (opt.game == "shell" || opt.game == "piano" || opt.game == "sub" || opt.game == "records") return RunShell(opt, err);
  // Only "extra" picks the extra game; every other game reaching here uses the main one.
  const shooter::GameDefinition& def = opt.game == "extra" ? shooter::kExtraGame : shooter::kMainGame;
  auto images = shooter::LoadImageSet(opt.programDir, def);
  if (!images.ok()) {
    err << "korvane-headless: " << images.error() << "\n";
    return 2;
  }
  auto platform = HeadlessPlatform::Create();
  if (!platform.ok()) {
    err << "korvane-headless: " << platform.error() << "\n";
    return 2;
  }
  HeadlessPlatform& hp = *platform.value();
  Random rng(opt.seed);
  TraceFile trace;
  if (!trace.Open(opt.trace, err)) return 2;
  shooter::ShooterSettings settings;
  settings.programDir = opt.programDir;
  settings.dataDir = opt.dataDir;
  settings.periodMs = opt.periodMs;
  settings.detailOption = opt.detail;
  const bool mute = opt.mute;
  settings.muted = [mute] { return mute; };
  settings.shieldHitCost = opt.nodeath ? "1" : "394";
  std::string nowep = "x";  // the hidden store label's design caption
  settings.nowep = &nowep;

  // Recording runs when --record is given or ApplyFolders set keepReplays; the setup is then taken
  // from the clock before the game is made.
  const bool recording = !opt.record.empty() || !opt.keepReplays.empty();
  shell::SessionSetup setup;
  if (recording) {
    setup = shell::ShooterSetup(opt.game, hp.NowMs(), rng, settings, opt.mute, opt.dataDir);
    setup.play = opt.play;
    setup.equip = opt.equip;
  }

  shooter::Shooter game(hp, rng, def, images.value(), settings);
  game.skipTitleToPlay = opt.play;
  Bot bot(hp, game);
  // The trace line is written before the bot acts on the same tick.
  game.onTick = [&] {
    if (trace.IsOpen()) trace.Line(TraceLine(game, hp.NowMs()));
    if (opt.bot) bot.AfterTick();
  };
  shooter::Form_Initialize(game);
  shooter::Form_Load(game);
  // With --play the title is skipped and the equipment chosen before the window shows.
  if (opt.play) shooter::ChooseEquipment(game, opt.equip);
  std::unique_ptr<shell::SessionTap> tap;
  if (recording) tap = std::make_unique<shell::SessionTap>(hp, shell::ProbeOf(game), true);
  hp.ShowWindow(game.window);
  for (const KeyEvent& k : opt.keys) hp.QueueKey(k);

  for (const Screenshot& shot : opt.screenshots) {
    // Screenshots are sorted, so the first one past --until ends the loop and the later ones are
    // not taken.
    if (shot.t > opt.until) break;
    hp.RunUntil(shot.t);
    auto saved = SavePng(shot.file, hp.Render(game.window));
    if (!saved.ok()) {
      err << "korvane-headless: " << saved.error() << "\n";
      return 2;
    }
  }
  hp.RunUntil(opt.until);

  if (!trace.Close(err)) return 2;
  if (!WriteFinal(opt.final, FinalObject(game, hp.NowMs()), err)) return 2;
  if (tap) {
    // --record writes only the last mission's replay, while keepReplays stores one replay for each
    // mission; the first failure returns 2 and stores no more.
    tap->Cut();
    if (!opt.record.empty() && !WriteReplay(opt.record, tap->ReplayOf(tap->Missions().back(), setup), err)) return 2;
    if (!opt.keepReplays.empty()) {
      for (const shell::MissionMark& m : tap->Missions()) {
        if (!KeepReplay(opt.keepReplays, tap->ReplayOf(m, setup), err)) return 2;
      }
    }
  }
  return 0;
}

}  // namespace kv::headless
