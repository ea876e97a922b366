/*
 * Passes each request of the table on to the manager that handles it. Pop-ups, effects and the
 * fireworks are looked up at every call and skipped when their manager is absent, so the table
 * also runs without them; sounds and card colours go straight to their instances.
 */
#include "table/TableServices.h"

#include "audiovisual/EffectManager.h"
#include "audiovisual/SoundManager.h"
#include "core/GameDefine.h"
#include "game/GameManager.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"

namespace {

PopUpManager* PopUps() {
  return UIManager::IsValid() ? UIManager::instance().PopUpMgr : nullptr;
}

EffectManager* Effects() {
  return GameManager::IsValid() ? GameManager::instance().EffectMgr : nullptr;
}

}  // namespace

void TableServices::PlaySfx(ESound_FX sound) {
  SoundManager::instance().PlaySfx(sound);
}

void TableServices::PlaySlect() {
  SoundManager::instance().PlaySlect();
}

void TableServices::StartFx(EFx fx, engine::SceneObject* parent) {
  if (EffectManager* effects = Effects()) effects->StartFx(fx, parent);
}

void TableServices::StartUIFx(EFx fx, engine::Vec3 world) {
  if (EffectManager* effects = Effects()) effects->StartUIFx(fx, world);
}

void TableServices::GameCompleteEffect() {
  if (UIManager::IsValid()) UIManager::instance().GameCompleteEffect();
}

void TableServices::OpenBox(const std::string& content, const std::string& yes, const std::string& no,
                            std::function<void(bool)> result) {
  PopUpManager* popUps = PopUps();
  // result is passed on without being moved, since it is needed again below if no box opens; the
  // asker then still gets its answer, false.
  if (popUps && popUps->OpenBox(content, yes, no, result)) return;
  GameDefine::Log(EDebugType::Warning, "No box for the question: " + content);
  if (result) result(false);
}

void TableServices::OpenShop(EShopTab tab) {
  if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::Shop, {tab});
}

void TableServices::OpenGameOption() {
  if (PopUpManager* popUps = PopUps()) popUps->OpenPopUp(EPopUp::Option_game);
}

void TableServices::PopNoti(const std::string& text) {
  if (PopUpManager* popUps = PopUps()) popUps->PopNoti(text);
}

// Has no fallback colour, so it needs the UIManager to be there.
engine::Color TableServices::GetCardNumColor(ECardFront front, ECard card) {
  return UIManager::instance().GetCardNumColor(front, card);
}

engine::Color TableServices::GetSimbolBColor(ECardFront front, ECard card) {
  return UIManager::instance().GetSimbolBColor(front, card);
}

UIGamePlay* TableServices::GamePlay() {
  // While the interface lives the handle follows it, even to none; afterwards it keeps the last
  // screen seen.
  if (UIManager::IsValid()) gamePlay_ = UIManager::instance().GamePlay;
  return gamePlay_.Get();
}
