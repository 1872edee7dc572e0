#pragma once
// The engine's modules, added in order by the one place that assembles the engine
// (engine/assembly/), so that the core names none of the modules built outside it.

namespace engine {

class FrameLoop;
class ModuleRegistry;

// Adds every module of the engine to `modules`, each joining `frame` through its hooks. Within a
// phase, hooks run in the order their modules are added here.
void AddEngineModules(ModuleRegistry& modules, FrameLoop& frame);

}  // namespace engine
