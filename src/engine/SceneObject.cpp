/*
 * Keeps a tree of objects in which a parent owns its children, and works out world transforms and
 * effective activity from the chain of parents. Attaching under an awoken parent wakes the whole
 * new subtree before activity is passed down, so OnEnable follows Awake. Activity changes go
 * through UpdateActiveInHierarchy, which compares against the cached flag, runs the hooks and
 * stops routines. World transforms are not cached; a query walks the parent chain. Destroy only
 * queues the object, while DestroyNow does the teardown: disable, stop routines, OnDestroy, then
 * release from the parent's list.
 */
#include "engine/SceneObject.h"

#include <cassert>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  assert(Engine::Exists() && "scene objects need a running engine");
  id_ = Engine::Get().Register(this);
}

SceneObject::~SceneObject() {
  // Children go first, while their parent still exists.
  children_.clear();
  if (Engine::Exists()) Engine::Get().Unregister(id_);
}

Engine& SceneObject::engine() const {
  return Engine::Get();
}

// --- tree ----------------------------------------------------------------------

SceneObject* SceneObject::Attach(std::unique_ptr<SceneObject> child) {
  if (!child) return nullptr;
  SceneObject* raw = child.get();
  assert(raw->parent_ == nullptr && "attach a detached object only");
  raw->parent_ = this;
  // The links are complete before any hook runs, so Awake and OnEnable can already use the parent
  // and the world position.
  children_.push_back(std::move(child));
  // Entering the running scene wakes the whole subtree, then enables what is active.
  if (awoken_) {
    raw->RunAwake();
    raw->UpdateActiveInHierarchy(activeInHierarchy_);
  }
  return raw;
}

void SceneObject::RunAwake() {
  if (!awoken_) {
    // Set before the hook: a child attached inside Awake() is then woken by Attach at once, and
    // the loop below finds its flag set and does not wake it twice.
    awoken_ = true;
    Awake();
  }
  // Indexed, because a hook may add children and reallocate the vector, which would invalidate
  // iterators.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunAwake();
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (!newParent || newParent == parent_) return;
  if (!parent_) {  // a detached tree is owned by whoever built it: use Attach
    Log::Errorf("SetParent on detached object {}", name_);
    return;
  }
  assert(!newParent->IsChildOf(this) && "cannot move an object under its own child");
  // Taken while the old parent still applies; after the move the same local position means another
  // world position.
  const Vec3 world = position();
  auto& siblings = parent_->children_;
  std::unique_ptr<SceneObject> self;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      // Ownership is moved out before the erase, which would otherwise delete this object in the
      // middle of its own method.
      self = std::move(*it);
      siblings.erase(it);
      break;
    }
  }
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (newParent->awoken_) RunAwake();
  // Runs before the activity update, so OnEnable sees the final position. Only the position is
  // kept; rotation and scale stay local and take on the new parent's.
  if (worldPositionStays) SetPosition(world);
  UpdateActiveInHierarchy(newParent->activeInHierarchy_);
}

// Goes down one level per path part: "Box/Title" looks for a child "Box", then for "Title" among
// its children. The first sibling with a matching name is taken and there is no backtracking to a
// later one of the same name.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : node->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path leaves the node at this object, which is reported as not found.
  return const_cast<SceneObject*>(node == this ? nullptr : node);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  const int from = siblingIndex();
  if (index < 0) index = 0;
  // The index is the place in the finished list. With A B C D, moving B to 3 removes it first and
  // inserts at the end of the remaining three: A C D B. An index of 9 is clamped to 3 and gives
  // the same.
  if (index >= static_cast<int>(v.size())) index = static_cast<int>(v.size()) - 1;
  auto self = std::move(v[from]);
  v.erase(v.begin() + from);
  v.insert(v.begin() + index, std::move(self));
}

// --- activation ------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Without a parent only the flag is recorded; Attach applies it once the object joins an awoken
  // tree.
  if (parent_) UpdateActiveInHierarchy(parent_->activeInHierarchy_);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && awoken_;
  if (now == activeInHierarchy_) return;  // the subtree already agrees
  activeInHierarchy_ = now;
  if (now) {
    OnEnable();
  } else {
    // An object that stops being active stops its routines.
    engine().routines().StopAll(this);
    OnDisable();
  }
  // The member is read again for each child rather than using the local value, since a hook above
  // or in a child may have changed this object's activity meanwhile.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// --- transform ---------------------------------------------------------------------

namespace {
// Euler y turns a sprite about its vertical axis: seen from the front it narrows by cos(y).
float TurnFactor(const Vec3& euler) {
  // 60 degrees gives a width of 0.5, and 180 gives -1, a mirrored sprite.
  return std::cos(euler.y * kDegToRad);
}
}  // namespace

// Applies scale, then rotation, then translation at each node up to the root. With scale 2, z
// rotation 90 and position (5,0), the point (1,0) becomes (2,0), then (0,2), then (5,2).
Vec2 SceneObject::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const SceneObject* n = this; n; n = n->parent_) {
    const float sx = n->localScale_.x * TurnFactor(n->localEuler_);
    const float sy = n->localScale_.y;
    const float a = n->localEuler_.z * kDegToRad;
    const float x = p.x * sx, y = p.y * sy;
    p = Vec2{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)} + n->localPosition_.xy();
  }
  return p;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  // Undo the chain from the root down.
  const SceneObject* chain[64];
  int n = 0;
  for (const SceneObject* o = this; o && n < 64; o = o->parent_) chain[n++] = o;
  Vec2 p = world;
  for (int i = n - 1; i >= 0; --i) {
    const SceneObject* o = chain[i];
    // Each node's steps are reversed in the opposite order: (5,2) becomes (0,2), then (2,0) after
    // turning by -90, then (1,0).
    p -= o->localPosition_.xy();
    const float a = -o->localEuler_.z * kDegToRad;
    p = Vec2{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
    const float sx = o->localScale_.x * TurnFactor(o->localEuler_);
    const float sy = o->localScale_.y;
    // An axis scaled to almost nothing, such as a sprite turned edge-on, has no inverse; it yields
    // 0 instead of a huge quotient.
    p = Vec2{std::fabs(sx) > 1e-6f ? p.x / sx : 0, std::fabs(sy) > 1e-6f ? p.y / sy : 0};
  }
  return p;
}

Vec3 SceneObject::position() const {
  const Vec2 p = parent_ ? parent_->TransformPoint(localPosition_.xy()) : localPosition_.xy();
  float z = localPosition_.z;
  // Depth is a plain sum of local z values, untouched by scale or rotation; SetPosition subtracts
  // the same sum.
  for (const SceneObject* n = parent_; n; n = n->parent_) z += n->localPosition_.z;
  return {p, z};
}

void SceneObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  const Vec2 local = parent_->InverseTransformPoint(world.xy());
  float z = world.z;
  for (const SceneObject* n = parent_; n; n = n->parent_) z -= n->localPosition_.z;
  localPosition_ = {local, z};
}

// Multiplies per axis and ignores rotation about z, so it is only approximate when a rotated
// object sits under an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const SceneObject* n = this; n; n = n->parent_) {
    s.x *= n->localScale_.x * TurnFactor(n->localEuler_);
    s.y *= n->localScale_.y;
    s.z *= n->localScale_.z;
  }
  return s;
}

// A sum in degrees that is not wrapped: 200 under 200 gives 400.
float SceneObject::worldRotationZ() const {
  float r = 0;
  for (const SceneObject* n = this; n; n = n->parent_) r += n->localEuler_.z;
  return r;
}

// --- routines ------------------------------------------------------------------------

RoutineHandle SceneObject::StartRoutine(Routine routine, const char* name) {
  if (!activeInHierarchy_) {
    Log::Warningf("Routine {} not started: {} is inactive", name && *name ? name : "(unnamed)", name_);
    return {};
  }
  return engine().routines().Start(this, std::move(routine), name);
}

void SceneObject::StopRoutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}

void SceneObject::StopAllRoutines() {
  engine().routines().StopAll(this);
}

void SceneObject::StopRoutinesOfSubtree() {
  engine().routines().StopAll(this);
  for (auto& c : children_) c->StopRoutinesOfSubtree();
}

// --- destruction ---------------------------------------------------------------------

void SceneObject::DestroyNow() {
  if (activeInHierarchy_) {
    activeSelf_ = false;
    UpdateActiveInHierarchy(false);  // OnDisable and routines stopped, children first told
  }
  // The update above skips branches that were already inactive, so the whole subtree is swept here
  // before OnDestroy runs.
  StopRoutinesOfSubtree();
  CallOnDestroy();
  if (!parent_) return;  // the root goes with the engine
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      // Held in a local so that the list is already consistent when the destructors run.
      std::unique_ptr<SceneObject> self = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      return;  // self deletes the subtree here
    }
  }
}

void SceneObject::CallOnDestroy() {
  // Children are told before their parent, while the whole subtree still exists. Objects that were
  // never awoken get no OnDestroy.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->CallOnDestroy();
  if (awoken_) OnDestroy();
}

void SceneObject::Destroy() {
  // Repeated requests queue the object only once.
  if (destroyRequested_) return;
  destroyRequested_ = true;
  engine().QueueDestroy(this);
}

}  // namespace engine
