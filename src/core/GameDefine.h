#pragma once
// GameDefine: the game's tuning constants, the shared waits, card identity
// arithmetic, card sprite names, icon names, time checks, a percentage dice
// the diagnostic log and the check of a required link. No per-game state: the constants never change, the
// four links are read from the settings once at start-up.
//
// [SECTIONS] constants · shared waits · links · piles · card identity ·
//            card sprite names · economy · time · chance and log · links the wiring sets

#include <fmt/format.h>

#include <cstdint>
#include <iterator>
#include <source_location>
#include <string>
#include <string_view>

#include "core/GameEnums.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace engine {
class Settings;
}

namespace GameDefine {

// --- constants --------------------------------------------------------------

inline constexpr float NotchSize = 40;
inline constexpr float DeckCardGap = 30;
inline constexpr float BagCardGap = 30;
inline constexpr int32_t CardDepthGap = 5;
inline constexpr int32_t SelectedCardDepth = 200;
inline constexpr float ReturnTime = 0.1f;
inline constexpr float FlipTime = 0.025f;
inline constexpr float CatNormalSpeed = 0.1f;
inline constexpr float CatSwimmingSpeed = 0.2f;
inline constexpr float CatFastSpeed = 0.2f;
inline constexpr float CatFallingSpeed = 1;
inline constexpr int32_t CatHeartMax = 5;
inline constexpr int32_t CatHeartValue = 1;
inline constexpr int64_t TableauPoint = 2;
inline constexpr int64_t WaistPoint = 1;
inline constexpr int64_t FoundationPoint = 10;
inline constexpr int64_t KeepWinningHeartCount = 15;
inline constexpr int64_t ADBalloonHeartCount = 5;
inline constexpr int64_t DailyRewardItemCount = 1;
inline constexpr int32_t FrontDecoCollectPoint = 10;
inline constexpr int32_t BackDecoCollectPoint = 5;
inline constexpr float HintTime = 5;

// --- shared waits -------------------------------------------------------------
// Waits of game time (they stop while timeScale is 0); any routine may
// `co_await GameDefine::WaitTime02;` since awaiting one leaves it unchanged.

inline const engine::WaitSeconds WaitTime005{0.05};
inline const engine::WaitSeconds WaitTime01{0.1};
inline const engine::WaitSeconds WaitTime02{0.2};
inline const engine::WaitSeconds WaitTime05{0.5};
inline const engine::WaitSeconds WaitTime1Sec{1};
inline const engine::WaitSeconds WaitTime2Sec{2};
inline const engine::WaitSeconds WaitTime3Sec{3};
inline const engine::WaitSeconds WaitTime5Sec{5};
inline const engine::WaitSeconds WaitTime30Sec{30};
inline const engine::WaitSeconds WaitTime1Min{60};

// --- links ----------------------------------------------------------------------

// Reads the four links ("links.GameUrl", "links.OskavoUrl", "links.FacebookPage",
// "links.Privacy"); called once at start-up. Until then the links are empty.
void LoadSettings(const engine::Settings& settings);
// The game's store page.
const std::string& GameUrl();
// The maker's page listing its other games.
const std::string& OskavoUrl();
// The maker's social-network page.
const std::string& FacebookPage();
// The privacy-policy page.
const std::string& Privacy();

// --- piles ----------------------------------------------------------------------

// True for the four foundations.
bool IsTopField(EField field);
// True for the tableau columns (and End): cards stacked there are offset by DeckCardGap.
bool StackNeedCardGap(EField field);

// --- card identity ----------------------------------------------------------------

ECardSymbol GetCardSymbol(ECard card);
ECardColor GetCardColor(ECard card);
// The rank index: ace 0 … king 12.
int32_t GetCardNumber(ECard card);
bool IsA(ECard card);
bool IsJ(ECard card);
bool IsQ(ECard card);
bool IsK(ECard card);
// Ace to seven of any suit.
bool IsLow(ECard card);
// The next higher card of the same suit; End after a king (and for anything that is no card).
ECard NextCardNum(ECard card);

// --- card sprite names ---------------------------------------------------------------
// Empty for a value that is no design.

std::string GetCardFrontImgStr(ECardFront front);
// The rank sprite; it carries no suit (the card tints it).
std::string GetCardNumberImgStr(ECardFront front, ECard card);
// The suit sprite: the small symbol, or the big one (a picture for jack, queen and king).
std::string GetCardSimbolImgStr(bool _bBigSimbol, ECardFront front, ECard card);

// --- economy ------------------------------------------------------------------------

ECurrency GetCurrencyIDFromCardSkill(ECardSkill skill);
std::string GetSkillIconName(ECurrency currency);
std::string GetProductIconName(EProduct product);
std::string GetOfferingIconName(EOffering offering);
// How often a day a product may be had for an advertisement; 0 means no daily limit.
int32_t GetADRewardMaxCount(EProduct product);

// --- time ------------------------------------------------------------------------------
// Times are local tick counts (100 ns since 0001-01-01, local time) read from the
// engine's local clock. Absurd offsets saturate instead of overflowing.

// `_ticks` plus `_overhours` hours lies strictly before now.
bool IsOverTime(int64_t _ticks, double _overhours);
// `_ticks` plus `_overdays` days lies before now and on another calendar date;
// a stamp dated after today (the clock moved back) also counts as over.
bool IsOverDay(int64_t _ticks, double _overdays);
// Waits whole frames until `_fSec` of game time has passed; may run one frame
// longer, ends at once for 0 or less.
engine::Routine WaitForRoughTime(float _fSec);
// The same on unscaled time, so it also runs while game time is paused.
engine::Routine WaitForRoughUnScaleTime(float _fSec);

// --- chance and log ------------------------------------------------------------------------

// True with `_percent` percent chance (clamped to 0…100) from the engine's random source.
bool RandomPercent(int32_t _percent);
// Writes to the diagnostic log at the type's level; other values write nothing.
void Log(EDebugType type, std::string_view text);
// The same with the text formatted (only when the log is on, and without a heap allocation for a usual line).
template <typename... Args>
void Logf(EDebugType type, fmt::format_string<Args...> f, Args&&... args) {
  if (!engine::Log::Enabled()) return;
  fmt::memory_buffer text;
  fmt::format_to(std::back_inserter(text), f, std::forward<Args>(args)...);
  Log(type, std::string_view(text.data(), text.size()));
}

// --- links the wiring sets ------------------------------------------------------------------

// Whether `link`, which the scene's wiring always sets, is there. A missing one
// is a wiring mistake: it is logged as an error with `what` and the caller's
// place, and a Debug build stops at once; a Release build goes on and the
// caller skips what needed the link.
bool Required(const void* link, std::string_view what, std::source_location where = std::source_location::current());

}  // namespace GameDefine
