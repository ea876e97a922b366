/*
 * Fills and builds the pop-up that shows a player's record in two columns, draw one on the left
 * and draw three on the right. The builder lays out the window once and stores a label for each
 * cell in values; Init later writes into those labels, so it relies on the builder having run
 * first. RowTexts turns one mode's statistics into strings whose order has to match kRowKeys,
 * because names and values are paired by row index alone.
 */
#include "ui/PopUpStatistics.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "data/StatisticsData.h"
#include "engine/TemplateRegistry.h"
#include "engine/Widget.h"
#include "game/GameManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace {

// The localisation keys of the rows, in order.
constexpr std::array<const char*, PopUpStatistics::kRows> kRowKeys = {
    "Statistics_Played",      "Statistics_Won",        "Statistics_WinRate", "Statistics_BestTime",
    "Statistics_AverageTime", "Statistics_BestPoints", "Statistics_Streak",  "Statistics_BestStreak"};

// It opens from the main options and covers their window whole in either
// language (the Korean one is the taller), so no part of it shows around it.
constexpr engine::Vec2 kWindow{600, 940};
constexpr float kWindowY = -25;
// Rows run down from here: row 0 lies at y 220 and row 7 at 220 - 7 * 82 = -354.
constexpr float kFirstRow = 220;
constexpr float kRowGap = 82;
constexpr float kNameX = -130, kColumnX[2] = {90, 210};
// Every other row lies on a pale sand stripe, so that a row reads across.
constexpr engine::Color kStripe = engine::Color::Hex(0xF3DDB0, 0.45f);

}  // namespace

std::string PopUpStatistics::TimeText(float _seconds) {
  // Written as a negated comparison so that NaN gives the dash too, along with zero and negative
  // times.
  if (!(_seconds > 0)) return "-";
  // Rounding comes before the split, so 59.6 becomes 60 and reads "1:00", never "0:60". Hours are
  // not split off: 3661 seconds read "61:01".
  const auto whole = static_cast<int64_t>(std::lround(_seconds));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Adding or moving a row means changing kRows, kRowKeys and this list together.
std::array<std::string, PopUpStatistics::kRows> PopUpStatistics::RowTexts(const StatisticsData& s) {
  return {std::to_string(s.played), std::to_string(s.won),       fmt::format("{}%", s.WinRate()),
          TimeText(s.bestTime),     TimeText(s.AverageTime()),   std::to_string(s.bestPoints),
          std::to_string(s.streak), std::to_string(s.bestStreak)};
}

void PopUpStatistics::Init(const PopUpParams& _params) {
  const PlayerData& player = GameManager::instance().playerData;
  for (size_t column = 0; column < 2; ++column) {
    // Column 1 asks for the draw-three record, matching the order of the headings in the builder.
    const std::array<std::string, kRows> texts = RowTexts(player.GetStatistics(column == 1));
    for (size_t row = 0; row < kRows; ++row) values[row][column]->SetText(texts[row]);
  }
  PopUp::Init(_params);
}

void PopUpStatistics::ChangeBGColor(engine::Color _color) {
  for (engine::Sprite* s : BG) s->SetColor(_color);
}

namespace {

std::unique_ptr<engine::SceneObject> BuildStatistics() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpStatistics>("Statistics");
  p->type = EPopUp::Statistics;
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  p->BG = {frame.band};
  PopUpStatistics* raw = p.get();
  engine::SceneObject* w = frame.window;
  w->SetLocalPosition({0, kWindowY, 0});
  AddTitle(w, kWindow, 440)->SetLocalize("Statistics");
  AddCloseButton(w, "Statistics_Close", kWindow, [raw] { raw->Close(); });
  const char* heads[2] = {"OneCard", "ThreeCard"};
  for (size_t column = 0; column < 2; ++column) {
    // The headings sit one row gap above the first row, at y 302.
    UILabelFixedSize* head = AddText(w, heads[column], uistyle::kTextSize, uistyle::kDeepSea,
                                     {kColumnX[column], kFirstRow + kRowGap}, 5, 118, engine::FontKind::Title);
    head->SetLocalize(heads[column]);
  }
  for (size_t row = 0; row < PopUpStatistics::kRows; ++row) {
    const float y = kFirstRow - kRowGap * static_cast<float>(row);
    // Rows 0, 2, 4 and 6 get a stripe, 76 high in a pitch of 82.
    if (row % 2 == 0) AddSprite(w, "Stripe", "white", {540, kRowGap - 6}, {0, y}, 4)->SetColor(kStripe);
    UILabelFixedSize* name = AddText(w, kRowKeys[row], uistyle::kTextSize, uistyle::kText, {kNameX, y}, 5, 280);
    name->SetLocalize(kRowKeys[row]);
    for (size_t column = 0; column < 2; ++column)
      raw->values[row][column] = AddText(w, "Value", uistyle::kTextSize + 2, uistyle::kText, {kColumnX[column], y}, 5,
                                         118, engine::FontKind::Title);
  }
  return p;
}

}  // namespace

void RegisterStatisticsTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Statistics", BuildStatistics);
}
