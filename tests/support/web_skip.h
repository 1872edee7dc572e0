#pragma once
// A test that needs what the WebAssembly build under node does not have skips itself there,
// saying what is missing; everywhere else it runs as written.

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define PAWPATH_SKIP_ON_WEB(missing) GTEST_SKIP() << "not in WebAssembly: " << (missing)
#else
#define PAWPATH_SKIP_ON_WEB(missing) static_cast<void>(0)
#endif

namespace websupport {

inline constexpr const char* kNoProcesses = "it starts processes, which WebAssembly cannot";
inline constexpr const char* kNoHardLinks =
    "emscripten's file system has no hard links (link answers EMLINK), so a kept copy is a copy "
    "of the bytes, as on a file system without links";
inline constexpr const char* kNoSpecialFiles =
    "emscripten's file system makes no FIFOs and no sparse files";
inline constexpr const char* kNoThreads =
    "the build has no threads; a run beside the game is a Web Worker with a module of its own";
inline constexpr const char* kNoStderrRedirect =
    "standard error is node's stream, not a descriptor the test can redirect";

}  // namespace websupport
