#pragma once
// The frame loop's boundary: what a component or a module throws is logged as one line instead of
// taking the frame down.

#include <exception>

namespace engine {

class Component;

// Logs what stopped a call, naming the call and its component.
void LogStoppedCall(const char* what, const Component* component, const char* error);

// Calls fn, logging an engine error (or any other exception) as one line. Returns whether fn
// completed. A template, so hot per-step calls pay for no std::function.
template <class Fn>
bool Guarded(const char* what, const Component* component, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    LogStoppedCall(what, component, e.what());
  } catch (...) {
    LogStoppedCall(what, component, "unknown error");
  }
  return false;
}

}  // namespace engine
