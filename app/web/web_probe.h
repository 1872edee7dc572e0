#pragma once
// What a page's script may ask the running game, for the browser tests and for a player's bug
// report alike: `pawpathProbe(request)` in the page returns one JSON object.
//   "inspect NAME"  the active object NAME as the headless driver's `inspect` shows it
//                   (its `rect` in canvas pixels from the bottom left); null when there is none
//   "world X Y"     the canvas pixel (from the bottom left) of a world point, through the main
//                   camera; null with no camera
//   "state"         the scene, the canvas size in pixels, the store as the driver's `report`
//                   shows it (null before it starts), the open editor as the report shows it
//                   (none while no editor is open), the mean time the last frames took
//                   to run, in milliseconds, and the screen's safe area in pixels from the
//                   bottom left
//   "mylevels"      the player's own levels, each {id, proven}, as the store holds them now
// Beside it, the page's progress file (game/progress/progress_file.h): pawpath_export_progress
// and pawpath_import_progress.

#include <string>

namespace app {

// Keeps the time one frame took to run, for "state".
void RecordFrameTime(double milliseconds);

std::string Probe(const std::string& request);

}  // namespace app
