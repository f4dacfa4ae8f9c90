#include "tools/soak/soak_run.h"

#include "platform/headless/headless_platform.h"
#include "shooter/extra/extra_game.h"
#include "shooter/frontend/form.h"
#include "shooter/frontend/menus.h"
#include "tools/headless/bot.h"
#include "tools/soak/dice.h"
#include "tools/soak/scratch_dir.h"
#include "tools/soak/shooter_invariants.h"
#include "tools/soak/shooter_player.h"
#include "tools/soak/sub_invariants.h"
#include "tools/soak/sub_player.h"

namespace kv::soak {

namespace {

using headless::HeadlessPlatform;

// The input draws from the seed's own stream, apart from the game's random numbers.
constexpr std::uint64_t kInputStream = 0x5EED'1A9B'7C3Fu;
// Virtual time without a single frame tick that means the game or the player is stuck: far
// longer than any menu walk, pause or mission start takes.
constexpr std::int64_t kMostQuietMs = 120'000;

void Broke(RunResult& r, std::string_view invariant, std::string values) {
  r.findings.push_back({invariant, std::move(values)});
  r.failedTick = r.ticks;
}

void Fold(std::uint64_t& digest, std::initializer_list<long long> values) {
  for (const long long v : values) digest = (digest ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull;
}

// Records the failures of a check run, at the tick count reached.
void Settle(RunResult& r, std::size_t before) {
  if (r.findings.size() > before) r.failedTick = r.ticks;
}

// `where` tells what had the player's attention: its name and value go into the failure line.
void CheckProgress(RunResult& r, const HeadlessPlatform& hp, std::int64_t lastTickMs, std::string_view where,
                   int value) {
  if (r.findings.empty() && hp.NowMs() - lastTickMs > kMostQuietMs) {
    Broke(r, "progress", Values({{"quietMs", hp.NowMs() - lastTickMs}, {where, value}}));
  }
}

// One window after another: the player may leave the game, and a new window then opens in new
// settings, as the settings dialog would start it again.
void RunShooter(const SoakAssets& assets, const std::filesystem::path& dataDir, RunResult& r, long ticks) {
  const shooter::GameDefinition& def = r.game == Game::Extra ? shooter::kExtraGame : shooter::kMainGame;
  const shooter::ImageSet& images = r.game == Game::Extra ? assets.pictures->extra : assets.pictures->main;
  Random input(r.seed);
  input.Reseed(kInputStream);
  Random rng(r.seed);
  std::string nowep = "x";
  while (r.ticks < ticks && r.Passed()) {
    auto created = HeadlessPlatform::Create();
    if (!created.ok()) {
      r.error = created.error();
      return;
    }
    HeadlessPlatform& hp = *created.value();
    shooter::ShooterSettings settings;
    settings.programDir = assets.programDir;
    settings.dataDir = dataDir;
    settings.periodMs = Pick(input, 1, 60);
    settings.detailOption = Pick(input, 0, 2);
    const bool mute = Chance(input, 0.5);
    settings.muted = [mute] { return mute; };
    settings.shieldHitCost = Chance(input, 0.5) ? "1" : "394";  // the no-death store, or not
    settings.nowep = &nowep;
    shooter::Shooter game(hp, rng, def, images, std::move(settings));
    game.skipTitleToPlay = Chance(input, 0.5);
    // The bot holds fire and chases enemies, so that missions reach the later acts.
    const bool botSteers = Chance(input, 0.4);
    headless::Bot bot(hp, game);
    ShooterHistory history;
    std::int64_t lastTickMs = 0;
    game.onTick = [&] {
      if (r.ticks >= ticks || !r.findings.empty()) return;
      ++r.ticks;
      lastTickMs = hp.NowMs();
      const shooter::GameState& s = game.st;
      Fold(r.digest, {hp.NowMs(), s.FrameCount, s.Score, s.ShipX, s.ShipY, s.Kills});
      const std::size_t before = r.findings.size();
      CheckShooterTick(game, history, r.findings);
      Settle(r, before);
      if (botSteers) bot.AfterTick();
    };
    shooter::Form_Initialize(game);
    shooter::Form_Load(game);
    if (game.skipTitleToPlay) {
      // Straight into a mission, in equipment of the seed's choosing.
      for (int slot = 0; slot < shooter::kEquipSlots; ++slot) {
        const int choice = Pick(input, 0, shooter::kEquipHighest[static_cast<std::size_t>(slot)]);
        game.st.Equip[static_cast<std::size_t>(slot)] = static_cast<i16>(choice);
        shooter::SetEquipName(game, slot, choice);
      }
    }
    hp.ShowWindow(game.window);
    ShooterPlayer player(hp, game, input, botSteers);
    while (!game.quit && r.ticks < ticks && r.findings.empty()) {
      hp.RunUntil(player.Next());
      if (!game.quit && r.findings.empty()) {
        const std::size_t before = r.findings.size();
        CheckShooterWindow(game, r.findings);
        Settle(r, before);
      }
      CheckProgress(r, hp, lastTickMs, "focusLayer", game.focusLayer);
    }
  }
}

// The whole program around the submarine game, so that leaving it goes back to the launcher and
// the player opens it again from there.
void RunSub(const SoakAssets& assets, const std::filesystem::path& dataDir, RunResult& r, long ticks) {
  const shell::ProgramPictures& pictures = *assets.pictures;
  Random input(r.seed);
  input.Reseed(kInputStream);
  Random rng(r.seed);
  while (r.ticks < ticks && r.Passed()) {
    auto created = HeadlessPlatform::Create();
    if (!created.ok()) {
      r.error = created.error();
      return;
    }
    HeadlessPlatform& hp = *created.value();
    const shell::ProgramFiles files{assets.programDir, dataDir, &pictures.main, &pictures.extra, &pictures.shell,
                                    &pictures.sub};
    shell::Program program(hp, rng, files);
    const std::uint64_t seed = r.seed;
    program.submarineSeedBase = seed * 0x9E3779B97F4A7C15ull;
    SubHistory history;
    std::int64_t lastTickMs = 0;
    program.onSubmarineCreated = [&](subgame::Form1& form) {
      history = {};
      const subgame::SubGame* game = &form.game;
      form.onTick = [&, game] {
        if (r.ticks >= ticks || !r.findings.empty()) return;
        ++r.ticks;
        lastTickMs = hp.NowMs();
        const subgame::SubState& s = game->s;
        Fold(r.digest, {hp.NowMs(), s.Score, s.ShipX, s.Strength, s.Ammo, s.SubsSunk});
        const std::size_t before = r.findings.size();
        CheckSubTick(*game, history, r.findings);
        Settle(r, before);
      };
    };
    program.OpenSubmarineGame();
    SubPlayer player(hp, program, input);
    while (!hp.QuitRequested() && r.ticks < ticks && r.findings.empty()) {
      hp.RunUntil(player.Next());
      const subgame::Form1* sub = program.Submarine();
      CheckProgress(r, hp, lastTickMs, "gameOpen", sub != nullptr && !sub->Closed() ? 1 : 0);
    }
  }
}

}  // namespace

std::string_view NameOf(Game game) {
  switch (game) {
    case Game::Main: return "main";
    case Game::Extra: return "extra";
    case Game::Sub: return "sub";
  }
  return {};
}

std::optional<Game> GameNamed(std::string_view name) {
  for (Game g : {Game::Main, Game::Extra, Game::Sub}) {
    if (NameOf(g) == name) return g;
  }
  return std::nullopt;
}

RunResult RunSoak(const SoakAssets& assets, Game game, std::uint64_t seed, long ticks) {
  RunResult r;
  r.game = game;
  r.seed = seed;
  auto dir = ScratchDir::Create(assets.dataFrom);
  if (!dir.ok()) {
    r.error = dir.error();
    return r;
  }
  if (game == Game::Sub) {
    RunSub(assets, dir.value()->Path(), r, ticks);
  } else {
    RunShooter(assets, dir.value()->Path(), r, ticks);
  }
  return r;
}

std::string FailureLine(const RunResult& run, const Finding& finding) {
  return "korvane-soak: seed " + std::to_string(run.seed) + " game " + std::string(NameOf(run.game)) + " tick " +
         std::to_string(run.failedTick) + ": " + std::string(finding.invariant) + " " + finding.values;
}

// One tick more than the failure: a check between two ticks fails with the count it had.
std::string ReproduceLine(const RunResult& run) {
  return "korvane-soak: again with: korvane-soak --seed " + std::to_string(run.seed) + " --game " +
         std::string(NameOf(run.game)) + " --ticks " + std::to_string(run.failedTick + 1);
}

}  // namespace kv::soak
