#pragma once
// The game's script commands, so a script can play without pixel coordinates.
// Each sends real touches at the object's interface position, the same path as
// a finger:
//
//   dump FILE             the state dump (StateDump.h) into FILE
//   tap-card NAME         press and release on a card ("C_5")
//   drag-card NAME PILE   drag a card onto a pile ("Top_1", "Field_3") over a few frames
//   tap-stock             press and release on the stock
//   tap-button NAME       press and release on the active button of that name

#include "app/ScriptPlayer.h"

namespace app {

void RegisterGameCommands(ScriptPlayer& script);

}  // namespace app
