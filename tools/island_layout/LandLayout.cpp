/*
 * Turns the authored JSON of a land into a live NaviLand, then judges that land at each of its
 * steps. Build lets BuildRegion create the regions with their children, links them in a fixed
 * order, and only then adds the priest nodes, portal, altar and clouds; a Fault thrown by a reader
 * on the way becomes its error text. Check tests what does not change with the step first and
 * stops there on a fault. Otherwise it swaps the land's step source for a local counter, replays
 * the steps from 0 to _maxStep, and puts the saved source back.
 */
#include "LandLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "island/Altar.h"
#include "island/CloudObject.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviPathFinder.h"
#include "island/NaviRegion.h"
#include "island/NaviSit.h"
#include "island/Potal.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"

using nlohmann::json;

namespace LandLayout {

namespace {

// Thrown by the readers when a required value is missing or malformed, and caught in Build, which
// hands the text to its caller and returns no land.
struct Fault {
  std::string text;
};

// Reads a required pair of numbers, which may be a size as well as a position; z is set to 0. An
// absent key, an array of another length or a non-number throws, with `where` naming the element
// in the message.
engine::Vec3 Pos(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw Fault{where + ": \"" + key + "\" must be [x, y]"};
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
}

// A missing name, or one that is not a string, gives the fallback and no fault.
std::string NameOf(const json& j, const std::string& fallback) {
  return j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : fallback;
}

// An absent key or a value that is not an array reads as an empty list, so the loops over it
// simply do nothing. The empty array is static because the result is a reference that must outlive
// the call.
const json& ListOf(const json& j, const char* key) {
  static const json empty = json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

// Only "pos" is required; the step defaults to 0, the range to 0 and the drawing to none. A key
// that is present with the wrong type makes value() throw a json exception, which Build catches
// apart from Fault.
void ReadNavi(const json& j, Navi& n, const std::string& where) {
  n.SetPosition(Pos(j, "pos", where));
  n.step = j.value("step", 0);
  n.range = j.value("range", 0.0f);
  n.drawing = j.value("drawing", std::string());
  if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2)
    n.drawingSize = {j["size"][0].get<float>(), j["size"][1].get<float>()};
}

// `index` is the region's place in the whole list and serves only to name it: a third region
// without a name becomes "region2".
void BuildRegion(NaviLand& land, const json& jr, size_t index) {
  const std::string rname = NameOf(jr, "region" + std::to_string(index));
  auto* r = land.AddChild<NaviRegion>(rname);
  ReadNavi(jr, *r, "region " + rname);
  // Has to follow ReadNavi, which fills the same field from "drawing"; a region takes its picture
  // from "ground" instead.
  r->drawing = jr.value("ground", std::string("sand"));
  r->land = &land;
  const engine::Vec3 origin = r->position();
  for (const json& jn : ListOf(jr, "nodes")) {
    const std::string where = "node " + NameOf(jn, "?") + " of " + rname;
    auto* n = r->AddChild<NaviNode>(NameOf(jn, "node"));
    ReadNavi(jn, *n, where);
    n->MaxCount = jn.value("maxCount", 0);
    n->isBredge = jn.value("bridge", false);
    n->region = r;
    n->land = &land;
  }
  for (const json& jw : ListOf(jr, "water")) {
    const std::string where = "water " + NameOf(jw, "?") + " of " + rname;
    auto* s = r->AddChild<SwimNode>(NameOf(jw, "water"));
    s->SetPosition(Pos(jw, "pos", where));
    s->step = jw.value("step", 0);
    const engine::Vec3 size = Pos(jw, "size", where);
    s->size = size;
    // The range is half the longer side: an area of 3 by 2 gets 1.5.
    s->range = std::max(size.x, size.y) / 2;
    s->drawing = jw.value("pond", false) ? "pond" : "";
    s->region = r;
    s->land = &land;
  }
  for (const json& jd : ListOf(jr, "doors")) {
    auto* d = r->AddChild<SwimDoor>(NameOf(jd, "door"));
    d->SetPosition(Pos(jd, "pos", "door " + NameOf(jd, "?") + " of " + rname));
    d->step = jd.value("step", 0);
  }
  for (const json& jo : ListOf(jr, "objects")) {
    const std::string oname = NameOf(jo, "object");
    const std::string where = "object " + oname + " of " + rname;
    auto* o = r->AddChild<NaviObject>(oname);
    ReadNavi(jo, *o, where);
    o->land = &land;
    // Doors and seats are authored as offsets from their object, so its position is added: an
    // object at [2, 1] with a door at [0, -0.5] puts the door at (2, 0.5).
    const engine::Vec3 at = o->position();
    if (jo.contains("door")) {
      auto* door = o->AddChild<engine::SceneObject>("Door");
      door->SetPosition(at + Pos(jo, "door", where));
    }
    for (const json& js : ListOf(jo, "seats")) {
      auto* seat = o->AddChild<NaviSit>("Seat");
      seat->SetPosition(at + Pos(js, "pos", where + " seat"));
      seat->range = js.value("range", 0.15f);
    }
    // Seats are children too, so an object can have children and still no door; the field is set
    // only when one is found.
    if (o->childCount() > 0)
      if (auto* door = o->Find("Door")) o->door = door;
  }
  (void)origin;
}

// Searches the regions in order and returns the first match, so of two nodes sharing a name the
// earlier one wins. It reads the regions' node lists, which Build must have filled by then.
NaviNode* FindNode(const NaviLand& land, const std::string& name) {
  for (NaviRegion* r : land.regions)
    for (NaviNode* n : r->Nodes)
      if (n->name() == name) return n;
  return nullptr;
}

std::string Describe(const NaviNode* n) {
  return fmt::format("node {} of {}", n->name(), n->region ? n->region->name() : "no region");
}

}  // namespace

std::unique_ptr<NaviLand> Build(std::string_view _authored, std::string& _error) {
  // With exceptions turned off, text that does not parse comes back as a discarded value, tested
  // on the next line.
  json in = json::parse(_authored, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    _error = "the layout is not a JSON object";
    return nullptr;
  }
  auto land = std::make_unique<NaviLand>(in.value("land", std::string("Land1")));
  try {
    size_t i = 0;
    for (const json& jr : ListOf(in, "regions")) BuildRegion(*land, jr, i++);
    // Layout rules: regions in hierarchy order; every node of the land known to
    // every region before the neighbours are linked; entrance nodes need those links.
    land->OnEditor_GatheringRegion();
    // Each region's list is rebuilt from those of its direct children that are NaviNodes, in the
    // order they were added, and then appended to one list for the land. Passing that whole list
    // to each region is what lets nodes on both sides of a border be considered as neighbours.
    std::vector<NaviNode*> landNodes;
    for (NaviRegion* r : land->regions) {
      r->Nodes.clear();
      for (size_t k = 0; k < r->childCount(); ++k)
        if (auto* n = dynamic_cast<NaviNode*>(r->child(k))) r->Nodes.push_back(n);
      landNodes.insert(landNodes.end(), r->Nodes.begin(), r->Nodes.end());
    }
    for (NaviRegion* r : land->regions) r->OnEditor_ConnectingNode(landNodes);
    for (NaviRegion* r : land->regions) r->OnEditor_Restore();

    for (const json& jp : ListOf(in, "priestNodes")) {
      auto* p = land->AddChild<PriestNode>(NameOf(jp, "priest"));
      ReadNavi(jp, *p, "priest node " + p->name());
      p->land = land.get();
      land->priestNodes.push_back(p);
    }
    if (!in.contains("portal")) throw Fault{"land: no portal"};
    const json& jp = in["portal"];
    land->potal = land->AddChild<Potal>();
    land->potal->SetPosition(Pos(jp, "pos", "portal"));
    const std::string nodeName = jp.value("node", std::string());
    // Works only after the node lists above are filled. A name that matches nothing ends the
    // build, since Check starts its routes from this node.
    land->potal->Node = FindNode(*land, nodeName);
    if (!land->potal->Node) throw Fault{"portal: no node named \"" + nodeName + "\""};
    if (!in.contains("altar")) throw Fault{"land: no altar"};
    land->altar = land->AddChild<Altar>();
    land->altar->SetPosition(Pos(in["altar"], "pos", "altar"));
    for (const json& jc : ListOf(in, "clouds")) {
      auto* c = land->AddChild<CloudObject>();
      c->SetLocalPosition(Pos(jc, "pos", "cloud"));
      c->minX = jc.value("minX", -6.0f);
      c->maxX = jc.value("maxX", 6.0f);
      c->speed = jc.value("speed", 0.1f);
      const float scale = jc.value("scale", 1.0f);
      c->SetLocalScale({scale, scale, 1});
    }
  } catch (const Fault& f) {
    // The land is held by a unique_ptr, so returning here also frees what was built before the
    // fault.
    _error = f.text;
    return nullptr;
  } catch (const json::exception& e) {
    _error = std::string("a value of the wrong kind: ") + e.what();
    return nullptr;
  }
  return land;
}

// Collects messages instead of stopping at the first, so one run shows as much as possible to the
// person editing the layout.
std::vector<std::string> Check(NaviLand& _land, int _maxStep) {
  std::vector<std::string> faults;
  auto fault = [&faults](std::string text) { faults.push_back(std::move(text)); };

  // Steps and seats, once.
  for (NaviRegion* r : _land.regions) {
    if (r->step < 0 || r->step > _maxStep)
      fault(fmt::format("region {}: step {} outside 0..{}", r->name(), r->step, _maxStep));
    for (NaviNode* n : r->Nodes)
      if (n->step < 0 || n->step > _maxStep)
        fault(fmt::format("{}: step {} outside 0..{}", Describe(n), n->step, _maxStep));
    for (NaviObject* o : r->Objects) {
      if (o->step < 0 || o->step > _maxStep)
        fault(fmt::format("object {}: step {} outside 0..{}", o->name(), o->step, _maxStep));
      // A seat exactly at the object's range still passes: with a range of 0.5, one 0.6 away is
      // reported.
      for (NaviSit* s : o->Seats)
        if (o->DistWith(s->position()) > o->range)
          fault(fmt::format("object {} of {}: a seat lies outside the object", o->name(), r->name()));
    }
    if (r->Nodes.empty()) fault(fmt::format("region {}: no nodes", r->name()));
  }
  if (_land.regions.empty()) fault("land: no regions");
  NaviNode* portal = _land.potal ? _land.potal->Node : nullptr;
  if (!portal) fault("portal: no node");
  // The replay below dereferences `portal`, so a land without a portal node must not get past this
  // line.
  if (!faults.empty()) return faults;

  // Routes cross between two regions only where each lists an entrance node of the other.
  for (NaviRegion* a : _land.regions)
    for (NaviRegion* b : _land.regions)
      if (a != b && a->IsConnected(b) && !b->IsConnected(a))
        fault(fmt::format("region {} touches {}, but no node of {} has {} as its entrance", a->name(), b->name(),
                          b->name(), a->name()));

  // The lambda refers to the local `current`, so the saved source has to be put back before this
  // function returns. Advancing the loop counter is all it takes to move the land to the next
  // step.
  auto saved = _land.landStepSource;
  int current = 0;
  _land.landStepSource = [&current] { return current; };
  for (current = 0; current <= _maxStep; ++current) {
    const int s = current;
    if (!portal->IsOpen()) fault(fmt::format("step {}: the portal's {} is not open", s, Describe(portal)));
    for (NaviNode* n : _land.OpenNodeList(true)) {
      // any_of over an empty list is false, so a node with no neighbours at all is reported here
      // too.
      const bool linked = std::any_of(n->Nodes.begin(), n->Nodes.end(), [](NaviNode* m) { return m->IsOpen(); });
      if (!linked) fault(fmt::format("step {}: {} has no open neighbour", s, Describe(n)));
    }
    for (NaviRegion* r : _land.OpenRegionList()) {
      const bool water = std::any_of(r->swimNodes.begin(), r->swimNodes.end(), [](SwimNode* w) { return w->IsOpen(); });
      // A door counts once its own step is reached and it leads to an open node. A region whose
      // water is still closed needs none.
      const bool exit = std::any_of(r->swimDoors.begin(), r->swimDoors.end(),
                                    [s](SwimDoor* d) { return d->step <= s && d->ToNode && d->ToNode->IsOpen(); });
      if (water && !exit)
        fault(fmt::format("step {}: region {} has water but no door onto an open node", s, r->name()));
    }
    // Open regions joined through open entrance nodes, from the first region.
    std::vector<NaviRegion*> open = _land.OpenRegionList();
    // A flood fill over the open regions: whatever is not in this set at the end is cut off. If A
    // and B share open entrance nodes and C has none, starting from A reaches A and B, and C is
    // reported.
    std::set<NaviRegion*> reached;
    std::vector<NaviRegion*> frontier;
    if (!open.empty()) {
      reached.insert(open.front());
      frontier.push_back(open.front());
    }
    while (!frontier.empty()) {
      NaviRegion* r = frontier.back();
      frontier.pop_back();
      for (NaviNode* e : r->EntranceNodes) {
        // Both the entrance node and its region must be open to cross. The test against `reached`
        // keeps regions that list each other from being visited forever.
        if (!e->IsOpen() || !e->region->IsOpen() || reached.count(e->region)) continue;
        reached.insert(e->region);
        frontier.push_back(e->region);
      }
    }
    for (NaviRegion* r : open)
      if (!reached.count(r)) fault(fmt::format("step {}: region {} is not joined to the others", s, r->name()));
    // Every open node reachable from the portal and back, on routes that stay on open
    // ground and step only between neighbours (a cat walks straight from node to node).
    for (NaviNode* n : _land.OpenNodeList(true)) {
      // Each direction is searched on its own, because a route found one way does not prove that
      // the way back exists.
      for (bool arriving : {true, false}) {
        const std::vector<NaviNode*> route =
            arriving ? NaviPathFinder::GetPathNodeList(portal, n) : NaviPathFinder::GetPathNodeList(n, portal);
        const std::string way =
            arriving ? "from the portal to " + Describe(n) : "from " + Describe(n) + " to the portal";
        if (route.empty()) {
          fault(fmt::format("step {}: {} cannot be reached {}", s, Describe(n),
                            arriving ? "from the portal" : "back to the portal"));
          continue;
        }
        // For a route P, A, B this tests that each node is open and that P links to A and A to B.
        // The first fault ends the walk, so a route yields at most one message here.
        for (size_t i = 0; i < route.size(); ++i) {
          if (!route[i]->IsOpen()) {
            fault(fmt::format("step {}: the route {} crosses the unopened {}", s, way, Describe(route[i])));
            break;
          }
          if (i > 0 && !route[i - 1]->IsConnected(route[i])) {
            fault(fmt::format("step {}: the route {} jumps from {} to {}", s, way, Describe(route[i - 1]),
                              Describe(route[i])));
            break;
          }
        }
      }
    }
    // Every step opens something a player can see.
    if (s > 0) {
      // Step 0 is exempt as the starting state. A region counts by its step alone, an object only
      // if it has a drawing; nodes, water and doors do not count.
      bool opens = false;
      for (NaviRegion* r : _land.regions) {
        opens = opens || r->step == s;
        for (NaviObject* o : r->Objects) opens = opens || (o->step == s && !o->drawing.empty());
      }
      if (!opens) fault(fmt::format("step {}: opens no region and no object", s));
    }
  }
  _land.landStepSource = saved;
  return faults;
}

}  // namespace LandLayout
