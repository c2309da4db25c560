// What the page offers a player who does not see the frame, or plays without a pointer:
// the game's narration in a polite live region beside the canvas, read by the player's
// own screen reader; the game's controls as buttons the game names (each slot with what
// it holds, the turn button, reading everything aloud), while the page's own Throw away
// and Music take the game's names and the music's switch; and Tab, Enter and Space left
// to the page's controls, which the game's keyboard handling would otherwise swallow.
// page.js hands the game's calls here (Module.onNarration, Module.onControls) and tells
// it how to press a key.
'use strict';

var pageAccess = (function () {
  var region = document.getElementById('narration');
  var group = document.getElementById('game-controls');
  var pressKey = function () {};
  var made = {};        // key code -> a button of the game's controls
  var pageOwn = {};     // key code -> one of the page's own buttons

  // Each narration is a paragraph of its own, so a screen reader announces it even when
  // its words are the last one's (the whole frame read twice).
  function say(text) {
    var line = document.createElement('p');
    line.textContent = text;
    while (region.firstChild)
      region.removeChild(region.firstChild);
    region.appendChild(line);
  }

  function buttonFor(key) {
    if (pageOwn[key])
      return pageOwn[key];
    if (!made[key]) {
      var button = document.createElement('button');
      button.type = 'button';
      button.addEventListener('click', function () { pressKey(key); });
      group.appendChild(button);
      made[key] = button;
    }
    return made[key];
  }

  // The game's list, in its order; called again whenever a name or a switch changed.
  function showControls(controls) {
    controls.forEach(function (control) {
      var button = buttonFor(control.key);
      if (pageOwn[control.key])
        button.setAttribute('aria-label', control.name);   // its caption also shows the key
      else if (button.textContent !== control.name)
        button.textContent = control.name;
      if (control.on === null)
        button.removeAttribute('aria-pressed');
      else
        button.setAttribute('aria-pressed', control.on ? 'true' : 'false');
    });
  }

  // The game listens for keys on the whole window and keeps Tab, Enter and Space from
  // the browser. Caught first, on the way down: Tab always moves the focus, and Enter
  // and Space press the control that has it; every other key still reaches the game.
  function keepPageKeys(event) {
    var onControl = event.target instanceof Element && event.target.closest('button, a[href], input, select, textarea');
    if (event.key === 'Tab' || (onControl && (event.key === 'Enter' || event.key === ' ')))
      event.stopImmediatePropagation();
  }
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    window.addEventListener(type, keepPageKeys, true);
  });

  return {
    say: say,
    showControls: showControls,
    // press(key) presses a key in the game; own maps keys to the page's buttons that
    // press them already.
    start: function (press, own) {
      pressKey = press;
      pageOwn = own;
    },
    // The game has ended: its controls press nothing any more.
    stop: function () {
      Object.keys(made).forEach(function (key) { made[key].disabled = true; });
    }
  };
})();
