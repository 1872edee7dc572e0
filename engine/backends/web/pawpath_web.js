// The page's side of the web backend (linked with --js-library). The page itself (app/web/)
// mounts the data folder and starts the game; these are the calls the game makes into it.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes its context on the first touch, key or click through these helpers,
  // which only emscripten's own SDL port would pull in otherwise.
  $pawpathWeb__deps: ['$autoResumeAudioContext', '$dynCall', '$IDBFS', '$PATH'],
  $pawpathWeb: {
    // What IndexedDB holds of the data folder, as the last copy left it: path → {node, time}.
    // Null when unknown (the folder could not be loaded, or a copy failed): the next copy then
    // writes every entry.
    stored: null,
    db: null,
    flushWanted: false,
    // Every path under the data folder with its node: a save replaces a file by renaming a new
    // one over it, so a new node means new bytes even within the clock's millisecond.
    folderEntries: function() {
      var entries = {};
      var folders = ['/data'];
      while (folders.length) {
        var folder = folders.pop();
        FS.readdir(folder).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = PATH.join2(folder, name);
          var node = FS.lookupPath(path).node;
          entries[path] = {node: node, time: FS.stat(path).mtime.getTime()};
          if (FS.isDir(node.mode)) folders.push(path);
        });
      }
      return entries;
    },
    // Copies the folder's changes to IndexedDB in one transaction, started now: a page closed
    // or killed right after a save still finds the save in storage.
    flush: function() {
      if (!pawpathWeb.db) {
        pawpathWeb.flushWanted = true;  // copied as soon as the database is open
        return;
      }
      var now = pawpathWeb.folderEntries();
      var before = pawpathWeb.stored;
      var puts = Object.keys(now).filter(function(path) {
        var old = before && before[path];
        return !old || old.node !== now[path].node || old.time !== now[path].time;
      });
      var deletes = before ? Object.keys(before).filter(function(path) { return !now[path]; }) : [];
      if (!puts.length && !deletes.length) return;
      var transaction;
      try {
        // Strict: the browser writes the transaction through to its disk before it completes,
        // rather than keeping it in memory for a while, where a killed browser loses it.
        transaction = pawpathWeb.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite',
                                                {durability: 'strict'});
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Folders before the files in them, files before their folders go.
        puts.sort().forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) throw error;
            store.put(entry, path);
          });
        });
        deletes.sort().reverse().forEach(function(path) { store['delete'](path); });
      } catch (e) {
        pawpathWeb.failed(e);
        return;
      }
      // Later copies diff against this one: IndexedDB runs transactions on one store in order.
      pawpathWeb.stored = now;
      pawpathWeb.copying++;
      transaction.oncomplete = function() {
        pawpathWeb.copied();
        if (Module['onDataSaved']) Module['onDataSaved']();
      };
      transaction.onerror = function(event) {
        event.preventDefault();
        pawpathWeb.failed(transaction.error);
        pawpathWeb.copied();
      };
    },
    copying: 0,
    whenCopied: [],
    copied: function() {
      if (--pawpathWeb.copying > 0) return;
      pawpathWeb.whenCopied.splice(0).forEach(function(callback) { callback(); });
    },
    failed: function(error) {
      pawpathWeb.stored = null;
      console.error('Pawpath: could not save to the browser\'s storage: ' + error);
    },
    back: null,
    insets: null,
  },

  // Called once the page has loaded the data folder from IndexedDB: the folder and storage agree.
  // A tab can be closed or frozen at any moment once it is hidden: copy then too, in case a copy
  // failed before.
  pawpath_web_start_storage__deps: ['$pawpathWeb'],
  pawpath_web_start_storage: function() {
    IDBFS.getDB('/data', function(error, db) {
      if (error) {
        console.error('Pawpath: the browser\'s storage cannot be opened: ' + error);
        return;
      }
      pawpathWeb.db = db;
      if (Module['pawpathDataLoaded']) pawpathWeb.stored = pawpathWeb.folderEntries();
      if (pawpathWeb.flushWanted) pawpathWeb.flush();
    });
    // For the page: the callback runs once every copy started so far has ended.
    Module['whenStored'] = function(callback) {
      if (pawpathWeb.copying > 0) pawpathWeb.whenCopied.push(callback);
      else callback();
    };
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') pawpathWeb.flush();
    });
    window.addEventListener('pagehide', function() { pawpathWeb.flush(); });
  },

  pawpath_web_request_flush__deps: ['$pawpathWeb'],
  pawpath_web_request_flush: function() { pawpathWeb.flush(); },

  pawpath_web_first_frame__deps: ['$pawpathWeb'],
  pawpath_web_first_frame: function() {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  // How far the browser's safe-area insets (a notch, rounded corners, a home bar: the page's
  // #safe-area element is padded by env(safe-area-inset-*)) reach into the #stage element, in
  // CSS pixels: left, top, right, bottom into four doubles at out. A wide screen's centred
  // column may stand clear of a side inset altogether.
  pawpath_web_stage_insets: function(out) {
    var probe = document.getElementById('safe-area');
    var stage = document.getElementById('stage');
    var into = [0, 0, 0, 0];
    if (probe && stage) {
      var padding = getComputedStyle(probe);
      var inset = function(side) { return parseFloat(padding['padding-' + side]) || 0; };
      var box = stage.getBoundingClientRect();
      into = [inset('left') - box.left, inset('top') - box.top,
              box.right - (window.innerWidth - inset('right')),
              box.bottom - (window.innerHeight - inset('bottom'))];
    }
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = Math.max(0, into[i]);
  },

  // The insets change with a rotation (which resizes the page too) and when the browser enters
  // or leaves full screen; the probe's padding changes with them.
  pawpath_web_listen_insets__deps: ['$pawpathWeb'],
  pawpath_web_listen_insets: function(onChange, user) {
    var probe = document.getElementById('safe-area');
    if (pawpathWeb.insets || !probe || typeof ResizeObserver === 'undefined') return;
    pawpathWeb.insets = new ResizeObserver(function() { dynCall('vi', onChange, [user]); });
    pawpathWeb.insets.observe(probe, {box: 'border-box'});
  },

  pawpath_web_forget_insets__deps: ['$pawpathWeb'],
  pawpath_web_forget_insets: function() {
    if (!pawpathWeb.insets) return;
    pawpathWeb.insets.disconnect();
    pawpathWeb.insets = null;
  },

  // The browser's back button, and a phone's back key, walk back through history: one entry of
  // our own is kept on top, and each step back from it is one press of the game's back button.
  pawpath_web_listen_back__deps: ['$pawpathWeb'],
  pawpath_web_listen_back: function(onBack, user) {
    if (pawpathWeb.back) return;
    history.pushState({pawpath: true}, '');
    pawpathWeb.back = function() {
      history.pushState({pawpath: true}, '');
      dynCall('vi', onBack, [user]);
    };
    window.addEventListener('popstate', pawpathWeb.back);
  },

  pawpath_web_forget_back__deps: ['$pawpathWeb'],
  pawpath_web_forget_back: function() {
    if (!pawpathWeb.back) return;
    window.removeEventListener('popstate', pawpathWeb.back);
    pawpathWeb.back = null;
  },

  // A line of the game's debug log, at its level (engine/backends/web/web_console.h).
  pawpath_web_log: function(level, text) {
    var line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
  },

  // The game has ended (quit, or could not start): the page shows why.
  pawpath_web_ended__deps: ['$pawpathWeb'],
  pawpath_web_ended: function(why) {
    if (Module['onEnded']) Module['onEnded'](UTF8ToString(why));
  },
});
