// Runs before the game's main(): the player's data folder lives in the browser's IndexedDB, and
// the sound starts with the first tap.
//
// SDL names /libsdl/Velmora/Gridmark/ as the data folder. The folder is an IndexedDB file
// system: read from the database before main() starts, and written back after every save the
// game makes (the atomic-write hook calls Module.gridmarkStore) and when the page is hidden.
// A browser without IndexedDB (or one that refuses it) plays from memory; the page says once
// that progress is not kept (Module.gridmarkStorageTrouble). Module.gridmarkReadOnly set by the
// page (another tab took over) stops every write.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  var database = null;
  try {
    database = typeof indexedDB !== 'undefined' && indexedDB && typeof indexedDB.open === 'function';
  } catch (e) {
    database = false;  // a browser that forbids even looking at it
  }
  if (!database) {
    Module['gridmarkStoreFailed'] = 'no IndexedDB';
    Module['gridmarkLoaded'] = false;  // nothing to write back to
    if (Module['gridmarkStorageTrouble']) Module['gridmarkStorageTrouble']('none');
    return;
  }
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('gridmark-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows may refuse the database: the game runs, and the page says that it
      // cannot keep progress.
      console.error('gridmark: cannot read saved data: ' + err);
      Module['gridmarkStoreFailed'] = String(err);
      if (Module['gridmarkStorageTrouble']) Module['gridmarkStorageTrouble']('blocked');
    }
    Module['gridmarkLoaded'] = true;
    removeRunDependency('gridmark-data');
  });
});

(function () {
  var busy = false;     // a write-back is running
  var again = false;    // another save arrived meanwhile
  var waiters = [];     // callbacks for Module.gridmarkFlushed
  function finished(err) {
    busy = false;
    if (err) {
      console.error('gridmark: cannot store data: ' + err);
      Module['gridmarkStoreFailed'] = String(err);
      if (Module['gridmarkStorageTrouble']) Module['gridmarkStorageTrouble']('full');
    } else {
      Module['gridmarkStores'] = (Module['gridmarkStores'] || 0) + 1;
    }
    if (again) {
      again = false;
      store();
      return;
    }
    var done = waiters;
    waiters = [];
    done.forEach(function (f) { f(err); });
  }
  function store() {
    if (!Module['gridmarkLoaded']) return;  // never write an empty folder over the database
    if (Module['gridmarkReadOnly']) return;  // another tab writes now
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, finished);
  }
  Module['gridmarkStore'] = store;
  // Calls back once every save made so far is in the database.
  Module['gridmarkFlushed'] = function (callback) {
    if (!busy) { callback(null); return; }
    waiters.push(callback);
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') store();
    });
    window.addEventListener('pagehide', store);
  }
})();

// Browsers start an audio context only inside a gesture: a touch's end, a click or a key, not a
// touch's start. Emscripten's own resume listens once, to events a phone's tap does not count,
// and then stops; this one tries on every gesture until the context runs. The context's state
// is published as Module.gridmarkAudioState for the page and its tests.
(function () {
  if (typeof window === 'undefined') return;
  var gestures = ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'];
  function context() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }
  function publish() {
    var c = context();
    Module['gridmarkAudioState'] = c ? c.state : 'none';
  }
  var watched = null;
  function resume() {
    var c = context();
    if (!c) return;
    if (watched !== c) {
      watched = c;
      c.addEventListener('statechange', publish);
    }
    publish();
    if (c.state === 'running') {
      gestures.forEach(function (g) { window.removeEventListener(g, resume, true); });
      return;
    }
    var started = c.resume();
    if (started && started.then) started.then(publish, publish);
  }
  gestures.forEach(function (g) { window.addEventListener(g, resume, true); });
  Module['gridmarkAudioState'] = 'none';
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    var c = context();
    if (c && watched !== c) {
      watched = c;
      c.addEventListener('statechange', publish);
    }
    publish();
  });
})();
