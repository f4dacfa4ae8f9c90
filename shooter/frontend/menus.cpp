/*
 * Drives the menus of the title, options, equipment and pause layers, and the keys of the
 * playfield. All menus share one array of item labels and one array of cursor bars. SetMenu
 * records in the game state which slice of each is live (items 0–2 for the title, 9–18 for
 * options, 19–26 for equipment, 27–29 for pause) and which item is selected; RefreshCursor then
 * lines the bars up with the first item. Each KeyDown handler lets Ctrl+F4 quit, acts only while
 * its own layer flag is set, moves the selection or switches layer, and ends by recolouring the
 * live items. The playfield handlers instead set the held movement and fire flags.
 */
#include "shooter/frontend/menus.h"

#include <algorithm>
#include <string>

#include "shooter/frontend/config.h"
#include "shooter/frontend/effects.h"
#include "shooter/frontend/form.h"
#include "shooter/frontend/sound.h"

namespace kv::shooter {

void SetMenu(Shooter& g, int first, int last, int selected, int cursorFirst, int cursorLast) {
  GameState& s = g.st;
  s.MenuFirst = Wrap16(first);
  s.MenuLast = Wrap16(last);
  s.MenuSel = Wrap16(selected);
  s.CursorFirst = Wrap16(cursorFirst);
  s.CursorLast = Wrap16(cursorLast);
}

void RefreshCursor(Shooter& g) {
  GameState& s = g.st;
  // The bars take the first live item's horizontal place, but only the first bar is given a
  // vertical step toward that item's Top.
  const ui::Label& first = *g.menus.menu[static_cast<std::size_t>(s.MenuFirst)];
  for (int i = s.CursorFirst; i <= s.CursorLast; ++i) {
    ui::Shape& bar = *g.menus.Curr[static_cast<std::size_t>(i)];
    bar.Left = first.Left;
    bar.Width = first.Width;
  }
  AimCursorBar(g, first.Top, s.CursorFirst, s.CursorFirst);
  ResetMenuColours(g, s.MenuFirst);
}

void AimCursorBar(Shooter& g, int targetTop, int bar, int /*firstBar*/) {
  // The step is the bar's current Top minus the target; for example, a bar at 6000 aimed at 4840
  // gets 1160.
  g.st.CursorStep[static_cast<std::size_t>(bar)] = Wrap16(g.menus.Curr[static_cast<std::size_t>(bar)]->Top - targetTop);
}

void ResetMenuColours(Shooter& g, int item) {
  GameState& s = g.st;
  for (int i = s.MenuFirst; i <= s.MenuLast; ++i) {
    g.menus.menu[static_cast<std::size_t>(i)]->ForeColor = 0xC0C0C0;
    // When the given item is an equipment row (19 to 26), the six equipment name labels are reset
    // to the same colour as the items.
    if (i == item && i >= 19 && i <= 26) {
      for (ui::Label* w : g.menus.WBox) w->ForeColor = 0xC0C0C0;
    }
  }
}

void ShowTitleMenu(Shooter& g) {
  SetMenu(g, 0, 2, 0, 2, 8);
  for (int i = 0; i <= 2; ++i) {
    ui::Label& item = *g.menus.menu[static_cast<std::size_t>(i)];
    // The items stack 400 apart, at 4840, 5240 and 5640.
    item.Left = 1370;
    item.Top = 4840 + 400 * i;
  }
  RefreshCursor(g);
  // Hiding the wait label is what lets MenuLayer_KeyDown accept keys.
  g.menus.Wait_Label->Visible = false;
  g.tmMenu->SetEnabled(true);
}

void ShowPauseMenu(Shooter& g) {
  SetMenu(g, 27, 29, 27, 18, 23);
  RefreshCursor(g);
  // Held movement and fire are cleared, so after resuming the ship stays still until a key is
  // pressed again.
  g.st.MoveKeys = {0, 0, 0, 0};
  g.st.FireHeld = 0;
}

void ShowOptions(Shooter& g) {
  // A pending key capture is dropped, so the next key on the options layer navigates instead of
  // being assigned.
  g.st.AwaitingKey = 0;
  SetMenu(g, 9, 18, 9, 6, 11);
  RefreshCursor(g);
  LoadConfig(g);
}

void ShowEquipment(Shooter& g) {
  // The selection starts on row 19, which is not one of the slot rows 21 to 26.
  g.st.OnEquipRow = 0;
  SetMenu(g, 19, 26, 19, 12, 17);
  RefreshCursor(g);
  g.menus.Weapon_Box->Move(2480, 3375, 2255, 2175);
  g.menus.Weapon_Box->Border = false;
}

void SetEquipName(Shooter& g, int slot, int choice) {
  // A slot outside 0 to kEquipSlots-1, or a choice above the slot's highest entry, leaves the
  // caption unchanged.
  if (slot < 0 || slot >= kEquipSlots || choice < 0 || choice > kEquipHighest[static_cast<std::size_t>(slot)]) return;
  g.menus.WBox[static_cast<std::size_t>(slot)]->SetCaption(
      g.def.equipNames[static_cast<std::size_t>(slot)][static_cast<std::size_t>(choice)]);
  // For the side gun slot, games that track it record "ok" when choice 0 is fitted and "x"
  // otherwise.
  if (slot == 1 && g.def.tracksNoSecondWeapon && g.settings.nowep != nullptr) {
    *g.settings.nowep = choice == 0 ? "ok" : "x";
  }
}

void ChooseEquipment(Shooter& g, const std::array<int, 6>& choices) {
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    const int choice = choices[static_cast<std::size_t>(slot)];
    // Equip takes the choice as given; only SetEquipName checks its range.
    g.st.Equip[static_cast<std::size_t>(slot)] = static_cast<i16>(choice);
    SetEquipName(g, slot, choice);
  }
}

namespace {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF4 = 115;

// Ctrl+F4 (Ctrl alone, without Shift or Alt) ends the game on every menu layer.
bool CtrlF4(int vk, int shift) { return vk == kF4 && shift == 2; }

// Up and Down move the selection, wrapping at both ends.
bool MoveSelection(Shooter& g, int vk) {
  GameState& s = g.st;
  if (vk == kUp) {
    s.MenuSel = Wrap16(s.MenuSel - 1);
    // In the pause menu (27 to 29), Up from 27 gives 26, which is below the first item, so the
    // selection jumps to 29.
    if (s.MenuSel < s.MenuFirst) s.MenuSel = s.MenuLast;
  } else if (vk == kDown) {
    s.MenuSel = Wrap16(s.MenuSel + 1);
    if (s.MenuSel > s.MenuLast) s.MenuSel = s.MenuFirst;
  } else {
    // Returning false lets GameLayer_KeyDown go on to try Left and Right when the key is not Up or
    // Down.
    return false;
  }
  PlaySfx(g, 1);
  return true;
}

void WaitForKey(Shooter& g) {
  g.st.AwaitingKey = kTrue;
  // Rows 9 to 14 show their key on item labels 3 to 8, hence the offset of 6.
  g.menus.menu[static_cast<std::size_t>(g.st.MenuSel - 6)]->SetCaption("Enter A Key");
}

void ChangeVolume(Shooter& g, int vk) {
  GameState& s = g.st;
  // Callers pass only Left or Right, so any key other than Left raises the value by one.
  const int step = vk == kLeft ? -1 : 1;
  if (s.MenuSel == 15) {
    // Row 15 is the effects volume, kept within 0 to 100 and shown on its label; row 16 changes
    // the other volume without a label or a sound.
    s.Volumes[0] = static_cast<i16>(std::clamp(s.Volumes[0] + step, 0, 100));
    g.menus.LabelSE->SetCaption(std::to_string(s.Volumes[0]));
    PlaySfx(g, 1);
  } else if (s.MenuSel == 16) {
    s.Volumes[1] = static_cast<i16>(std::clamp(s.Volumes[1] + step, 0, 100));
  }
  // Both volumes reach the players on every call, whichever row changed.
  ApplyVolumes(g);
}

void ChangeEquipment(Shooter& g, int vk) {
  GameState& s = g.st;
  // Rows 21 to 26 are slots 0 to 5.
  const int slot = s.MenuSel - 21;
  const int highest = kEquipHighest[static_cast<std::size_t>(slot)];
  int choice = s.Equip[static_cast<std::size_t>(slot)] + (vk == kLeft ? -1 : 1);
  // Choices wrap: with a highest entry of 3, Left from 0 gives 3 and Right from 3 gives 0.
  if (choice < 0) choice = highest;
  if (choice > highest) choice = 0;
  s.Equip[static_cast<std::size_t>(slot)] = static_cast<i16>(choice);
  SetEquipName(g, slot, choice);
  PlaySfx(g, 3);
}

}  // namespace

void MenuLayer_KeyDown(Shooter& g, int vk, int shift) {
  GameState& s = g.st;
  // Ctrl+F4 is checked before the layer flag and the wait label, so it quits even before the title
  // menu is ready.
  if (CtrlF4(vk, shift)) {
    QuitGame(g);
    return;
  }
  // Keys count only once the title menu has been set up (the tagline is gone by then).
  if (s.MenuLayerOn != kTrue || g.menus.Wait_Label->Visible) return;
  if (vk == kEnter) {
    // Item 0 opens the equipment layer, item 1 opens the options layer and item 2 quits.
    if (s.MenuSel == 0) {
      SwitchLayer(g, kEquipLayer, kTitleLayer, 0.01, 3);
      PlaySfx(g, 1);
    } else if (s.MenuSel == 1) {
      SwitchLayer(g, kOptionsLayer, kTitleLayer, 0.01, 2);
      PlaySfx(g, 1);
    } else if (s.MenuSel == 2) {
      QuitGame(g);
      return;
    }
  } else if (vk == kEscape) {
    QuitGame(g);
    return;
  } else {
    MoveSelection(g, vk);
  }
  ResetMenuColours(g, s.MenuSel);
}

void RemapLayer_KeyDown(Shooter& g, int vk, int shift) {
  GameState& s = g.st;
  // The capture is handled before both the layer flag and Ctrl+F4, so Ctrl+F4 is first stored as a
  // key and then quits.
  if (s.AwaitingKey == kTrue) {
    // Whatever the key, Enter, Escape and the arrows included, it becomes the row's key.
    SetKeyName(g, vk, s.MenuSel - 6);
    // Rows 9 to 14 map to key codes 0 to 5, the slots PlayLayer_KeyDown reads.
    s.KeyCodes[static_cast<std::size_t>(s.MenuSel - 9)] = Wrap16(vk);
    PlaySfx(g, 1);
    s.AwaitingKey = 0;
    if (CtrlF4(vk, shift)) QuitGame(g);
    return;
  }
  if (CtrlF4(vk, shift)) {
    QuitGame(g);
    return;
  }
  if (s.RemapLayerOn != kTrue) return;
  if (vk == kEnter) {
    // Enter on rows 9 to 14 starts a key capture; row 17 saves and returns to the title, and row
    // 18 reloads the saved settings and returns.
    if (s.MenuSel >= 9 && s.MenuSel <= 14) {
      WaitForKey(g);
    } else if (s.MenuSel == 17) {
      SwitchLayer(g, kTitleLayer, kOptionsLayer, 0.1, 1);
      SaveConfig(g);
    } else if (s.MenuSel == 18) {
      // Changes made since the last save are thrown away.
      SwitchLayer(g, kTitleLayer, kOptionsLayer, 0.1, 1);
      LoadConfig(g);
    }
    // The confirmation sound plays on every Enter, including rows that have no action.
    PlaySfx(g, 1);
  } else if (vk == kEscape) {
    // Changes stay in effect for this run but are not saved.
    PlaySfx(g, 1);
    SwitchLayer(g, kTitleLayer, kOptionsLayer, 0.01, 1);
  } else if (vk == kLeft || vk == kRight) {
    // Left and Right are passed on from every row, but ChangeVolume changes only rows 15 and 16.
    ChangeVolume(g, vk);
  } else {
    MoveSelection(g, vk);
  }
  ResetMenuColours(g, s.MenuSel);
}

void GameLayer_KeyDown(Shooter& g, int vk, int shift) {
  GameState& s = g.st;
  if (CtrlF4(vk, shift)) {
    QuitGame(g);
    return;
  }
  if (s.GameLayerOn != kTrue) return;
  if (vk == kEnter) {
    PlaySfx(g, 1);
    // Row 19 clears the playfield and shows the play layer's wait label before play starts; row 20
    // returns to the title.
    if (s.MenuSel == 19) {
      g.Play_Layer->Cls();
      g.hud.Wait_label2->Visible = true;
      SwitchLayer(g, kPlayLayer, kEquipLayer, 0.3, 4);
    } else if (s.MenuSel == 20) {
      SwitchLayer(g, kTitleLayer, kEquipLayer, 0.1, 1);
    }
  } else if (vk == kEscape) {
    SwitchLayer(g, kTitleLayer, kEquipLayer, 0.1, 1);
    PlaySfx(g, 1);
  } else if (MoveSelection(g, vk)) {
    // OnEquipRow follows the selection: it is set on the slot rows 21 to 26 and cleared on rows 19
    // and 20.
    s.OnEquipRow = Flag(s.MenuSel >= 21 && s.MenuSel <= 26);
  } else if ((vk == kLeft || vk == kRight) && s.MenuSel >= 21 && s.MenuSel <= 26) {
    ChangeEquipment(g, vk);
  }
  ResetMenuColours(g, s.MenuSel);
}

void PauseLayer_KeyDown(Shooter& g, int vk, int shift) {
  GameState& s = g.st;
  if (CtrlF4(vk, shift)) {
    QuitGame(g);
    return;
  }
  if (s.PauseLayerOn != kTrue) return;
  if (vk == kEnter) {
    if (s.MenuSel == 27) {
      SwitchLayer(g, kPlayLayer, kPauseLayer, 0.1, 4);  // the mission only restarts its timers
    } else if (s.MenuSel == 28) {
      s.GameInitialised = 0;  // the next mission starts from scratch
      SwitchLayer(g, kTitleLayer, kPauseLayer, 0.2, 1);
    } else if (s.MenuSel == 29) {
      QuitGame(g);
      return;
    }
  } else if (vk == kEscape) {
    // Escape resumes play just as item 27 does.
    SwitchLayer(g, kPlayLayer, kPauseLayer, 0.01, 4);
  } else {
    MoveSelection(g, vk);
  }
  ResetMenuColours(g, s.MenuSel);
}

void PlayLayer_KeyDown(Shooter& g, int vk, int /*shift*/) {
  GameState& s = g.st;
  if (s.PlayLayerOn != kTrue) return;
  // Escape is checked before the lock and the autopilot, so it always pauses; the key is still
  // matched against the remapped keys below.
  if (vk == 27) {
    // Pausing works also while the ship is locked, flown by the script or dead.
    SwitchLayer(g, kPauseLayer, kPlayLayer, 0.01, 5);
    PlaySfx(g, 1);
  }
  // While the autopilot or the lock is on, no remapped key has any effect on key-down.
  if (s.AutoPilot != 0 || s.ShipLocked != 0) return;
  const auto& k = s.KeyCodes;
  const bool engine = s.EngineBroken == 0;
  // The first matching action wins when one key serves several.
  if (vk == k[0]) {
    // Key codes 0 to 3 set movement flags 1, 3, 0 and 2 in that order, and only while the engine
    // works; fire and the special still work with a broken engine.
    if (engine) s.MoveKeys[1] = kTrue;
  } else if (vk == k[1]) {
    if (engine) s.MoveKeys[3] = kTrue;
  } else if (vk == k[2]) {
    if (engine) s.MoveKeys[0] = kTrue;
  } else if (vk == k[3]) {
    if (engine) s.MoveKeys[2] = kTrue;
  } else if (vk == k[4]) {
    s.FireHeld = kTrue;
  } else if (vk == k[5]) {
    FireSpecial(g, s.Equip[2]);  // on every key-down, auto-repeat included
  }
}

// Releases count whenever the playfield has the keyboard, whatever the lock and the engines.
void PlayLayer_KeyUp(Shooter& g, int vk, int /*shift*/) {
  GameState& s = g.st;
  // Releases are ignored only while the autopilot flies, so a key released during a lock is still
  // cleared.
  if (s.AutoPilot != 0) return;
  // Only key codes 0 to 4 have a held state to release; code 5 acts on key-down alone.
  const auto& k = s.KeyCodes;
  if (vk == k[0]) {
    s.MoveKeys[1] = 0;
  } else if (vk == k[1]) {
    s.MoveKeys[3] = 0;
  } else if (vk == k[2]) {
    s.MoveKeys[0] = 0;
  } else if (vk == k[3]) {
    s.MoveKeys[2] = 0;
  } else if (vk == k[4]) {
    s.FireHeld = 0;
  }
}

}  // namespace kv::shooter
