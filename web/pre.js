// Runs before the game's main(): the player's data folder lives in the browser's IndexedDB.
//
// SDL names /libsdl/Velmora/Gridmark/ as the data folder. The folder is an IndexedDB file
// system: read from the database before main() starts, and written back after every save the
// game makes (the atomic-write hook calls Module.gridmarkStore) and when the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('gridmark-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows may have no IndexedDB: the game runs, and says on screen that it cannot
      // keep progress when its saves fail to reach the database.
      console.error('gridmark: cannot read saved data: ' + err);
      Module['gridmarkStoreFailed'] = String(err);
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
      if (Module['gridmarkStoreFailedNotice']) Module['gridmarkStoreFailedNotice']();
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
