#pragma once
// AndroidAppUpdate: the app-update check. Only what the start-up waits for:
// until the update service is wired there is never an update to offer.

#include "engine/Routine.h"
#include "engine/SceneObject.h"

class AndroidAppUpdate : public engine::SceneObject {
 public:
  AndroidAppUpdate() : engine::SceneObject("AndroidAppUpdate") {}
  engine::Routine CheckForUpdate() { co_return; }
};
