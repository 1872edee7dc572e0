#pragma once
// A scene with a main camera under a virtual camera driver, a target, and virtual cameras made
// to order.

#include <string>

#include "platform/vcam.h"
#include "tests/support/engine_fixture.h"

namespace vcamtest {

class VcamTest : public enginetest::EngineTest {
 protected:
  // Loads a scene holding the main camera (at z = −10, orthographic size 5, with a driver) and
  // the target "Target" at `targetAt`; `more` adds what the test needs.
  void LoadRig(
      engine::Vector3 targetAt = {}, std::function<void()> more = [] {}) {
    Load(AddScene("rig", [targetAt, more] {
      engine::GameObject& main = engine::GameObject::Create("Main Camera");
      main.SetTag("MainCamera");
      main.AddComponent<engine::Camera>();
      main.transform().SetPosition({0, 0, -10});
      main.AddComponent<engine::VirtualCameraDriver>();
      engine::GameObject::Create("Target").transform().SetPosition(targetAt);
      more();
    }));
  }

 public:
  // The helpers below read the loaded scene; they also serve scene builders.
  static engine::VirtualCamera& AddVirtualCamera(const std::string& name, int priority = 10,
                                                 bool followTarget = true) {
    engine::GameObject& object = engine::GameObject::Create(name);
    auto& vcam = object.AddComponent<engine::VirtualCamera>();
    vcam.priority = priority;
    if (followTarget) vcam.follow = target().ref<engine::Transform>();
    return vcam;
  }

  static engine::Camera& camera() { return *engine::Camera::main(); }
  static engine::Vector3 cameraAt() { return camera().transform().position(); }
  static engine::Transform& target() { return engine::GameObject::Find("Target")->transform(); }
  static engine::VirtualCamera& vcam(const std::string& name) {
    return *engine::GameObject::Find(name)->GetComponent<engine::VirtualCamera>();
  }
  static engine::VirtualCameraDriver& driver() {
    return *camera().GetComponent<engine::VirtualCameraDriver>();
  }
};

}  // namespace vcamtest
