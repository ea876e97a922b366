/*
 * Steps a tree of scene objects through frames and turns the visible ones into a sorted list of
 * draw commands. Objects are also known by slot and generation, so an id goes stale once its
 * object is unregistered. Drawing has two stages: BuildDrawList walks the world and interface
 * trees, pairs a small sort key with a command for what can be seen, and sorts; Draw compares the
 * result with the last picture handed over and decides whether to call the renderer. Picking walks
 * the interface tree with the same depth ranking.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Log.h"
#include "engine/Widget.h"
#include "engine/WorldSprite.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}  // namespace

// Without an engine every id resolves to null, so a handle that outlives the engine reads as
// empty.
SceneObject* ResolveObject(ObjectId id) {
  return g_engine ? g_engine->Resolve(id) : nullptr;
}

Engine::Engine() : localClock_(std::make_unique<SystemLocalClock>()), routines_(time_) {
  assert(!g_engine && "one engine at a time");
  // Set before the tree is built, so code run by the objects made below can already use Get() and
  // ResolveObject().
  g_engine = this;
  root_ = std::make_unique<SceneObject>("Scene");
  root_->awoken_ = true;
  root_->activeInHierarchy_ = true;
  uiRoot_ = root_->AddChild<SceneObject>("UIRoot");
  worldRoot_ = root_->AddChild<SceneObject>("World");
  templates_.SetAssetsDir(SI_ASSETS_DIR);
  updateList_.reserve(1024);
}

Engine::~Engine() {
  // Routines first: their frames may hold handles to objects.
  root_->StopRoutinesOfSubtree();
  // g_engine stays set until the tree is gone: objects can still resolve handles while they are
  // torn down.
  root_.reset();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}

bool Engine::Exists() {
  return g_engine != nullptr;
}

// --- registry ----------------------------------------------------------------------

ObjectId Engine::Register(SceneObject* object) {
  // Freed slots are reused before the registry grows, the latest freed first. registryFree_ heads
  // a list linked through nextFree; UINT32_MAX ends it.
  uint32_t slot;
  if (registryFree_ != UINT32_MAX) {
    slot = registryFree_;
    registryFree_ = registry_[slot].nextFree;
  } else {
    registry_.emplace_back();
    slot = static_cast<uint32_t>(registry_.size() - 1);
  }
  registry_[slot].object = object;
  ++liveObjects_;
  return {slot, registry_[slot].generation};
}

void Engine::Unregister(ObjectId id) {
  // A second call with the same id stops here; otherwise the slot would enter the free list twice
  // and be given to two objects.
  if (id.slot >= registry_.size() || registry_[id.slot].generation != id.generation) return;
  RegistrySlot& s = registry_[id.slot];
  s.object = nullptr;
  // Makes the ids already handed out stale: after {3, 0} is unregistered, the next object in slot
  // 3 gets {3, 1}, and Resolve({3, 0}) returns null.
  ++s.generation;
  s.nextFree = registryFree_;
  registryFree_ = id.slot;
  --liveObjects_;
}

SceneObject* Engine::Resolve(ObjectId id) const {
  if (id.slot >= registry_.size()) return nullptr;
  const RegistrySlot& s = registry_[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

void Engine::QueueDestroy(SceneObject* object) {
  // The id is queued, not the pointer, so RunDestroys skips an object that was unregistered in the
  // meantime.
  destroyQueue_.push_back(object->id());
}

// --- the frame ---------------------------------------------------------------------

void Engine::Step(double realDt) {
  time_.Advance(realDt);
  input_.Deliver(*this);
  // Must follow Deliver, since busy() reports on the events just delivered. A finger held still
  // keeps moving this time forward.
  if (input_.busy()) lastInput_ = time_.realtimeSinceStartup();
  RunUpdates();
  routines_.ResumeReady();
  RunDestroys();
  for (size_t i = 0; i < endOfFrameHooks_.size(); ++i) endOfFrameHooks_[i].hook();
  if (renderer_) Draw();
}

// Lists parents before their children. An inactive object hides its whole subtree, and the
// starting node itself is not listed.
void Engine::CollectUpdates(SceneObject* node) {
  for (auto& c : node->children_) {
    if (!c->activeInHierarchy_) continue;
    updateList_.push_back(c.get());
    CollectUpdates(c.get());
  }
}

void Engine::RunUpdates() {
  // A snapshot: objects created during Update start next frame, and moves
  // in the tree cannot make one object update twice.
  updateList_.clear();
  CollectUpdates(root_.get());
  for (size_t i = 0; i < updateList_.size(); ++i) {
    SceneObject* o = updateList_[i];
    // Checked again because an earlier object's Update in this pass may have switched this one off
    // or asked for its destruction.
    if (!o->activeInHierarchy_ || o->destroyRequested_) continue;
    if (!o->started_) {
      o->started_ = true;
      o->Start();
      // Start may switch the object off. Its Update is then skipped, and Start does not run again
      // when it comes back.
      if (!o->activeInHierarchy_) continue;
    }
    o->Update();
  }
}

void Engine::RunDestroys() {
  // Destroying may queue more (OnDestroy of a manager destroying its objects).
  while (!destroyQueue_.empty()) {
    // Ids queued while the loop runs land in the other vector, so the iteration stays valid; the
    // outer loop handles them in the same frame.
    destroying_.swap(destroyQueue_);
    for (ObjectId id : destroying_) {
      if (SceneObject* o = Resolve(id)) o->DestroyNow();
    }
    destroying_.clear();
  }
}

int Engine::AddEndOfFrameHook(Hook hook) {
  const int id = nextHookId_++;
  endOfFrameHooks_.push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveEndOfFrameHook(int id) {
  std::erase_if(endOfFrameHooks_, [id](const HookEntry& e) { return e.id == id; });
}

namespace {
// Goes through inactive objects too, parents before children.
void BroadcastPause(SceneObject* node, bool paused) {
  node->OnPause(paused);
  for (size_t i = 0; i < node->childCount(); ++i) BroadcastPause(node->child(i), paused);
}
void BroadcastQuit(SceneObject* node) {
  node->OnQuit();
  for (size_t i = 0; i < node->childCount(); ++i) BroadcastQuit(node->child(i));
}
}  // namespace

void Engine::NotifyPause(bool paused) {
  // Objects hear changes only: repeating the current state sends nothing.
  if (paused_ == paused) return;
  paused_ = paused;
  BroadcastPause(root_.get(), paused);
}

void Engine::NotifyQuit() {
  BroadcastQuit(root_.get());
}

void Engine::SetScreenSize(Vec2 pixels) {
  // A size below one pixel is ignored, so the cameras keep their last usable viewport.
  if (pixels.x < 1 || pixels.y < 1) return;
  screenSize_ = pixels;
  worldCamera_.SetViewport(pixels);
  interfaceCamera_.SetViewport(pixels);
}

// --- drawing ---------------------------------------------------------------------------

namespace {

DrawCommand SpriteCommand(const WorldSprite& s, const OrthoCamera& cam) {
  DrawCommand c;
  c.kind = DrawCommand::SpriteKind;
  c.name = &s.spriteName();
  const Vec2 size = s.size();
  // The pivot is the object's origin, as a fraction of its size. With size 2 x 4 and pivot (0.5,
  // 0) the centre lies at (0, 2), before scale and rotation are applied.
  const Vec2 localCenter{(0.5f - s.pivot().x) * size.x, (0.5f - s.pivot().y) * size.y};
  c.center = cam.WorldToScreen(s.TransformPoint(localCenter));
  const Vec3 scale = s.lossyScale();
  const float ppu = cam.pixelsPerUnit();
  c.size = {std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  // A negative x scale mirrors the sprite, and size has lost the sign. Two mirrorings cancel:
  // flipX with scale -1 gives false.
  c.flipX = s.flipX() != (scale.x < 0);
  c.rotation = s.worldRotationZ();
  c.color = s.finalColor();
  return c;
}

DrawCommand WidgetCommand(const Widget& w, const InterfaceCamera& cam) {
  DrawCommand c;
  const Rect r = w.localRect();
  c.center = cam.InterfaceToScreen(w.TransformPoint(r.Center()));
  const Vec3 scale = w.lossyScale();
  const float ppu = cam.pixelsPerUnit();
  c.size = {std::fabs(r.w * scale.x) * ppu, std::fabs(r.h * scale.y) * ppu};
  c.rotation = w.worldRotationZ();
  c.color = w.finalColor();
  if (w.drawsText()) {
    const auto& l = static_cast<const Label&>(w);
    c.kind = DrawCommand::TextKind;
    c.name = &l.text();
    c.font = l.font();
    c.fontSize = l.fontSize() * std::fabs(scale.y) * ppu;
    c.wrapWidth = l.wrapWidth() * std::fabs(scale.x) * ppu;
    c.align = l.align();
    c.outline = l.outline();
    // The outline fades with the text: alpha 0.8 on a label at 0.5 becomes 0.4.
    c.outline.a *= c.color.a;
    // A count at or past the end keeps the default, so a fully shown text compares equal whatever
    // its count.
    if (l.reveal() < l.text().size()) c.reveal = static_cast<uint32_t>(l.reveal());
  } else {
    const auto& s = static_cast<const Sprite&>(w);
    c.kind = DrawCommand::SpriteKind;
    c.name = &s.spriteName();
    c.flipX = s.flipX() != (scale.x < 0);
    c.fill = s.fill();
    c.fillAmount = s.fillAmount();
  }
  return c;
}

}  // namespace

void Engine::CollectWorld(SceneObject* node, bool ambient, uint32_t& order) {
  for (auto& child : node->children_) {
    SceneObject* c = child.get();
    if (!c->activeInHierarchy_) continue;
    const bool cAmbient = ambient || c->ambient_;
    if (c->drawRole() == SceneObject::DrawRole::WorldSprite) {
      auto* s = static_cast<WorldSprite*>(c);
      // A nameless or fully transparent sprite gets no command, but its children are still visited
      // below.
      if (!s->spriteName().empty() && s->finalColor().a > 0) {
        sortKeys_.push_back({0, s->sortingOrder(), order++, static_cast<uint32_t>(unsorted_.size())});
        unsorted_.push_back(SpriteCommand(*s, worldCamera_));
        unsorted_.back().ambient = cAmbient;
      }
    }
    CollectWorld(c, cAmbient, order);
  }
}

void Engine::CollectInterface(SceneObject* node, int panelDepth, bool ambient, uint32_t& order) {
  for (auto& child : node->children_) {
    SceneObject* c = child.get();
    if (!c->activeInHierarchy_) continue;
    const bool cAmbient = ambient || c->ambient_;
    int depth = panelDepth;
    const SceneObject::DrawRole role = c->drawRole();
    if (role == SceneObject::DrawRole::Panel) {
      // Replaces the outer panel's depth for everything beneath, without adding to it.
      depth = static_cast<Panel*>(c)->depth();
    } else if (auto* w = role == SceneObject::DrawRole::Widget ? static_cast<Widget*>(c) : nullptr;
               w && (w->drawsSprite() || w->drawsText())) {
      const Color col = w->finalColor();
      if (col.a > 0) {
        // Panel depth outranks widget depth: depths -1, 0 and 3 give major keys -1, 1 and 7. The
        // index finds the command again after sorting.
        sortKeys_.push_back(
            {1 + (int64_t{panelDepth} << 1), w->depth(), order++, static_cast<uint32_t>(unsorted_.size())});
        unsorted_.push_back(WidgetCommand(*w, interfaceCamera_));
        unsorted_.back().ambient = cAmbient;
      }
    }
    CollectInterface(c, depth, cAmbient, order);
  }
}

void Engine::BuildDrawList() {
  sortKeys_.clear();
  unsorted_.clear();
  uint32_t order = 0;
  CollectWorld(worldRoot_, worldRoot_->ambient_, order);
  // Interface keys start above every world key: world first, then panels by depth.
  for (auto& k : sortKeys_) k.major = INT64_MIN / 2;
  CollectInterface(uiRoot_, 0, uiRoot_->ambient_, order);
  // The tree order is unique, so equal depths keep their place in the tree and the result is the
  // same on each run, although std::sort is not stable.
  std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.order < b.order;
  });
  drawList_.commands.clear();
  for (const SortKey& k : sortKeys_) drawList_.commands.push_back(unsorted_[k.index]);
}

void Engine::Draw() {
  BuildDrawList();
  // An unchanged picture is not drawn again: an idle screen costs no drawing.
  // Ambient changes alone wait for their own, slower beat while nobody touches the game.
  const double now = time_.realtimeSinceStartup();
  const bool same = drawnList_.Same(drawList_);
  const bool ambientOnly = !same && drawnList_.OnlyAmbientChanged(drawList_);
  const bool untouched = now - lastInput_ > kQuietAfterInput;
  quiet_ = untouched && (same || ambientOnly);
  // The small slack lets a frame through that comes a rounding error early: with a period of 0.1,
  // a gap of 0.0999999 is enough.
  const bool ambientWaits = untouched && ambientOnly && now - lastPresent_ < ambientPeriod_ - 1e-6;
  const bool mustDraw = !screenshotPath_.empty() || renderer_->NeedsFrame();
  presented_ = mustDraw || (!same && !ambientWaits);
  // drawnList_ is left alone on a skipped frame, so later frames are still compared with what was
  // last rendered.
  if (!presented_) return;
  lastPresent_ = time_.realtimeSinceStartup();
  // Must come before Remember, which would replace the picture being compared against.
  drawnList_.MarkChanges(drawList_);
  const auto& changed = drawList_.changed;
  // The place of the first 1 is the prefix length: {0, 0, 1, 0} gives 2, and with no 1 the whole
  // list counts.
  drawList_.unchangedPrefix = static_cast<size_t>(std::find(changed.begin(), changed.end(), 1) - changed.begin());
  renderer_->Render(drawList_, screenshotPath_);
  drawnList_.Remember(drawList_);
  ++presentedFrames_;
  screenshotPath_.clear();
}

// --- picking -----------------------------------------------------------------------------

void Engine::PickIn(SceneObject* node, int panelDepth, Vec2 ui, uint32_t& order) {
  for (auto& child : node->children_) {
    SceneObject* c = child.get();
    if (!c->activeInHierarchy_) continue;
    int depth = panelDepth;
    if (auto* p = dynamic_cast<Panel*>(c)) {
      depth = p->depth();
    } else if (auto* w = dynamic_cast<Widget*>(c); w && w->hasCollider() && w->HitTest(ui)) {
      // A widget of depth 2 in a panel of depth 1 beats one of depth 50 in a panel of depth 0.
      // Alpha is not looked at, so an invisible widget with a collider can be picked.
      const SortKey key{panelDepth, w->depth(), order, 0};
      // Later in the tree is drawn later, so it wins a tie.
      const bool above =
          !picked_ || key.major > pickedKey_.major || (key.major == pickedKey_.major && key.minor >= pickedKey_.minor);
      if (above) {
        picked_ = w;
        pickedKey_ = key;
      }
    }
    ++order;
    PickIn(c, depth, ui, order);
  }
}

Widget* Engine::PickWidget(Vec2 uiPoint) {
  // Clearing this is enough: pickedKey_ is not read until a first hit has set it.
  picked_ = nullptr;
  uint32_t order = 0;
  PickIn(uiRoot_, 0, uiPoint, order);
  return picked_;
}

}  // namespace engine
