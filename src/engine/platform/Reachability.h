#pragma once
// Reachability: whether the device has network access. On this machine it is
// the setting "network.offline" (false unless set), so tests and players can
// take the game off the network.

namespace engine::platform {

bool HasNetworkAccess();

}  // namespace engine::platform
