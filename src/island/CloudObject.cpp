/*
 * Moves a cloud along its local x by speed times frame time, in an endless routine begun at Start.
 */
#include "island/CloudObject.h"

#include "engine/Engine.h"

void CloudObject::Start() {
  StartRoutine(ProcessDrift(), "ProcessDrift");
}

engine::Routine CloudObject::ProcessDrift() {
  while (true) {
    engine::Vec3 p = localPosition();
    p.x += engine().time().deltaTime() * speed;
    if (p.x > maxX) p.x = minX;
    SetLocalPosition(p);
    co_await engine::NextFrame();
  }
}
