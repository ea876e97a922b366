#pragma once
// PopUpLeaderboard: the game services' leaderboard screen, drawn by the game:
// the signed-in player, then the best scores of the two boards (the winning
// streak and the fish total) with the date each was reached, best first.
// Its achievements button opens the achievement screen.

#include <array>

#include "ui/PopUp.h"

namespace engine {
class TemplateRegistry;
}
class UILabelFixedSize;

class PopUpLeaderboard : public PopUp {
 public:
  static constexpr int kRows = 5;  // scores shown per board

  struct Board {
    UILabelFixedSize* empty = nullptr;  // shown while the board has no score
    std::array<UILabelFixedSize*, kRows> rank{};
    std::array<UILabelFixedSize*, kRows> score{};
    std::array<UILabelFixedSize*, kRows> date{};
  };

  explicit PopUpLeaderboard(std::string name = "PopUpLeaderboard") : PopUp(std::move(name)) {}

  UILabelFixedSize* player = nullptr;
  std::array<Board, 2> boards;  // the winning streak, the fish total

  using PopUp::Init;
  void Init(const PopUpParams& _params) override;
  // Shown again after a language change: the dates follow the language.
  void OnEnable() override;
  void OnClick_Achievement();

 private:
  void ShowScores();
};

// "Prefabs/PopUp/Leaderboard".
void RegisterLeaderboardTemplate(engine::TemplateRegistry& registry);
