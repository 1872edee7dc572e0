#pragma once
// Where the shipped content lives, the first of:
//   the PAWPATH_CONTENT_DIR environment variable;
//   the installed copy beside the executable (<prefix>/bin/pawpath finds <prefix>/share/pawpath),
//     so an installed game finds its own content from any working directory, and wherever its
//     prefix was put or moved to;
//   the folder the build was configured with (the source tree), for a game run from its build.

#include <string>

namespace content {

std::string ContentDir();
std::string ContentPath(const std::string& relative);

// Where the installed content lies from the executable's folder ("../share/pawpath").
std::string InstalledContentFromBinary();
// The installed content folder for an executable at `executable`, or "" when there is none
// there (checked by a file every copy of the content has).
std::string InstalledContentDirFor(const std::string& executable);

}  // namespace content
