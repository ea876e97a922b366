/*
 * Builds labels, sprites and buttons and puts larger pieces together from them: wrapped texts and
 * titles go through AddText, the close button through AddButton, and BuildNotice joins frame,
 * title and Confirm button. Each builder attaches its widgets to the given parent and returns a
 * plain pointer for further adjustment. The heart box and the currency refresh work on the running
 * interface instead, and do nothing when the managers they need are absent.
 */
#include "ui/PopUpParts.h"

#include "ui/PopUpBox.h"
#include "ui/UILabelButton.h"
#include "ui/UILabelFixedSize.h"
#include "ui/UIStyle.h"

namespace popupparts {

// Two nested nodes: the outer label carries position, fixed width and localised key, the inner
// "Text" carries font, size, colour and depth. Whoever wants to change the look has to reach for
// the inner one, as AddWrappedText does.
UILabelFixedSize* AddText(engine::SceneObject* parent, const char* name, float size, engine::Color color,
                          engine::Vec2 at, int depth, int width, engine::FontKind font) {
  auto* label = parent->AddChild<UILabelFixedSize>(name);
  label->SetLocalPosition({at, 0});
  auto* text = label->AddChild<engine::Label>("Text");
  text->SetFont(font);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetDepth(depth);
  label->FixedWidth = width;
  return label;
}

UILabelFixedSize* AddWrappedText(engine::SceneObject* parent, const char* name, float size, engine::Color color,
                                 engine::Vec2 at, int depth, float wrap) {
  // The width stays at its default of 0, so only the wrap width limits the lines.
  UILabelFixedSize* label = AddText(parent, name, size, color, at, depth);
  label->FindInChildren<engine::Label>()->SetWrapWidth(wrap);
  return label;
}

engine::Sprite* AddSprite(engine::SceneObject* parent, const char* name, const std::string& sprite, engine::Vec2 size,
                          engine::Vec2 at, int depth) {
  auto* s = parent->AddChild<engine::Sprite>(name, sprite);
  s->SetSize(size);
  s->SetLocalPosition({at, 0});
  s->SetDepth(depth);
  return s;
}

UILabelButton* AddButton(engine::SceneObject* parent, const char* name, const char* sprite, engine::Vec2 size,
                         engine::Vec2 at, int depth, const char* key, std::function<void()> click,
                         engine::Color textColor) {
  UILabelButton* b = BuildLabelButton(parent, name, sprite, size, textColor);
  b->SetLocalPosition({at, 0});
  b->SetDepth(depth);
  // The text lies one depth above its button, so a button at 6 has its text at 7. Buttons lower
  // than 70 units take kTextSize; the 76 high ones keep the size BuildLabelButton gave them.
  if (auto* text = b->label->FindInChildren<engine::Label>()) {
    text->SetDepth(depth + 1);
    if (size.y < 70) text->SetFontSize(uistyle::kTextSize);
  }
  // The pointer is tested before its first character, so a null key, as the close button passes,
  // and an empty one both leave the label alone.
  if (key && *key) b->label->SetLocalize(key);
  b->Init(std::move(click));
  return b;
}

UILabelButton* AddCloseButton(engine::SceneObject* window, const char* name, engine::Vec2 windowSize,
                              std::function<void()> click) {
  // The options' close, in the same place: every window of the game closes alike.
  constexpr float kSize = 68, kInset = 46;
  // In a window of 540 by 560 the centre falls at (224, 234). Half of 68 is 34, so the button ends
  // 12 units inside the window's edges. Depth 20 keeps it above contents placed at lower depths.
  return AddButton(window, name, uistyle::kCloseButton, {kSize, kSize},
                   {windowSize.x / 2 - kInset, windowSize.y / 2 - kInset}, 20, nullptr, std::move(click),
                   uistyle::kText);
}

UILabelFixedSize* AddTitle(engine::SceneObject* window, engine::Vec2 windowSize, int width) {
  // Measured down from the top edge: a window 560 high has its title at 190.
  return AddText(window, "title", uistyle::kTitleSize, uistyle::kText, {0, windowSize.y / 2 - 90}, 5, width,
                 engine::FontKind::Title);
}

// Returns the window, not the pop-up, so that the notice can add its own contents beside the title
// and button.
engine::SceneObject* BuildNotice(PopUp& popUp, engine::Vec2 windowSize, engine::Color band, const char* titleKey,
                                 int titleWidth, const char* closeName, float closeY, std::function<void()> close) {
  const PopUpFrame frame = BuildPopUpFrame(popUp, windowSize);
  frame.band->SetColor(band);  // each notice keeps its own colours
  AddTitle(frame.window, windowSize, titleWidth)->SetLocalize(titleKey);
  AddButton(frame.window, closeName, uistyle::kButtonYes, {200, 76}, {0, closeY}, 6, "Confirm", std::move(close),
            engine::Color::White());
  return frame.window;
}

}  // namespace popupparts

#include "core/GameDefine.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "table/UIGamePlay.h"
#include "ui/PopUpManager.h"
#include "ui/UICurrencyTopMenu.h"
#include "ui/UIManager.h"

namespace popupparts {

// Only lowers the flag: the caller raises it before starting the routine. A routine stopped during
// the wait leaves the flag as it was, and the pointer has to stay valid until the wait is over.
engine::Routine ClearAfter(bool* flag, float seconds) {
  co_await GameDefine::WaitForRoughTime(seconds);
  *flag = false;
}

void OpenNotEnoughHearts() {
  if (!UIManager::IsValid() || !UIManager::instance().PopUpMgr) return;
  const engine::Localization& text = engine::Engine::Get().localization();
  UIManager::instance().PopUpMgr->OpenBox(text.Get("Shop_NotEnoughCurrency"), text.Get("Yes"), text.Get("No"),
                                          [](bool yes) {
                                            // The answer comes after this function has returned,
                                            // so the managers are looked up and tested again. A
                                            // "no" does nothing.
                                            if (yes && UIManager::IsValid() && UIManager::instance().PopUpMgr)
                                              UIManager::instance().PopUpMgr->OpenHeartShop();
                                          });
}

void RefreshCurrency(ECurrency currency) {
  if (!UIManager::IsValid() || !UIManager::instance().GamePlay) return;
  // The bar may be absent even with a table in place, so it gets its own test.
  if (UICurrencyTopMenu* bar = UIManager::instance().GamePlay->currency) bar->ChangeCurrency(currency, true, true);
}

}  // namespace popupparts
