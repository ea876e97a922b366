#pragma once
// SceneObject: one node of the scene tree. Name, parent, owned children, local
// transform, active flag, layer, the engine hooks and the routines it owns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class Engine;

class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // --- identity -----------------------------------------------------------
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ObjectId id() const { return id_; }
  const std::string& layer() const { return layer_; }
  void SetLayer(std::string layer) { layer_ = std::move(layer); }

  // --- tree ---------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  // Room for `n` children, so objects that come and go (pooled effects) never grow the list.
  void ReserveChildren(size_t n) { children_.reserve(n); }
  SceneObject* child(size_t i) const { return children_[i].get(); }
  // Creates a T under this object; Awake and (when active) OnEnable run before it returns.
  template <typename T, typename... Args>
  T* AddChild(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Takes ownership of a built tree (a template's instance) and attaches it here.
  SceneObject* Attach(std::unique_ptr<SceneObject> child);
  // Moves this object under another parent; keeps the world position when asked.
  void SetParent(SceneObject* newParent, bool worldPositionStays = false);
  // A direct child by name, or a descendant by "a/b/c" path.
  SceneObject* Find(std::string_view path) const;
  // The first descendant (depth first, this included) of type T.
  template <typename T>
  T* FindInChildren(bool includeInactive = true) {
    if (auto* self = dynamic_cast<T*>(this)) return self;
    for (auto& c : children_) {
      if (!includeInactive && !c->activeSelf()) continue;
      if (auto* found = c->template FindInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  T* FindInParents() {
    for (SceneObject* p = this; p; p = p->parent_)
      if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }
  bool IsChildOf(const SceneObject* ancestor) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  // --- activation -----------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- drawing ----------------------------------------------------------------
  // An ambient object (the sea, a drifting cloud, a pulsing hint) and all
  // below it: while nobody touches the game, its changes are drawn at the
  // ambient rate rather than every frame. Looping tweens make their target ambient.
  bool ambient() const { return ambient_; }
  void SetAmbient(bool ambient) { ambient_ = ambient; }
  // What the draw list makes of this object; a cheap answer for the walk
  // over the whole tree every frame (a cast would cost more).
  enum class DrawRole : uint8_t { None, Panel, Widget, WorldSprite };
  virtual DrawRole drawRole() const { return DrawRole::None; }

  // --- transform (2D with depth: rotation about z, Euler y turns sprites) ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  // World space: the transforms of all parents composed.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  float worldRotationZ() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // --- hooks ------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // --- routines ----------------------------------------------------------------
  // Runs the routine at once up to its first wait; later steps run each frame
  // after Update. On an inactive object it logs a warning and runs nothing.
  RoutineHandle StartRoutine(Routine routine, const char* name = "");
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  int runningRoutineCount() const { return routineCount_; }

  // --- destruction ---------------------------------------------------------------
  // Deferred to the end of the frame; the object and its children go together.
  void Destroy();
  bool destroyRequested() const { return destroyRequested_; }

  Engine& engine() const;

 private:
  friend class Engine;
  friend class RoutineScheduler;
  void UpdateActiveInHierarchy(bool parentActive);
  void RunAwake();
  void StopRoutinesOfSubtree();
  void DestroyNow();
  void CallOnDestroy();

  std::string name_;
  std::string layer_ = "Default";
  ObjectId id_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  Vec3 localPosition_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only once attached under an active root
  bool awoken_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool ambient_ = false;
  int routineCount_ = 0;
};

template <typename T>
Handle<T>::Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}

// Destroys an object at the end of the frame (no-op for null).
inline void Destroy(SceneObject* object) {
  if (object) object->Destroy();
}

}  // namespace engine
