/*
 * Builds the one line logged for a stopped call: the error, then the call and, for a component,
 * its runtime type and its object's name. A null component stands for a module.
 */
#include "engine/core/guarded.h"

#include <string>
#include <typeinfo>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

void LogStoppedCall(const char* what, const Component* component, const char* error) {
  std::string where = component
                          ? " (in " + std::string(what) + " of " + TypeName(typeid(*component)) +
                                " on '" + component->gameObject().name() + "')"
                          : " (in " + std::string(what) + ")";
  Debug::LogError(error + where);
}

}  // namespace engine
