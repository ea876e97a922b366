/*
 * Fills a fixed grid of labels with scores read from the local game services. BuildLeaderboard
 * lays out two boards of kRows rows once and keeps the label pointers; ShowScores then rewrites
 * their text and visibility when the pop-up opens and when it is enabled again. Rows are not added
 * or removed later, so a short list just hides the rest. Scores, player name and the achievements
 * button all go through GameManager's LoginSystem, and without it the labels stay as they are.
 */
#include "ui/PopUpLeaderboard.h"

#include <memory>
#include <string>

#include "data/GameLoginSystem.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/platform/LocalGameServices.h"
#include "game/GameManager.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpParts.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace {

// Index b here belongs to boards[b] in the pop-up, so the two must stay in the same order: streak
// first, fish total second. These are setting names; the board's own identifier is read from the
// settings.
const char* const kBoardSettings[] = {GameLoginSystem::kContinueWinsBoardSetting,
                                      GameLoginSystem::kTotalFishsBoardSetting};

}  // namespace

void PopUpLeaderboard::Init(const PopUpParams& _params) {
  ShowScores();
  PopUp::Init(_params);
}

void PopUpLeaderboard::OnEnable() {
  PopUp::OnEnable();
  // player is null until the template has been built, and ShowScores writes through it and the row
  // labels without checking them.
  if (player) ShowScores();
}

void PopUpLeaderboard::ShowScores() {
  if (!GameManager::IsValid() || !GameManager::instance().LoginSystem) return;
  engine::platform::LocalGameServices& services = GameManager::instance().LoginSystem->Services();
  const engine::Localization& text = engine().localization();
  player->SetText(engine::FormatText(text.Get("Leaderboard_Player"), {services.LocalUserName()}));
  for (size_t b = 0; b < boards.size(); ++b) {
    const auto scores = services.Scores(engine().settings().GetString(kBoardSettings[b]));
    Board& board = boards[b];
    board.empty->SetActive(scores.empty());
    for (size_t i = 0; i < kRows; ++i) {
      // With 3 scores, rows 0 to 2 are shown and rows 3 and 4 are hidden, which also removes rows
      // left from an earlier fill. Scores past kRows are not shown.
      const bool shown = i < scores.size();
      for (UILabelFixedSize* label : {board.rank[i], board.score[i], board.date[i]}) label->SetActive(shown);
      if (!shown) continue;
      const engine::LocalDateTime day = engine::ticks::ToDateTime(scores[i].time);
      // The rank is just the position in the list, so the list is taken to be sorted best first.
      board.rank[i]->SetText(std::to_string(i + 1) + ".");
      board.score[i]->SetText(engine::FormatText("{0:n0}", {static_cast<long long>(scores[i].score)}));
      board.date[i]->SetText(engine::FormatText(text.Get("Leaderboard_Date"), {day.year, day.month, day.day}));
    }
  }
}

void PopUpLeaderboard::OnClick_Achievement() {
  if (GameManager::IsValid() && GameManager::instance().LoginSystem)
    GameManager::instance().LoginSystem->Btn_Game_Achievement();
}

namespace {

constexpr engine::Vec2 kWindow{600, 900};
constexpr float kRowHeight = 44;

void BuildBoard(PopUpLeaderboard::Board& board, engine::SceneObject* window, const char* title, float top) {
  using namespace popupparts;
  // A flat sand card under each board, so the rows do not read as buttons.
  AddSprite(window, "boardBack", "white", {540, 270}, {0, top - 125}, 3)->SetColor(engine::Color::Hex(0xF3DDB0, 0.55f));
  AddText(window, "boardTitle", uistyle::kButtonSize, uistyle::kDeepSea, {0, top}, 5, 500, engine::FontKind::Title)
      ->SetLocalize(title);
  board.empty = AddText(window, "boardEmpty", uistyle::kTextSize, uistyle::kTextSoft, {0, top - 130}, 5, 480);
  board.empty->SetLocalize("Leaderboard_Empty");
  for (int i = 0; i < PopUpLeaderboard::kRows; ++i) {
    // For top = 235 the rows run from y 185 down to 9, inside the card, which spans 245 to -25.
    const float y = top - 50 - kRowHeight * static_cast<float>(i);
    board.rank[static_cast<size_t>(i)] =
        AddText(window, "rank", uistyle::kTextSize, uistyle::kText, {-220, y}, 5, 60, engine::FontKind::Title);
    board.score[static_cast<size_t>(i)] =
        AddText(window, "score", uistyle::kTextSize + 2, uistyle::kText, {-60, y}, 5, 220, engine::FontKind::Title);
    board.date[static_cast<size_t>(i)] =
        AddText(window, "date", uistyle::kTextSize, uistyle::kTextSoft, {160, y}, 5, 200);
  }
}

std::unique_ptr<engine::SceneObject> BuildLeaderboard() {
  using namespace popupparts;
  auto p = std::make_unique<PopUpLeaderboard>("Leaderboard");
  p->type = EPopUp::Leaderboard;
  const PopUpFrame frame = BuildPopUpFrame(*p, kWindow);
  PopUpLeaderboard* raw = p.get();
  AddTitle(frame.window, kWindow, 440)->SetLocalize("Leaderboard_Title");
  AddCloseButton(frame.window, "Leaderboard_Close", kWindow, [raw] { raw->Close(); });
  p->player = AddText(frame.window, "player", uistyle::kTextSize, uistyle::kTextSoft, {0, kWindow.y / 2 - 150}, 5, 520);
  BuildBoard(p->boards[0], frame.window, "Leaderboard_Wins", 235);
  BuildBoard(p->boards[1], frame.window, "Leaderboard_Fish", -90);
  // The button's centre is at y -388, so its upper edge at -350 meets the lower edge of the second
  // card.
  AddButton(
      frame.window, "Leaderboard_Achievements", uistyle::kButtonSea, {300, 76}, {0, -kWindow.y / 2 + 62}, 6,
      "Leaderboard_Achievements", [raw] { raw->OnClick_Achievement(); }, engine::Color::White());
  return p;
}

}  // namespace

void RegisterLeaderboardTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Leaderboard", BuildLeaderboard);
}
