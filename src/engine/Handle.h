#pragma once
// Weak handles to scene objects: a slot and a generation, so a routine that
// waits across frames can tell whether the object it holds still exists.

#include <cstdint>

namespace engine {

class SceneObject;

struct ObjectId {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

// Resolves ids; implemented by the engine's object registry.
SceneObject* ResolveObject(ObjectId id);

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object);  // NOLINT: implicit from a pointer, like a weak reference
  T* Get() const { return static_cast<T*>(ResolveObject(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
