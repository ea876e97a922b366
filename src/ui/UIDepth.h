#pragma once
// The interface's drawing layers, lowest first. A panel's depth is its own,
// not added to its parent's, so these numbers are the whole order: the play
// screen and its panels lie under the first pop-up, every pop-up under the
// interface effects, the toast and the intro logo.

namespace UIDepth {

inline constexpr int Background = -1000;
inline constexpr int Table = 0;          // the card table; its cards and buttons order inside it
inline constexpr int PlayScreen = 100;   // top bars, extend and start buttons
inline constexpr int Menu = 110;         // the bottom menu and the main buttons
inline constexpr int GameClear = 120;    // the clear panel
inline constexpr int Celebration = 900;  // fireworks over the screen
inline constexpr int Subtitle = 950;     // the priest's lines: over the screen, under the pop-ups
inline constexpr int PopUpStart = 1000;  // the first pop-up; each newer one 10 higher
inline constexpr int Effects = 5000;     // floating amounts, bursts, click rings: over pop-ups too
inline constexpr int Toast = 8000;
inline constexpr int Logo = 9000;  // covers everything while the game starts

}  // namespace UIDepth
