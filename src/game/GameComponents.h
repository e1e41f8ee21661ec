#pragma once
// Registers every component type the scenes may name: the engine's own and the game's.

namespace qf {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

}  // namespace qf
