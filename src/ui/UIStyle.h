#pragma once
// The look shared by the interface's own templates: palette, type sizes and
// the sprite names drawn by art/ui. Sizes are interface units (1280 high).

#include "core/Palette.h"
#include "engine/Math.h"

namespace uistyle {

// The palette of the visual direction.
using namespace palette;
// Ink on cream for body text; a softer ink for secondary lines.
inline constexpr engine::Color kText = kInk;
inline constexpr engine::Color kTextSoft = engine::Color::Hex(0x6B6475);
// The dim behind an open pop-up.
inline constexpr engine::Color kCover = engine::Color::Hex(0x1B2A33, 0.55f);

// Type: NanumGothic for text, NanumSquareRound for titles and buttons.
inline constexpr float kTextSize = 28;
inline constexpr float kButtonSize = 36;
inline constexpr float kTitleSize = 44;

// Sprites of art/ui.
inline constexpr const char* kFrame = "ui_popup_frame";     // cream panel, darker border, soft shadow
inline constexpr const char* kFrameBand = "ui_popup_band";  // the tinted band at the top of a frame
inline constexpr const char* kButtonYes = "ui_btn_green";
inline constexpr const char* kButtonNo = "ui_btn_cream";
inline constexpr const char* kButtonSea = "ui_btn_sea";
inline constexpr const char* kToast = "ui_toast";
inline constexpr const char* kCoverSprite = "white";
inline constexpr const char* kSwitchOn = "ui_switch_on";
inline constexpr const char* kSwitchOff = "ui_switch_off";
inline constexpr const char* kArrow = "ui_arrow";
inline constexpr const char* kRoundButton = "ui_round";
inline constexpr const char* kCloseButton = "option_close";  // the red round cross of every window
inline constexpr const char* kBarBack = "ui_bar_back";
inline constexpr const char* kBarFill = "ui_bar_fill";
inline constexpr const char* kLogo = "ui_logo";
inline constexpr const char* kLogoBack = "ui_logo_back";
inline constexpr const char* kSpinner = "ui_spinner";

// Pop-ups scale in with a slight overshoot.
inline constexpr float kOpenTime = 0.25f;

}  // namespace uistyle
