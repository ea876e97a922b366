#pragma once
// PopUpManager: opens every pop-up of the game. Pop-ups are pooled: made from
// their template on first use, reused afterwards; a kind that is open gets a
// second instance, so message boxes stack. Each new pop-up is drawn above
// every open one. The manager also holds the toast.

#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "ui/PopUpParam.h"
#include "ui/UIDepth.h"

class PopUp;
class PopUpBox;
class PopNotification;

class PopUpManager : public engine::SceneObject {
 public:
  static constexpr int StartDepth = UIDepth::PopUpStart;
  static constexpr int DepthStep = 10;

  explicit PopUpManager(std::string name = "PopUpManager") : engine::SceneObject(std::move(name)) {}

  PopNotification* noti = nullptr;
  std::vector<PopUp*> pool;  // every pop-up made so far, in creation order

  // --- openers (each answers the pop-up it opened, or none) ---------------------------------
  // The day's gift asked for during a tutorial scene opens when the scene ends
  // (none is answered meanwhile): the priest's lines come first.
  PopUp* OpenPopUp(EPopUp _popup, const PopUpParams& _params = {});
  // A day's gift waits for a tutorial scene to end.
  bool IsGiftHeld() const { return giftHeld_; }
  // The message box; the texts come localised. None when the Box template is no PopUpBox.
  PopUpBox* OpenBox(const std::string& _content, const std::string& _yes, const std::string& _no,
                    std::function<void(bool)> _result);
  PopUp* OpenRequestPurchase(std::function<void(bool)> _result, const PopUpParams& _params);
  PopUp* OpenRequestPurchase_Explain(std::function<void(bool)> _result, const PopUpParams& _params);
  PopUp* OpenRetryBoxPopUp(std::function<void(bool)> _result);
  PopUp* OpenStopBoxPopUp(bool _isStopBox, std::function<void(bool)> _result);
  // An open shop switches to its Heart tab; otherwise a shop opens on it.
  PopUp* OpenHeartShop();

  // --- the pool ---------------------------------------------------------------------------------
  bool IsOpen(EPopUp _popup) const;
  // The first pooled pop-up of the kind that is not open (or any, with
  // `_withInactive`), else a new one from its template; none when it has none.
  PopUp* GetObject(EPopUp _ePopUp, bool _withInactive);
  // Above the highest open pop-up; StartDepth when none is open.
  int GetPopUpDepth() const;
  int GetPopUpActiveCount() const;
  // The open pop-up drawn highest; the first in pool order among equals.
  PopUp* GetLastPopUp() const;
  // Clears every open pop-up at once, without the close animation.
  void ClearAllPopup();
  // Hides and shows again every open pop-up but one, so their labels re-read their texts.
  void RefreshPopUps(PopUp* _except);
  // Shows the toast with an already localised text.
  void PopNoti(const std::string& _str);

  // The colour pop-ups take: the tableau background's, white without a table.
  engine::Color CurrentBGColor() const;

 private:
  void Decorate(PopUp* popUp) const;
  // True when the day's gift must wait for a tutorial scene (and then waits for it).
  bool HoldGift();
  engine::Routine ProcessHeldGift();
  bool giftHeld_ = false;
};
