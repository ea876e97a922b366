#include "engine/BackgroundTask.h"

#include <sys/resource.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace engine {

bool WorkersSynchronous() {
  return Engine::Exists() && Engine::Get().settings().GetBool("workers.synchronous", false);
}

void YieldToMainThread() {
  // On Linux a nice value belongs to the thread whose id is given.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

}  // namespace engine
