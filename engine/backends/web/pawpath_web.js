// The page's side of the web backend (linked with --js-library). The page itself (app/web/)
// mounts the data folder and starts the game; these are the calls the game makes into it.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes its context on the first touch, key or click through these helpers,
  // which only emscripten's own SDL port would pull in otherwise.
  $pawpathWeb__deps: ['$autoResumeAudioContext', '$dynCall'],
  $pawpathWeb: {
    flushScheduled: false,
    flushRunning: false,
    flushAgain: false,
    // One IndexedDB copy at a time; requests made while one runs make one more after it.
    flush: function() {
      if (pawpathWeb.flushRunning) {
        pawpathWeb.flushAgain = true;
        return;
      }
      pawpathWeb.flushRunning = true;
      FS.syncfs(false, function(error) {
        pawpathWeb.flushRunning = false;
        if (error) console.error('Pawpath: could not save to the browser\'s storage: ' + error);
        else if (Module['onDataSaved']) Module['onDataSaved']();
        if (pawpathWeb.flushAgain) {
          pawpathWeb.flushAgain = false;
          pawpathWeb.flush();
        }
      });
    },
    back: null,
  },

  // A tab can be closed or frozen at any moment once it is hidden: copy then, whatever is due.
  pawpath_web_start_storage__deps: ['$pawpathWeb'],
  pawpath_web_start_storage: function() {
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') pawpathWeb.flush();
    });
    window.addEventListener('pagehide', function() { pawpathWeb.flush(); });
  },

  pawpath_web_request_flush__deps: ['$pawpathWeb'],
  pawpath_web_request_flush: function() {
    // After the current frame: the saves of one frame (three records and their copies) become
    // one transaction.
    if (pawpathWeb.flushScheduled) return;
    pawpathWeb.flushScheduled = true;
    setTimeout(function() {
      pawpathWeb.flushScheduled = false;
      pawpathWeb.flush();
    }, 0);
  },

  pawpath_web_first_frame__deps: ['$pawpathWeb'],
  pawpath_web_first_frame: function() {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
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

  // The game has ended (quit, or could not start): the page shows why.
  pawpath_web_ended__deps: ['$pawpathWeb'],
  pawpath_web_ended: function(why) {
    if (Module['onEnded']) Module['onEnded'](UTF8ToString(why));
  },
});
