#pragma once
// Where the shipped content lives: the PAWPATH_CONTENT_DIR environment variable, else the
// folder the build was configured with.

#include <string>

namespace content {

std::string ContentDir();
std::string ContentPath(const std::string& relative);

}  // namespace content
