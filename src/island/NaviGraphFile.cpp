/*
 * Turns a land into JSON text and back. Links between elements are pointers in memory and list
 * indices in the text: Write gathers the regions' elements into one numbered list per kind, and
 * Read first creates a blank element per entry, so a link can point at one whose own entry comes
 * later. Read then fills the elements, checks that each has one region, builds the tree and adds
 * priest nodes, portal, altar, clouds and drawings. One Reader serves all these steps and keeps
 * the first fault, which Read hands back together with a null land.
 */
#include "island/NaviGraphFile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "island/Altar.h"
#include "island/CloudObject.h"
#include "island/IslandArt.h"
#include "island/NaviLand.h"
#include "island/NaviNode.h"
#include "island/NaviObject.h"
#include "island/NaviRegion.h"
#include "island/NaviSit.h"
#include "island/Potal.h"
#include "island/PriestNode.h"
#include "island/SwimNode.h"

using nlohmann::json;

namespace {

constexpr int kVersion = 1;

// Millimetre precision keeps the file readable ("-2.05", not "-2.049999952316284").
double Round(float v) {
  // 1.23456 becomes 1.235. The work is done in double, because a float result would show its long
  // tail again once written as JSON.
  return std::round(static_cast<double>(v) * 1000) / 1000;
}

json Pos(const engine::SceneObject& o) {
  const engine::Vec3 p = o.position();
  return json::array({Round(p.x), Round(p.y)});
}

template <typename T>
std::unordered_map<const T*, int> IndexOf(const std::vector<T*>& list) {
  std::unordered_map<const T*, int> index;
  for (size_t i = 0; i < list.size(); ++i) index[list[i]] = static_cast<int>(i);
  return index;
}

// Turns links into indices. at() throws for an element that is not in the index, so a link may
// name just those that some region lists.
template <typename T>
json Ids(const std::vector<T*>& list, const std::unordered_map<const T*, int>& index) {
  json ids = json::array();
  for (const T* e : list) ids.push_back(index.at(e));
  return ids;
}

void WriteNavi(json& j, const Navi& n) {
  j["name"] = n.name();
  j["pos"] = Pos(n);
  j["step"] = n.step;
  j["range"] = Round(n.range);
  // Undrawn elements get neither key, and ReadNavi then leaves both fields at their defaults.
  if (!n.drawing.empty()) {
    j["drawing"] = n.drawing;
    j["drawingSize"] = json::array({Round(n.drawingSize.x), Round(n.drawingSize.y)});
  }
}

// --- reading ------------------------------------------------------------------------------------

// Reading stops at the first fault; `fail` keeps its reason.
struct Reader {
  int maxStep;
  std::string error;

  // The first reason stays, since later faults may merely follow from it. The constant false lets
  // Links return the call directly.
  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }
  const json* List(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) {
      Fail(where + ": no list \"" + key + "\"");
      return nullptr;
    }
    return &*it;
  }
  // A missing key is no fault and gives the fallback; a value of another type is one.
  float Number(const json& j, const char* key, const std::string& where, float fallback = 0) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) {
      Fail(where + ": \"" + key + "\" is not a number");
      return fallback;
    }
    return it->get<float>();
  }
  engine::Vec3 Position(const json& j, const std::string& where) {
    auto it = j.find("pos");
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
      Fail(where + ": no position");
      return {};
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
  }
  // Accepts 0 to count - 1: with 5 elements, 4 passes and 5 is a fault. Null counts as missing.
  // The comparison is made in 64 bits so that a huge number cannot wrap into the range. -1 means
  // no usable index, and callers test for it before indexing.
  int Id(const json& j, const char* key, size_t count, const std::string& where, bool optional = false) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
      if (!optional) Fail(where + ": no \"" + key + "\"");
      return -1;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() >= static_cast<int64_t>(count)) {
      Fail(where + ": \"" + key + "\" names no element (" + it->dump() + ")");
      return -1;
    }
    return it->get<int>();
  }
  // Appends the elements the indices name and stops at the first bad one, leaving the earlier ones
  // in `out`; the recorded fault makes Read give up the whole land.
  template <typename T>
  bool Links(const json& j, const char* key, const std::vector<T*>& pool, std::vector<T*>& out,
             const std::string& where) {
    const json* ids = List(j, key, where);
    if (!ids) return false;
    for (const json& id : *ids) {
      if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() >= static_cast<int64_t>(pool.size()))
        return Fail(where + ": \"" + key + "\" names no element (" + id.dump() + ")");
      out.push_back(pool[id.get<size_t>()]);
    }
    return true;
  }
  // Faults are recorded, not returned, so the caller goes on and tests `error` later. With maxStep
  // 12, steps 0 to 12 pass.
  void ReadNavi(const json& j, Navi& n, const std::string& where) {
    n.SetPosition(Position(j, where));
    n.step = static_cast<int32_t>(Number(j, "step", where));
    n.range = Number(j, "range", where);
    if (n.step < 0 || n.step > maxStep)
      Fail(where + ": step " + std::to_string(n.step) + " is outside 0.." + std::to_string(maxStep));
    if (n.range < 0) Fail(where + ": negative range");
    if (auto it = j.find("drawing"); it != j.end() && it->is_string()) n.drawing = it->get<std::string>();
    if (auto it = j.find("drawingSize"); it != j.end() && it->is_array() && it->size() == 2)
      n.drawingSize = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
};

// Names an entry for error texts: the fourth node, called Pier, becomes "node 3 (Pier)".
std::string Where(const char* kind, size_t i, const json& j) {
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  return std::string(kind) + " " + std::to_string(i) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

namespace NaviGraphFile {

std::string Write(const NaviLand& _land) {
  std::vector<NaviNode*> nodes;
  std::vector<SwimNode*> swims;
  std::vector<SwimDoor*> doors;
  std::vector<NaviObject*> objects;
  // The order of the regions and of their lists fixes the indices: if region 0 has three nodes,
  // the first node of region 1 is number 3.
  for (NaviRegion* r : _land.regions) {
    nodes.insert(nodes.end(), r->Nodes.begin(), r->Nodes.end());
    swims.insert(swims.end(), r->swimNodes.begin(), r->swimNodes.end());
    doors.insert(doors.end(), r->swimDoors.begin(), r->swimDoors.end());
    objects.insert(objects.end(), r->Objects.begin(), r->Objects.end());
  }
  const auto regionId = IndexOf(_land.regions);
  const auto nodeId = IndexOf(nodes);
  const auto swimId = IndexOf(swims);
  const auto doorId = IndexOf(doors);
  const auto objectId = IndexOf(objects);

  json out;
  out["version"] = kVersion;
  out["land"] = "Land1";
  json& regions = out["regions"] = json::array();
  for (NaviRegion* r : _land.regions) {
    json j;
    WriteNavi(j, *r);
    j["nodes"] = Ids(r->Nodes, nodeId);
    j["swimNodes"] = Ids(r->swimNodes, swimId);
    j["swimDoors"] = Ids(r->swimDoors, doorId);
    j["objects"] = Ids(r->Objects, objectId);
    // Entrances are links into the same node list, so an entrance must also stand in some region's
    // Nodes.
    j["entranceNodes"] = Ids(r->EntranceNodes, nodeId);
    regions.push_back(j);
  }
  json& jn = out["nodes"] = json::array();
  for (NaviNode* n : nodes) {
    json j;
    WriteNavi(j, *n);
    j["region"] = regionId.at(n->region);
    j["maxCount"] = n->MaxCount;
    j["bridge"] = n->isBredge;
    j["nodes"] = Ids(n->Nodes, nodeId);
    j["objects"] = Ids(n->Objects, objectId);
    jn.push_back(j);
  }
  json& js = out["swimNodes"] = json::array();
  for (SwimNode* s : swims) {
    json j;
    WriteNavi(j, *s);
    j["region"] = regionId.at(s->region);
    j["size"] = json::array({Round(s->size.x), Round(s->size.y)});
    js.push_back(j);
  }
  json& jd = out["swimDoors"] = json::array();
  for (SwimDoor* d : doors) {
    json j;
    j["name"] = d->name();
    j["pos"] = Pos(*d);
    j["step"] = d->step;
    j["toNode"] = d->ToNode ? json(nodeId.at(d->ToNode)) : json();
    jd.push_back(j);
  }
  json& jo = out["objects"] = json::array();
  for (NaviObject* o : objects) {
    json j;
    WriteNavi(j, *o);
    j["parentNode"] = o->parentNode ? json(nodeId.at(o->parentNode)) : json();
    j["door"] = o->door ? Pos(*o->door) : json();
    json& seats = j["seats"] = json::array();
    // Seats are written inside their object and need no index, as no other entry refers to them.
    for (NaviSit* s : o->Seats) seats.push_back({{"pos", Pos(*s)}, {"range", Round(s->range)}});
    jo.push_back(j);
  }
  json& jp = out["priestNodes"] = json::array();
  for (PriestNode* p : _land.priestNodes) {
    json j;
    WriteNavi(j, *p);
    jp.push_back(j);
  }
  if (_land.potal) {
    out["portal"] = {{"pos", Pos(*_land.potal)},
                     {"node", _land.potal->Node ? json(nodeId.at(_land.potal->Node)) : json()}};
  }
  if (_land.altar) out["altar"] = {{"pos", Pos(*_land.altar)}};
  json& clouds = out["clouds"] = json::array();
  // Clouds are picked out of the land's children by type. One scale is enough, as Read uses it for
  // x and y alike.
  for (size_t i = 0; i < _land.childCount(); ++i) {
    if (auto* c = dynamic_cast<CloudObject*>(_land.child(i)))
      clouds.push_back({{"pos", Pos(*c)},
                        {"minX", Round(c->minX)},
                        {"maxX", Round(c->maxX)},
                        {"speed", Round(c->speed)},
                        {"scale", Round(c->localScale().x)}});
  }
  return out.dump(1);
}

std::unique_ptr<NaviLand> Read(std::string_view _text, int _maxStep, std::string& _error) {
  // The third argument turns off exceptions: bad text gives a discarded value, tested below.
  json in = json::parse(_text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    _error = "the graph is not a JSON object";
    return nullptr;
  }
  Reader rd{_maxStep, {}};
  auto land = std::make_unique<NaviLand>("Land1");
  const json* jr = rd.List(in, "regions", "land");
  const json* jn = rd.List(in, "nodes", "land");
  const json* js = rd.List(in, "swimNodes", "land");
  const json* jd = rd.List(in, "swimDoors", "land");
  const json* jo = rd.List(in, "objects", "land");
  const json* jp = rd.List(in, "priestNodes", "land");
  // The six pointers are used without a test from here on, so an absent list has to end the read
  // now.
  if (!rd.error.empty()) {
    _error = rd.error;
    return nullptr;
  }

  // The objects first, then the links between them, then the tree they hang in.
  std::vector<NaviRegion*> regions;
  // Regions have their own owner list because they are attached by index; the raw pointers serve
  // the links and stay valid when ownership moves.
  std::vector<std::unique_ptr<NaviRegion>> ownedRegions;
  for (size_t i = 0; i < jr->size(); ++i) {
    ownedRegions.push_back(std::make_unique<NaviRegion>("Region"));
    regions.push_back(ownedRegions.back().get());
  }
  std::vector<NaviNode*> nodes(jn->size());
  std::vector<SwimNode*> swims(js->size());
  std::vector<SwimDoor*> doors(jd->size());
  std::vector<NaviObject*> objects(jo->size());
  std::vector<std::unique_ptr<engine::SceneObject>> loose;  // owned until placed under a region
  // Hands ownership to `loose` and returns the raw pointer, so links can be set long before the
  // element has a parent. A fault on the way frees them all.
  auto keep = [&loose](auto owned) {
    auto* raw = owned.get();
    loose.push_back(std::move(owned));
    return raw;
  };
  for (auto& n : nodes) n = keep(std::make_unique<NaviNode>());
  for (auto& s : swims) s = keep(std::make_unique<SwimNode>());
  for (auto& d : doors) d = keep(std::make_unique<SwimDoor>());
  for (auto& o : objects) o = keep(std::make_unique<NaviObject>());

  // Index of the region that claims the element, -1 for none.
  std::vector<int> parentRegionOfNode(nodes.size(), -1), parentOfSwim(swims.size(), -1), parentOfDoor(doors.size(), -1),
      parentOfObject(objects.size(), -1);

  // Regions come first: the passes after this one compare with the parents claimed here.
  for (size_t i = 0; i < regions.size(); ++i) {
    const json& j = (*jr)[i];
    const std::string where = Where("region", i, j);
    NaviRegion& r = *regions[i];
    if (j.contains("name") && j["name"].is_string()) r.SetName(j["name"].get<std::string>());
    rd.ReadNavi(j, r, where);
    rd.Links(j, "nodes", nodes, r.Nodes, where);
    rd.Links(j, "swimNodes", swims, r.swimNodes, where);
    rd.Links(j, "swimDoors", doors, r.swimDoors, where);
    rd.Links(j, "objects", objects, r.Objects, where);
    rd.Links(j, "entranceNodes", nodes, r.EntranceNodes, where);
    // Links has now proved each list present and its indices in range; claim relies on that, as it
    // indexes `parent` unchecked.
    if (!rd.error.empty()) break;
    auto claim = [&](std::vector<int>& parent, int id, const char* kind) {
      // An element has one parent in the tree. A second listing is a fault, also when the same
      // region repeats the index.
      if (parent[id] >= 0) rd.Fail(where + ": " + kind + " " + std::to_string(id) + " belongs to two regions");
      parent[id] = static_cast<int>(i);
    };
    for (const json& id : j["nodes"]) claim(parentRegionOfNode, id.get<int>(), "node");
    for (const json& id : j["swimNodes"]) claim(parentOfSwim, id.get<int>(), "water area");
    for (const json& id : j["swimDoors"]) claim(parentOfDoor, id.get<int>(), "swim door");
    for (const json& id : j["objects"]) claim(parentOfObject, id.get<int>(), "object");
  }
  for (size_t i = 0; i < nodes.size() && rd.error.empty(); ++i) {
    const json& j = (*jn)[i];
    const std::string where = Where("node", i, j);
    NaviNode& n = *nodes[i];
    if (j.contains("name") && j["name"].is_string()) n.SetName(j["name"].get<std::string>());
    rd.ReadNavi(j, n, where);
    const int region = rd.Id(j, "region", regions.size(), where);
    if (region >= 0) n.region = regions[region];
    // Ownership is stored twice, in the region's list and in the node, and both must agree. An
    // unclaimed node has parent -1 and fails here too.
    if (region >= 0 && parentRegionOfNode[i] != region) rd.Fail(where + ": not listed by its region");
    n.MaxCount = static_cast<int32_t>(rd.Number(j, "maxCount", where));
    n.isBredge = j.value("bridge", false);
    rd.Links(j, "nodes", nodes, n.Nodes, where);
    rd.Links(j, "objects", objects, n.Objects, where);
  }
  for (size_t i = 0; i < swims.size() && rd.error.empty(); ++i) {
    const json& j = (*js)[i];
    const std::string where = Where("water area", i, j);
    SwimNode& s = *swims[i];
    if (j.contains("name") && j["name"].is_string()) s.SetName(j["name"].get<std::string>());
    rd.ReadNavi(j, s, where);
    const int region = rd.Id(j, "region", regions.size(), where);
    if (region >= 0) s.region = regions[region];
    if (region >= 0 && parentOfSwim[i] != region) rd.Fail(where + ": not listed by its region");
    // Unlike the drawing size, the size of a water area is required.
    if (auto it = j.find("size"); it != j.end() && it->is_array() && it->size() == 2)
      s.size = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
    else
      rd.Fail(where + ": no size");
  }
  for (size_t i = 0; i < doors.size() && rd.error.empty(); ++i) {
    const json& j = (*jd)[i];
    const std::string where = Where("swim door", i, j);
    SwimDoor& d = *doors[i];
    if (j.contains("name") && j["name"].is_string()) d.SetName(j["name"].get<std::string>());
    d.SetPosition(rd.Position(j, where));
    d.step = static_cast<int32_t>(rd.Number(j, "step", where));
    const int to = rd.Id(j, "toNode", nodes.size(), where);
    if (to >= 0) d.ToNode = nodes[to];
    // A door's entry does not name its region, so being claimed by one is what is tested.
    if (parentOfDoor[i] < 0) rd.Fail(where + ": in no region");
  }
  for (size_t i = 0; i < objects.size() && rd.error.empty(); ++i) {
    const json& j = (*jo)[i];
    const std::string where = Where("object", i, j);
    NaviObject& o = *objects[i];
    if (j.contains("name") && j["name"].is_string()) o.SetName(j["name"].get<std::string>());
    rd.ReadNavi(j, o, where);
    const int parent = rd.Id(j, "parentNode", nodes.size(), where);
    if (parent >= 0) o.parentNode = nodes[parent];
    if (parentOfObject[i] < 0) rd.Fail(where + ": in no region");
    if (const json* seats = rd.List(j, "seats", where)) {
      for (const json& js2 : *seats) {
        // Seats are children, so they move along when the object is attached to its region below.
        // The object's own position is already set, which the seat's world position is measured
        // against.
        auto* seat = o.AddChild<NaviSit>("Seat");
        seat->SetPosition(rd.Position(js2, where + " seat"));
        seat->range = rd.Number(js2, "range", where + " seat");
        seat->parentObj = &o;
        o.Seats.push_back(seat);
      }
    }
    // No door, or null, is allowed. The stored value is a bare pair such as [2, 1], wrapped as
    // {"pos": [2, 1]} so that Position can check it.
    if (auto it = j.find("door"); it != j.end() && !it->is_null()) {
      auto* door = o.AddChild<engine::SceneObject>("Door");
      door->SetPosition(rd.Position(json{{"pos", *it}}, where + " door"));
      o.door = door;
    }
  }
  for (size_t i = 0; i < nodes.size(); ++i)
    if (parentRegionOfNode[i] < 0) rd.Fail(Where("node", i, (*jn)[i]) + ": in no region");
  // Past this point each element has a valid parent index, so the tree is built without further
  // tests.
  if (!rd.error.empty()) {
    _error = rd.error;
    return nullptr;
  }

  // The tree: regions under the land, their elements under them (positions are world positions).
  for (size_t i = 0; i < regions.size(); ++i) {
    NaviRegion* r = regions[i];
    r->land = land.get();
    // Attaching may reinterpret the position relative to the new parent, so the world position is
    // saved before and set again after.
    const engine::Vec3 rp = r->position();
    land->Attach(std::move(ownedRegions[i]));
    r->SetPosition(rp);
  }
  for (auto& owned : loose) {
    engine::SceneObject* raw = owned.get();
    // A node is placed by its region pointer; water areas, doors and objects are looked up by
    // address in their lists to find the claimed parent.
    int region = -1;
    if (auto* n = dynamic_cast<NaviNode*>(raw))
      region = static_cast<int>(n->region ? IndexOf(regions).at(n->region) : -1);
    const engine::Vec3 p = raw->position();
    auto* target = region >= 0 ? static_cast<engine::SceneObject*>(regions[region]) : nullptr;
    if (!target) {
      for (size_t i = 0; i < swims.size(); ++i)
        if (swims[i] == raw) target = regions[parentOfSwim[i]];
      for (size_t i = 0; i < doors.size(); ++i)
        if (doors[i] == raw) target = regions[parentOfDoor[i]];
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == raw) target = regions[parentOfObject[i]];
    }
    if (auto* navi = dynamic_cast<Navi*>(raw)) navi->land = land.get();
    target->Attach(std::move(owned));
    raw->SetPosition(p);
  }
  land->regions = regions;

  // No entry links to priest nodes, so they are made directly under the land, after the graph.
  for (size_t i = 0; i < jp->size() && rd.error.empty(); ++i) {
    const json& j = (*jp)[i];
    auto* p = land->AddChild<PriestNode>();
    if (j.contains("name") && j["name"].is_string()) p->SetName(j["name"].get<std::string>());
    rd.ReadNavi(j, *p, Where("priest node", i, j));
    p->land = land.get();
    land->priestNodes.push_back(p);
  }
  if (auto it = in.find("portal"); it != in.end() && it->is_object()) {
    land->potal = land->AddChild<Potal>();
    land->potal->SetPosition(rd.Position(*it, "portal"));
    const int node = rd.Id(*it, "node", nodes.size(), "portal");
    if (node >= 0) land->potal->Node = nodes[node];
  } else {
    rd.Fail("land: no portal");
  }
  if (auto it = in.find("altar"); it != in.end() && it->is_object()) {
    land->altar = land->AddChild<Altar>();
    land->altar->SetPosition(rd.Position(*it, "altar"));
  } else {
    rd.Fail("land: no altar");
  }
  if (const json* clouds = rd.List(in, "clouds", "land")) {
    for (const json& j : *clouds) {
      auto* c = land->AddChild<CloudObject>();
      c->SetLocalPosition(rd.Position(j, "cloud"));
      c->minX = rd.Number(j, "minX", "cloud");
      c->maxX = rd.Number(j, "maxX", "cloud");
      c->speed = rd.Number(j, "speed", "cloud");
      // A missing scale is 1, where the other numbers fall back to 0: a scale of 0 would leave
      // nothing to see.
      const float scale = rd.Number(j, "scale", "cloud", 1);
      c->SetLocalScale({scale, scale, 1});
    }
  }
  // Leaving here destroys the land with all that was attached to it.
  if (!rd.error.empty()) {
    _error = rd.error;
    return nullptr;
  }
  // The drawings come last, so they are made from a complete graph and not at all for a rejected
  // file.
  IslandArt::Dress(*land);
  return land;
}

}  // namespace NaviGraphFile
