/*
 * Returns the session already in the scene, or makes one on an object that survives scene loads.
 */
#include "content/editor/editor_session.h"

namespace content::editor {

using namespace engine;

EditorSession& EditorSession::Get() {
  if (auto* session = FindObjectOfType<EditorSession>()) return *session;
  GameObject& carrier = GameObject::Create("EditorSession");
  DontDestroyOnLoad(carrier);
  return carrier.AddComponent<EditorSession>();
}

}  // namespace content::editor
