// The player's files (custom.cfg, HiScore.txt, data.dat, replays/) live in the browser's storage
// (IndexedDB): the folder /save is filled from it before the program starts, and written back
// shortly after the program has changed a file there. Module.korvaneSaving() tells whether a
// write is due, so that a check can wait for it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('korvane-save');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('korvane: the browser storage cannot be read; this visit keeps its files until the page closes');
    }
    removeRunDependency('korvane-save');
  });
});

(function () {
  var writing = false;
  var again = false;
  var waiting = null;
  function write() {
    waiting = null;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('korvane: the browser storage cannot be written: ' + err);
      if (again) {
        again = false;
        write();
      }
    });
  }
  // A file written now is usually followed by others within the same game step (a replay and the
  // old ones it replaces): one write to the storage takes them all.
  Module.korvaneSaveFiles = function () {
    if (waiting === null) waiting = setTimeout(write, 100);
  };
  Module.korvaneSaving = function () { return waiting !== null || writing; };
})();
