#pragma once
// The game's version and what it was built from, for `pawpath --version`. Defined in one file
// generated at every build (cmake/write_build_version.cmake).

#include <string_view>

namespace app {

std::string_view GameVersion();  // the project's version: "0.1.0"
// "commit 1a2b3c4d5e6f", with ", with changes not committed" after it where tracked files
// differed from that commit, or "unknown commit" for a build outside a git checkout.
std::string_view BuiltFrom();

}  // namespace app
