#pragma once
// PopUpMainOption: the options opened from the main buttons. Besides the four
// switches and the guide: the leaderboard, the language, cloud save and load,
// three outside links and the review link. Its layout follows the language:
// the privacy link is shown in Korean only, which makes the window taller.

#include <cstdint>
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "ui/PopUpOption.h"

namespace engine {
class TemplateRegistry;
}

class GameLoginSystem;

class PopUpMainOption : public PopUpOption {
 public:
  static constexpr float kHeightKorea = 1850;  // the first background, in its own units
  static constexpr float kHeightOther = 1660;
  static constexpr float kLinksYKorea = -475;  // local y of the other-games and review buttons
  static constexpr float kLinksYOther = -380;

  explicit PopUpMainOption(std::string name = "PopUpMainOption") : PopUpOption(std::move(name)) {}

  engine::SceneObject* Loading = nullptr;  // shown while a cloud operation runs; takes every touch
  UILabelButton* Ranking = nullptr;
  UILabelButton* HowToPlay = nullptr;
  UILabelButton* Language = nullptr;
  UILabelButton* Save = nullptr;
  UILabelButton* Load = nullptr;
  UILabelButton* FacebookPage = nullptr;
  UILabelButton* Privacy = nullptr;
  UILabelButton* OtherGames = nullptr;
  UILabelButton* Review = nullptr;
  UISwitchButton* WinnableDeal = nullptr;  // new hands are ones the solver proved winnable
  UILabelButton* Statistics = nullptr;

  // Also hides Loading, binds the nine buttons and the winnable switch, and lays out by language.
  void Init(const PopUpParams& _params) override;
  // Shown again after a language change (the pop-up manager's refresh): the layout follows.
  void OnEnable() override;

  void OnClick_Ranking();
  void OnClick_Language();
  void OnClick_CloudSave();
  void OnClick_CloudLoad();
  void OnClick_Page();
  void OnClick_Privacy();
  void OnClick_OtherGames();
  // Marks the review as done, so the game no longer asks for one, and opens the store page.
  void OnClick_Review();
  // Inverts the winnable-deals setting; the next new hand follows it.
  void OnClick_WinnableDeal();
  void OnClick_Statistics();
  void ChangeBGColor(engine::Color _color) override;

  // A cloud save time as date and time text in the language's usual form.
  static std::string CloudTimeText(int64_t ticks);

 protected:
  void ReplayNow() override;

 private:
  void LayoutByLanguage();
  static void OpenLink(const char* setting);
  static GameLoginSystem* LoginSystem();
  // False when a request runs already or the player is signed out (a sign-in then starts).
  bool StartCloudRequest();
  void SaveToCloud(bool overwriteNewer);
  void OnCloudSaved(CloudStatus status);
  void OnCloudLoaded(CloudStatus status);
  void ShowLoading(bool shown);
  static void OpenMessage(const char* key);
  static void OpenQuestion(int64_t ticks, const char* key, std::function<void(bool)> answer);
  static void ShowNotice(const char* key);
};

// "Prefabs/PopUp/Option_main".
void RegisterMainOptionTemplate(engine::TemplateRegistry& registry);
