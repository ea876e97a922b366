#pragma once
// PopUpStatistics: the player's record of hands, one column per draw mode:
// hands played and won, the win rate, the best and the average time of a won
// hand, the best card points of a won hand, the current and the best streak.

#include <array>
#include <string>

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
struct StatisticsData;
class UILabelFixedSize;

class PopUpStatistics : public PopUp {
 public:
  static constexpr size_t kRows = 8;

  explicit PopUpStatistics(std::string name = "PopUpStatistics") : PopUp(std::move(name)) {}

  std::vector<engine::Sprite*> BG;
  // The values, per row: draw one, then draw three.
  std::array<std::array<UILabelFixedSize*, 2>, kRows> values{};

  // Shows the player's statistics as they stand, then the base opening.
  void Init(const PopUpParams& _params) override;
  void ChangeBGColor(engine::Color _color) override;

  // The row texts of one draw mode, in row order.
  static std::array<std::string, kRows> RowTexts(const StatisticsData& _stats);
  // Minutes and seconds ("4:05"), or a dash for no time.
  static std::string TimeText(float _seconds);
};

void RegisterStatisticsTemplate(engine::TemplateRegistry& registry);
