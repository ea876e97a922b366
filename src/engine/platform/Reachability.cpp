/*
 * Inverts the offline setting, read anew on each call; unset means online.
 */
#include "engine/platform/Reachability.h"

#include "engine/Engine.h"

namespace engine::platform {

bool HasNetworkAccess() {
  return !Engine::Get().settings().GetBool("network.offline", false);
}

}  // namespace engine::platform
