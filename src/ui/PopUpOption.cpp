/*
 * Flips the player's settings from the option switches and builds the widgets that the option
 * windows share. Each switch handler takes the same steps: write the negated setting, show the
 * stored value on the switch, apply it where needed and request a save. The draw mode goes on to
 * have the table prepare a deal and asks about a replay, which the derived window carries out in
 * ReplayNow. AddSwitches has to fill the four switch pointers before Init or ChangeBGColor runs,
 * since both use them unchecked.
 */
#include "ui/PopUpOption.h"

#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "data/LocalDataManager.h"
#include "engine/Engine.h"
#include "game/GameManager.h"
#include "table/CardManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpBox.h"
#include "ui/PopUpManager.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/UISwitchButton.h"

namespace {

PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

}  // namespace

// --- opening ------------------------------------------------------------------------------

void PopUpOption::Init(const PopUpParams& _params) {
  BG_Sound->Init([this] { OnClick_BG_Sound(); });
  FX_Sound->Init([this] { OnClick_FX_Sound(); });
  OpenCardCount->Init([this] { OnClick_OpenCardCount(); });
  Hint->Init([this] { OnClick_Hint(); });
  // The settings may have changed while this window lay closed in the pool, so the switches are
  // read again at every opening, before the base class opens the window.
  ShowSwitches();
  PopUp::Init(_params);
}

void PopUpOption::ShowSwitches() {
  const PlayerData& player = Player();
  BG_Sound->SetSwitch(player.BG_Sound());
  FX_Sound->SetSwitch(player.FX_Sound());
  Hint->SetSwitch(player.Hint());
  OpenCardCount->SetSwitch(player.ThreeCard());
  OpenCardCount->label->SetLocalize(player.ThreeCard() ? "ThreeCard" : "OneCard");
}

void PopUpOption::ChangeBGColor(engine::Color _color) {
  // Only the backgrounds go through the wash of TintBackgrounds; the switches are handed the full
  // colour.
  optionparts::TintBackgrounds(BG, _color);
  for (UISwitchButton* s : {BG_Sound, FX_Sound, OpenCardCount, Hint}) s->ChangeColor(_color);
}

// --- the switches ---------------------------------------------------------------------------

void PopUpOption::OnClick_BG_Sound() {
  PlayerData& player = Player();
  // The switch is then set from the value read back, not from a local copy, so it shows what the
  // player data really holds.
  player.SetBG_Sound(!player.BG_Sound());
  BG_Sound->SetSwitch(player.BG_Sound());
  // The call takes no volume or setting as an argument, so it comes after the new setting has been
  // stored.
  SoundManager::instance().CheckVolume_BGM();
  SaveSettings();
}

void PopUpOption::OnClick_FX_Sound() {
  PlayerData& player = Player();
  player.SetFX_Sound(!player.FX_Sound());
  FX_Sound->SetSwitch(player.FX_Sound());
  SoundManager::instance().CheckVolume_SFX();
  SaveSettings();
}

void PopUpOption::OnClick_Hint() {
  PlayerData& player = Player();
  player.SetHint(!player.Hint());
  Hint->SetSwitch(player.Hint());
  SaveSettings();
}

void PopUpOption::OnClick_OpenCardCount() {
  PlayerData& player = Player();
  // From one card, ThreeCard() is false, so true is stored and the label turns to "ThreeCard"; the
  // next tap goes back to "OneCard". The caption names the mode in force, not the one a tap would
  // bring.
  player.SetThreeCard(!player.ThreeCard());
  OpenCardCount->SetSwitch(player.ThreeCard());
  OpenCardCount->label->SetLocalize(player.ThreeCard() ? "ThreeCard" : "OneCard");
  SaveSettings();
  // A winnable hand is proved for one draw mode: the next one is proved for the new mode.
  if (UIManager::IsValid() && UIManager::instance().GamePlay && UIManager::instance().GamePlay->gameBoard)
    UIManager::instance().GamePlay->gameBoard->PrepareWinnableDeal();
  // Later keeps the hand as it is dealt; the setting applies from the next deal.
  if (PopUpManager* popUps = PopUps()) {
    // The setting is already stored and its save requested, so the answer decides only about the
    // current hand. It may arrive after the options have closed, hence the Active() test.
    popUps->OpenRetryBoxPopUp([this](bool now) {
      if (!now || !Active()) return;
      ReplayNow();
      Close();
    });
  }
}

void PopUpOption::OnClick_HowToPlay() {
  if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::HowToPlay);
}

// Hands out a reference to the live record, so the setters called on it change the game's own
// data.
PlayerData& PopUpOption::Player() {
  return GameManager::instance().playerData;
}

void PopUpOption::SaveSettings() {
  LocalDataManager::instance().RequestSave();
}

// --- parts ------------------------------------------------------------------------------------

namespace optionparts {

// Everything is placed from the tile's centre. For a tile of 240 by 80 the icon is 49.6 wide,
// centred at -80; the switch picture is centred at 70 and spans 34 to 106; the label gets the room
// from -48 to 26.
UISwitchButton* AddSwitch(engine::SceneObject* parent, const char* name, const char* icon, const char* key,
                          engine::Vec2 at, engine::Vec2 size) {
  auto* button = parent->AddChild<UISwitchButton>(name, uistyle::kButtonNo);
  button->SetSize(size);
  button->SetLocalPosition({at.x, at.y, 0});
  button->SetDepth(3);
  auto* picture = button->AddChild<engine::Sprite>("Icon", icon);
  picture->SetSize({size.y * 0.62f, size.y * 0.62f});
  picture->SetLocalPosition({-size.x / 2 + size.y * 0.5f, 3, 0});
  picture->SetDepth(4);
  button->Img = button->AddChild<engine::Sprite>("Img", uistyle::kSwitchOn);
  button->Img->SetSize({72, 40});
  button->Img->SetLocalPosition({size.x / 2 - 50, 3, 0});
  button->Img->SetDepth(4);
  auto* label = button->AddChild<UILabelFixedSize>("Label");
  // Between the icon and the switch picture.
  const float left = -size.x / 2 + size.y * 0.9f;
  // The 94 is the picture's centre offset of 50, half its width of 72, and a gap of 8. Changing
  // the picture's size or place means changing this too.
  const float right = size.x / 2 - 94;
  label->SetLocalPosition({(left + right) / 2, 3, 0});
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(uistyle::kTextSize + 2);
  text->SetColor(uistyle::kText);
  text->SetDepth(4);
  // The cast cuts off the fraction, so the label never gets wider than the room between icon and
  // picture.
  label->FixedWidth = static_cast<int>(right - left);
  label->SetLocalize(key);
  button->label = label;
  return button;
}

void AddSwitches(PopUpOption& p, engine::SceneObject* w, float top, engine::Vec2 cell, float column) {
  // Rows are one tile height plus 10 apart: with `top` 100 and tiles 80 high the second row sits
  // at 10. The columns lie at plus and minus `column`, which must be at least half a tile's width
  // or they overlap.
  const float second = top - cell.y - 10;
  p.BG_Sound = AddSwitch(w, "BG_Sound", "option_music", "Music", {-column, top}, cell);
  p.FX_Sound = AddSwitch(w, "FX_Sound", "option_sound", "Sound", {column, top}, cell);
  // "OneCard" is only the starting caption; ShowSwitches sets the one that fits the player's
  // setting at opening.
  p.OpenCardCount = AddSwitch(w, "OpenCardCount", "option_cards", "OneCard", {-column, second}, cell);
  p.Hint = AddSwitch(w, "Hint", "option_hint", "Hint", {column, second}, cell);
}

UILabelButton* AddButton(engine::SceneObject* parent, const char* name, const char* sprite, const char* key,
                         engine::Vec2 at, engine::Vec2 size) {
  // The string_view makes this a comparison of characters, not of pointers. The kButtonNo sprite
  // gets the style's text colour, every other sprite white.
  const bool light = std::string_view(sprite) == uistyle::kButtonNo;
  UILabelButton* button = BuildLabelButton(parent, name, sprite, size, light ? uistyle::kText : engine::Color::White());
  button->SetLocalPosition({at.x, at.y, 0});
  // Relies on BuildLabelButton having put an engine::Label beneath the button's label.
  button->label->FindInChildren<engine::Label>()->SetFontSize(uistyle::kTextSize + 4);
  button->label->SetLocalize(key);
  return button;
}

void AddTitle(engine::SceneObject* parent, const char* key, float y, float width) {
  auto* title = parent->AddChild<UILabelFixedSize>("Title");
  title->SetLocalPosition({0, y, 0});
  auto* text = title->AddChild<engine::Label>("Text");
  text->SetFont(engine::FontKind::Title);
  text->SetFontSize(uistyle::kTitleSize);
  text->SetColor(uistyle::kDeepSea);
  text->SetDepth(4);
  title->FixedWidth = static_cast<int>(width);
  title->SetLocalize(key);
}

// The button comes back without a click handler; the caller binds it.
UIBasicButton* AddCloseButton(engine::SceneObject* parent, engine::Vec2 at) {
  auto* close = parent->AddChild<UIBasicButton>("BtnClose", uistyle::kCloseButton);
  close->SetSize({68, 68});
  close->SetLocalPosition({at.x, at.y, 0});
  close->SetDepth(5);
  return close;
}

void TintBackgrounds(const std::vector<engine::Sprite*>& backgrounds, engine::Color color) {
  // The share of the table's colour in the first background. A channel of 0.5 becomes 1 - 0.5 *
  // 0.18 = 0.91 there, while the other backgrounds take 0.5 as it is.
  constexpr float kWash = 0.18f;
  for (size_t i = 0; i < backgrounds.size(); ++i)
    backgrounds[i]->SetColor(i == 0 ? engine::Color::Lerp(engine::Color::White(), color, kWash) : color);
}

void NotAvailable(const std::string& what) {
  // The log line names the service and is written even when no pop-up manager exists; the player's
  // toast stays general.
  GameDefine::Log(EDebugType::Warning, what + " is not available in this build yet");
  if (PopUpManager* popUps = PopUps())
    popUps->PopNoti(engine::Engine::Get().localization().Get("NotAvailableCondition"));
}

}  // namespace optionparts
