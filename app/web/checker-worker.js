// The level checker beside the game (tools/levelcheck/background_check.h): a Web Worker with its
// own instance of the game's module, which never runs the game's main. Each message {request}
// asks for one check; its messages come back as {line, ended}, the last one ended (web_checker.cpp
// posts them), or as {ended: true, failure} when the module stopped on the way.
'use strict';
var Module = {
  noInitialRun: true,
  checkerWorker: true,  // pre.js: the data folder is the page's, not the worker's
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
};

var ready = false;
var waiting = [];

function check(request) {
  try {
    Module.ccall('pawpath_check_level', null, ['string'], [request]);
  } catch (e) {
    postMessage({ended: true, failure: 'the check stopped: ' + e});
  }
}

Module.onRuntimeInitialized = function() {
  ready = true;
  waiting.splice(0).forEach(check);
};

onmessage = function(event) {
  if (ready) check(event.data.request);
  else waiting.push(event.data.request);
};

importScripts('pawpath.js');
