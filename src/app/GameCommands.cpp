#include "app/GameCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "characters/CharacterManager.h"
#include "characters/TutorialCat.h"
#include "core/EnumNames.h"
#include "engine/Collider.h"
#include "engine/LocalClock.h"
#include "game/GameManager.h"
#include "island/WorldCamera.h"
#include "table/Card.h"
#include "table/CardBag.h"
#include "table/CardManager.h"
#include "ui/TutorialManager.h"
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
bool IsButton(const engine::SceneObject& node, const std::string& name) {
  auto* w = dynamic_cast<const engine::Widget*>(&node);
  return w && node.name() == name && (dynamic_cast<const UIBasicButton*>(w) || w->hasCollider());
}

// Every shown widget of that name that takes touches, in the tree's order.
void FindButtons(engine::SceneObject& node, const std::string& name, std::vector<engine::Widget*>& out) {
  if (!node.activeInHierarchy()) return;
  if (IsButton(node, name)) out.push_back(static_cast<engine::Widget*>(&node));
  for (size_t i = 0; i < node.childCount(); ++i) FindButtons(*node.child(i), name, out);
}

// The one a finger would press: the button of that name a touch at its own
// centre reaches (the top-most when several are); when every one lies under
// something else, the first, and the touch lands on what covers it.
engine::Widget* FindButton(engine::Engine& engine, const std::string& name) {
  std::vector<engine::Widget*> found;
  FindButtons(engine.uiRoot(), name, found);
  if (found.empty()) return nullptr;
  for (engine::Widget* w : found) {
    const engine::Vec3 at = w->position();
    for (const engine::SceneObject* hit = engine.PickWidget({at.x, at.y}); hit; hit = hit->parent())
      if (hit == w) return w;  // the button itself or a part of it
  }
  return found.front();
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
    engine::Widget* button = FindButton(c.engine, c.args[0]);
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
// (2 shows the island twice as large, 0.5 half as large); the camera's limits
// apply. The fingers move apart to zoom in and together to zoom out, never
// past each other, in as many strokes as the change needs (the fingers lift
// between them, as on a phone), each within the screen.
ScriptResult Zoom(ScriptCall& c, TouchPlan& plan) {
  float f[1];
  if (!Numbers(c, 1, "zoom F (F > 0)", f) || f[0] <= 0) {
    c.error = "expected: zoom F (F > 0)";
    return ScriptResult::Failed;
  }
  const engine::Vec2 screen = c.engine.screenSize();
  const engine::Vec2 centre = screen * 0.5f;
  const float closest = std::min(screen.x, screen.y) * 0.15f;  // the fingers' distance at its smallest
  const float stroke = std::min(screen.x, screen.y) * 0.6f;    // the most one stroke changes it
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
    // Fingers moving apart by one pixel shrink the size by zoomSpeed. A step past a limit is
    // refused whole, so the goal stays a hair inside them; at a limit nothing moves the other way.
    constexpr float kInside = 1e-3f;
    const float size = cam->Size();
    float goal = std::clamp(size / f[0], cam->MinSize + kInside, cam->MaxSize - kInside);
    goal = f[0] >= 1 ? std::min(goal, size) : std::max(goal, size);
    plan.from = {(size - goal) / cam->zoomSpeed, 0, 0};           // x: what the fingers' distance gains in all
    plan.to = {std::ceil(std::abs(plan.from.x) / stroke), 0, 0};  // x: the strokes it takes
  }
  const int strokes = static_cast<int>(plan.to.x);
  // A stroke: both fingers down; kDragFrames moves, the first where they went down (a pinch
  // takes its first distance from it); both up.
  constexpr int kStrokeFrames = kDragFrames + 2;
  const int index = c.frame / kStrokeFrames, frame = c.frame % kStrokeFrames;
  if (index >= strokes) return ScriptResult::Done;
  const float change = plan.from.x / static_cast<float>(strokes);
  const float start = change >= 0 ? closest : closest - change;
  if (frame == 0) {
    fingers(start, engine::TouchPhase::Began);
  } else if (frame <= kDragFrames) {
    const float k = static_cast<float>(frame - 1) / (kDragFrames - 1);
    fingers(start + change * k, engine::TouchPhase::Moved);
  } else {
    fingers(start + change, engine::TouchPhase::Ended);
    if (index + 1 == strokes) return ScriptResult::Done;
  }
  return ScriptResult::Running;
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

// --- island life -------------------------------------------------------------------------------

// A cat by its identity, or the first tutorial's cat by the name "tutorial".
Cat* ScriptCat(ScriptCall& c, const char* usage, size_t count, float* values) {
  if (!c.args.empty() && c.args[0] == "tutorial") {
    std::vector<std::string> rest{"0"};  // the tutorial's cat stands where an identity would
    rest.insert(rest.end(), c.args.begin() + 1, c.args.end());
    ScriptCall inner{c.engine, rest, c.frame, c.elapsed, {}};
    const bool ok = Numbers(inner, count, usage, values);
    c.error = inner.error;
    TutorialManager* tutorial = GameManager::IsValid() ? GameManager::instance().TutorialMgr : nullptr;
    Cat* cat = ok && tutorial ? tutorial->tutorialCat : nullptr;
    if (ok && !cat) c.error = "no tutorial cat on the island";
    return cat;
  }
  if (!Numbers(c, count, usage, values)) return nullptr;
  CharacterManager* cats = GameManager::IsValid() ? GameManager::instance().CharMgr : nullptr;
  NormalCat* cat = nullptr;
  if (cats)
    for (NormalCat* candidate : cats->normalPool)
      if (candidate->Active() && candidate->GetID() == static_cast<int64_t>(values[0])) cat = candidate;
  if (!cat) c.error = "no cat " + c.args[0] + " on the island";
  return cat;
}

// Where a finger lands on a cat: the middle of its figure, or where another cat
// or a seat in front of it leaves it in view, the nearest point of it that a
// touch reaches (a touch takes the top-most cat).
engine::Vec2 CatScreenPoint(engine::Engine& engine, const Cat& cat) {
  const engine::Vec2 middle = cat.position().xy() + engine::Vec2{0, Cat::kFigureSize * 0.3f};
  engine::Vec2 at = middle;
  if (cat.collider) {
    const std::string& layer = cat.collider->layer();
    constexpr int kReach = 4;  // points a tenth of the figure apart, up to 0.4 of it each way
    float nearest = 1e30f;
    for (int y = -kReach; y <= kReach; ++y)
      for (int x = -kReach; x <= kReach; ++x) {
        const engine::Vec2 p = middle + engine::Vec2{static_cast<float>(x), static_cast<float>(y)} *
                                            (Cat::kFigureSize * 0.1f);
        const float d = static_cast<float>(x * x + y * y);
        if (d < nearest && engine.physics().RaycastFirst(p, layer) == cat.collider) {
          nearest = d;
          at = p;
        }
      }
  }
  return engine.worldCamera().WorldToScreen(at);
}

// A tap on a cat: press on it, release on the next frame.
ScriptResult TapCat(ScriptCall& c, TouchPlan& plan) {
  float id[1];
  if (c.frame == 0) {
    Cat* cat = ScriptCat(c, "tap-cat ID", 1, id);
    if (!cat) return ScriptResult::Failed;
    plan.from = {CatScreenPoint(c.engine, *cat), 0};
  }
  c.engine.input().PushTouch(0, c.frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, plan.from.xy());
  return c.frame == 0 ? ScriptResult::Running : ScriptResult::Done;
}

// Picks a cat up, carries it to the world point X Y and lets go: press on the cat, hold it a
// little over the pick-up delay, move in small steps, release. With `hold` the finger stays
// down until `release-cat`.
ScriptResult DragCat(ScriptCall& c, TouchPlan& plan) {
  constexpr int kHold = 12, kSteps = 20;
  float v[3];
  const bool keep = c.args.size() == 4 && c.args[3] == "hold";
  if (c.frame == 0) {
    const std::vector<std::string> numbers(c.args.begin(),
                                           c.args.begin() + std::min<size_t>(c.args.size(), keep ? 3 : 4));
    ScriptCall inner{c.engine, numbers, c.frame, c.elapsed, {}};
    Cat* cat = ScriptCat(inner, "drag-cat ID X Y [hold]", 3, v);
    c.error = inner.error;
    if (!cat) return ScriptResult::Failed;
    plan.from = {CatScreenPoint(c.engine, *cat), 0};
    const engine::Vec2 offset = engine::Vec2{v[1], v[2]} - cat->position().xy();
    plan.to = {c.engine.worldCamera().WorldToScreen(cat->position().xy() + offset), 0};
    c.engine.input().PushTouch(0, engine::TouchPhase::Began, plan.from.xy());
    return ScriptResult::Running;
  }
  if (c.frame <= kHold) {
    // A first small move lifts the cat once the delay has passed.
    if (c.frame == kHold) c.engine.input().PushTouch(0, engine::TouchPhase::Moved, plan.from.xy() + engine::Vec2{0, 1});
    return ScriptResult::Running;
  }
  const int step = c.frame - kHold;
  const float t = std::min(1.f, static_cast<float>(step) / kSteps);
  const engine::Vec2 at = plan.from.xy() + (plan.to.xy() - plan.from.xy()) * t;
  if (step <= kSteps) {
    c.engine.input().PushTouch(0, engine::TouchPhase::Moved, at);
    return ScriptResult::Running;
  }
  if (!keep) c.engine.input().PushTouch(0, engine::TouchPhase::Ended, at);
  plan.from = {at, 0};
  return ScriptResult::Done;
}

// Lifts the finger a `drag-cat … hold` left on a cat.
ScriptResult ReleaseCat(ScriptCall& c, TouchPlan& plan) {
  if (!c.args.empty()) {
    c.error = "release-cat takes no arguments";
    return ScriptResult::Failed;
  }
  c.engine.input().PushTouch(0, engine::TouchPhase::Ended, plan.from.xy());
  return ScriptResult::Done;
}

// The script's wall clock: the machine's (or a test's) clock moved forward by the advances so far.
class ShiftedLocalClock final : public engine::LocalClock {
 public:
  int64_t NowTicks() const override { return base_.NowTicks() + shift; }
  int64_t shift = 0;

 private:
  engine::SystemLocalClock base_;
};

ScriptResult AdvanceClock(ScriptCall& c) {
  float s[1];
  if (!Numbers(c, 1, "advance-clock SECONDS", s) || s[0] < 0) {
    c.error = "expected: advance-clock SECONDS (SECONDS >= 0)";
    return ScriptResult::Failed;
  }
  const auto ticks = static_cast<int64_t>(static_cast<double>(s[0]) * engine::ticks::kPerSecond);
  engine::LocalClock& clock = c.engine.localClock();
  if (auto* manual = dynamic_cast<engine::ManualLocalClock*>(&clock)) {
    manual->Set(manual->NowTicks() + ticks);
  } else if (auto* shifted = dynamic_cast<ShiftedLocalClock*>(&clock)) {
    shifted->shift += ticks;
  } else {
    auto moved = std::make_unique<ShiftedLocalClock>();
    moved->shift = ticks;
    c.engine.SetLocalClock(std::move(moved));
  }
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
  script.RegisterCommand("tap-cat", [plan](ScriptCall& c) { return TapCat(c, *plan); });
  script.RegisterCommand("drag-cat", [plan](ScriptCall& c) { return DragCat(c, *plan); });
  script.RegisterCommand("release-cat", [plan](ScriptCall& c) { return ReleaseCat(c, *plan); });
  script.RegisterCommand("advance-clock", AdvanceClock);
}

}  // namespace app
