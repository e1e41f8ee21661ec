#pragma once
// The connectivity probe: one GET of the probe address; a connection, protocol or
// data-processing error sends the player to "NoNet". Nothing is logged or retried. Navigation
// buttons and the ad placements start the same probe.

namespace qf {

class Component;

/// The scene an offline player is sent to.
inline constexpr const char* kNoNetScene = "NoNet";

/// Starts one probe task on `owner`; it ends (and its request is cancelled) with owner's object.
void startConnectivityProbe(Component& owner);

}  // namespace qf
