/*
 * Answers which regions and nodes of a land are open, and opens what belongs to a step, by passing
 * the question to each region in list order. The regions keep the open state; this code only
 * gathers their answers. OnEditor_GatheringRegion rebuilds the region list from the scene tree,
 * and the order it leaves decides which region counts as first.
 */
#include "island/NaviLand.h"

#include <algorithm>

#include "island/Altar.h"
#include "island/NaviNode.h"
#include "island/NaviRegion.h"
#include "island/Potal.h"

namespace {

// Goes depth first, parent before children, and also searches below children that are not regions,
// so a nested region directly follows the one that holds it or that one's earlier descendants.
void GatherRegions(engine::SceneObject* node, std::vector<NaviRegion*>& out) {
  for (size_t i = 0; i < node->childCount(); ++i) {
    engine::SceneObject* c = node->child(i);
    if (auto* r = dynamic_cast<NaviRegion*>(c)) out.push_back(r);
    GatherRegions(c, out);
  }
}

}  // namespace

// Without a source the step is 0, which beats the idle openingStep of -1; a source at 4 with
// openingStep 5 gives 5.
int32_t NaviLand::LandStep() const {
  const int32_t current = landStepSource ? landStepSource() : 0;
  return std::max(current, openingStep);
}

void NaviLand::Init() {
  for (NaviRegion* r : regions) r->Init();
  if (BG) BG->SetActive(true);
  if (altar) altar->Init();
  if (potal) potal->Init();
}

// Each region is asked even after one has reacted, so null means that none did.
NaviRegion* NaviLand::Open(int _step) {
  NaviRegion* last = nullptr;
  for (NaviRegion* r : regions) {
    // By the region's own step, so the answer is the same before and after the land step is raised.
    const bool reacted = r->step < _step ? r->OpenObjects(_step) : r->OpenRegion(_step);
    if (reacted) last = r;
  }
  return last;
}

std::vector<NaviRegion*> NaviLand::OpenRegionList() const {
  std::vector<NaviRegion*> list;
  OpenRegionList(list);
  return list;
}

std::vector<NaviNode*> NaviLand::OpenNodeList(bool _bWithBridge) const {
  std::vector<NaviNode*> list;
  OpenNodeList(_bWithBridge, list);
  return list;
}

void NaviLand::OpenRegionList(std::vector<NaviRegion*>& _list) const {
  _list.clear();
  for (NaviRegion* r : regions)
    if (r->IsOpen()) _list.push_back(r);
}

void NaviLand::OpenNodeList(bool _bWithBridge, std::vector<NaviNode*>& _list) const {
  _list.clear();
  for (NaviRegion* r : regions)
    if (r->IsOpen()) r->AppendOpenNodes(_bWithBridge, _list);
}

std::vector<NaviNode*> NaviLand::FirstRegionNodeList(bool _bWithBridge) const {
  if (regions.empty()) return {};
  return regions.front()->GetOpenNodeList(_bWithBridge);
}

std::vector<NaviNode*> NaviLand::AllNodes() const {
  std::vector<NaviNode*> list;
  for (NaviRegion* r : regions) list.insert(list.end(), r->Nodes.begin(), r->Nodes.end());
  return list;
}

void NaviLand::OnEditor_GatheringRegion() {
  regions.clear();
  GatherRegions(this, regions);
}
