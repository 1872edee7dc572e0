#pragma once
// A fresh engine with scenes made from lambdas, driven at an exact frame time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine::Debug::SetTerminalEnabled(false); }

  // Registers a scene and returns its build index.
  int AddScene(
      const std::string& name, std::function<void()> build = [] {}) {
    engine.RegisterScene(name, std::move(build));
    return engine.sceneCount() - 1;
  }
  void Load(int index) { engine.LoadSceneNow(index); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }

  engine::Engine engine;
  engine::LogCapture log;
};

// Records lifecycle calls into a shared journal.
struct Journal {
  std::vector<std::string> calls;
  void Add(const std::string& c) { calls.push_back(c); }
  int Count(const std::string& c) const {
    int n = 0;
    for (const auto& x : calls) n += x == c;
    return n;
  }
};

}  // namespace enginetest
