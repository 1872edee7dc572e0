/*
 * Looks the content folder up afresh on each call.
 */
#include "content/scenes/content_paths.h"

#include <cstdlib>

namespace content {

std::string ContentDir() {
  // A variable set but empty counts as unset.
  if (const char* dir = std::getenv("PAWPATH_CONTENT_DIR"); dir && *dir) return dir;
  return PAWPATH_CONTENT_DIR;
}

std::string ContentPath(const std::string& relative) { return ContentDir() + "/" + relative; }

}  // namespace content
