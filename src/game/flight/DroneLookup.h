#pragma once
// Finds the scene's flight controller, for the front ends' helpers that read or help fly the
// drone (the altitude assist, the flight readout).

namespace qf {

class World;
class ControllerManager;

/// The flight controller of the first object that has one; nullptr in scenes without a drone.
ControllerManager* findFlightController(World& world);

}  // namespace qf
