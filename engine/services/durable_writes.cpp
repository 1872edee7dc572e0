/*
 * Holds one process-wide listener that each notification runs, if set.
 */
#include "engine/services/durable_writes.h"

#include <utility>

namespace engine {
namespace {

std::function<void()>& Listener() {
  // Built at first use, so start-up order doesn't matter.
  static std::function<void()> listener;
  return listener;
}

}  // namespace

void SetDurableWriteListener(std::function<void()> listener) { Listener() = std::move(listener); }

void NotifyDurableWrite() {
  if (Listener()) Listener()();
}

}  // namespace engine
