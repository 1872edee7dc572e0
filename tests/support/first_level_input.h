#pragma once
// The first level won through the window's --input, as a phone player does it: press on the box
// button, drag the box out of it onto the cell in front of the runner, and press Play. The
// runner turns at the box and meets the cat at about frame 118.

namespace testsupport {

constexpr const char* kFirstLevelDragInput =
    "5 down ui btnBox\n"
    "7 move world 5.5 1.5\n"
    "9 move world 8.5 1.5\n"
    "11 up world 8.5 1.5\n"
    "20 down ui btnPlay\n"
    "21 up ui btnPlay\n";

}  // namespace testsupport
