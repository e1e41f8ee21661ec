#pragma once
// Registers the engine's own component types (bodies, colliders, interface elements).

namespace qf {

class ComponentRegistry;

void registerEngineComponents(ComponentRegistry& registry);

}  // namespace qf
