#pragma once
// LandLayout: the authoring side of the island graph. Reads the hand-edited
// layout of a land (regions with their nodes, water areas, doors and objects
// with seats; priest nodes, portal, altar, clouds), builds the land's objects,
// applies the layout rules (neighbours, entrance nodes, raised steps, parents
// of objects and doors) and checks that every step of the land can be lived
// on. The game only loads what this writes (NaviGraphFile).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NaviLand;

namespace LandLayout {

// The land built from the authored text with the layout rules applied; none
// with the reason in `_error` when the text is malformed.
std::unique_ptr<NaviLand> Build(std::string_view _authored, std::string& _error);

// Every broken expectation of the built land at every step 0…`_maxStep`, each
// naming the element (and the step); empty when the land is sound.
std::vector<std::string> Check(NaviLand& _land, int _maxStep);

}  // namespace LandLayout
