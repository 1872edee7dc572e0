#pragma once
// Where this build tree keeps what the tests start or read. The paths are compiled into one small
// generated file of the tree, not into the tests' own compile lines, so that a clone in another
// folder compiles every test to the same object and the compiler cache serves it.

#include <string>

namespace testsupport {

// The game's executable of this tree (under node on the web, the .js it runs).
std::string GameBinary();
// The shipped content in the source tree: the folder the game reads when run from the tree.
std::string SourceContentDir();
// What the tests compare the game against and that never ships: tests/goldens in the source tree.
std::string SourceGoldensDir();
// The cmake that configured the tree, and the tree itself, for `cmake --install`.
std::string CMakeCommand();
std::string BuildDir();
// The library that kills the game before its n-th change to the data folder
// (tests/support/kill_before_change.c); empty where the tree has none.
std::string KillBeforeChangeShim();

}  // namespace testsupport
