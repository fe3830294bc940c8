// Runs inside the game's module, before it starts (linked with --pre-js):
// the browser's storage under the game's data folder, and its sound.
/* global FS, IDBFS, AL, addRunDependency, removeRunDependency */

// ---- Storage ---------------------------------------------------------------
// The data folder is kept in the browser's IndexedDB. It is read in before
// the game starts; after that, every write into it (a setting, a level, an
// analytics event) starts a copy back to IndexedDB as soon as the frame that
// wrote it is over. A write made while a copy runs gets a copy of its own
// right after. Between the write and the end of its copy the value lives in
// memory only; funparkStorage keeps how long that was.
//
// A page being hidden or left may run no more frames and no more callbacks:
// there the game is paused at once (it saves what it saves on a pause) and
// the folder goes to IndexedDB in one transaction issued before the handler
// returns (saveNow), which the browser completes without the page.
Module.funparkStorage = (function () {
  const dir = '/funpark';
  const storage = {
    dir: dir,
    usable: false,   // read in from IndexedDB at start
    syncs: 0,        // copies finished
    failures: 0,     // copies that failed
    lastRiskMs: null,
    maxRiskMs: 0,
    risksMs: [],     // every finished copy: write to end of copy, milliseconds
    pendingSince: null,   // oldest write that no copy has taken yet
    syncing: false,       // a copy is running
    running: 0,           // copies running (a page being left adds one of its own)
    remote: null,         // what IndexedDB holds, as far as finished copies tell: path -> mtime ms
    leaving: 0,           // copies made as the page was hidden or left
    scheduled: false,
    ready: false,
    queued: [],
    lastReported: null,

    // True while something written is not yet in IndexedDB.
    atRisk() { return this.pendingSince !== null || this.syncing; },

    report(text) {
      if (text === this.lastReported) return;  // the same failure again says nothing new
      this.lastReported = text;
      if (this.ready) Module.ccall('funpark_web_storage_error', null, ['string'], [text]);
      else this.queued.push(text);
    },
    gameReady() {
      this.ready = true;
      const queued = this.queued;
      this.queued = [];
      for (const text of queued) Module.ccall('funpark_web_storage_error', null, ['string'], [text]);
    },

    written() {
      if (this.pendingSince === null) this.pendingSince = performance.now();
      if (this.syncing || this.scheduled) return;
      this.scheduled = true;
      Promise.resolve().then(() => { this.scheduled = false; this.start(); });
    },

    start() {
      if (this.syncing || this.pendingSince === null) return;
      const since = this.pendingSince;
      this.pendingSince = null;
      const taken = localSet();
      this.began();
      FS.syncfs(false, (error) => this.finished(error, since, taken));
    },

    began() {
      ++this.running;
      this.syncing = true;
    },

    finished(error, since, taken) {
      this.syncing = --this.running > 0;
      if (error) {
        ++this.failures;
        // Still unsaved: the next write tries again.
        this.pendingSince = this.pendingSince === null ? since : Math.min(since, this.pendingSince);
        this.report('cannot save in this browser (' + describe(error) + '); the game plays on, and ' +
                    'what it writes may be lost when the page closes');
        return;
      }
      if (taken) this.remote = taken;
      this.lastReported = null;
      ++this.syncs;
      if (since !== null) {
        const risk = performance.now() - since;
        this.lastRiskMs = risk;
        this.maxRiskMs = Math.max(this.maxRiskMs, risk);
        if (this.risksMs.length < 10000) this.risksMs.push(risk);
      }
      if (this.pendingSince !== null) this.start();
    },

    // The page is being hidden or left: the game pauses (and saves) now,
    // and every file that changed since the last copy goes, with the
    // removal of every file that went, in one transaction issued at once.
    // IndexedDB keeps all of it or none, so never a store beside the stale
    // journal of an older one.
    leave() {
      if (!this.ready) return;
      if (Module._funpark_web_hidden_now) Module._funpark_web_hidden_now();
      this.saveNow();
    },

    saveNow() {
      const db = IDBFS.dbs[dir];
      if (!this.usable || !db || this.remote === null) {
        this.start();
        return;
      }
      const since = this.pendingSince;
      this.pendingSince = null;
      const taken = localSet();
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of Object.keys(taken).sort()) {
          if (this.remote[path] === taken[path]) continue;
          IDBFS.loadLocalEntry(path, (error, entry) => {
            if (error) throw error;
            files.put(entry, path);
          });
        }
        for (const path of Object.keys(this.remote).sort().reverse()) {
          if (!(path in taken)) files.delete(path);
        }
      } catch (error) {
        if (transaction) transaction.abort();
        this.finished(error, since, null);
        return;
      }
      ++this.leaving;
      this.began();
      transaction.oncomplete = () => this.finished(null, since, taken);
      transaction.onabort = () => this.finished(transaction.error || new Error('the copy was aborted'), since, null);
      if (transaction.commit) transaction.commit();
    },
  };

  // The folder's files and dirs with their times, as IDBFS compares them.
  function localSet() {
    const set = {};
    const mount = FS.lookupPath(dir).node.mount;
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) throw error;
      for (const path of Object.keys(local.entries)) set[path] = local.entries[path].timestamp.getTime();
    });
    return set;
  }

  function describe(error) {
    if (error && error.name) return error.name + (error.message ? ': ' + error.message : '');
    return String(error);
  }

  function inside(path) { return typeof path === 'string' && path.startsWith(dir + '/'); }

  // Every change to a file or folder goes through one of these; each one
  // that touches the data folder (the game names it by its full path)
  // marks it written.
  function watchWrites() {
    const watch = (name, touches) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (touches.apply(null, arguments)) storage.written();
        return result;
      };
    };
    watch('write', (stream) => inside(stream.path));
    watch('ftruncate', (fd) => { const stream = FS.getStream(fd); return !!stream && inside(stream.path); });
    watch('truncate', (path) => inside(path));
    watch('rename', (from, to) => inside(from) || inside(to));
    watch('unlink', (path) => inside(path));
    watch('rmdir', (path) => inside(path));
    watch('mkdir', (path) => inside(path));
  }

  // IndexedDB refusing to open (a private window, storage switched off) must
  // come back as an error, once: the library's own handler reports no error
  // and no database.
  function guardOpening() {
    const getDB = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => {
      let answered = false;
      const once = (error, db) => {
        if (answered) return;
        answered = true;
        if (!error && !db) error = new Error('IndexedDB did not open');
        callback(error, db);
      };
      try {
        getDB(name, once);
      } catch (error) {
        once(error);
      }
    };
  }

  function mount() {
    guardOpening();
    FS.mkdir(dir);
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (error) {
      storage.report('cannot use the browser\'s storage (' + describe(error) + '); the game plays on without saving');
      return;
    }
    addRunDependency('funpark-storage');
    FS.syncfs(true, (error) => {
      if (error) {
        storage.report('cannot read what this browser saved (' + describe(error) + '); the game plays on, ' +
                       'and what it writes may be lost when the page closes');
      } else {
        storage.usable = true;
        storage.remote = localSet();  // read in from IndexedDB just now: the same files
      }
      watchWrites();
      removeRunDependency('funpark-storage');
    });
  }

  // Hidden (another app, another tab, the page closing) or left: save now.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storage.leave();
  });
  addEventListener('pagehide', () => storage.leave());
  // Back from the browser's page cache, shown: the game goes on.
  addEventListener('pageshow', (event) => {
    if (event.persisted && document.visibilityState === 'visible' && storage.ready && Module._funpark_web_pause) {
      Module._funpark_web_pause(1, 0);
    }
  });

  if (!Module.preRun) Module.preRun = [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(mount);
  return storage;
})();

// ---- Sound -----------------------------------------------------------------
// A browser lets a page play sound only after a gesture, and a touch's start
// does not count as one: the sound starts at the first lifted finger, click
// or key.
Module.funparkAudioStates = function () {
  const states = [];
  if (typeof AL !== 'undefined' && AL.contexts) {
    for (const id in AL.contexts) {
      const c = AL.contexts[id];
      if (c && c.audioCtx) states.push(c.audioCtx.state);
    }
  }
  return states;
};
(function () {
  function resume() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (const id in AL.contexts) {
      const c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume().catch(() => {});
    }
  }
  for (const type of ['touchend', 'pointerup', 'mouseup', 'keydown', 'click']) {
    document.addEventListener(type, resume, {capture: true, passive: true});
  }
})();
