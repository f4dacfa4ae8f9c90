#pragma once
// The submarine game without its window: the state, the rules of one tick, the boss, and the
// drawing of the playfield through three off-screen layers, one of which (Pic2) is the collision
// map the rules read back. The window (Form1) runs the ticks and answers the hooks.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/image.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "subgame/layer.h"
#include "subgame/sub_pictures.h"
#include "subgame/sub_state.h"

namespace kv::subgame {

enum class SubSound : std::uint8_t { Explo, Hit, Boss, BossFire };
std::string_view SoundName(SubSound s);  // "explo", "hit", "boss", "BossFire"

// Keys the ship reads, as Windows virtual-key codes.
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkRight = 0x27;

// What the rules ask of the world around them.
struct SubHooks {
  std::function<std::int64_t()> clock;         // the millisecond clock
  std::function<std::uint64_t()> seedValue;    // what the generator is seeded from
  std::function<bool(int vk)> keyHeld;         // down now, or pressed since the last poll
  std::function<void(SubSound)> playSound;
  std::function<void()> gameOver;              // after the state has been set for it
};

// The head-up lines: " Ammo: ", " Score: ", " Strenght: " and, while the boss is present,
// " Boss: ".
inline constexpr int kHudLines = 4;

class SubGame {
 public:
  SubGame(const SubPictures& pictures, const ui::TextMetrics& text, SubHooks hooks);

  // Every value back to its start, the generator seeded, the board drawn once.
  void Start();

  // One pass of the loop after its wait: steps 4 to 15.
  void Tick();

  // The rules, each as the design names it.
  void Addammo();
  void DoKeys();
  void FireCharge();
  void SpawnSub();
  void SpawnPlane();
  void MoveShots();
  void CheckChargeHit(int slot);
  void CheckBombHit(int slot);
  void MoveSubs();
  void MovePlanes();
  void DropBombs();
  void SinkSub(int slot);
  void AddSubExplosion(int x, int y);
  void AgeExplosions();
  void AddSign(int value, int x, int y);
  void MoveSigns();
  void GameOver();

  // The boss.
  void CheckBossSpawn();
  void SpawnBoss();
  void BossTick();
  void BossRetarget();
  void BossFireControl();
  void BossFireStep();
  void MoveBossBombs();
  void HitBoss();

  // The drawing.
  void PaintBoard();
  // Whether the collision layer holds a silhouette at (x, y); outside the layer it never does.
  bool Solid(int x, int y) const;

  SubState s;
  Random rng;

  const Image& Board() const { return board_.image(); }
  const Image& Pic1() const { return pic1_.image(); }
  const Image& Pic2() const { return pic2_.image(); }
  const Image& Pic3() const { return pic3_.image(); }
  // The head-up lines as last drawn; the fourth is empty while no boss is present.
  std::string_view HudLine(int i) const {
    return {hud_[static_cast<std::size_t>(i)].data(), hudLength_[static_cast<std::size_t>(i)]};
  }
  int Ticks() const { return ticks_; }
  bool Over() const { return over_; }

 private:
  void PlaySound(SubSound sound);
  void Reseed();
  double Rnd() { return rng.Next(); }
  void EnterFromASide(i16& x, i16& direction, int leftEdge);
  void RemoveCharge(int slot);
  void RemoveBomb(int slot);
  void RemoveBossBomb(int slot) { s.BossBombs.Clear(slot); }
  void FireBossBomb(int x);
  void SetHudLine(int i, std::string_view head, std::string_view tail);
  void Masked(Layer& layer, Sprite sprite, int x, int y);
  void Sprite1(Sprite sprite, int x, int y);
  void PaintSign(const Sign& sign);

  const SubPictures& pictures_;
  const ui::TextMetrics& text_;
  SubHooks hooks_;
  bool over_ = false;
  int ticks_ = 0;
  int ammoCounter_ = 0;
  int spawnCounter_ = 0;

  Layer board_;
  Layer pic1_;
  Layer pic2_;
  Layer pic3_;
  Image picSign_;
  Image picSignM_;
  std::array<std::array<char, 48>, kHudLines> hud_{};
  std::array<std::size_t, kHudLines> hudLength_{};
};

}  // namespace kv::subgame
