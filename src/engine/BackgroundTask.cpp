#include "engine/BackgroundTask.h"

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace engine {

bool WorkersSynchronous() {
  return Engine::Exists() && Engine::Get().settings().GetBool("workers.synchronous", false);
}

}  // namespace engine
