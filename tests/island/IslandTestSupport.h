#pragma once
// Shared pieces of the island's tests: small lands built with the layout
// rules from JSON, and a cat that records what the graph asks of it.

#include <memory>
#include <string>
#include <vector>

#include "LandLayout.h"
#include "island/NaviCat.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "support/EngineFixture.h"

namespace islandtest {

// One call the graph made on a cat.
struct CatCall {
  std::string what;  // "Move", "Idle", "Force", "Depart", "Place", "Sort"
  EAction action = EAction::Normal;
  engine::Vec3 goal;
  NaviHandler* callback = nullptr;
  NaviNode* node = nullptr;
};

class FakeCat : public NaviCat {
 public:
  engine::Vec3 pos;
  std::vector<CatCall> calls;
  NaviHandler* current = nullptr;  // the action-end callback the cat holds
  bool touchable = true;
  int taps = 0, falls = 0;
  engine::Vec3 carried;

  engine::Vec3 CatPosition() const override { return pos; }
  void PlaceAt(engine::Vec3 p) override {
    pos = p;
    calls.push_back({"Place", EAction::Normal, p});
  }
  void PlayRandomState(NaviHandler* cb) override {
    current = cb;
    calls.push_back({"Idle", EAction::Normal, {}, cb});
  }
  void Move(EAction a, engine::Vec3 goal, NaviHandler* cb) override {
    current = cb;
    calls.push_back({"Move", a, goal, cb});
  }
  void ForceStopAction() override {
    calls.push_back({"Force", EAction::Force, {}, current});
    if (current) current->OnFinishedAction(this, EAction::Force);
  }
  void DepartAction(NaviNode* start) override { calls.push_back({"Depart", EAction::Depart, {}, nullptr, start}); }
  void DepartAction(NaviNode* start, engine::Vec3 p, EAction a) override {
    calls.push_back({"Depart", a, p, nullptr, start});
  }
  void ChangeSortingGroup(int) override { calls.push_back({"Sort"}); }
  bool IsTouchable() const override { return touchable; }
  void TouchAction() override { ++taps; }
  void TouchMove(engine::Vec3 v) override { carried += v; }
  void FallMove() override { ++falls; }

  // Ends the current action as the real cat would.
  void Finish(EAction a) {
    if (current) current->OnFinishedAction(this, a);
  }
  const CatCall& last() const { return calls.back(); }
};

// A fixture holding one land built from layout JSON, at a land step the test sets.
class LandFixture : public testsupport::EngineFixture {
 protected:
  int landStep = 0;
  NaviLand* land = nullptr;

  // Builds the land with the layout rules (fails the test when the JSON is refused).
  void Build(const std::string& layout) {
    std::string error;
    std::unique_ptr<NaviLand> built = LandLayout::Build(layout, error);
    ASSERT_TRUE(built) << error;
    land = built.get();
    land->landStepSource = [this] { return landStep; };
    engine().worldRoot().Attach(std::move(built));
  }
  NaviNode* Node(const std::string& name) const {
    for (NaviNode* n : land->AllNodes())
      if (n->name() == name) return n;
    ADD_FAILURE() << "no node " << name;
    return nullptr;
  }
  NaviRegion* Region(const std::string& name) const {
    for (NaviRegion* r : land->regions)
      if (r->name() == name) return r;
    ADD_FAILURE() << "no region " << name;
    return nullptr;
  }
  static std::vector<std::string> Names(const std::vector<NaviNode*>& nodes) {
    std::vector<std::string> out;
    for (NaviNode* n : nodes) out.push_back(n->name());
    return out;
  }
};

// A layout with the portal, an altar and the regions given (a JSON array's inside).
inline std::string Layout(const std::string& regions, const std::string& portalNode = "a1") {
  return R"({"land": "Land1", "regions": [)" + regions + R"(], "portal": {"pos": [0, 0], "node": ")" + portalNode +
         R"("}, "altar": {"pos": [0, 0]}})";
}

std::string ReadAsset(const std::string& relative);

}  // namespace islandtest
