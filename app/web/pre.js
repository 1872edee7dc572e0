// Runs inside the game's module before main: the data folder, loaded from IndexedDB first.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  if (Module['checkerWorker']) return;  // the level checker's worker (checker-worker.js)
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // main waits for this: the first frame sees the player's saves, never an empty folder.
  addRunDependency('pawpath-data');
  FS.syncfs(true, function(error) {
    if (error) console.error('Pawpath: could not load the saves from the browser\'s storage: ' + error);
    else Module['pawpathDataLoaded'] = true;  // the folder now holds what storage holds
    removeRunDependency('pawpath-data');
  });
});

// What the page's scripts may ask the running game (app/web/web_probe.h): one JSON value.
Module['probe'] = function(request) {
  return JSON.parse(ccall('pawpath_probe', 'string', ['string'], [request]));
};

// The player's progress as a file's text (game/progress/progress_file.h): the text to keep, and
// a text to bring back, which gives '' when it is now the player's progress, else why not.
Module['exportProgress'] = function() {
  return ccall('pawpath_export_progress', 'string', [], []);
};
Module['importProgress'] = function(text) {
  var bytes = lengthBytesUTF8(text);
  stringToUTF8(text, ccall('pawpath_import_buffer', 'number', ['number'], [bytes]), bytes + 1);
  return ccall('pawpath_import_progress', 'string', ['number'], [bytes]);
};
