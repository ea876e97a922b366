#pragma once
// Navi: the base of the island graph's elements (regions, nodes, objects,
// water areas, priest nodes): the step from which the element exists, its
// circular area, its drawings and how it opens.

#include <cstdint>
#include <vector>

#include "core/GameEnums.h"
#include "engine/SceneObject.h"
#include "engine/WorldSprite.h"

class NaviLand;

class Navi : public engine::SceneObject {
 public:
  using engine::SceneObject::SceneObject;

  int32_t step = 0;                             // open when the land step is at least this
  float range = 0;                              // radius of the element's area
  std::vector<engine::WorldSprite*> renderers;  // the drawings, faded in when it opens
  NaviLand* land = nullptr;                     // the land the element belongs to
  // What the element looks like ("sand", "bench", "pond" …; empty: nothing drawn) and its size.
  std::string drawing;
  engine::Vec2 drawingSize;

  // Shows the element at once with `_bForce`, else through the opening effect.
  virtual void Open(bool _bForce);
  virtual bool IsIn(engine::Vec3 _vPos) const;
  virtual bool IsXLine(engine::Vec3 _vPos) const;
  virtual float DistWith(engine::Vec3 _vPos) const;
  virtual float DistXWith(engine::Vec3 _vPos) const;
  // The top of the element's area.
  virtual float GetHeight() const;

  // Fog, then a fade-in of the drawings, run on the map manager.
  void OpenEffect();
  bool IsStep(int _step) const { return _step == step; }
  bool IsOpen() const;
  EFrom Is(engine::Vec3 _vPos) const;

  // Shows or hides the element with its drawings at full alpha.
  void Show(bool _shown);
  void SetRenderersAlpha(float _alpha);
};
