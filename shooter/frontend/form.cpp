/*
 * Builds the shooter's window and moves the player between its five layers. The constructor lays
 * out the elements, creates five timers and the media players, and hooks key and close events.
 * Form_Load then sets geometry, timer periods and star detail, loads custom.cfg and the sounds,
 * and starts a delay whose action 1 opens the title menu. SwitchLayer sets the On flags and
 * visibility of the layers it is given, points key handling and the controller keys at the new
 * layer, and queues a numbered action that tmDelay_Timer runs two ticks later.
 */
#include "shooter/frontend/form.h"

#include <cctype>
#include <cmath>
#include <string>

#include "shooter/core/frame_loop.h"
#include "shooter/frontend/config.h"
#include "shooter/frontend/hud.h"
#include "shooter/frontend/menus.h"
#include "shooter/frontend/mission.h"
#include "shooter/frontend/sound.h"

namespace kv::shooter {

Shooter::Shooter(Platform& p, Random& r, const GameDefinition& d, const ImageSet& imgs, ShooterSettings s)
    : platform(p),
      rng(r),
      def(d),
      images(imgs),
      settings(std::move(s)),
      window(&p.Metrics(), kClientWidthPx, kClientHeightPx, std::string(d.startCaption)) {
  Text1.reserve(64);
  window.Root().name.assign(d.windowName);
  // BuildWindow fills the layer, HUD and menu pointers before any timer or handler exists that
  // could use them.
  BuildWindow(*this);
  // Timers due at the same moment fire in this order.
  tmOneFrame = std::make_unique<Timer>(platform.Timers(), [this] { tmOneFrame_Timer(*this); }, "tmOneFrame");
  tmOneSecond = std::make_unique<Timer>(platform.Timers(), [this] { tmOneSecond_Timer(*this); }, "tmOneSecond");
  tmMenu = std::make_unique<Timer>(platform.Timers(), [this] { tmMenu_Timer(*this); }, "tmMenu");
  tmDelay = std::make_unique<Timer>(platform.Timers(), [this] { tmDelay_Timer(*this); }, "tmDelay");
  Timer2 = std::make_unique<Timer>(platform.Timers(), [this] { Timer2_Timer(*this); }, "Timer2");
  // Here only the one-second timer and Timer2 get intervals. The frame and menu periods come from
  // settings in Form_Load, and tmDelay's interval comes from StartDelay.
  tmOneSecond->SetInterval(1000);
  Timer2->SetInterval(1);
  // Timer2 is enabled at once, so the title symbol blinks from the start.
  Timer2->SetEnabled(true);
  sound.MP1 = platform.CreateMediaPlayer();
  sound.MP2 = platform.CreateMediaPlayer();
  sound.MP3 = platform.CreateMediaPlayer();
  sound.MP4 = platform.CreateMediaPlayer();
  sound.MP5 = platform.CreateMediaPlayer();
  for (auto& mp : sound.MPS) mp = platform.CreateMediaPlayer();
  sound.MediaPlayer1 = platform.CreateMediaPlayer();
  // Key events are routed by focusLayer, which SwitchLayer sets.
  window.OnKeyDown = [this](int vk, int shift) { Form_KeyDown(*this, vk, shift); };
  window.OnKeyUp = [this](int vk, int shift) { Form_KeyUp(*this, vk, shift); };
  window.OnCloseRequest = [this] { QuitGame(*this); };
}

// The platform must not keep a window that is gone.
Shooter::~Shooter() { platform.HideWindow(window); }

std::filesystem::path Shooter::ProgramFile(std::string_view designPath) const {
  // The design writes paths with backslashes after the program folder ("\sound\menu.wav").
  std::string rel(designPath);
  for (char& c : rel) {
    if (c == '\\') c = '/';
  }
  while (!rel.empty() && rel.front() == '/') rel.erase(rel.begin());
  return settings.programDir / rel;
}

std::filesystem::path Shooter::DataFile(std::string_view name) const { return settings.dataDir / std::string(name); }

void Form_Initialize(Shooter& g) {
  // Val reads the setting leniently, so text that has no leading number gives a cost of 0.
  g.st.ShieldHitCost = Wrap16(Val(g.settings.shieldHitCost));
  Playwav(g, g.def.greetingWav);
  PlaceChargeBars(g);
}

void Form_Load(Shooter& g) {
  GameState& s = g.st;
  g.hud.Wait_label2->Left = 2520;
  g.hud.Wait_label2->Top = 4320;
  g.hud.Wait_label2->Visible = true;
  PlaceChargeBars(g);
  g.window.SetClientSize(kClientWidthPx, kClientHeightPx);
  g.Menu_Layer->Move(0, 0, 4920, 6490);
  g.Remap_Layer->Move(0, 0, 4920, 6490);
  g.Game_Layer->Move(0, 0, 4920, 6490);
  g.Play_Layer->Move(-720, -1440, 6375, 8655);
  g.Pause_Layer->Move(1080, 2040, 2895, 2055);
  g.tmMenu->SetInterval(g.settings.periodMs);
  g.tmOneFrame->SetInterval(g.settings.periodMs);
  constexpr i16 kStarsByDetail[] = {50, 400, 1000};
  // detailOption 0, 1 or 2 picks 50, 400 or 1000 stars, and any other value falls back to 50.
  s.DetailLevel = kStarsByDetail[g.settings.detailOption >= 0 && g.settings.detailOption <= 2 ? g.settings.detailOption : 0];
  s.MenuLayerOn = kTrue;
  s.GameLayerOn = 0;
  s.RemapLayerOn = 0;
  s.PlayLayerOn = 0;
  s.PauseLayerOn = 0;
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    s.Equip[static_cast<std::size_t>(slot)] = 0;
    SetEquipName(g, slot, 0);
  }
  // LoadConfig writes captions into the options layer, so it needs BuildWindow's labels to exist.
  LoadConfig(g);
  LoadSounds(g);
  // The menu background picture.
  const Image* bg = g.images.hasMenuBackground ? &g.images.menuBackground : nullptr;
  for (ui::Surface* layer : {g.Menu_Layer, g.Remap_Layer, g.Game_Layer}) layer->Picture = bg;
  // After the delay, action 1 opens the title menu, or the playfield when skipTitleToPlay is set.
  StartDelay(g, 1.0, 1);
}

// Unknown numbers give null, and SwitchLayer then leaves that side alone.
static ui::Surface* Layer(Shooter& g, int n) {
  switch (n) {
    case kTitleLayer: return g.Menu_Layer;
    case kOptionsLayer: return g.Remap_Layer;
    case kEquipLayer: return g.Game_Layer;
    case kPlayLayer: return g.Play_Layer;
    case kPauseLayer: return g.Pause_Layer;
    default: return nullptr;
  }
}

// Covers the same cases as Layer, so SwitchLayer dereferences it only after Layer has found a
// surface.
static i16* LayerFlag(Shooter& g, int n) {
  switch (n) {
    case kTitleLayer: return &g.st.MenuLayerOn;
    case kOptionsLayer: return &g.st.RemapLayerOn;
    case kEquipLayer: return &g.st.GameLayerOn;
    case kPlayLayer: return &g.st.PlayLayerOn;
    case kPauseLayer: return &g.st.PauseLayerOn;
    default: return nullptr;
  }
}

// The keys a controller presses on the playfield: the player's six, and Escape on Start.
static ui::PadKeys PlayingPadKeys(const GameState& s) {
  const auto& k = s.KeyCodes;
  ui::PadKeys keys;
  keys.up = k[0];
  keys.down = k[1];
  keys.left = k[2];
  keys.right = k[3];
  keys.a = k[4];
  keys.b = k[5];
  // The controller's B and X buttons both press the special key.
  keys.x = k[5];
  keys.start = 27;  // the playfield's pause key, whatever the player's keys
  return keys;
}

// Either side may be a number that Layer does not know; the delay is started in every case.
void SwitchLayer(Shooter& g, int to, int from, double delaySeconds, int action) {
  if (ui::Surface* layer = Layer(g, to)) {
    *LayerFlag(g, to) = kTrue;
    if (to == kTitleLayer) {
      // Title cursor bars 0..5 all restart at Top 120, so their trail grows again from the top.
      for (int i = 0; i <= 5; ++i) g.menus.Curr[static_cast<std::size_t>(i)]->Top = 120;
    }
    layer->Visible = true;
    if (to == kPlayLayer) {
      layer->Enabled = true;
      // The menu cursor timer is stopped while playing, and leaving the playfield turns it back
      // on.
      g.tmMenu->SetEnabled(false);
    }
    g.focusLayer = to;
    // A controller flies the ship with the player's keys and walks every menu with the arrows.
    g.window.Pad = to == kPlayLayer ? PlayingPadKeys(g.st) : ui::PadKeys{};
  }
  if (ui::Surface* layer = Layer(g, from)) {
    *LayerFlag(g, from) = 0;
    if (from == kPlayLayer) {
      // The frozen playfield stays in sight behind the pause menu.
      layer->Enabled = false;
      g.tmOneFrame->SetEnabled(false);
      g.tmOneSecond->SetEnabled(false);
      g.tmMenu->SetEnabled(true);
    } else {
      layer->Visible = false;
    }
  }
  StartDelay(g, delaySeconds, action);
}

void StartDelay(Shooter& g, double delaySeconds, int action) {
  // Example: 1.0 s gives an interval of 1000. Since the action waits for the second tick, it runs
  // about two intervals after this call.
  g.tmDelay->SetInterval(static_cast<int>(RoundHalfEven(delaySeconds * 1000)));
  g.tmDelay->SetEnabled(true);
  // Clearing the counter means a new call replaces any pending action and restarts its wait.
  g.st.DelayTicks = 0;
  g.st.DelayAction = Wrap16(action);
}

// The delayed action runs on the timer's second tick.
void tmDelay_Timer(Shooter& g) {
  GameState& s = g.st;
  const i16 t = s.DelayTicks;
  s.DelayTicks = Wrap16(t + 1);
  // Tick 0 only advances the counter, and tick 1 disables the timer and runs the action.
  if (t != 1) return;
  g.tmDelay->SetEnabled(false);
  switch (s.DelayAction) {
    case 1:
      if (g.skipTitleToPlay) {
        // Headless play: leave the title for the playfield as "START MISSION" would.
        g.skipTitleToPlay = false;
        // SwitchLayer's new delay carries action 4, so after that delay StartMission runs.
        SwitchLayer(g, kPlayLayer, kTitleLayer, 0.3, 4);
        return;
      }
      ShowTitleMenu(g);
      break;
    case 2: ShowOptions(g); break;
    case 3: ShowEquipment(g); break;
    case 4: StartMission(g); break;
    case 5: ShowPauseMenu(g); break;
    default: break;
  }
  s.DelayTicks = 0;
}

void tmOneSecond_Timer(Shooter& g) {
  GameState& s = g.st;
  s.FpsSeconds = Add32(s.FpsSeconds, 1);
  // Folds this second's frame count into the running total, then starts the next second from zero.
  s.FramesTotal = Add32(s.FramesTotal, s.FramesThisSecond);
  s.FramesThisSecond = 0;
  g.window.SetCaption(g.def.runningCaption);
}

// Each bar moves to where its predecessor was one tick earlier: a trail behind the selection.
void tmMenu_Timer(Shooter& g) {
  GameState& s = g.st;
  // Bars CursorFirst..CursorLast form a chain: the first chases the selected menu item, and each
  // later bar chases the bar before it.
  for (int i = s.CursorFirst; i <= s.CursorLast; ++i) {
    ui::Shape& bar = *g.menus.Curr[static_cast<std::size_t>(i)];
    bar.Top -= s.CursorStep[static_cast<std::size_t>(i)];
    const int target = i == s.CursorFirst ? g.menus.menu[static_cast<std::size_t>(s.MenuSel)]->Top
                                          : g.menus.Curr[static_cast<std::size_t>(i - 1)]->Top;
    AimCursorBar(g, target, i, s.CursorFirst);
  }
}

// The main game's sign shows while the counter is below 5; the extra game's picture blinks in
// the other phase.
void Timer2_Timer(Shooter& g) {
  GameState& s = g.st;
  // BlinkCount runs 1..10 and wraps from 11 back to 1. At 5 nothing changes, counts 1..4 are the
  // low phase and 6..10 are the other.
  if (s.BlinkCount != 5) {
    const bool low = s.BlinkCount < 5;
    if (g.menus.Image3 != nullptr) {
      g.menus.Image3->Visible = !low;
    } else {
      g.menus.nlabel->SetCaption(low ? "\xC2\xA4" : "");
    }
  }
  s.BlinkCount = Wrap16(s.BlinkCount + 1);
  if (s.BlinkCount > 10) s.BlinkCount = 1;
}

void QuitGame(Shooter& g) {
  // All five timers are stopped and quit is set before the platform is asked to quit, so no timer
  // handler runs after this.
  g.tmMenu->SetEnabled(false);
  g.tmDelay->SetEnabled(false);
  g.tmOneFrame->SetEnabled(false);
  g.tmOneSecond->SetEnabled(false);
  g.Timer2->SetEnabled(false);
  g.quit = true;
  g.platform.HideWindow(g.window);
  g.platform.Quit();
}

void Form_KeyDown(Shooter& g, int vk, int shift) {
  switch (g.focusLayer) {
    case kTitleLayer: MenuLayer_KeyDown(g, vk, shift); break;
    case kOptionsLayer: RemapLayer_KeyDown(g, vk, shift); break;
    case kEquipLayer: GameLayer_KeyDown(g, vk, shift); break;
    case kPlayLayer:
      // While paused, the playfield is disabled and its key handlers get nothing.
      if (g.Play_Layer->Enabled) PlayLayer_KeyDown(g, vk, shift);
      break;
    case kPauseLayer: PauseLayer_KeyDown(g, vk, shift); break;
    default: break;
  }
}

void Form_KeyUp(Shooter& g, int vk, int shift) {
  if (g.focusLayer == kPlayLayer && g.Play_Layer->Enabled) PlayLayer_KeyUp(g, vk, shift);
}

// Skips blanks and reads an optional sign and the leading digits, stopping at the first non-digit.
// For example, " -12ab" gives -12 and "" gives 0.
long long Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Digits stop being added once the value reaches 10^12, so the result stays below 10^13.
    if (v < 1'000'000'000'000LL) v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

}  // namespace kv::shooter
