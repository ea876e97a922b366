#pragma once
// Pool: the base of every reusable scene object (cards, cats, effects,
// offerings, pop-ups). Its owner creates it once and keeps it in a list;
// Init takes it into use, Clear releases it back under its pool parent.
// A pooled object is never destroyed by the pool.
//
// The pool parent is set with SetPoolParent: SceneObject::SetParent keeps its
// engine meaning (move the object in the tree), which is how an effect is
// attached to a card while it plays.

#include <string>

#include "engine/SceneObject.h"

class Pool : public engine::SceneObject {
 public:
  explicit Pool(std::string name = "Pool");

  // In use.
  bool Active() const { return active; }
  // Where the object goes back to when released; non-owning.
  void SetPoolParent(engine::SceneObject* parent) { Parent = parent; }
  engine::SceneObject* PoolParent() const { return Parent; }

  // Takes the object into use and shows it.
  virtual void Init();
  // Releases the object: back under its pool parent, hidden.
  virtual void Clear();

  // Attaches the object under its pool parent again, when it has one.
  void ReturnToParent();
  // Marks the object in use without showing it (authoring tools only).
  void ForceActiveForEditor() { active = true; }

 protected:
  bool active = false;
  engine::SceneObject* Parent = nullptr;
};
