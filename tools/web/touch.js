// Controls for a player by touch. They appear once the page is touched (or on a device with no
// keyboard and a coarse pointer), beside the canvas, never over it: a direction pad on one side,
// A, B and Start on the other. They press the buttons of a pad that is not there, so the game
// turns them into the keys of the window on top exactly as it does a controller's: on the
// playfield the player's own keys (A fires, B is the special weapon), in menus the arrows,
// Enter (A) and Escape (B). Each finger holds its own button, so steering and firing go together.
// A text box tapped in the game focuses a hidden text field, which opens the device's keyboard;
// what is typed there goes to the game as characters, Backspace and Enter.
(function () {
  // SDL's numbers for a pad's buttons.
  var BUTTONS = { up: 11, down: 12, left: 13, right: 14, a: 0, b: 1, start: 6 };

  function press(name, down) {
    if (Module._korvane_touch_button) Module._korvane_touch_button(BUTTONS[name], down ? 1 : 0);
  }

  function button(name, label) {
    var b = document.createElement('button');
    b.className = 'touch-button touch-' + name;
    b.textContent = label;
    b.dataset.button = name;
    var held = new Set();
    b.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      b.setPointerCapture(e.pointerId);
      if (held.size === 0) press(name, true);
      held.add(e.pointerId);
      b.classList.add('held');
    });
    var release = function (e) {
      if (!held.delete(e.pointerId)) return;
      if (held.size === 0) {
        press(name, false);
        b.classList.remove('held');
      }
    };
    b.addEventListener('pointerup', release);
    b.addEventListener('pointercancel', release);
    // No second click, menu or text selection from the same finger.
    b.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    return b;
  }

  function build() {
    var pad = document.getElementById('touch-pad');
    var actions = document.getElementById('touch-actions');
    pad.append(button('up', '\u25B2'), button('left', '\u25C0'), button('right', '\u25B6'), button('down', '\u25BC'));
    actions.append(button('b', 'B'), button('a', 'A'), button('start', 'Start'));
  }

  function useTouch() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
  }

  // The device's keyboard, through a text field nobody sees.
  function keyboard() {
    var field = document.getElementById('touch-keys');
    var typed = function (code) { if (Module._korvane_touch_typed) Module._korvane_touch_typed(code); };
    // Its own keys stay its own: the game's keyboard handlers must not take them twice.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      field.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type !== 'keydown') return;
        if (e.key === 'Enter') {
          e.preventDefault();
          typed(13);
        } else if (e.key === 'Escape') {
          field.blur();
        }
      });
    });
    field.addEventListener('beforeinput', function (e) {
      e.preventDefault();
      if (e.inputType === 'deleteContentBackward') {
        typed(8);
      } else if (e.inputType === 'insertLineBreak') {
        typed(13);
      } else if (e.data) {
        for (var i = 0; i < e.data.length; i++) typed(e.data.charCodeAt(i));
      }
    });
    // One blank stays in it, so that the keyboard's Backspace always has something to delete.
    field.value = ' ';
    Module.korvaneOpenKeyboard = function () {
      if (!document.body.classList.contains('touch')) return;
      field.value = ' ';
      field.focus({ preventScroll: true });
      field.setSelectionRange(1, 1);
    };
  }

  window.addEventListener('touchstart', useTouch, { once: true, passive: true });
  if (matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches) useTouch();
  document.addEventListener('DOMContentLoaded', function () {
    build();
    keyboard();
  });
})();
