#pragma once
// NaviGraphFile: the linked island graph as the game loads it (assets/Land),
// written by the layout tool. Elements sit in flat lists and link to each other
// by their index in those lists; the layout rules have already run, so reading
// only rebuilds the objects and their links. A malformed file (a dangling id, a
// missing list, a step outside the step table) is refused with the reason.
//
// The drawings each element carries are rebuilt on reading (IslandArt).

#include <memory>
#include <string>
#include <string_view>

class NaviLand;

namespace NaviGraphFile {

// The linked graph of a land whose layout rules have run.
std::string Write(const NaviLand& _land);
// The land, or none with the reason in `_error`. `_maxStep` is the last row of the step table.
std::unique_ptr<NaviLand> Read(std::string_view _text, int _maxStep, std::string& _error);

}  // namespace NaviGraphFile
