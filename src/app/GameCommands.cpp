#include "app/GameCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/StateDump.h"
#include "core/EnumNames.h"
#include "core/GameManager.h"
#include "island/WorldCamera.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "ui/UIBasicButton.h"

namespace app {

namespace {

constexpr int kDragFrames = 12;  // from the press to the release

// Where a command's touches go, fixed on its first frame.
struct TouchPlan {
  engine::Vec3 from, to;
};

CardManager* Table() {
  return GameManager::IsValid() ? GameManager::instance().CardMgr : nullptr;
}

Card* FindCard(const std::string& name) {
  CardManager* table = Table();
  if (!table) return nullptr;
  for (Card* c : table->ObjPool)
    if (c->Active() && c->activeInHierarchy() && EnumName(c->GetCardNum()) == name) return c;
  return nullptr;
}

// A button, or any widget that takes touches (the advertisement's close button).
engine::Widget* FindButton(engine::SceneObject& node, const std::string& name) {
  if (!node.activeInHierarchy()) return nullptr;
  if (auto* b = dynamic_cast<engine::Widget*>(&node);
      b && node.name() == name && (dynamic_cast<UIBasicButton*>(b) || b->hasCollider()))
    return b;
  for (size_t i = 0; i < node.childCount(); ++i)
    if (engine::Widget* found = FindButton(*node.child(i), name)) return found;
  return nullptr;
}

engine::Vec2 ToPixels(engine::Engine& engine, engine::Vec3 ui) {
  return engine.interfaceCamera().InterfaceToScreen({ui.x, ui.y});
}

// Press on the first frame, release on the next.
ScriptResult TapAt(ScriptCall& c, engine::Vec3 ui) {
  const engine::Vec2 at = ToPixels(c.engine, ui);
  c.engine.input().PushTouch(0, c.frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
  return c.frame == 0 ? ScriptResult::Running : ScriptResult::Done;
}

// Where a finger takes a card: its centre, or on a card that others cover, the
// uncovered strip at its top.
engine::Vec3 GrabPoint(const Card& card) {
  const engine::Vec3 at = card.position();
  const Card* next = card.Next();
  if (!next) return at;
  return {at.x, at.y + 0.9f * (at.y - next->position().y), at.z};
}

ScriptResult Dump(ScriptCall& c) {
  if (c.args.size() != 1) {
    c.error = "expected: dump FILE";
    return ScriptResult::Failed;
  }
  if (!WriteStateDump(c.engine, c.args[0])) {
    c.error = "cannot write " + c.args[0];
    return ScriptResult::Failed;
  }
  return ScriptResult::Done;
}

ScriptResult TapCard(ScriptCall& c, TouchPlan& plan) {
  if (c.args.size() != 1) {
    c.error = "expected: tap-card NAME";
    return ScriptResult::Failed;
  }
  if (c.frame == 0) {
    Card* card = FindCard(c.args[0]);
    if (!card) {
      c.error = "no card " + c.args[0] + " on the table";
      return ScriptResult::Failed;
    }
    plan.from = GrabPoint(*card);
  }
  return TapAt(c, plan.from);
}

// The point a card dropped on `pile` should land on: its last card, or the pile's anchor.
bool PilePoint(const std::string& name, engine::Vec3& out) {
  CardManager* table = Table();
  if (!table) return false;
  for (int f = 0; f < CardManager::kFieldCount; ++f) {
    const EField field = static_cast<EField>(f);
    if (EnumName(field) != name) continue;
    const Card* last = table->GetLastCard(field);
    out = last ? last->position() : table->GetFieldObject(field)->position();
    return true;
  }
  return false;
}

ScriptResult DragCard(ScriptCall& c, TouchPlan& plan) {
  if (c.args.size() != 2) {
    c.error = "expected: drag-card NAME PILE";
    return ScriptResult::Failed;
  }
  engine::Vec3& from = plan.from;
  engine::Vec3& to = plan.to;
  if (c.frame == 0) {
    Card* card = FindCard(c.args[0]);
    if (!card || !PilePoint(c.args[1], to)) {
      c.error = "no card " + c.args[0] + " or no pile " + c.args[1];
      return ScriptResult::Failed;
    }
    from = GrabPoint(*card);
    to = to + (from - card->position());
    c.engine.input().PushTouch(0, engine::TouchPhase::Began, ToPixels(c.engine, from));
    return ScriptResult::Running;
  }
  // A card follows the finger's moves, not its release: the last move reaches the pile itself.
  if (c.frame < kDragFrames) {
    const float k = static_cast<float>(c.frame) / (kDragFrames - 1);
    c.engine.input().PushTouch(0, engine::TouchPhase::Moved, ToPixels(c.engine, from + (to - from) * k));
    return ScriptResult::Running;
  }
  c.engine.input().PushTouch(0, engine::TouchPhase::Ended, ToPixels(c.engine, to));
  return ScriptResult::Done;
}

ScriptResult TapStock(ScriptCall& c) {
  CardManager* table = Table();
  if (!table || !table->BagDeck) {
    c.error = "no table";
    return ScriptResult::Failed;
  }
  return TapAt(c, table->BagDeck->position());
}

ScriptResult TapButton(ScriptCall& c, TouchPlan& plan) {
  if (c.args.size() != 1) {
    c.error = "expected: tap-button NAME";
    return ScriptResult::Failed;
  }
  engine::Vec3& at = plan.from;  // the release lands where the press went
  if (c.frame == 0) {
    engine::Widget* button = FindButton(c.engine.uiRoot(), c.args[0]);
    if (!button) {
      c.error = "no active button " + c.args[0];
      return ScriptResult::Failed;
    }
    at = button->position();
  }
  return TapAt(c, at);
}

// --- the island ---------------------------------------------------------------------------------

bool Numbers(ScriptCall& c, size_t count, const char* usage, float* out) {
  bool ok = c.args.size() == count;
  for (size_t i = 0; ok && i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(c.args[i].c_str(), &end);
    ok = end && *end == '\0' && std::isfinite(out[i]);
  }
  if (!ok) c.error = std::string("expected: ") + usage;
  return ok;
}

WorldCamera* Camera() {
  return GameManager::IsValid() ? GameManager::instance().WorldCam : nullptr;
}

// A tap at a world point of the island: press, release on the next frame.
ScriptResult TapWorld(ScriptCall& c, TouchPlan& plan) {
  float xy[2];
  if (!Numbers(c, 2, "tap-world X Y", xy)) return ScriptResult::Failed;
  if (c.frame == 0) {
    const engine::Vec2 at = c.engine.worldCamera().WorldToScreen({xy[0], xy[1]});
    plan.from = {at, 0};
  }
  c.engine.input().PushTouch(0, c.frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, plan.from.xy());
  return c.frame == 0 ? ScriptResult::Running : ScriptResult::Done;
}

// A two-finger pinch about the screen's centre that changes the view by `F`
// (2 shows the island twice as large), in small steps; the camera's limits apply.
ScriptResult Zoom(ScriptCall& c, TouchPlan& plan) {
  float f[1];
  if (!Numbers(c, 1, "zoom F (F > 0)", f) || f[0] <= 0) {
    c.error = "expected: zoom F (F > 0)";
    return ScriptResult::Failed;
  }
  const engine::Vec2 centre = c.engine.screenSize() * 0.5f;
  auto fingers = [&](float distance, engine::TouchPhase phase) {
    c.engine.input().PushTouch(0, phase, centre - engine::Vec2{distance / 2, 0});
    c.engine.input().PushTouch(1, phase, centre + engine::Vec2{distance / 2, 0});
  };
  if (c.frame == 0) {
    WorldCamera* cam = Camera();
    if (!cam) {
      c.error = "no island camera";
      return ScriptResult::Failed;
    }
    const float size = cam->Size();
    // Fingers moving apart by one pixel shrink the size by zoomSpeed.
    plan.from = {200, 200 + (size - size / f[0]) / cam->zoomSpeed, 0};
    fingers(plan.from.x, engine::TouchPhase::Began);
    return ScriptResult::Running;
  }
  const float k = std::min(1.0f, static_cast<float>(c.frame) / kDragFrames);
  if (c.frame <= kDragFrames) {
    fingers(plan.from.x + (plan.from.y - plan.from.x) * k, engine::TouchPhase::Moved);
    return ScriptResult::Running;
  }
  fingers(plan.from.y, engine::TouchPhase::Ended);
  return ScriptResult::Done;
}

// A one-finger drag that moves the island by DX DY world units (the camera the other way),
// held still before the release so that no glide follows.
ScriptResult Pan(ScriptCall& c, TouchPlan& plan) {
  float d[2];
  if (!Numbers(c, 2, "pan DX DY", d)) return ScriptResult::Failed;
  const engine::Vec2 centre = c.engine.screenSize() * 0.5f;
  if (c.frame == 0) {
    const float pixelsPerUnit = c.engine.worldCamera().pixelsPerUnit();
    plan.from = {centre, 0};
    plan.to = {centre + engine::Vec2{d[0], -d[1]} * pixelsPerUnit, 0};
    c.engine.input().PushTouch(0, engine::TouchPhase::Began, centre);
    return ScriptResult::Running;
  }
  const float k = std::min(1.0f, static_cast<float>(c.frame) / kDragFrames);
  if (c.frame <= kDragFrames) {
    c.engine.input().PushTouch(0, engine::TouchPhase::Moved, (plan.from + (plan.to - plan.from) * k).xy());
    return ScriptResult::Running;
  }
  if (c.elapsed < kDragFrames / 60.0 + 0.3) return ScriptResult::Running;
  c.engine.input().PushTouch(0, engine::TouchPhase::Ended, plan.to.xy());
  return ScriptResult::Done;
}

}  // namespace

void RegisterGameCommands(ScriptPlayer& script) {
  script.RegisterCommand("dump", Dump);
  auto plan = std::make_shared<TouchPlan>();
  script.RegisterCommand("tap-card", [plan](ScriptCall& c) { return TapCard(c, *plan); });
  script.RegisterCommand("drag-card", [plan](ScriptCall& c) { return DragCard(c, *plan); });
  script.RegisterCommand("tap-stock", TapStock);
  script.RegisterCommand("tap-button", [plan](ScriptCall& c) { return TapButton(c, *plan); });
  script.RegisterCommand("tap-world", [plan](ScriptCall& c) { return TapWorld(c, *plan); });
  script.RegisterCommand("zoom", [plan](ScriptCall& c) { return Zoom(c, *plan); });
  script.RegisterCommand("pan", [plan](ScriptCall& c) { return Pan(c, *plan); });
}

}  // namespace app
