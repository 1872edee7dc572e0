/*
 * Invokes onClick only for an interactable, enabled button on an active object.
 */
#include "platform/engine/ui.h"

namespace engine {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
