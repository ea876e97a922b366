/*
 * Binds the main options' buttons to settings, links, other pop-ups and the cloud, and sizes the
 * window for the language. Cloud work runs in steps: StartCloudRequest checks the sign-in and
 * raises the Loading veil, the login system reports back through OnCloudSaved or OnCloudLoaded,
 * and those lower the veil and show a message or a question. The active state of Loading doubles
 * as the flag that a request is running. BuildMainOption fills the widget fields, which Init uses
 * unchecked, so it has to come first.
 */
#include "ui/PopUpMainOption.h"

#include <memory>

#include "data/GameLoginSystem.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Localization.h"
#include "engine/Settings.h"
#include "engine/TemplateRegistry.h"
#include "engine/TextFormat.h"
#include "engine/Tween.h"
#include "engine/platform/BrowserService.h"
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

constexpr float kTop = 330;  // the window's top edge; a taller window grows downwards
// The background is drawn at half scale, so sizes in its own units are halved in the window: a
// height of 1660 becomes 830.
constexpr float kBackScale = 0.5f;
// The window stands higher than the screen's centre, so that the taller Korean one clears the bottom menu.
constexpr float kWindowY = 110;
constexpr engine::Vec2 kCell{256, 80};
constexpr float kLeft = -136, kRight = 136;

}  // namespace

void PopUpMainOption::Init(const PopUpParams& _params) {
  Loading->SetActive(false);
  Ranking->Init([this] { OnClick_Ranking(); });
  HowToPlay->Init([this] { OnClick_HowToPlay(); });
  Language->Init([this] { OnClick_Language(); });
  Save->Init([this] { OnClick_CloudSave(); });
  Load->Init([this] { OnClick_CloudLoad(); });
  FacebookPage->Init([this] { OnClick_Page(); });
  Privacy->Init([this] { OnClick_Privacy(); });
  OtherGames->Init([this] { OnClick_OtherGames(); });
  Review->Init([this] { OnClick_Review(); });
  WinnableDeal->Init([this] { OnClick_WinnableDeal(); });
  WinnableDeal->SetSwitch(Player().WinnableOnly());
  Statistics->Init([this] { OnClick_Statistics(); });
  LayoutByLanguage();
  PopUpOption::Init(_params);
}

void PopUpMainOption::OnEnable() {
  PopUpOption::OnEnable();
  // Privacy is null until the template has set the fields, and the layout needs it, the two link
  // buttons and the background.
  if (Privacy) LayoutByLanguage();
}

void PopUpMainOption::LayoutByLanguage() {
  const bool korea = Player().Language() == ELanguage::Korea;
  Privacy->SetActive(korea);
  // Privacy's own row is at y -380, so when it is shown the two links move down to -475; otherwise
  // they take that row.
  const float y = korea ? kLinksYKorea : kLinksYOther;
  for (UILabelButton* b : {OtherGames, Review}) {
    const engine::Vec3 at = b->localPosition();
    b->SetLocalPosition({at.x, y, at.z});
  }
  engine::Sprite* back = BG.front();
  const float height = korea ? kHeightKorea : kHeightOther;
  back->SetSize({back->width(), height});
  // The sprite is placed by its centre, so half the scaled height is taken off the top edge: 1660
  // gives 330 - 415 = -85 with the bottom at -500, and 1850 gives -132.5 with the bottom at -595.
  // The top stays at 330 either way.
  back->SetLocalPosition({0, kTop - height * kBackScale / 2, 0});
}

// --- the buttons ----------------------------------------------------------------------------

void PopUpMainOption::OnClick_Ranking() {
  GameLoginSystem* login = LoginSystem();
  if (!login) return;
  // Signed out, the tap signs in (the services' rule) and says so; the next tap shows the boards.
  if (!login->Authenticated()) ShowNotice("Cloud_SignIn");
  login->Btn_Game_Leaderboard();
}

void PopUpMainOption::OnClick_Language() {
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
    UIManager::instance().PopUpMgr->OpenPopUp(EPopUp::Language);
}

// --- the cloud -------------------------------------------------------------------------------

GameLoginSystem* PopUpMainOption::LoginSystem() {
  return GameManager::IsValid() ? GameManager::instance().LoginSystem.get() : nullptr;
}

bool PopUpMainOption::StartCloudRequest() {
  GameLoginSystem* login = LoginSystem();
  // An active veil means a request is still running, and a second one is refused without a
  // message.
  if (!login || Loading->activeSelf()) return false;
  if (!login->Authenticated()) {
    // The sign-in is started but the save or load is dropped, so the player has to tap again once
    // signed in.
    login->Login();
    OpenMessage("Cloud_SignIn");
    return false;
  }
  ShowLoading(true);
  return true;
}

void PopUpMainOption::OnClick_CloudSave() {
  // The first try passes false, so newer progress in the cloud is answered with NewerInCloud and
  // leads to a question.
  if (StartCloudRequest()) SaveToCloud(false);
}

void PopUpMainOption::SaveToCloud(bool overwriteNewer) {
  LoginSystem()->SaveToCloud([this](CloudStatus status) { OnCloudSaved(status); }, overwriteNewer);
}

void PopUpMainOption::OnCloudSaved(CloudStatus status) {
  // The request has ended whatever the status, so the veil comes down first; left up, it would
  // keep taking touches and StartCloudRequest would refuse the next request.
  ShowLoading(false);
  if (status == CloudStatus::NewerInCloud) {
    // Another machine's progress is in the cloud: only the player may replace it.
    OpenQuestion(LoginSystem()->cloud.NewerCloudTime(), "Cloud_Request_Overwrite", [this](bool yes) {
      if (!yes || !LoginSystem()) return;
      // StartCloudRequest is not run again for this second try, so the veil is raised here by
      // hand; OnCloudSaved lowers it once more when the request ends.
      ShowLoading(true);
      SaveToCloud(true);
    });
    return;
  }
  OpenMessage(status == CloudStatus::Complete ? "Cloud_Save_Complete" : "Cloud_Error");
}

void PopUpMainOption::OnClick_CloudLoad() {
  if (!StartCloudRequest()) return;
  LoginSystem()->LoadToCloud([this](CloudStatus status) { OnCloudLoaded(status); });
}

void PopUpMainOption::OnCloudLoaded(CloudStatus status) {
  ShowLoading(false);
  GameLoginSystem* login = LoginSystem();
  // ErrorNoData is tested before the general check, which would otherwise report it as
  // Cloud_Error.
  if (status == CloudStatus::ErrorNoData) return OpenMessage("Cloud_NoData");
  if (status != CloudStatus::Complete || !login) return OpenMessage("Cloud_Error");
  const int64_t saved = login->GetLoadTimeData();
  // A time of 0 counts as no save even after a Complete status, so the question is not asked with
  // a date made from zero.
  if (saved == 0) return OpenMessage("Cloud_NoData");
  // CloudToLocalData is called only after a yes, and the game reloads only if that call returns
  // true. The lambda captures nothing, so the answer does not depend on this pop-up still being
  // there.
  OpenQuestion(saved, "Cloud_Request_Load", [](bool yes) {
    if (!yes || !GameManager::IsValid()) return;
    GameManager& game = GameManager::instance();
    if (game.LoginSystem && game.LoginSystem->CloudToLocalData()) game.ReloadSystem();
  });
}

void PopUpMainOption::ShowLoading(bool shown) {
  Loading->SetActive(shown);
  // The tween is looked up under Loading and may be absent. Hiding needs no call of its own, as
  // the spinner goes with its parent.
  if (auto* spin = Loading->FindInChildren<engine::TweenRotation>(); spin && shown) spin->PlayForward();
}

std::string PopUpMainOption::CloudTimeText(int64_t ticks) {
  const engine::Localization& text = engine::Engine::Get().localization();
  const engine::LocalDateTime t = engine::ticks::ToDateTime(ticks);
  // The remainder is 0 at midnight and at noon, and both must read 12; hour 15 reads 3.
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  // Hours below 12 take the AM text, so hour 0 becomes 12 AM and hour 12 becomes 12 PM.
  const std::string& half = text.Get(t.hour < 12 ? "Cloud_Time_AM" : "Cloud_Time_PM");
  return engine::FormatText(text.Get("Cloud_Time"), {t.year, t.month, t.day, hour12, t.minute, t.second, half});
}

void PopUpMainOption::OpenMessage(const char* key) {
  if (!UIManager::IsValid() || !UIManager::instance().PopUpMgr) return;
  const engine::Localization& text = engine::Engine::Get().localization();
  UIManager::instance().PopUpMgr->OpenBox(text.Get(key), text.Get("Confirm"), "", nullptr);
}

void PopUpMainOption::OpenQuestion(int64_t ticks, const char* key, std::function<void(bool)> answer) {
  if (!UIManager::IsValid() || !UIManager::instance().PopUpMgr) return;
  const engine::Localization& text = engine::Engine::Get().localization();
  const std::string content = engine::FormatText("{0}\n{1}", {CloudTimeText(ticks), text.Get(key)});
  UIManager::instance().PopUpMgr->OpenBox(content, text.Get("Yes"), text.Get("No"), std::move(answer));
}

void PopUpMainOption::ShowNotice(const char* key) {
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
    UIManager::instance().PopUpMgr->PopNoti(engine::Engine::Get().localization().Get(key));
}

void PopUpMainOption::OnClick_Page() {
  OpenLink("FacebookPage");
}

void PopUpMainOption::OnClick_Privacy() {
  OpenLink("Privacy");
}

void PopUpMainOption::OnClick_OtherGames() {
  OpenLink("OskavoUrl");
}

void PopUpMainOption::OnClick_Review() {
  // The mark is set before the link opens, so it stands whether or not the player goes on to write
  // a review.
  Player().LoginData().Review = true;
  SaveSettings();
  OpenLink("GameUrl");
}

void PopUpMainOption::OnClick_WinnableDeal() {
  PlayerData& player = Player();
  player.SetWinnableOnly(!player.WinnableOnly());
  // The switch is set from the stored value rather than inverted by itself, so the two cannot
  // drift apart.
  WinnableDeal->SetSwitch(player.WinnableOnly());
  SaveSettings();
  // The hand in play stays as it was dealt; the next one is proved while the player plays.
  if (UIManager::IsValid() && UIManager::instance().GamePlay && UIManager::instance().GamePlay->gameBoard)
    UIManager::instance().GamePlay->gameBoard->PrepareWinnableDeal();
}

void PopUpMainOption::OnClick_Statistics() {
  if (UIManager::IsValid() && UIManager::instance().PopUpMgr)
    UIManager::instance().PopUpMgr->OpenPopUp(EPopUp::Statistics);
}

void PopUpMainOption::ChangeBGColor(engine::Color _color) {
  PopUpOption::ChangeBGColor(_color);
  if (WinnableDeal) WinnableDeal->ChangeColor(_color);
}

void PopUpMainOption::OpenLink(const char* setting) {
  const std::string url = engine::Engine::Get().settings().GetString(std::string("links.") + setting);
  engine::platform::BrowserService::OpenURL(url);
}

void PopUpMainOption::ReplayNow() {
  // The table is not in play here: the play screen shows it, then replays the deal.
  if (UIManager::IsValid() && UIManager::instance().GamePlay) UIManager::instance().GamePlay->Prepare_ReGame();
}

// --- template ---------------------------------------------------------------------------------

namespace {

std::unique_ptr<engine::SceneObject> BuildMainOption() {
  auto popUp = std::make_unique<PopUpMainOption>("Option_main");
  PopUpMainOption* p = popUp.get();
  p->type = EPopUp::Option_main;
  const PopUpFrame frame = BuildPopUpFrame(*p, {600, PopUpMainOption::kHeightOther * kBackScale});
  // The frame was built 600 by 830; at half scale it needs 1200 by 1660 to cover the same area.
  frame.frame->SetSize({600 / kBackScale, PopUpMainOption::kHeightOther});
  frame.frame->SetLocalScale({kBackScale, kBackScale, 1});
  frame.band->SetLocalPosition({0, kTop - 40, 0});
  // The frame must come first, as LayoutByLanguage resizes and moves BG.front().
  p->BG = {frame.frame, frame.band};
  engine::SceneObject* w = frame.window;
  w->SetLocalPosition({0, kWindowY, 0});

  optionparts::AddTitle(w, "Option", kTop - 85, 400);
  optionparts::AddCloseButton(w, {254, kTop - 46})->Init([p] { p->Close(); });
  optionparts::AddSwitches(*p, w, 165, kCell, kRight);
  // A row of its own between the switches and the buttons: the switch's label
  // is long in both languages, so the switch takes the wider share of it.
  constexpr float kRowY = -12;
  constexpr engine::Vec2 kWideCell{360, 72}, kNarrowCell{160, 72};
  // The row spans -264 to 264. The switch, centred at -84, covers -264 to 96, and the Statistics
  // button, centred at 184, covers 104 to 264, which leaves a gap of 8.
  constexpr float kRowLeft = kLeft - kCell.x / 2, kRowRight = kRight + kCell.x / 2;
  p->WinnableDeal = optionparts::AddSwitch(w, "WinnableDeal", "option_cards", "WinnableDeal",
                                           {kRowLeft + kWideCell.x / 2, kRowY}, kWideCell);
  p->WinnableDeal->label->FindInChildren<engine::Label>()->SetFontSize(uistyle::kTextSize - 2);

  using optionparts::AddButton;
  p->HowToPlay = AddButton(w, "HowToPlay", uistyle::kButtonSea, "HowToPlay", {kLeft, -95}, kCell);
  p->Language = AddButton(w, "Language", uistyle::kButtonSea, "Language", {kRight, -95}, kCell);
  p->Save = AddButton(w, "Save", uistyle::kButtonYes, "CloudSave", {kLeft, -190}, kCell);
  p->Load = AddButton(w, "Load", uistyle::kButtonYes, "CloudLoad", {kRight, -190}, kCell);
  p->Ranking = AddButton(w, "Ranking", uistyle::kButtonNo, "Ranking", {kLeft, -285}, kCell);
  p->FacebookPage = AddButton(w, "FacebookPage", uistyle::kButtonNo, "FacebookPage", {kRight, -285}, kCell);
  p->Privacy = AddButton(w, "Privacy", uistyle::kButtonNo, "Privacy", {0, -380}, kCell);
  // Both links start at the y of Privacy and overlap it until LayoutByLanguage, called from Init,
  // hides Privacy or moves them down.
  p->OtherGames = AddButton(w, "OtherGames", uistyle::kButtonNo, "OtherGames", {kLeft, -380}, kCell);
  p->Review = AddButton(w, "Review", uistyle::kButtonNo, "Review", {kRight, -380}, kCell);
  p->Statistics = AddButton(w, "Statistics", uistyle::kButtonSea, "Statistics", {kRowRight - kNarrowCell.x / 2, kRowY},
                            kNarrowCell);

  // While a cloud request runs, a veil over the whole screen takes every touch.
  auto* loading = w->AddChild<engine::SceneObject>("Loading");
  auto* veil = loading->AddChild<engine::Sprite>("Veil", uistyle::kCoverSprite);
  veil->SetSize({4000, 4000});
  veil->SetColor(engine::Color::Hex(0xFFF7E8, 0.45f));
  veil->SetDepth(40);
  veil->SetCollider(true);
  // On a round backing, so it reads cleanly over whichever row lies under it.
  auto* backing = loading->AddChild<engine::Sprite>("SpinnerBack", uistyle::kRoundButton);
  backing->SetSize({150, 150});
  backing->SetDepth(41);
  auto* spinner = loading->AddChild<engine::Sprite>("Spinner", uistyle::kSpinner);
  spinner->SetSize({120, 120});
  spinner->SetDepth(42);
  spinner->SetColor(uistyle::kDeepSea);  // readable on the pale veil
  auto* spin = spinner->AddChild<engine::TweenRotation>();
  spin->from = {0, 0, 0};
  // One turn of -360 degrees in 1.2 seconds ends at the angle it began with, so the loop shows no
  // jump.
  spin->to = {0, 0, -360};
  spin->duration = 1.2f;
  spin->style = engine::TweenStyle::Loop;
  loading->SetActive(false);
  p->Loading = loading;
  return popUp;
}

}  // namespace

void RegisterMainOptionTemplate(engine::TemplateRegistry& registry) {
  registry.Register("Prefabs/PopUp/Option_main", BuildMainOption);
}
